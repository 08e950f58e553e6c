#pragma once

#include <QStyledItemDelegate>

// Draws the cells of the record list. A cell of one line of text that fits its column, on a row
// without the focus frame, is drawn the way the style draws it, with its text laid out once
// instead of the style's five times; every other cell (a text cut with "…", the focus frame, a
// style that draws its cells its own way) is drawn by the style itself.
class RecordListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    // Draws a plain cell; false, with nothing drawn, when the style must draw it.
    bool paint_plain(QPainter *painter, const QStyleOptionViewItem &option, const QStyle *style) const;
};
