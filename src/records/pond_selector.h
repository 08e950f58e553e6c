#pragma once

#include <QObject>
#include <functional>

#include "records/core/record_kind.h"

class QComboBox;
class QWidget;
class LanguageTexts;
class RecordSheet;
class RecordStore;
class ShownRecord;

// The pond selector: which pond the lists show, and the owner an accepted record is stored
// under (while a pond is edited, the pond's own name). Filled from the pond records.
class LayoutPass;

class PondSelector : public QObject {
    Q_OBJECT
public:
    PondSelector(const LanguageTexts &texts, const RecordStore &records, ShownRecord &shown,
                 RecordSheet &sheet);
    // Makes the selector on the window's working area; the frame calls it once.
    void create_controls(QWidget *area);
    // Places the selector with its top left corner at (left, top), in the list look.
    void lay_out(LayoutPass &pass, double left, double top);
    // The idle view hides the selector; leaving it shows the selector again.
    void set_shown(bool shown);

    // Refills the selector from the records: the all-ponds entry, every pond's name, and the
    // no-pond entry when some record has lost its pond; then the add and kind buttons.
    void Charge_nom_étangs();
    // Brings the all-ponds flag up to date with the selector's text.
    void check_étang();
    // Whether the selector shows the every-pond entry, as last noted at a choice.
    bool tous_les_étangs() const { return tous_les_étangs_; }

    // The selector's text changed, by typing or by the program.
    // The selector's box, which the sheet locks and unlocks with its fields (on the pond page it
    // is the pond's name field).
    QWidget *name_box() const;
    void cbo_nom_Change();
    // The user chose entry `index` from the list.
    void cbo_nom_Click(int index);
    void cbo_nom_LostFocus();

    // Chooses the entry of the pond whose whole name is `name` (or that reads `name`), by its index, so that
    // the text, the current entry and the entry a refused text falls back to are one pond (an editable box's
    // text alone moves no index). False, with nothing changed, when no entry reads so.
    bool choose_pond(const QString &name);
    // As choose_pond; a name without an entry is shown as the selector's text.
    void choose_or_show(const QString &name);
    // The selector may be used; on the pond page it is the pond's name field, locked with the
    // sheet.
    void set_usable(bool usable);

    // The selector's text: the pond the lists show, by its whole name when an entry is shown, the
    // all-ponds or the no-pond entry, or on the pond page the name typed.
    QString text() const;
    // Shows `text` in the selector, through its change handling as typing would.
    void show_text(const QString &text);
    // The entries; none on the pond page, which empties the selector.
    int entry_count() const;
    // Fills the selector from the records when it is empty.
    void fill_if_empty();
    // On the pond page the selector is the pond's name field: emptied and locked.
    void empty_for_pond_page();
    // Back from the pond page, the selector may hold the empty pond sheet's prompt or a name
    // being typed: the pond chosen last is shown again.
    void show_chosen_pond();
    // An edit of a record other than a pond: the all-ponds entry goes, quietly, since the
    // pond chosen becomes the record's owner; when it was the one shown, `record_owner` is
    // offered. A refused text then falls back to the pond shown.
    void drop_all_ponds_entry(const QString &record_owner);

    // The entry a refused text falls back to.
    int index_étang_choisi() const { return index_étang_choisi_; }
    // The data hold no pond record.
    bool aucun_étang() const { return aucun_étang_; }
    // Some record's owner is the no-pond entry.
    bool fiches_sans_étang() const { return fiches_sans_étang_; }

signals:
    // The user chose another pond while records are merely shown: the page of the kind shown
    // lists the pond's records.
    void pond_chosen();
    // The records hold no pond: the pond page opens, since a pond is the first record to add.
    void no_pond_recorded();

private:
    // A pond's entry keeps the pond's whole name beside what the box shows of it.
    static constexpr int whole_name_role = Qt::UserRole;
    // The entry of the pond named `name` (whole, or as the box shows it); -1 when none.
    int entry_of(const QString &name) const;

    QComboBox *cbo_nom = nullptr;
    int index_étang_choisi_ = 0;
    bool aucun_étang_ = false;
    bool fiches_sans_étang_ = false;
    bool tous_les_étangs_ = false;
    // The change handler is running: a text it sets back is not looked at again.
    bool changing_ = false;
    const LanguageTexts &texts_;
    const RecordStore &records_;
    ShownRecord &shown_;
    RecordSheet &sheet_;
};
