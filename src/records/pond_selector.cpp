// The pond selector and its handlers.
#include "records/pond_selector.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>

#include "language/language_texts.h"
#include "records/core/pond_names.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_sheet.h"
#include "widgets/focus_out.h"
#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"

namespace {

constexpr int design_cbo_nom_width = 281;

} // namespace

PondSelector::PondSelector(const LanguageTexts &texts, const RecordStore &records, ShownRecord &shown,
                           RecordSheet &sheet)
    : texts_(texts), records_(records), shown_(shown), sheet_(sheet) {}

int PondSelector::entry_of(const QString &name) const {
    // A pond is found by its whole name first; a name as the box shows it finds its entry too.
    const int whole = cbo_nom->findData(name, whole_name_role, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (whole >= 0) return whole;
    return cbo_nom->findText(pond_names::shown_name(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

bool PondSelector::choose_pond(const QString &name) {
    const int entry = entry_of(name);
    if (entry < 0) return false;
    index_étang_choisi_ = entry;
    cbo_nom->setCurrentIndex(entry);
    return true;
}

void PondSelector::choose_or_show(const QString &name) {
    if (!choose_pond(name)) cbo_nom->setEditText(pond_names::shown_name(name));
}

void PondSelector::set_usable(bool usable) {
    cbo_nom->setEnabled(usable);
}

QWidget *PondSelector::name_box() const {
    return cbo_nom;
}

QString PondSelector::text() const {
    // An entry shown as it stands is its pond, known by its whole name.
    const QString shown = cbo_nom->currentText();
    const int entry = cbo_nom->currentIndex();
    if (entry >= 0 && cbo_nom->itemText(entry) == shown) {
        const QVariant whole = cbo_nom->itemData(entry, whole_name_role);
        if (whole.isValid()) return whole.toString();
    }
    return shown;
}

void PondSelector::show_text(const QString &text) {
    // A pond's name as its entry shows it, which the box holds as it stands.
    cbo_nom->setEditText(pond_names::shown_name(text));
}

int PondSelector::entry_count() const {
    return cbo_nom->count();
}

void PondSelector::fill_if_empty() {
    if (cbo_nom->count() == 0) Charge_nom_étangs();
}

void PondSelector::empty_for_pond_page() {
    cbo_nom->clear();
    cbo_nom->setEnabled(false);
}

void PondSelector::show_chosen_pond() {
    if (cbo_nom->findText(cbo_nom->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0 &&
        index_étang_choisi_ < cbo_nom->count()) {
        // An editable box keeps its index under a typed text: the text is set as well.
        cbo_nom->setCurrentIndex(index_étang_choisi_);
        cbo_nom->setEditText(cbo_nom->itemText(index_étang_choisi_));
    }
}

void PondSelector::drop_all_ponds_entry(const QString &record_owner) {
    if (cbo_nom->count() == 0) return;
    // Taken away quietly, as a list rebuild would drop the record being edited.
    const QSignalBlocker quiet(cbo_nom);
    const bool was_shown = cbo_nom->currentIndex() == 0;
    cbo_nom->removeItem(0);
    if (was_shown) {
        cbo_nom->setCurrentIndex(entry_of(record_owner));
        if (cbo_nom->currentIndex() < 0) cbo_nom->setEditText(pond_names::shown_name(record_owner));
    }
    index_étang_choisi_ = std::max(0, cbo_nom->currentIndex());
}

void PondSelector::create_controls(QWidget *area) {
    cbo_nom = controls::combo(area, "cbo_nom");
    cbo_nom->resize(design_cbo_nom_width, cbo_nom->height());
    // A pond's name keeps 30 characters, the entries hold no more, and the box takes what it is
    // given as it stands: the box's text is the entry's.
    cbo_nom->lineEdit()->setMaxLength(pond_names::name_length);
    QObject::connect(cbo_nom, &QComboBox::editTextChanged, cbo_nom, [this] { cbo_nom_Change(); });
    QObject::connect(cbo_nom, &QComboBox::activated, cbo_nom, [this](int index) { cbo_nom_Click(index); });
    cbo_nom->lineEdit()->installEventFilter(new FocusOut(cbo_nom, [this] { cbo_nom_LostFocus(); }));
}

void PondSelector::check_étang() {
    tous_les_étangs_ = pond_names::is_all_ponds(cbo_nom->currentText(), texts_.at(26));
}

void PondSelector::Charge_nom_étangs() {
    const RecordTable &table = records_.table_fiches();
    const RecordIndex &index = records_.index();
    const QString no_pond = texts_.at(96);
    QStringList wholes;
    for (qsizetype first : index.of_kind(record_layout::pond))
        wholes << pond_names::whole_name(table, first);
    const QStringList shown = pond_names::entries(wholes);
    fiches_sans_étang_ = index.owns_some(no_pond);
    {
        const QSignalBlocker quiet(cbo_nom);
        cbo_nom->clear();
        cbo_nom->addItem(texts_.at(26));
        for (qsizetype k = 0; k < wholes.size(); ++k)
            cbo_nom->addItem(shown.at(k), wholes.at(k));
        if (fiches_sans_étang_) cbo_nom->addItem(no_pond);
        cbo_nom->setCurrentIndex(-1);
        cbo_nom->setEditText(QString());
    }
    index_étang_choisi_ = cbo_nom->count() > 1 ? 1 : 0;
    // Through the change handler, as any text the program sets.
    cbo_nom->setCurrentIndex(index_étang_choisi_);

    RecordSheet &s = sheet_;
    s.enable(RecordSheet::Button::ajouter, !tous_les_étangs() || cbo_nom->count() <= 1);
    const int ponds = cbo_nom->count() - (fiches_sans_étang_ ? 1 : 0);
    aucun_étang_ = ponds <= 1;
    using B = RecordSheet::Button;
    for (B b : {B::poisson, B::plante, B::matériel, B::analyse, B::logbook, B::maladie})
        s.enable(b, !aucun_étang_);
    // The first record a user can add to such data is a pond.
    if (aucun_étang_) emit no_pond_recorded();
}

void PondSelector::cbo_nom_Change() {
    // The entry set back below changes the text again; that change is this one's.
    if (changing_) return;
    const QScopedValueRollback<bool> once(changing_, true);
    const bool editing = shown_.ajout_en_cours() || shown_.modification_en_cours();
    const QString text = cbo_nom->currentText();
    // A choice from the list is the click handler's; only other texts are looked at here.
    const bool picked = cbo_nom->currentIndex() >= 0 && cbo_nom->itemText(cbo_nom->currentIndex()) == text &&
                        cbo_nom->currentIndex() != index_étang_choisi_;
    if (!picked && index_étang_choisi_ < cbo_nom->count()) {
        const bool list_only_page = shown_.mode_poisson() || shown_.mode_plante() || shown_.mode_matériel() ||
                                    shown_.mode_analyse() || shown_.mode_logbook();
        if (!editing && list_only_page) {
            cbo_nom->setEditText(cbo_nom->itemText(index_étang_choisi_));
        } else if (shown_.modification_en_cours() && !shown_.mode_étang() &&
                   cbo_nom->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            // A modified record moves only to a pond of the list.
            cbo_nom->setEditText(cbo_nom->itemText(index_étang_choisi_));
        }
    }
    check_étang();
}

void PondSelector::cbo_nom_Click(int index) {
    check_étang();
    RecordSheet &s = sheet_;
    if (!shown_.modification_en_cours()) {
        s.enable(RecordSheet::Button::ajouter, !tous_les_étangs());
        if (!shown_.ajout_en_cours() && s.kind_shown() && !shown_.mode_étang()) {
            shown_.show_record(0);
            emit pond_chosen();
        }
    } else {
        s.enable(RecordSheet::Button::accepter, !tous_les_étangs());
    }
    index_étang_choisi_ = index;
}

void PondSelector::cbo_nom_LostFocus() {
    if (!shown_.mode_étang() || !shown_.ajout_en_cours()) return;
    const RecordTable &table = records_.table_fiches();
    const qsizetype end = records_.end();
    for (qsizetype first = 1; first <= end; first += record_layout::lines_per_record) {
        if (table.text(first) == record_layout::pond &&
            table.text_is(first + record_layout::pond_line, cbo_nom->currentText())) {
            // The name is taken: the user is told by the text that replaces it.
            cbo_nom->setEditText(texts_.at(121));
            QApplication::beep();
        }
    }
}

void PondSelector::lay_out(LayoutPass &p, double left, double top) {
    p.list_look(cbo_nom);
    p.set(cbo_nom, left, top, p.width(cbo_nom), LayoutPass::own_height(cbo_nom));
}

void PondSelector::set_shown(bool shown) {
    cbo_nom->setVisible(shown);
}
