#include "widgets/list_header.h"

#include <QAbstractItemModel>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>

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
