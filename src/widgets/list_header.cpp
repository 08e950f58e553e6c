#include "widgets/list_header.h"

#include <QAbstractItemModel>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <algorithm>

ListHeader::ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
    // A cut header keeps its beginning in sight, rather than losing both ends around its middle.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool ListHeader::viewportEvent(QEvent *event) {
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const int section = logicalIndexAt(help->pos());
    const QString text = section >= 0 && model()
                             ? model()->headerData(section, orientation(), Qt::DisplayRole).toString()
                             : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, viewport());
    }
    return true;
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The style clips a header at the room its label has beside the sort arrow, without a sign
    // that anything is missing: the text is shortened to that room here, ending with "…".
    QStyleOptionHeader laid_out = *option;
    laid_out.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &laid_out, this).width();
    option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, room);
}

QSize ListHeader::sizeHint() const {
    if (!model() || orientation() != Qt::Horizontal) return QHeaderView::sizeHint();
    ensurePolished();
    if (measured_font_ != font() || measured_style_ != style() || measured_arrow_ != isSortIndicatorShown()) {
        measured_.clear();
        measured_font_ = font();
        measured_style_ = style();
        measured_arrow_ = isSortIndicatorShown();
    }
    // The first hundred shown sections and the last hundred, as Qt's header takes them.
    QSize hint(0, 0);
    const int sections = count();
    int i = 0;
    for (int checked = 0; checked < 100 && i < sections; ++i) {
        if (isSectionHidden(i)) continue;
        ++checked;
        hint = hint.expandedTo(caption_size(i));
    }
    for (int j = sections - 1, checked = 0; j >= std::max(i, sections - 100) && checked < 100; --j) {
        if (isSectionHidden(j)) continue;
        ++checked;
        hint = hint.expandedTo(caption_size(j));
    }
    return hint;
}

QSize ListHeader::caption_size(int section) const {
    const QAbstractItemModel *m = model();
    // A section with a size, a font or a picture of its own is measured as Qt measures it.
    if (m->headerData(section, orientation(), Qt::SizeHintRole).isValid() ||
        m->headerData(section, orientation(), Qt::FontRole).isValid() ||
        m->headerData(section, orientation(), Qt::DecorationRole).isValid())
        return sectionSizeFromContents(section);
    const QString text = m->headerData(section, orientation(), Qt::DisplayRole).toString();
    if (const auto known = measured_.constFind(text); known != measured_.constEnd()) return *known;
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    opt.section = section;
    opt.fontMetrics = fontMetrics();
    opt.text = text;
    if (isSortIndicatorShown()) opt.sortIndicator = QStyleOptionHeader::SortDown;
    const QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
    // The count column's caption changes with the rows: the texts of past lists are let go.
    if (measured_.size() >= 64) measured_.clear();
    measured_.insert(text, size);
    return size;
}
