#pragma once

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

// One pass of the main window's layout, shared by the parts that each place their own
// controls. Every value it gives is kept unrounded, so a later control computed from an earlier
// one (the photo buttons a third of the caption's width apart, the small electricity fields)
// adds up as the window's own coordinates do; only the widget gets whole pixels, the nearest
// ones.
class LayoutPass {
public:
    // `text` gives language text n; a text the language file lacks stops the start-up once the
    // pass is over.
    LayoutPass(const QColor &list_colour, int font_size, std::function<QString(int)> text)
        : list_colour_(list_colour), font_size_(font_size), text_(std::move(text)) {}

    void set(QWidget *w, double left, double top, double width, double height) {
        given_.insert(w, QRectF(left, top, width, height));
        w->setGeometry(qRound(left), qRound(top), std::max(0, qRound(width)), std::max(0, qRound(height)));
    }
    void set(QWidget *w, const QRectF &r) { set(w, r.left(), r.top(), r.width(), r.height()); }
    double left(const QWidget *w) const { return rect(w).left(); }
    double top(const QWidget *w) const { return rect(w).top(); }
    double width(const QWidget *w) const { return rect(w).width(); }
    double height(const QWidget *w) const { return rect(w).height(); }
    double right(const QWidget *w) const { return left(w) + width(w); }
    double bottom(const QWidget *w) const { return top(w) + height(w); }
    // A value the pass has not given yet is the control's design value.
    QRectF rect(const QWidget *w) const {
        return given_.contains(w) ? given_.value(w) : QRectF(w->geometry());
    }

    // The look of the lists and sheet fields: back colour and font size.
    const QColor &list_colour() const { return list_colour_; }
    int font_size() const { return font_size_; }
    QString text(int n) const { return text_(n); }

    void set_font_size(QWidget *w) const {
        // Setting a font re-lays out the box and its text; a box that has the size already is
        // left as it is (the list size is usually the window's own).
        if (w->font().pointSize() == font_size_) return;
        QFont f = w->font();
        f.setPointSize(font_size_);
        w->setFont(f);
    }
    void list_look(QWidget *w) const {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, list_colour_);
        w->setPalette(p);
        set_font_size(w);
    }
    // A combo box is as high as its font makes it.
    static int own_height(const QWidget *w) { return w->sizeHint().height(); }

private:
    QColor list_colour_;
    int font_size_;
    std::function<QString(int)> text_;
    QHash<const QWidget *, QRectF> given_;
};
