#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

// The column headers of a record list, left-aligned. A column keeps the width its list gives it,
// so a header longer than its column is cut on screen: it ends with "…" where it is cut, and
// resting the mouse on it shows the whole of it (with its count, where it carries one) in a tool
// tip.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget *parent = nullptr);

    // The captions are measured in the font they are painted in (Qt's own measure takes them in
    // bold, which loads a second font at start-up for a height that comes out the same), each
    // text once while the font, the style and the sort arrow stay as they are.
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent *event) override;
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    QSize caption_size(int section) const;

    // The sizes of the captions measured, by text, and what they were measured with.
    mutable QHash<QString, QSize> measured_;
    mutable QFont measured_font_;
    mutable const QStyle *measured_style_ = nullptr;
    mutable bool measured_arrow_ = false;
};
