#pragma once

#include <QObject>

class QComboBox;
class QWidget;
class frm_merovandilstek;

// The pond selector: which pond the lists show, and the owner an accepted record is stored
// under (while a pond is edited, the pond's own name). Filled from the pond records.
class LayoutPass;

class PondSelector {
public:
    explicit PondSelector(frm_merovandilstek &w);
    // Makes the selector on the window's working area; the frame calls it once.
    void create_controls(QWidget *area);
    // Places the selector with its top left corner at (left, top), in the list look.
    void lay_out(LayoutPass &pass, double left, double top);
    // The idle view hides the selector; leaving it shows the selector again.
    void set_shown(bool shown);

    // Refills the selector from the records: the all-ponds entry, every pond's name, and the
    // no-pond entry when some record has lost its pond; then the add and kind buttons.
    void Charge_nom_étangs();
    // Brings the sheet's all-ponds flag up to date with the selector's text.
    void check_étang();

    // The selector's text changed, by typing or by the program.
    void cbo_nom_Change();
    // The user chose entry `index` from the list.
    void cbo_nom_Click(int index);
    void cbo_nom_LostFocus();

    // Chooses the entry that reads `name` exactly, by its index, so that the text, the current
    // entry and the entry a refused text falls back to are one pond (an editable box's text
    // alone moves no index). False, with nothing changed, when no entry reads so.
    bool choose_pond(const QString &name);
    // As choose_pond; a name without an entry is shown as the selector's text.
    void choose_or_show(const QString &name);
    // The selector may be used; on the pond page it is the pond's name field, locked with the
    // sheet.
    void set_usable(bool usable);

    QComboBox *cbo_nom = nullptr;
    // The entry a refused text falls back to.
    int index_étang_choisi = 0;
    // The data hold no pond record.
    bool aucun_étang = false;
    // Some record's owner is the no-pond entry.
    bool fiches_sans_étang = false;

private:
    frm_merovandilstek &w_;
};
