#pragma once

class QTreeWidget;
class QWidget;
class frm_merovandilstek;

// The record list of the page shown. The issues of the pages fill it; for now it owns its
// control.
class RecordList {
public:
    explicit RecordList(frm_merovandilstek &w);
    // Makes the list on the window's working area; the frame calls it once, in the order the
    // controls stack.
    void create_controls(QWidget *area);

    QTreeWidget *ListView1 = nullptr;

private:
    frm_merovandilstek &w_;
};
