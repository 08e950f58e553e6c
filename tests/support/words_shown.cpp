/*
 * Finds the widgets in a window that show some text, and tells why a given widget cannot be read
 * whole. widgets_showing matches the text of labels, text edits and line edits by substring.
 * hidden_part checks, in order, whether the widget lies outside the window, whether an unrelated
 * visible widget overlaps it, and whether a label's text needs more room than it has. It returns
 * the first finding as text.
 */
#include "support/words_shown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
QString text_of(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w)) return t->toPlainText();
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    return {};
}

QString rect_text(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

QList<QWidget *> widgets_showing(const QWidget &window, const QString &words) {
    QList<QWidget *> out;
    // Empty words or a hidden window give an empty list.
    if (words.isEmpty() || !window.isVisible()) return out;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // Zero-sized widgets cannot show anything and are skipped.
        if (!w->isVisibleTo(&window) || w->width() <= 0 || w->height() <= 0) continue;
        if (text_of(w).contains(words)) out.append(w);
    }
    return out;
}

QString hidden_part(const QWidget &window, const QWidget &shown) {
    const QRect place(shown.mapTo(&window, QPoint(0, 0)), shown.size());
    if (!window.rect().contains(place))
        return QStringLiteral("%1 lies at %2, outside the window's %3")
            .arg(shown.objectName(), rect_text(place), rect_text(window.rect()));
    for (QWidget *other : window.findChildren<QWidget *>()) {
        // Ancestors and descendants overlap the widget by nature, and separate windows are not
        // inside it, so all are skipped.
        if (other == &shown || !other->isVisibleTo(&window) || other->isAncestorOf(&shown) ||
            shown.isAncestorOf(other) || other->isWindow())
            continue;
        const QRect there(other->mapTo(&window, QPoint(0, 0)), other->size());
        if (there.intersects(place))
            return QStringLiteral("%1 (%2) lies over %3 (%4)")
                .arg(other->objectName(), rect_text(there), shown.objectName(), rect_text(place));
    }
    if (auto *l = qobject_cast<const QLabel *>(&shown)) {
        // A word-wrapped label is measured at its current width. For example, a 100x20 label whose
        // wrapped text needs 40 pixels of height is reported.
        const QSize needed = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width())) : l->sizeHint();
        if (needed.height() > l->height() || needed.width() > l->width())
            return QStringLiteral("%1 needs %2 for \"%3\" and has %4")
                .arg(l->objectName(), rect_text(QRect(QPoint(), needed)), l->text(), rect_text(place));
    }
    return {};
}
