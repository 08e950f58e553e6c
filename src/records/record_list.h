#pragma once

#include <QString>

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
    // Show-all: gone fish, plants and equipment are listed too (settings line 5, "1").
    bool tout_voir = false;
    // The back colour of the list, as settings line 38 gives it.
    QString couleur_liste;

private:
    frm_merovandilstek &w_;
};
