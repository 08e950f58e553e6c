#include "records/record_list_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The styles whose cells are drawn by the common code of Qt's styles, which paint_plain follows
// step by step: Fusion, alone or under a proxy that leaves the drawing of cells to it (the
// program's own style only changes an icon).
bool drawn_by_common_code(const QStyle *style) {
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style)) style = proxy->baseStyle();
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

} // namespace

void RecordListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    if (!paint_plain(painter, opt, style)) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

RecordListDelegate::~RecordListDelegate() = default;

const RecordListDelegate::LaidOut &RecordListDelegate::laid_out(const QString &text, const QFont &font,
                                                                int width, Qt::Alignment alignment) const {
    Key key{text, font, width, int(alignment)};
    if (const auto found = laid_out_.find(key); found != laid_out_.end()) return found->second;
    // The texts in sight and those a few pages around them are what a list repeats; a list that
    // has shown more than this many texts starts again rather than grow with the file.
    constexpr std::size_t most_kept = 4096;
    if (laid_out_.size() >= most_kept) laid_out_.clear();
    LaidOut entry;
    auto layout = std::make_unique<QTextLayout>(text, font);
    // The glyphs shaped for the layout are the ones drawn, instead of being shaped again at each
    // paint.
    layout->setCacheEnabled(true);
    QTextOption text_option;
    text_option.setWrapMode(QTextOption::ManualWrap);
    text_option.setTextDirection(Qt::LeftToRight);
    text_option.setAlignment(alignment);
    layout->setTextOption(text_option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    const bool one_line = !layout->createLine().isValid();
    layout->endLayout();
    // A text of several lines, or one wider than its room (which the style cuts with "…"),
    // is the style's.
    if (one_line && line.naturalTextWidth() <= width) {
        entry.size = layout->boundingRect().size().toSize();
        entry.line_height = line.height();
        entry.layout = std::move(layout);
    }
    return laid_out_.emplace(std::move(key), std::move(entry)).first->second;
}

bool RecordListDelegate::paint_plain(QPainter *painter, const QStyleOptionViewItem &opt,
                                     const QStyle *style) const {
    // Only a cell of text alone, left to right, is laid out as the whole cell; the focus frame is
    // placed around a text rectangle the style measures itself.
    constexpr QStyleOptionViewItem::ViewItemFeatures others = QStyleOptionViewItem::HasCheckIndicator |
                                                              QStyleOptionViewItem::HasDecoration |
                                                              QStyleOptionViewItem::WrapText;
    if ((opt.features & others) || opt.decorationPosition != QStyleOptionViewItem::Left ||
        opt.direction != Qt::LeftToRight || (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
        !drawn_by_common_code(style))
        return false;
    const QWidget *widget = opt.widget;

    // The text's room: the cell less the focus frame's margin on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = opt.rect.adjusted(margin, 0, -margin, 0);
    const QTextLayout *layout = nullptr;
    QPointF at;
    if (!opt.text.isEmpty()) {
        const LaidOut &text = laid_out(opt.text, opt.font, room.width(),
                                       QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        if (!text.layout) return false;
        const QRect placed =
            QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, text.size, room);
        // A line the cell's height leaves out of sight above it is the style's too.
        if (placed.top() + text.line_height <= room.top()) return false;
        layout = text.layout.get();
        at = QPointF(room.x(), placed.top());
    }

    painter->save();
    painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & opt.rect : QRegion(opt.rect));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (layout) {
        QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(opt.palette.color(
            group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        layout->draw(painter, at);
    }
    painter->restore();
    return true;
}
