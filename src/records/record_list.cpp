#include "records/record_list.h"

#include <QTreeWidget>

#include "widgets/named_controls.h"
#include "window/frm_merovandilstek.h"

RecordList::RecordList(frm_merovandilstek &w) : w_(w) {}

void RecordList::create_controls(QWidget *area) {
    ListView1 = new QTreeWidget(area);
    named(ListView1, "ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);
}
