#pragma once

#include <QFont>
#include <QHashFunctions>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

// Draws the cells of the record list. A cell of one line of text that fits its column, on a row
// without the focus frame, is drawn the way the style draws it, with its text laid out once
// instead of the style's five times; every other cell (a text cut with "…", the focus frame, a
// style that draws its cells its own way) is drawn by the style itself.
class RecordListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~RecordListDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    // Draws a plain cell; false, with nothing drawn, when the style must draw it.
    bool paint_plain(QPainter *painter, const QStyleOptionViewItem &option, const QStyle *style) const;

    // A text laid out for a room of its column, kept with its shaped glyphs: the lists repeat
    // their texts (a retailer, a variety, a size class down a whole column), and every paint of
    // the rows in sight would otherwise shape each cell again.
    struct LaidOut {
        std::unique_ptr<QTextLayout> layout; // null when the text needs the style
        QSize size;
        qreal line_height = 0;
    };
    struct Key {
        QString text;
        QFont font;
        int width = 0;
        int alignment = 0;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &k) const noexcept {
            return qHashMulti(0, k.text, k.font, k.width, k.alignment);
        }
    };
    const LaidOut &laid_out(const QString &text, const QFont &font, int width, Qt::Alignment alignment) const;
    mutable std::unordered_map<Key, LaidOut, KeyHash> laid_out_;
};
