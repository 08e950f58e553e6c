// The editing commands as a keeper uses them: the window started on a data file, a kind shown,
// the editor buttons clicked, the sheet's fields typed into, and the records checked in memory
// and in the data file.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeView>
#include <QtTest>
#include <memory>
#include <vector>

#include "analyses/analysis_pages.h"
#include "kinds/kind_page_fixtures.h"
#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "options/options_dialog.h"
#include "options/options_transfer.h"
#include "platform/core/guid.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/startup_page.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString nord = QStringLiteral("Bassin Nord");
const QString sud = QStringLiteral("Bassin Sud");

// Two ponds and a record of each other kind, all of the first pond but the last fish.
QStringList garden() {
    return record(record_layout::pond, {{1, nord}, {10, "Bretagne"}, {18, header()}, {19, nord}}) +
           record(record_layout::fish, {{1, "Kohaku"}, {3, "Hana"}, {18, header(guid_b)}, {19, nord}}) +
           record(record_layout::plant, {{1, "Iris"}, {18, header()}, {19, nord}}) +
           record(record_layout::equipment, {{1, "Pompe"}, {13, " 8 712"}, {18, header()}, {19, nord}}) +
           record(record_layout::analysis, {{1, "20"}, {18, header()}, {19, nord}}) +
           record(record_layout::logbook, {{2, "Nettoyage"}, {18, header()}, {19, nord}}) +
           record(record_layout::disease, {{2, "Kohaku"}, {18, header()}, {19, nord}}) +
           record(record_layout::pond, {{1, sud}, {10, "Provence"}, {18, header()}, {19, sud}}) +
           record(record_layout::fish, {{1, "Shusui"}, {18, header()}, {19, sud}});
}

// The first line of each kind's record in garden().
qsizetype first_of(RecordKind kind) {
    switch (kind) {
    case RecordKind::pond:
        return 1;
    case RecordKind::fish:
        return 21;
    case RecordKind::plant:
        return 41;
    case RecordKind::equipment:
        return 61;
    case RecordKind::analysis:
        return 81;
    case RecordKind::logbook:
        return 101;
    case RecordKind::disease:
        return 121;
    }
    return 0;
}

struct Session {
    ProgramFolder folder;
    QString path;
    std::unique_ptr<frm_merovandilstek> w;

    explicit Session(const QStringList &records = garden(), QMap<int, QString> settings = {}) {
        path = folder.file(QStringLiteral("jardin.qvr"));
        write_file(path, data_file_bytes(records));
        settings.insert(4, path);
        folder.write_settings(settings);
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("the window did not start");
        wait_for_startup_page(*w);
        prompts::record().clear();
    }
    RecordSheet &s() const { return w->sheet(); }
    ShownRecord &shown() const { return w->shown(); }
    QComboBox *nom() const { return control<QComboBox>(*w, "cbo_nom"); }
    QStringList selector_entries() const {
        QStringList out;
        for (int i = 0; i < nom()->count(); ++i)
            out << nom()->itemText(i);
        return out;
    }
    Photos &ph() const { return w->photos(); }
    QString lt(int n) const { return w->texts().at(n); }
    QString line(qsizetype i) const { return w->records().text(i); }
    QStringList lines(qsizetype first, qsizetype count) const {
        QStringList out;
        for (qsizetype i = first; i < first + count; ++i)
            out << line(i);
        return out;
    }
    int count() const { return w->records().nb_fiches(); }
    bool saved() const { return w->records().data_sauvegardé(); }

    // The kind button's switch, as far as the editor reads it.
    void show(RecordKind kind, const QString &pond) {
        RecordSheet &sh = s();
        w->shown().set_kind(kind);
        // The pond chosen in the selector, as the user picks it.
        PondSelector &selector = w->pond_selector();
        selector.Charge_nom_étangs();
        QComboBox *combo = control<QComboBox>(*w, "cbo_nom");
        const int entry = combo->findText(pond);
        combo->setCurrentIndex(entry);
        selector.cbo_nom_Click(entry);
        switch (kind) {
        case RecordKind::pond:
            sh.tabstrip_étang();
            break;
        case RecordKind::fish:
            sh.tabstrip_poisson();
            break;
        case RecordKind::plant:
            sh.tabstrip_plante();
            break;
        case RecordKind::equipment:
            sh.tabstrip_matériel();
            break;
        case RecordKind::analysis:
            sh.tabstrip_analyse();
            break;
        case RecordKind::logbook:
            sh.tabstrip_logbook();
            break;
        case RecordKind::disease:
            sh.tabstrip_maladie();
            break;
        }
    }
    // Whether the window is open for input: kind buttons, menus and the list off, the sheet
    // unlocked.
    bool editing_state() const {
        const bool buttons_off = !control<QPushButton>(*w, "cmd_poisson")->isEnabled() &&
                                 !control<QPushButton>(*w, "cmd_étang")->isEnabled() &&
                                 !control<QPushButton>(*w, "cmd_maladie")->isEnabled();
        const bool menus_off = !w->menu(QStringLiteral("mnu_fichiers"))->isEnabled() &&
                               !w->menu(QStringLiteral("mnu_option"))->isEnabled() &&
                               !w->menu(QStringLiteral("mnu_rechercher"))->isEnabled();
        const bool list_off = !control<QTreeView>(*w, "ListView1")->isEnabled();
        const bool unlocked = !control<QPlainTextEdit>(*w, "txt_remarques")->isReadOnly();
        if (buttons_off && menus_off && list_off && unlocked) return true;
        if (!buttons_off && !menus_off && !list_off && !unlocked) return false;
        qWarning("half in the editing state: buttons off %d, menus off %d, list off %d, unlocked %d",
                 buttons_off, menus_off, list_off, unlocked);
        return !buttons_off;
    }
    // A row of the list clicked: the record becomes current and may be modified or deleted.
    void pick(qsizetype first) {
        shown().show_record(static_cast<int>(first));
        control<QPushButton>(*w, "cmd_modifier")->setEnabled(true);
        control<QPushButton>(*w, "cmd_supprimer")->setEnabled(true);
    }
    void click(QPushButton *b) {
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        b->click();
    }
    int messages(const QString &text) const {
        int n = 0;
        for (const prompts::Shown &m : prompts::record())
            n += m.kind == QStringLiteral("message") && m.text == text;
        return n;
    }
    // The answer of the next shared question window: a button, or the close box.
    void answer_next_question(const QString &button) {
        when_modal<Dialog>([button](Dialog *d) {
            if (button == QStringLiteral("OKButton"))
                control<QPushButton>(*d, "OKButton")->click();
            else if (button == QStringLiteral("CancelButton"))
                control<QPushButton>(*d, "CancelButton")->click();
            else
                d->close();
        });
    }
};

void set(QComboBox *c, const QString &text) {
    c->setCurrentText(text);
}

// Text typed on the keyboard into a field emptied first, one key at a time, each key carrying
// its character as a keyboard of the user's language sends it.
void type(QWidget *field, const QString &text) {
    if (auto *c = qobject_cast<QComboBox *>(field)) {
        c->clearEditText();
        field = c->lineEdit();
    } else if (auto *l = qobject_cast<QLineEdit *>(field)) {
        l->clear();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(field)) {
        t->clear();
    }
    field->setFocus();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the first plane comes as one key carrying both of its halves.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, n);
        i += n - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// A click on the list row of the record at `first`, as the user clicks it.
void click_row(frm_merovandilstek &w, qsizetype first) {
    QTreeView *v = control<QTreeView>(w, "ListView1");
    const int row = w.list().row_of(first);
    QVERIFY2(row >= 0, qPrintable(QString::number(first)));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
}

// The user opens the box's list and clicks its entry `entry`.
void pick_entry(QComboBox *c, const QString &entry) {
    const int row = c->findText(entry);
    QVERIFY2(row >= 0, qPrintable(entry));
    c->showPopup();
    QAbstractItemView *view = c->view();
    QTRY_VERIFY(view->isVisible());
    // The user scrolls a long list to the entry first.
    view->scrollTo(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(c->currentText(), entry);
}

// A click on tab `tab` (1 for the first) of the record sheet.
void click_tab(frm_merovandilstek &w, int tab) {
    QTabBar *bar = control<QTabBar>(w, "TabStrip1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
}

// A box that takes only the entries of its list, given its list as its page fills it; the user
// picks `choice` from it.
void choose(QComboBox *c, const QStringList &entries, const QString &choice) {
    c->clear();
    c->addItems(entries);
    c->setCurrentIndex(static_cast<int>(entries.indexOf(choice)));
}

// Every field of the kind's sheet typed in, with the lines of the record they must give, each by its
// number within the record.
using Lines = QMap<int, QString>;

// The user fills the fields of the later tabs on those tabs: the first visit makes them.
void visit_later_tabs(Session &x) {
    QTabBar *const tabs = control<QTabBar>(*x.w, "TabStrip1");
    const int shown = tabs->currentIndex();
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(shown);
}

Lines fill(Session &x, RecordKind kind) {
    switch (kind) {
    case RecordKind::pond:
        set(x.nom(), QStringLiteral("Bassin Est"));
        set(control<QComboBox>(*x.w, "cbo_tab1_1"), "12000");
        set(control<QComboBox>(*x.w, "cbo_tab1_2"), "Naturel");
        set(control<QComboBox>(*x.w, "cbo_tab1_3"), "35.5");
        set(control<QComboBox>(*x.w, "cbo_tab1_4"), "0");
        visit_later_tabs(x);
        control<QDateEdit>(*x.w, "dtp_tab2_1")->setDate(QDate(2021, 4, 3));
        set(control<QComboBox>(*x.w, "cbo_tab2_1"), "France");
        set(control<QComboBox>(*x.w, "cbo_tab2_2"), "Bourgogne");
        return {{0, "ETANG"},      {1, "Bassin Est"}, {2, "12000"},  {3, "Naturel"},    {4, "35.5"},
                {5, "03/04/2021"}, {6, "1"},          {9, "France"}, {10, "Bourgogne"}, {19, "Bassin Est"}};
    case RecordKind::fish:
        set(control<QComboBox>(*x.w, "cbo_tab1_1"), "Kohaku");
        // The keeper goes on to the variety with Tab: leaving the kind takes it as picked, which
        // fills the variety's list before the variety is typed.
        QTest::keyClick(control<QComboBox>(*x.w, "cbo_tab1_1")->lineEdit(), Qt::Key_Tab);
        set(control<QComboBox>(*x.w, "cbo_tab1_2"), "Doitsu");
        set(control<QComboBox>(*x.w, "cbo_tab1_3"), "Hana");
        set(control<QComboBox>(*x.w, "cbo_tab1_4"), "0");
        visit_later_tabs(x);
        control<QDateEdit>(*x.w, "dtp_tab2_1")->setDate(QDate(2020, 6, 15));
        set(control<QComboBox>(*x.w, "cbo_tab2_1"), "Animalerie");
        set(control<QComboBox>(*x.w, "cbo_tab2_2"), "45.5");
        set(control<QComboBox>(*x.w, "cbo_tab2_3"), "Japon");
        set(control<QComboBox>(*x.w, "cbo_tab2_4"), "18");
        choose(control<QComboBox>(*x.w, "cbo_tab2_5"), {"Petit", "Moyen", "Grand"}, "Moyen");
        control<QDateEdit>(*x.w, "dtp_tab3_1")->setDate(QDate(2023, 1, 2));
        control<QCheckBox>(*x.w, "chk_tab3_1")->setChecked(true);
        set(control<QComboBox>(*x.w, "cbo_tab3_2"), "Héron");
        return {{0, "POISSON"}, {1, "Kohaku"},     {2, "Doitsu"},     {3, "Hana"}, {4, "15/06/2020"},
                {5, "45.5"},    {6, "Animalerie"}, {8, "02/01/2023"}, {9, "1"},    {10, "Japon"},
                {11, "18"},     {15, "Moyen"},     {16, "Héron"},     {17, "1"},   {19, nord}};
    case RecordKind::plant:
        set(control<QComboBox>(*x.w, "cbo_tab1_1"), "Nymphaea");
        set(control<QComboBox>(*x.w, "cbo_tab1_2"), "Nénuphar");
        set(control<QComboBox>(*x.w, "cbo_tab1_3"), "Blanche");
        set(control<QComboBox>(*x.w, "cbo_tab1_4"), "3");
        control<QDateEdit>(*x.w, "dtp_tab2_1")->setDate(QDate(2022, 7, 14));
        set(control<QComboBox>(*x.w, "cbo_tab2_1"), "Jardinerie");
        set(control<QComboBox>(*x.w, "cbo_tab2_2"), "7.25");
        set(control<QComboBox>(*x.w, "cbo_tab2_3"), "Eté");
        set(control<QComboBox>(*x.w, "cbo_tab2_4"), "Plein soleil");
        set(control<QComboBox>(*x.w, "cbo_tab2_5"), "60 cm");
        control<QDateEdit>(*x.w, "dtp_tab3_1")->setDate(QDate(2024, 10, 1));
        control<QCheckBox>(*x.w, "chk_tab3_1")->setChecked(false);
        set(control<QComboBox>(*x.w, "cbo_tab4_1"), "Rempotage");
        set(control<QComboBox>(*x.w, "cbo_tab4_2"), "Engrais");
        set(control<QComboBox>(*x.w, "cbo_tab4_3"), "Taille");
        return {{0, "PLANTE"},     {1, "Nymphaea"}, {2, "Blanche"},       {3, "Nénuphar"},
                {4, "14/07/2022"}, {5, "7.25"},     {6, "Jardinerie"},    {8, "01/10/2024"},
                {9, "0"},          {10, "Eté"},     {11, "Plein soleil"}, {13, "60 cm"},
                {14, "Rempotage"}, {15, "Engrais"}, {16, "Taille"},       {17, "3"},
                {19, nord}};
    case RecordKind::equipment:
        set(control<QComboBox>(*x.w, "cbo_tab1_1"), "Pompe");
        set(control<QComboBox>(*x.w, "cbo_tab1_2"), "Oase");
        set(control<QComboBox>(*x.w, "cbo_tab1_3"), "Aquamax");
        set(control<QComboBox>(*x.w, "cbo_tab1_4"), "Filtration");
        control<QDateEdit>(*x.w, "dtp_tab2_1")->setDate(QDate(2022, 5, 1));
        set(control<QComboBox>(*x.w, "cbo_tab2_1"), "Magasin");
        set(control<QComboBox>(*x.w, "cbo_tab2_2"), "199.9");
        set(control<QComboBox>(*x.w, "cbo_tab2_3"), "24");
        control<QDateEdit>(*x.w, "dtp_tab3_1")->setDate(QDate(2026, 12, 31));
        control<QCheckBox>(*x.w, "chk_tab3_1")->setChecked(false);
        set(control<QComboBox>(*x.w, "cbo_tab4_1"), "8000");
        set(control<QComboBox>(*x.w, "cbo_tab4_2"), "0");
        set(control<QComboBox>(*x.w, "cbo_tab4_3"), "250");
        set(control<QComboBox>(*x.w, "cbo_tab5_1"), " 0.2276 ");
        set(control<QComboBox>(*x.w, "cbo_tab5_2"), "8");
        set(control<QComboBox>(*x.w, "cbo_tab5_3"), "7");
        set(control<QComboBox>(*x.w, "cbo_tab5_4"), "12");
        set(control<QComboBox>(*x.w, "cbo_tab5_5"), "0");
        control<QCheckBox>(*x.w, "chk_tab5_1")->setChecked(true);
        return {
            {0, "MATERIEL"}, {1, "Pompe"},   {2, "Oase"},       {3, "Aquamax"}, {4, "01/05/2022 31/12/2026"},
            {5, "199.9"},    {6, "Magasin"}, {8, "Filtration"}, {9, "0 1"},     {10, "1"},
            {11, "24"},      {13, " 8 712"}, {15, "1"},         {16, "8000"},   {17, "250"},
            {19, nord}};
    case RecordKind::analysis: {
        QComboBox *p[12] = {control<QComboBox>(*x.w, "cbo_t°"),  control<QComboBox>(*x.w, "cbo_ph"),
                            control<QComboBox>(*x.w, "cbo_gh"),  control<QComboBox>(*x.w, "cbo_kh"),
                            control<QComboBox>(*x.w, "cbo_no2"), control<QComboBox>(*x.w, "cbo_no3"),
                            control<QComboBox>(*x.w, "cbo_nh3"), control<QComboBox>(*x.w, "cbo_µS"),
                            control<QComboBox>(*x.w, "cbo_o2"),  control<QComboBox>(*x.w, "cbo_redox"),
                            control<QComboBox>(*x.w, "cbo_po4"), control<QComboBox>(*x.w, "cbo_co2")};
        const char *v[12] = {"20.5", "7.2", "8", "6", "0.1", "10", "0.02", "450", "8.5", "300", "0.5", "12"};
        for (int k = 0; k < 12; ++k)
            set(p[k], QString::fromUtf8(v[k]));
        control<QTimeEdit>(*x.w, "DTP_time")->setTime(QTime(8, 30, 0));
        control<QDateEdit>(*x.w, "dtp_tab2_1")->setDate(QDate(2024, 3, 15));
        set(control<QComboBox>(*x.w, "cbo_tab1_2"), "Après pluie");
        set(control<QComboBox>(*x.w, "cbo_tab1_3"), "Skimmer");
        return {{0, "ANALYSE"},      {1, "20.5"},     {2, "7.2"},  {3, "8"},         {4, "6"},
                {5, "0.1"},          {6, "10"},       {7, "0.02"}, {8, "450"},       {9, "8.5"},
                {10, "300"},         {11, "0.5"},     {13, "12"},  {14, "08:30:00"}, {15, "15/03/2024"},
                {16, "Après pluie"}, {17, "Skimmer"}, {19, nord}};
    }
    case RecordKind::logbook:
        control<QDateEdit>(*x.w, "dtp_tab1_1")->setDate(QDate(2024, 2, 29));
        choose(control<QComboBox>(*x.w, "cbo_tab1_2"), {"Nettoyage", "Traitement", "Nourriture"},
               "Nettoyage");
        set(control<QComboBox>(*x.w, "cbo_tab1_3"), "Filtre");
        set(control<QComboBox>(*x.w, "cbo_tab1_4"), "12.5");
        return {{0, "LOGBOOK"}, {1, "29/02/2024"}, {2, "Nettoyage"}, {3, "Filtre"}, {5, "12.5"}, {19, nord}};
    case RecordKind::disease:
        control<QDateEdit>(*x.w, "dtp_tab1_1")->setDate(QDate(2023, 5, 6));
        set(control<QComboBox>(*x.w, "cbo_tab1_2"), "Kohaku");
        set(control<QComboBox>(*x.w, "cbo_tab1_3"), "Points blancs");
        set(control<QComboBox>(*x.w, "cbo_tab1_4"), "Ich");
        control<QDateEdit>(*x.w, "dtp_tab2_1")->setDate(QDate(2023, 5, 7));
        control<QDateEdit>(*x.w, "dtp_tab2_2")->setDate(QDate(2023, 5, 20));
        control<QDateEdit>(*x.w, "dtp_tab2_3")->setDate(QDate(2023, 6, 1));
        control<QCheckBox>(*x.w, "chk_tab2_1")->setChecked(true);
        control<QCheckBox>(*x.w, "chk_tab2_2")->setChecked(true);
        set(control<QComboBox>(*x.w, "cbo_tab2_3"), "Sel");
        set(control<QComboBox>(*x.w, "cbo_tab2_4"), "Formol");
        set(control<QComboBox>(*x.w, "cbo_tab2_5"), "Guérison");
        control<QPlainTextEdit>(*x.w, "txt_tab4_1")->setPlainText(QStringLiteral("Bain\nRincer"));
        return {{0, "MALADIE"}, {1, "06/05/2023"}, {2, "Kohaku"},     {3, "Points blancs"},
                {4, "Ich"},     {5, "07/05/2023"}, {6, "20/05/2023"}, {8, "01/06/2023"},
                {9, "Sel"},     {10, "Formol"},    {11, "Guérison"},  {13, "Bain#\nRincer"},
                {14, "3"},      {19, nord}};
    }
    return {};
}

const RecordKind all_kinds[] = {RecordKind::pond,      RecordKind::fish,     RecordKind::plant,
                                RecordKind::equipment, RecordKind::analysis, RecordKind::logbook,
                                RecordKind::disease};

void kinds_data() {
    QTest::addColumn<RecordKind>("kind");
    for (RecordKind k : all_kinds)
        QTest::newRow(qPrintable(kind_word(k))) << k;
}

} // namespace

Q_DECLARE_METATYPE(RecordKind)

class TestRecordEditor : public QObject {
    Q_OBJECT
private slots:
    void add_appends_one_record_data() { kinds_data(); }
    void add_appends_one_record();
    void modify_rewrites_only_that_record_data() { kinds_data(); }
    void modify_rewrites_only_that_record();
    void cancel_after_add();
    void saved_during_an_add_data() { kinds_data(); }
    void saved_during_an_add();
    void save_button_follows_the_saved_state_data();
    void save_button_follows_the_saved_state();
    void cancel_after_modify();
    void modify_of_another_kind_moves_the_pond();
    void delete_after_the_question_data();
    void delete_after_the_question();
    void delete_a_pond();
    void saved_records_read_back();
    void photo_caption_typed_while_modifying_data();
    void photo_caption_typed_while_modifying();
    void through_the_page_data();
    void through_the_page();
    void prompt_left_alone_is_stored_as_not_given_data();
    void prompt_left_alone_is_stored_as_not_given();
    void typed_text_keeps_to_the_entries_data();
    void typed_text_keeps_to_the_entries();
    void modified_entry_keeps_its_category();
    void keys_start_from_the_text_shown_data();
    void keys_start_from_the_text_shown();
    void usage_list_opens_on_the_value_shown_data();
    void usage_list_opens_on_the_value_shown();
    void usage_shown_again_runs_no_handler();
    void typed_text_goes_back_to_the_record_in_hand_data();
    void typed_text_goes_back_to_the_record_in_hand();
    void delete_without_a_current_record();
    void pond_names_refused_data();
    void pond_names_refused();
    void long_pond_name_cut_once();
    void equipment_usage_data();
    void equipment_usage();
    void region_data();
    void region();
    void uploaded_record_data();
    void uploaded_record();
    void without_a_current_record_data();
    void without_a_current_record();
    void unstorable_character_data();
    void unstorable_character();
    void unstorable_kwh_price();
    void energy_stored_at_accept();
    void region_refused_before_the_name();
    void co2_of_an_added_analysis();
    void photo_count_after_an_add_data();
    void photo_count_after_an_add();
    void subject_words_after_options_cancel();
    void subject_key_left_shortened();
    void first_pond_then_the_fish_page_data();
    void first_pond_then_the_fish_page();
    void owner_no_pond_has_refused();
    void second_pond_modified_stays_named();
    void save_at_closing_stores_the_edit_data();
    void save_at_closing_stores_the_edit();
    void refused_accept_keeps_the_window_open();
};

void TestRecordEditor::add_appends_one_record() {
    QFETCH(RecordKind, kind);
    Session x;
    const QStringList before = x.lines(1, x.count() * 20);
    x.show(kind, nord);
    QVERIFY(x.saved());
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    QVERIFY(x.shown().ajout_en_cours());
    QVERIFY(!x.saved());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_ajouter")->isEnabled());
    QVERIFY(control<QPushButton>(*x.w, "cmd_accepter")->isEnabled());
    QVERIFY(control<QPushButton>(*x.w, "cmd_annuler")->isEnabled());
    QCOMPARE(x.nom()->isEnabled(), kind == RecordKind::pond);
    QVERIFY(x.editing_state());
    QCOMPARE(control<QTabBar>(*x.w, "TabStrip1")->currentIndex(), 0);

    const Lines expected = fill(x, kind);
    // The user moved on to the second tab before accepting.
    control<QTabBar>(*x.w, "TabStrip1")->setCurrentIndex(1);
    control<QPlainTextEdit>(*x.w, "txt_remarques")->setPlainText(QStringLiteral("Première ligne\nseconde"));
    set(control<QComboBox>(*x.w, "cbo_internet"), QStringLiteral("https://bassins.example/fiche"));
    control<QLineEdit>(*x.w, "txt_internet")->setText(QStringLiteral("La fiche"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));

    QCOMPARE(x.count(), 10);
    QCOMPARE(x.w->records().table_fiches().last(), qsizetype(200));
    QCOMPARE(x.lines(1, 180), before);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(x.line(181 + it.key()), it.value());
    QCOMPARE(x.line(181 + 12), QStringLiteral("https://bassins.example/fiche#La fiche"));
    const QString l18 = x.line(181 + 18);
    QVERIFY(guid::is_guid(l18.left(36)));
    QCOMPARE(l18.mid(36), s253 + "00" + s252 + "00" + s251 + "Première ligne#\nseconde");
    // The record is new: its identifier is no other record's.
    QVERIFY(!before.join(QChar('|')).contains(l18.left(36)));

    // Back to viewing, the sheet empty, the data still to be saved.
    QVERIFY(!x.shown().ajout_en_cours());
    QCOMPARE(x.shown().index_fiche(), 0);
    QVERIFY(!control<QPushButton>(*x.w, "cmd_accepter")->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_annuler")->isEnabled());
    QVERIFY(control<QPushButton>(*x.w, "cmd_ajouter")->isEnabled());
    QVERIFY(control<QPushButton>(*x.w, "cmd_sortir_sauver")->isEnabled());
    QVERIFY(!x.saved());
    QVERIFY(!x.editing_state());
    QCOMPARE(control<QTabBar>(*x.w, "TabStrip1")->currentIndex(), 0);
    QCOMPARE(x.w->StatusBar1()->text(3), QStringLiteral(" 10 ") + x.lt(19));
    if (kind == RecordKind::equipment) {
        QCOMPARE(x.w->settings().get(SettingsLine::kwh_price), QStringLiteral("0.2276"));
        QCOMPARE(x.w->kind_pages().prix_kwh(), QStringLiteral("0.2276"));
    }
    if (kind == RecordKind::pond)
        QCOMPARE(x.w->settings().get(SettingsLine::first_pond_region), QStringLiteral("Bourgogne"));
}

void TestRecordEditor::modify_rewrites_only_that_record() {
    QFETCH(RecordKind, kind);
    Session x;
    const qsizetype first = first_of(kind);
    const QStringList before = x.lines(1, x.count() * 20);
    x.show(kind, nord);
    x.pick(first);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    QVERIFY(x.shown().modification_en_cours());
    QVERIFY(x.editing_state());
    QVERIFY(!x.saved());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_modifier")->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_supprimer")->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_ajouter")->isEnabled());
    // Outside the pond page the all-ponds entry is gone while the record is modified.
    QCOMPARE(x.nom()->findText(x.lt(26)) >= 0, kind == RecordKind::pond);

    Lines expected = fill(x, kind);
    if (kind == RecordKind::pond) {
        // Renamed: every record of the pond follows.
        expected[1] = expected[19] = QStringLiteral("Bassin Est");
    }
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), 9);
    for (qsizetype i = 1; i <= 180; ++i) {
        if (i >= first && i < first + 20) continue;
        QString want = before[i - 1];
        if (kind == RecordKind::pond && (i - 1) % 20 == 19 && want == nord)
            want = QStringLiteral("Bassin Est");
        QCOMPARE(x.line(i), want);
    }
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(x.line(first + it.key()), it.value());
    // The record keeps its identifier.
    QCOMPARE(x.line(first + 18).left(43), before[first + 17].left(43));
    QVERIFY(!x.shown().modification_en_cours());
    QVERIFY(!x.editing_state());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_accepter")->isEnabled());
    QVERIFY(control<QPushButton>(*x.w, "cmd_ajouter")->isEnabled());
    QVERIFY(!x.saved());
    QCOMPARE(x.shown().index_fiche(), int(first));
}

// The Save button is on while a record is edited: the records saved then are those before the
// edit, and the record accepted afterwards is still to be saved.
void TestRecordEditor::saved_during_an_add() {
    QFETCH(RecordKind, kind);
    Session x;
    x.show(kind, nord);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    x.click(control<QPushButton>(*x.w, "cmd_sortir_sauver"));
    QVERIFY(x.saved());
    QVERIFY(x.shown().ajout_en_cours());
    fill(x, kind);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), 10);
    QVERIFY(!x.saved());
    QVERIFY(control<QPushButton>(*x.w, "cmd_sortir_sauver")->isEnabled());
    QCOMPARE(x.w->StatusBar1()->text(4), x.lt(140));
}

// The Save button and status panel 4 show whether anything is unsaved, through every step of an
// edit: on while a record is added or modified, off once a save during the edit has written what
// there is, and after the edit on only when something is left to save.
void TestRecordEditor::save_button_follows_the_saved_state_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("saved_during_the_edit");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("unsaved_after");
    QTest::newRow("add, accept") << true << false << "cmd_accepter" << true;
    QTest::newRow("add, cancel") << true << false << "cmd_annuler" << true;
    QTest::newRow("add, save, accept") << true << true << "cmd_accepter" << true;
    QTest::newRow("add, save, cancel") << true << true << "cmd_annuler" << false;
    QTest::newRow("modify, accept") << false << false << "cmd_accepter" << true;
    QTest::newRow("modify, cancel") << false << false << "cmd_annuler" << true;
    QTest::newRow("modify, save, accept") << false << true << "cmd_accepter" << true;
    QTest::newRow("modify, save, cancel") << false << true << "cmd_annuler" << false;
}

void TestRecordEditor::save_button_follows_the_saved_state() {
    QFETCH(bool, adding);
    QFETCH(bool, saved_during_the_edit);
    QFETCH(QString, end);
    QFETCH(bool, unsaved_after);
    Session x;
    QPushButton *save = control<QPushButton>(*x.w, "cmd_sortir_sauver");
    // A data file just loaded has nothing to save.
    QVERIFY(!save->isEnabled());
    QCOMPARE(x.w->StatusBar1()->text(4), x.lt(139));
    x.show(RecordKind::fish, nord);
    if (adding) {
        x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    } else {
        x.pick(first_of(RecordKind::fish));
        x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    }
    QVERIFY(save->isEnabled());
    QCOMPARE(x.w->StatusBar1()->text(4), x.lt(140));
    if (saved_during_the_edit) {
        x.click(save);
        QVERIFY(x.saved());
        QVERIFY(!save->isEnabled());
        QCOMPARE(x.w->StatusBar1()->text(4), x.lt(139));
    }
    fill(x, RecordKind::fish);
    x.click(control<QPushButton>(*x.w, end));
    QVERIFY(!x.editing_state());
    QCOMPARE(x.saved(), !unsaved_after);
    QCOMPARE(save->isEnabled(), unsaved_after);
    QCOMPARE(x.w->StatusBar1()->text(4), x.lt(unsaved_after ? 140 : 139));
}

void TestRecordEditor::cancel_after_add() {
    Session x;
    const QStringList before = x.lines(1, 180);
    x.show(RecordKind::fish, nord);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::fish);
    control<QTabBar>(*x.w, "TabStrip1")->setCurrentIndex(2);
    x.click(control<QPushButton>(*x.w, "cmd_annuler"));
    QVERIFY(!x.editing_state());
    QCOMPARE(control<QTabBar>(*x.w, "TabStrip1")->currentIndex(), 0);
    QVERIFY(!control<QComboBox>(*x.w, "cbo_tab1_1")->isHidden());
    QVERIFY(control<QComboBox>(*x.w, "cbo_tab2_1")->isHidden());
    QCOMPARE(x.lines(1, 180), before);
    QCOMPARE(x.count(), 9);
    QVERIFY(!x.shown().ajout_en_cours());
    QVERIFY(control<QPushButton>(*x.w, "cmd_ajouter")->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_accepter")->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_annuler")->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_modifier")->isEnabled()); // no record is current after Add
    QVERIFY(x.nom()->isEnabled());
    QVERIFY(control<QPushButton>(*x.w, "cmd_sortir_sauver")->isEnabled());
    // Cancel stores nothing, yet the data stay marked unsaved.
    QVERIFY(!x.saved());
}

void TestRecordEditor::cancel_after_modify() {
    Session x;
    const QStringList before = x.lines(1, 180);
    x.show(RecordKind::plant, nord);
    x.pick(41);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    QVERIFY(x.editing_state());
    fill(x, RecordKind::plant);
    QCOMPARE(x.selector_entries(), (QStringList{nord, sud}));
    x.click(control<QPushButton>(*x.w, "cmd_annuler"));
    QVERIFY(!x.editing_state());
    // The selector has its all-ponds entry again and shows the pond of the list.
    QCOMPARE(x.selector_entries(), (QStringList{x.lt(26), nord, sud}));
    QCOMPARE(x.nom()->currentText(), nord);
    QCOMPARE(x.lines(1, 180), before);
    QVERIFY(!x.shown().modification_en_cours());
    QVERIFY(control<QPushButton>(*x.w, "cmd_modifier")->isEnabled());
    QVERIFY(control<QPushButton>(*x.w, "cmd_ajouter")->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_accepter")->isEnabled());
    QCOMPARE(x.shown().index_fiche(), 41);
    QVERIFY(!x.saved());
}

void TestRecordEditor::modify_of_another_kind_moves_the_pond() {
    Session x;
    x.show(RecordKind::fish, nord);
    x.pick(21);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    set(x.nom(), sud);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(21 + 19), sud);
    // The record left the pond the list shows: no record is current, the selector is back,
    // its all-ponds entry too.
    QCOMPARE(x.shown().index_fiche(), 0);
    QCOMPARE(x.nom()->currentText(), nord);
    QCOMPARE(x.selector_entries(), (QStringList{x.lt(26), nord, sud}));
}

void TestRecordEditor::delete_after_the_question_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("caption");
    QTest::newRow("first record, a pond kept by Cancel")
        << RecordKind::pond << qsizetype(1) << "CancelButton" << 147;
    QTest::newRow("fish, confirmed") << RecordKind::fish << qsizetype(21) << "OKButton" << 49;
    QTest::newRow("plant, confirmed") << RecordKind::plant << qsizetype(41) << "OKButton" << 97;
    QTest::newRow("equipment, closed without a button")
        << RecordKind::equipment << qsizetype(61) << "close" << 98;
    QTest::newRow("analysis, confirmed") << RecordKind::analysis << qsizetype(81) << "OKButton" << 99;
    QTest::newRow("logbook, confirmed") << RecordKind::logbook << qsizetype(101) << "OKButton" << 146;
    QTest::newRow("disease, declined") << RecordKind::disease << qsizetype(121) << "CancelButton" << 216;
    QTest::newRow("last record, confirmed") << RecordKind::fish << qsizetype(161) << "OKButton" << 49;
}

void TestRecordEditor::delete_after_the_question() {
    QFETCH(RecordKind, kind);
    QFETCH(qsizetype, first);
    QFETCH(QString, answer);
    QFETCH(int, caption);
    Session x;
    QStringList before = x.lines(1, 180);
    x.show(kind, nord);
    x.pick(first);
    // A record shown gets the defaults its page writes; what follows leaves it as shown.
    before = x.lines(1, 180);
    QString title, ok, cancel;
    bool deleting = false;
    when_modal<Dialog>([&](Dialog *d) {
        title = d->windowTitle();
        ok = control<QPushButton>(*d, "OKButton")->text();
        cancel = control<QPushButton>(*d, "CancelButton")->text();
        deleting = x.shown().suppression_en_cours();
        if (answer == QStringLiteral("OKButton"))
            control<QPushButton>(*d, "OKButton")->click();
        else if (answer == QStringLiteral("CancelButton"))
            control<QPushButton>(*d, "CancelButton")->click();
        else
            d->close();
    });
    x.click(control<QPushButton>(*x.w, "cmd_supprimer"));
    QCOMPARE(title, x.lt(caption));
    QCOMPARE(ok, QStringLiteral("Ok"));
    QCOMPARE(cancel, x.lt(45));
    QVERIFY(deleting);
    QVERIFY(!x.shown().suppression_en_cours());
    QCOMPARE(x.shown().index_fiche(), 0);
    if (answer != QStringLiteral("OKButton")) {
        QCOMPARE(x.count(), 9);
        QCOMPARE(x.lines(1, 180), before);
        QVERIFY(x.saved());
        return;
    }
    QCOMPARE(x.count(), 8);
    QCOMPARE(x.w->records().table_fiches().last(), qsizetype(160));
    QStringList expected = before;
    expected.erase(expected.begin() + (first - 1), expected.begin() + (first + 19));
    QCOMPARE(x.lines(1, 160), expected);
    QVERIFY(!control<QPushButton>(*x.w, "cmd_supprimer")->isEnabled());
    QVERIFY(!x.saved());
    QVERIFY(control<QPushButton>(*x.w, "cmd_sortir_sauver")->isEnabled());
    QCOMPARE(x.w->StatusBar1()->text(3), QStringLiteral(" 8 ") + x.lt(19));
}

void TestRecordEditor::delete_a_pond() {
    Session x;
    x.show(RecordKind::pond, nord);
    x.pick(1);
    x.answer_next_question(QStringLiteral("OKButton"));
    x.click(control<QPushButton>(*x.w, "cmd_supprimer"));
    QCOMPARE(x.count(), 8);
    // Every record of the pond, whatever its kind, now belongs to no pond; the other pond's
    // records keep theirs.
    for (qsizetype first = 1; first <= 101; first += 20)
        QCOMPARE(x.line(first + 19), x.lt(96));
    QCOMPARE(x.line(121), QStringLiteral("ETANG"));
    QCOMPARE(x.line(121 + 19), sud);
    QCOMPARE(x.line(141 + 19), sud);
    // The selector was refilled from the ponds left: some records now have no pond.
    QVERIFY(x.w->pond_selector().fiches_sans_étang());
    QVERIFY(!x.w->pond_selector().aucun_étang());
    QVERIFY(x.shown().mode_étang());
}

void TestRecordEditor::saved_records_read_back() {
    Session x;
    x.show(RecordKind::fish, sud);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::fish);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    x.show(RecordKind::logbook, nord);
    x.pick(101);
    x.answer_next_question(QStringLiteral("OKButton"));
    x.click(control<QPushButton>(*x.w, "cmd_supprimer"));
    QVERIFY(!x.saved());
    const QStringList in_memory = x.lines(1, x.count() * 20);

    x.w->findChild<QAction *>(QStringLiteral("mnu_enregistrer"))->trigger();
    QVERIFY(x.saved());
    const data_file::Contents on_disk = data_file::read(x.path, 20);
    QCOMPARE(on_disk.nb_fiches, 9);
    QStringList read_back;
    for (qsizetype i = 1; i <= 180; ++i)
        read_back << on_disk.table.text(i);
    QCOMPARE(read_back, in_memory);
    QCOMPARE(read_back.mid(160, 20)[19], sud);

    // Opened again through the File menu: the same records.
    prompts::Queued file;
    file.text = x.path;
    prompts::queue(file);
    x.w->findChild<QAction *>(QStringLiteral("mnu_charger"))->trigger();
    QCOMPARE(x.count(), 9);
    QCOMPARE(x.lines(1, 180), in_memory);
    QVERIFY(x.saved());
}

void TestRecordEditor::photo_caption_typed_while_modifying_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a caption") << "Au printemps" << true;
    QTest::newRow("cut to 40 characters") << "Une très longue légende pour la deuxième photo du koi" << true;
    QTest::newRow("the character that ends captions") << QString("Avant" + s255 + "après") << false;
}

void TestRecordEditor::photo_caption_typed_while_modifying() {
    QFETCH(QString, caption);
    QFETCH(bool, accepted);
    QStringList records = garden();
    const QString photos = "[001]/p/a.jpg" + s254 + "Un" + s255 + guid_a + s253 + "00" + s252 + "00" + s251 +
                           "[003]/p/c.jpg" + s254 + "Trois" + s255 + guid_b + s253 + "05" + s252 + "01" +
                           s251;
    records[20 + 7] = photos;
    Session x(records);
    x.show(RecordKind::fish, nord);
    x.pick(21);
    // The record's photos as its display reads them (numbered from 1 again); the second one is
    // on show.
    x.ph().remplire_photos();
    QCOMPARE(x.ph().nb_photos(), 2);
    x.ph().affiche_photos();
    QCOMPARE(x.ph().photo_courante(), 2);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    control<QLineEdit>(*x.w, "txt_photo")->setText(caption);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    if (!accepted) {
        QCOMPARE(x.line(28), photos);
        QCOMPARE(x.messages(x.w->texts().own(own_messages::caption_character).arg(s255)), 1);
        QVERIFY(x.shown().modification_en_cours());
        return;
    }
    QCOMPARE(x.line(28), "[001]/p/a.jpg" + s254 + "Un" + s255 + guid_a + s253 + "00" + s252 + "00" + s251 +
                             "[002]/p/c.jpg" + s254 + caption.left(40) + s255 + guid_b + s253 + "05" + s252 +
                             "01" + s251);
    QCOMPARE(x.ph().table_photos()[2].caption, caption.left(40));
    QVERIFY(control<QLineEdit>(*x.w, "txt_photo")->isReadOnly());
}

void TestRecordEditor::through_the_page_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::newRow("analyses") << RecordKind::analysis;
    QTest::newRow("logbook") << RecordKind::logbook;
    QTest::newRow("diseases") << RecordKind::disease;
}

void TestRecordEditor::through_the_page() {
    QFETCH(RecordKind, kind);
    Session x;
    QPushButton *button = kind == RecordKind::analysis  ? control<QPushButton>(*x.w, "cmd_analyse")
                          : kind == RecordKind::logbook ? control<QPushButton>(*x.w, "cmd_logbook")
                                                        : control<QPushButton>(*x.w, "cmd_maladie");
    x.click(button);
    const int entry = x.nom()->findText(nord);
    x.nom()->setCurrentIndex(entry);
    x.w->pond_selector().cbo_nom_Click(entry);
    const int rows = x.w->list().row_count();

    // Added today, so that every period of the page lists it.
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, kind);
    const QDate today = QDate::currentDate();
    (kind == RecordKind::analysis ? control<QDateEdit>(*x.w, "dtp_tab2_1")
                                  : control<QDateEdit>(*x.w, "dtp_tab1_1"))
        ->setDate(today);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), 10);
    QCOMPARE(x.line(181), kind_word(kind));
    QCOMPARE(x.w->list().row_count(), rows + 1);
    const int row = x.w->list().row_of(181);
    QVERIFY(row >= 0);
    QCOMPARE(x.shown().index_fiche(), 0);

    // The row clicked, modified, accepted: the same record, changed.
    x.w->list().ListView1_ItemClick(row);
    QCOMPARE(x.shown().index_fiche(), 181);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    set(kind == RecordKind::analysis ? control<QComboBox>(*x.w, "cbo_ph")
                                     : control<QComboBox>(*x.w, "cbo_tab1_3"),
        QStringLiteral("6.9"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), 10);
    QCOMPARE(x.line(kind == RecordKind::analysis ? 183 : 184), QStringLiteral("6.9"));
    QCOMPARE(x.w->list().row_count(), rows + 1);

    // Deleted from its row.
    x.w->list().ListView1_ItemClick(x.w->list().row_of(181));
    x.answer_next_question(QStringLiteral("OKButton"));
    x.click(control<QPushButton>(*x.w, "cmd_supprimer"));
    QCOMPARE(x.count(), 9);
    QCOMPARE(x.w->list().row_of(181), -1);
    QCOMPARE(x.w->list().row_count(), rows);
}

namespace {

// A field tried in two records added one after the other. A text "#n" is language text n.
struct PromptCase {
    const char *row;
    RecordKind kind;
    const char *button; // the kind button
    const char *field;
    int tab;
    // What the user picks from the field's list for the first record (types, when not `picked`).
    const char *entry;
    bool picked;
    // The text the empty sheet shows in the field, its record line and what the writer stores
    // for it left alone.
    const char *prompt;
    int line;
    const char *not_given;
    // The header of the list column that shows the field; empty for none.
    const char *header;
    // Another field of the first tab, typed into for each record.
    const char *other;
    const char *first_text;
    const char *second_text;
};

const PromptCase prompt_cases[] = {
    {"logbook category, picked", RecordKind::logbook, "cmd_logbook", "cbo_tab1_2", 1, "#115", true, "#110", 2,
     "#63", "#110", "cbo_tab1_3", "Iris", "Filtre"},
    {"fish size class, picked", RecordKind::fish, "cmd_poisson", "cbo_tab2_5", 2, "20-25 cm", true, "0-0 cm",
     15, "0-0 cm", "#196", "cbo_tab1_1", "Kohaku", "Showa"},
    {"fish variety, picked", RecordKind::fish, "cmd_poisson", "cbo_tab1_1", 1, "#237", true, "#21", 1, "#96",
     "", "cbo_tab1_3", "Hana", "Taro"},
    {"plant variety, picked", RecordKind::plant, "cmd_plante", "cbo_tab1_1", 1, "#241", true, "#22", 1, "#63",
     "", "cbo_tab1_2", "Nénuphar", "Lotus"},
    {"equipment brand, typed", RecordKind::equipment, "cmd_matériel", "cbo_tab1_2", 1, "Oase", false, "#58",
     2, "#63", "", "cbo_tab1_3", "Aquamax", "Filtoclear"},
    {"analysis place, typed", RecordKind::analysis, "cmd_analyse", "cbo_tab1_2", 1, "Skimmer", false, "#85",
     16, "#96", "", "cbo_tab1_3", "Pluie", "Soleil"},
    {"analysis pH, typed", RecordKind::analysis, "cmd_analyse", "cbo_ph", 2, "7.2", false, "#87", 2, "-", "",
     "cbo_tab1_3", "Pluie", "Soleil"},
    {"pond kind, typed", RecordKind::pond, "cmd_étang", "cbo_tab1_2", 1, "Naturel", false, "#122", 3, "#63",
     "", "cbo_nom", "Bassin Est", "Bassin Ouest"},
    {"disease symptom, typed", RecordKind::disease, "cmd_maladie", "cbo_tab1_3", 1, "Points blancs", false,
     "#204", 3, "#96", "", "cbo_tab1_2", "Kohaku", "Showa"},
};

} // namespace

void TestRecordEditor::prompt_left_alone_is_stored_as_not_given_data() {
    QTest::addColumn<int>("tried");
    for (int k = 0; k < int(std::size(prompt_cases)); ++k)
        QTest::newRow(prompt_cases[k].row) << k;
}

// Two records added one after the other through the kind's page: the first with a value in the
// field, the second leaving the field at the prompt its empty sheet shows. The second record is
// stored with the field not given, whatever the first one took; the boxes that take only their
// own entries keep to them what the user picks, not the prompt.
void TestRecordEditor::prompt_left_alone_is_stored_as_not_given() {
    QFETCH(int, tried);
    const PromptCase &c = prompt_cases[tried];
    Session x;
    const auto text = [&x](const char *cell) {
        const QString t = QString::fromUtf8(cell);
        return t.startsWith(QChar('#')) ? x.lt(t.mid(1).toInt()) : t;
    };
    x.click(control<QPushButton>(*x.w, c.button));
    if (c.kind != RecordKind::pond) {
        const int pond = x.nom()->findText(nord);
        x.nom()->setCurrentIndex(pond);
        x.w->pond_selector().cbo_nom_Click(pond);
    }
    const qsizetype first = 1 + qsizetype(x.count()) * 20;
    const qsizetype second = first + 20;
    // A pond is refused without its region, which its second tab takes.
    const auto region = [&x, &c] {
        if (c.kind != RecordKind::pond) return;
        click_tab(*x.w, 2);
        type(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Bretagne"));
    };

    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    type(control<QComboBox>(*x.w, c.other), text(c.first_text));
    region();
    click_tab(*x.w, c.tab);
    QComboBox *box = control<QComboBox>(*x.w, c.field);
    QCOMPARE(box->currentText(), text(c.prompt));
    if (c.picked)
        pick_entry(box, text(c.entry));
    else
        type(box, text(c.entry));
    click_tab(*x.w, 1);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(first + c.line), text(c.entry));

    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    type(control<QComboBox>(*x.w, c.other), text(c.second_text));
    region();
    click_tab(*x.w, c.tab);
    QCOMPARE(box->currentText(), text(c.prompt));
    click_tab(*x.w, 1);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), int(second / 20) + 1);
    QCOMPARE(x.line(second + c.line), text(c.not_given));
    QCOMPARE(x.line(first + c.line), text(c.entry));
    if (*c.header) {
        const QAbstractItemModel *m = control<QTreeView>(*x.w, "ListView1")->model();
        int column = 0;
        while (column < m->columnCount() &&
               m->headerData(column, Qt::Horizontal).toString() != text(c.header))
            ++column;
        QVERIFY(column < m->columnCount());
        QCOMPARE(m->index(x.w->list().row_of(second), column).data().toString(), text(c.not_given));
        QCOMPARE(m->index(x.w->list().row_of(first), column).data().toString(), text(c.entry));
    }
}

void TestRecordEditor::typed_text_keeps_to_the_entries_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("line");
    QTest::newRow("logbook category") << "cmd_logbook"
                                      << "cbo_tab1_2" << 1 << 1 << 2;
    QTest::newRow("fish size class") << "cmd_poisson"
                                     << "cbo_tab2_5" << 2 << 4 << 15;
}

// The category of a logbook entry and the size class of a fish are one of their boxes' entries:
// what the user types over the entry picked goes, key by key, and the entry is stored.
void TestRecordEditor::typed_text_keeps_to_the_entries() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(int, tab);
    QFETCH(int, entry);
    QFETCH(int, line);
    Session x;
    x.click(control<QPushButton>(*x.w, button));
    const qsizetype first = 1 + qsizetype(x.count()) * 20;
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    click_tab(*x.w, tab);
    QComboBox *box = control<QComboBox>(*x.w, field);
    const QString picked = box->itemText(entry);
    pick_entry(box, picked);
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Divers"));
    QCOMPARE(box->currentText(), picked);
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(box->currentText(), picked);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(first + line), picked);
}

// An entry whose category is none of the box's entries (written in another language): a Modify
// that picks another category and is cancelled shows the entry's own category again, and a
// Modify accepted after it stores that category unchanged.
void TestRecordEditor::modified_entry_keeps_its_category() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_logbook"));
    const int pond = x.nom()->findText(nord);
    x.nom()->setCurrentIndex(pond);
    x.w->pond_selector().cbo_nom_Click(pond);
    const qsizetype entry = first_of(RecordKind::logbook);
    QComboBox *category = control<QComboBox>(*x.w, "cbo_tab1_2");
    QCOMPARE(category->findText(QStringLiteral("Nettoyage")), -1);
    click_row(*x.w, entry);
    QCOMPARE(category->currentText(), QStringLiteral("Nettoyage"));
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    pick_entry(category, x.lt(115));
    x.click(control<QPushButton>(*x.w, "cmd_annuler"));
    QCOMPARE(category->currentText(), QStringLiteral("Nettoyage"));
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    type(control<QComboBox>(*x.w, "cbo_tab1_3"), QStringLiteral("Filtre"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(entry + 2), QStringLiteral("Nettoyage"));
    QCOMPARE(x.line(entry + 3), QStringLiteral("Filtre"));
    QCOMPARE(category->currentText(), QStringLiteral("Nettoyage"));
}

namespace {

// The garden, with an earlier value in the lines whose boxes the rows below open: the first
// pond's kind, the origin of its fish and the place of its analysis.
QStringList garden_with_suggestions() {
    QStringList records = garden();
    records[(first_of(RecordKind::pond) - 1) + 3] = QStringLiteral("Naturel");
    records[(first_of(RecordKind::fish) - 1) + 10] = QStringLiteral("Japon");
    records[(first_of(RecordKind::analysis) - 1) + 16] = QStringLiteral("Skimmer");
    return records;
}

// The kind's page opened by its button, its list showing the first pond as the user picks it.
void open_on_first_pond(Session &x, const char *button) {
    x.click(control<QPushButton>(*x.w, button));
    if (qstrcmp(button, "cmd_étang") != 0) pick_entry(x.nom(), nord);
}

// The row the open list of `box` highlights, -1 for none.
int highlighted_row(QComboBox *box) {
    const QModelIndexList selected = box->view()->selectionModel()->selectedIndexes();
    if (selected.size() > 1) return -2;
    return selected.isEmpty() ? -1 : selected.first().row();
}

// A box of a kind's sheet, whose entry picked for a new record is accepted or cancelled before
// the next Add. A text "#n" is language text n.
struct KeyCase {
    const char *row;
    const char *button;
    const char *field;
    int tab;
    const char *picked;
    bool accepted;
    // Another field of the first tab, typed into for the record to be accepted.
    const char *other;
    // What the next empty sheet shows in the box, the row of the box's list that shows it (-1 for
    // none) and the entry Down gives from there.
    const char *shown;
    int row_shown;
    const char *down;
};

const KeyCase key_cases[] = {
    {"fish size class, accepted", "cmd_poisson", "cbo_tab2_5", 2, "40-50 cm", true, "cbo_tab1_1", "0-0 cm", 0,
     "0-10 cm"},
    {"fish size class, cancelled", "cmd_poisson", "cbo_tab2_5", 2, "40-50 cm", false, "cbo_tab1_1", "0-0 cm",
     0, "0-10 cm"},
    {"fish variety", "cmd_poisson", "cbo_tab1_1", 1, "#238", false, "cbo_tab1_3", "#21", -1, "Kohaku"},
    {"fish origin", "cmd_poisson", "cbo_tab2_3", 2, "Japon", false, "cbo_tab1_1", "#103", -1, "Japon"},
    {"plant kind", "cmd_plante", "cbo_tab1_1", 1, "#242", false, "cbo_tab1_2", "#22", -1, "Iris"},
    {"equipment type", "cmd_matériel", "cbo_tab1_1", 1, "#71", false, "cbo_tab1_3", "#62", -1, "Pompe"},
    {"analysis place", "cmd_analyse", "cbo_tab1_2", 1, "Skimmer", false, "cbo_tab1_3", "#85", -1, "Skimmer"},
    {"logbook category, accepted", "cmd_logbook", "cbo_tab1_2", 1, "#116", true, "cbo_tab1_3", "#110", -1,
     "#114"},
    {"logbook category, cancelled", "cmd_logbook", "cbo_tab1_2", 1, "#116", false, "cbo_tab1_3", "#110", -1,
     "#114"},
    {"pond kind", "cmd_étang", "cbo_tab1_2", 1, "Naturel", false, "cbo_tab1_3", "#122", -1, "Naturel"},
    {"disease's fish", "cmd_maladie", "cbo_tab1_2", 1, "Hana", false, "cbo_tab1_3", "#20", -1, "#214"},
};

} // namespace

void TestRecordEditor::keys_start_from_the_text_shown_data() {
    QTest::addColumn<int>("tried");
    for (int k = 0; k < int(std::size(key_cases)); ++k)
        QTest::newRow(key_cases[k].row) << k;
}

// An entry picked for one record and accepted or cancelled: the next empty sheet shows its
// prompt or value, and the keys and the list start from what the box shows, not from the pick.
void TestRecordEditor::keys_start_from_the_text_shown() {
    QFETCH(int, tried);
    const KeyCase &c = key_cases[tried];
    Session x(garden_with_suggestions());
    const auto text = [&x](const char *cell) {
        const QString t = QString::fromUtf8(cell);
        return t.startsWith(QChar('#')) ? x.lt(t.mid(1).toInt()) : t;
    };
    open_on_first_pond(x, c.button);
    const qsizetype first = 1 + qsizetype(x.count()) * 20;
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    type(control<QComboBox>(*x.w, c.other), QStringLiteral("Premier"));
    click_tab(*x.w, c.tab);
    QComboBox *box = control<QComboBox>(*x.w, c.field);
    QCOMPARE(box->currentText(), text(c.shown));
    pick_entry(box, text(c.picked));
    x.click(control<QPushButton>(*x.w, c.accepted ? "cmd_accepter" : "cmd_annuler"));
    if (c.accepted) QCOMPARE(x.count(), int(first / 20) + 1);

    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    click_tab(*x.w, c.tab);
    QCOMPARE(box->currentText(), text(c.shown));
    box->setFocus();
    // Alt+Down opens the list on the entry shown.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(highlighted_row(box), c.row_shown);
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentText(), text(c.shown));
    // Down goes to the entry after it, or to the first from a text of none.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentText(), text(c.down));
}

void TestRecordEditor::usage_list_opens_on_the_value_shown_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::newRow("hours per day") << "cbo_tab5_2" << 23;
    QTest::newRow("days per week") << "cbo_tab5_3" << 6;
    QTest::newRow("months per year") << "cbo_tab5_4" << 11;
}

// A new device counted in the electricity figures runs 24 hours, 7 days and 12 months: each box's
// list opens on that value, and Return takes it as it is, leaving the figures and the stored usage.
void TestRecordEditor::usage_list_opens_on_the_value_shown() {
    QFETCH(QString, field);
    QFETCH(int, row);
    Session x;
    open_on_first_pond(x, "cmd_matériel");
    const qsizetype first = 1 + qsizetype(x.count()) * 20;
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    type(control<QComboBox>(*x.w, "cbo_tab1_3"), QStringLiteral("Aquamax"));
    click_tab(*x.w, 5);
    QCheckBox *counted = control<QCheckBox>(*x.w, "chk_tab5_1");
    QVERIFY(counted->isEnabled());
    counted->setFocus();
    QTest::keyClick(counted, Qt::Key_Space);
    QVERIFY(counted->isChecked());
    type(control<QComboBox>(*x.w, "cbo_tab5_5"), QStringLiteral("60"));
    // 24 h × 60 W / 1000 × 7 d × 4 × 12 months = 483.84 kWh.
    const QString figures = control<QPlainTextEdit>(*x.w, "txt_tab5_1")->toPlainText();
    QVERIFY2(figures.contains(QStringLiteral(" 484 kWh")), qPrintable(figures));

    QComboBox *box = control<QComboBox>(*x.w, field);
    const QString shown = box->currentText();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(highlighted_row(box), row);
    QCOMPARE(box->view()->currentIndex().row(), row);
    QCOMPARE(box->view()->currentIndex().data().toString(), shown);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(control<QPlainTextEdit>(*x.w, "txt_tab5_1")->toPlainText(), figures);
    click_tab(*x.w, 1);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(first + 13), QStringLiteral("24 712"));
}

// The months box left at a typed "12" over the entry "1" picked, and the Add cancelled: the empty
// sheet shows 24, 7 and 12 again, the texts the boxes hold, and their entries with them. No text
// changes, so neither the change nor the click handlers of the usage boxes run.
void TestRecordEditor::usage_shown_again_runs_no_handler() {
    Session x;
    open_on_first_pond(x, "cmd_matériel");
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    click_tab(*x.w, 5);
    QCheckBox *counted = control<QCheckBox>(*x.w, "chk_tab5_1");
    counted->setFocus();
    QTest::keyClick(counted, Qt::Key_Space);
    QComboBox *months = control<QComboBox>(*x.w, "cbo_tab5_4");
    pick_entry(months, QStringLiteral("1"));
    type(months, QStringLiteral("12"));
    // The user moves on to the power: the months box, left, takes its text as a pick of "12".
    QComboBox *power = control<QComboBox>(*x.w, "cbo_tab5_5");
    QTest::mouseClick(power->lineEdit(), Qt::LeftButton);
    QVERIFY(!months->hasFocus());
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char *name : {"cbo_tab5_2", "cbo_tab5_3", "cbo_tab5_4"}) {
        QComboBox *box = control<QComboBox>(*x.w, name);
        spies.push_back(std::make_unique<QSignalSpy>(box, &QComboBox::editTextChanged));
        spies.push_back(std::make_unique<QSignalSpy>(box, &QComboBox::activated));
    }
    x.click(control<QPushButton>(*x.w, "cmd_annuler"));
    QCOMPARE(months->currentText(), QStringLiteral("12"));
    QCOMPARE(months->currentIndex(), 11);
    for (std::size_t k = 0; k < spies.size(); ++k)
        QVERIFY2(spies[k]->count() == 0, qPrintable(QString::number(k)));
}

void TestRecordEditor::typed_text_goes_back_to_the_record_in_hand_data() {
    // The first record takes `first_pick` ("" leaves the empty sheet's text), the second
    // `second_pick`; then the first is modified (or a third added) and a letter typed into the box.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("first_pick");
    QTest::addColumn<QString>("second_pick");
    QTest::addColumn<bool>("modify");
    // What the box goes back to, and what Accept stores.
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("stored");
    QTest::newRow("logbook entry of no category, modified") << "cmd_logbook"
                                                            << "cbo_tab1_2" << 1 << 2 << ""
                                                            << "#115" << true << "#63"
                                                            << "#63";
    QTest::newRow("logbook entry of a category, modified") << "cmd_logbook"
                                                           << "cbo_tab1_2" << 1 << 2 << "#116"
                                                           << "#115" << true << "#116"
                                                           << "#116";
    QTest::newRow("new logbook entry") << "cmd_logbook"
                                       << "cbo_tab1_2" << 1 << 2 << "#116"
                                       << "#115" << false << "#110"
                                       << "#63";
    QTest::newRow("fish of a size class, modified") << "cmd_poisson"
                                                    << "cbo_tab2_5" << 2 << 15 << "40-50 cm"
                                                    << "20-25 cm" << true << "40-50 cm"
                                                    << "40-50 cm";
    QTest::newRow("new fish") << "cmd_poisson"
                              << "cbo_tab2_5" << 2 << 15 << "40-50 cm"
                              << "20-25 cm" << false << "0-0 cm"
                              << "0-0 cm";
}

// The category of a logbook entry and the size class of a fish take no typed text: it goes back to
// the record's own value (the empty sheet's for a new one), never to an entry picked for another
// record, and Accept stores that value.
void TestRecordEditor::typed_text_goes_back_to_the_record_in_hand() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(int, tab);
    QFETCH(int, line);
    QFETCH(QString, first_pick);
    QFETCH(QString, second_pick);
    QFETCH(bool, modify);
    QFETCH(QString, back);
    QFETCH(QString, stored);
    Session x;
    const auto text = [&x](const QString &t) {
        return t.startsWith(QChar('#')) ? x.lt(t.mid(1).toInt()) : t;
    };
    open_on_first_pond(x, button.toUtf8().constData());
    // The logbook's subject and the fish's variety make each record one to accept.
    QComboBox *other = control<QComboBox>(*x.w, button == u"cmd_logbook" ? "cbo_tab1_3" : "cbo_tab1_1");
    // The fish's size class is made at the first visit of its tab.
    const auto box = [&x, &field] { return control<QComboBox>(*x.w, qPrintable(field)); };
    const qsizetype first = 1 + qsizetype(x.count()) * 20;
    const auto add = [&](const QString &name, const QString &pick) {
        x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
        type(other, name);
        click_tab(*x.w, tab);
        if (!pick.isEmpty()) pick_entry(box(), text(pick));
        click_tab(*x.w, 1);
        x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    };
    add(QStringLiteral("Premier"), first_pick);
    add(QStringLiteral("Second"), second_pick);
    QCOMPARE(x.line(first + 20 + line), text(second_pick));

    qsizetype target = first + 40;
    if (modify) {
        target = first;
        click_row(*x.w, first);
        x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    } else {
        x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
        type(other, QStringLiteral("Troisième"));
    }
    click_tab(*x.w, tab);
    type(box(), QStringLiteral("x"));
    QCOMPARE(box()->currentText(), text(back));
    click_tab(*x.w, 1);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(target + line), text(stored));
    QCOMPARE(x.line(first + 20 + line), text(second_pick));
}

void TestRecordEditor::delete_without_a_current_record() {
    Session x;
    QStringList before = x.lines(1, 180);
    x.show(RecordKind::fish, nord);
    x.pick(21);
    // A record shown gets the defaults its page writes; what follows leaves it as shown.
    before = x.lines(1, 180);
    // Add empties the sheet: from then on there is no record to modify or delete, during the
    // Add and after its Cancel.
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    QVERIFY(!control<QPushButton>(*x.w, "cmd_supprimer")->isEnabled());
    x.click(control<QPushButton>(*x.w, "cmd_annuler"));
    QCOMPARE(x.shown().index_fiche(), 0);
    QPushButton *remove = control<QPushButton>(*x.w, "cmd_supprimer");
    QVERIFY(!remove->isEnabled());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_modifier")->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(x.lines(1, 180), before);
    QVERIFY(!x.shown().suppression_en_cours());
    QVERIFY(prompts::record().isEmpty());
}

void TestRecordEditor::pond_names_refused_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message");
    QTest::newRow("add, empty") << true << "" << int(own_messages::pond_name_empty);
    QTest::newRow("add, blanks") << true << "   " << int(own_messages::pond_name_empty);
    QTest::newRow("add, all ponds") << true << "Tous les étangs" << int(own_messages::pond_name_reserved);
    QTest::newRow("add, all ponds in English")
        << true << "All ponds" << int(own_messages::pond_name_reserved);
    QTest::newRow("add, no pond") << true << "@96" << int(own_messages::pond_name_reserved);
    QTest::newRow("add, taken") << true << sud << int(own_messages::pond_name_taken);
    QTest::newRow("rename, empty") << false << "" << int(own_messages::pond_name_empty);
    QTest::newRow("rename, all ponds") << false << "Tous les étangs" << int(own_messages::pond_name_reserved);
    QTest::newRow("rename, no pond") << false << "@96" << int(own_messages::pond_name_reserved);
    QTest::newRow("rename into another pond") << false << sud << int(own_messages::pond_name_taken);
}

void TestRecordEditor::pond_names_refused() {
    QFETCH(bool, adding);
    QFETCH(QString, name);
    QFETCH(int, message);
    Session x;
    if (name == QStringLiteral("@96")) name = x.lt(96);
    QStringList before = x.lines(1, 180);
    x.show(RecordKind::pond, nord);
    if (adding) {
        x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
        fill(x, RecordKind::pond);
    } else {
        x.pick(1);
        // A record shown gets the defaults its page writes; what follows leaves it as shown.
        before = x.lines(1, 180);
        x.click(control<QPushButton>(*x.w, "cmd_modifier"));
        set(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Bretagne"));
    }
    set(x.nom(), name);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), 9);
    QCOMPARE(x.lines(1, 180), before);
    QString text = x.w->texts().own(message);
    if (message != own_messages::pond_name_empty) text = text.arg(name);
    QCOMPARE(x.messages(text), 1);
    // The edit stays open for a better name.
    QVERIFY(adding ? x.shown().ajout_en_cours() : x.shown().modification_en_cours());
    QVERIFY(control<QPushButton>(*x.w, "cmd_accepter")->isEnabled());

    // Its own name is not taken: a pond modified under its name is stored.
    if (!adding) {
        set(x.nom(), nord);
        x.click(control<QPushButton>(*x.w, "cmd_accepter"));
        QVERIFY(!x.shown().modification_en_cours());
        QCOMPARE(x.line(2), nord);
    }
}

void TestRecordEditor::long_pond_name_cut_once() {
    Session x;
    const QString typed = QStringLiteral("Le grand bassin derrière la maison");
    QVERIFY(typed.size() > 30);
    const QString stored = typed.left(30);
    x.show(RecordKind::pond, nord);
    x.pick(1);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    set(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Bretagne"));
    set(x.nom(), typed);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(2), stored);
    QCOMPARE(x.line(20), stored);
    for (qsizetype first = 21; first <= 121; first += 20)
        QCOMPARE(x.line(first + 19), stored);
    QCOMPARE(x.line(161 + 19), sud);

    // A new pond with a long name: the same value in both lines.
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::pond);
    set(x.nom(), QStringLiteral("Un tout petit bassin pour les grenouilles"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(182), QStringLiteral("Un tout petit bassin pour les "));
    QCOMPARE(x.line(200), x.line(182));
}

void TestRecordEditor::equipment_usage_data() {
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("whole numbers") << "24"
                                   << "1"
                                   << "12"
                                   << "24 112";
    QTest::newRow("blanks around") << " 8 "
                                   << "7"
                                   << "6"
                                   << " 8 7 6";
    QTest::newRow("hours over 24") << "25"
                                   << "7"
                                   << "12"
                                   << "";
    QTest::newRow("no hours") << "0"
                              << "7"
                              << "12"
                              << "";
    QTest::newRow("days over 7") << "8"
                                 << "8"
                                 << "12"
                                 << "";
    QTest::newRow("months over 12") << "8"
                                    << "7"
                                    << "13"
                                    << "";
    QTest::newRow("a fraction") << "7.5"
                                << "7"
                                << "12"
                                << "";
    QTest::newRow("a word") << "8"
                            << "tous"
                            << "12"
                            << "";
    QTest::newRow("empty") << "8"
                           << "7"
                           << ""
                           << "";
    QTest::newRow("three digits") << "100"
                                  << "7"
                                  << "12"
                                  << "";
}

void TestRecordEditor::equipment_usage() {
    QFETCH(QString, hours);
    QFETCH(QString, days);
    QFETCH(QString, months);
    QFETCH(QString, stored);
    Session x;
    QStringList before = x.lines(1, 180);
    x.show(RecordKind::equipment, nord);
    x.pick(61);
    // A record shown gets the defaults its page writes; what follows leaves it as shown.
    before = x.lines(1, 180);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    fill(x, RecordKind::equipment);
    set(control<QComboBox>(*x.w, "cbo_tab5_2"), hours);
    set(control<QComboBox>(*x.w, "cbo_tab5_3"), days);
    set(control<QComboBox>(*x.w, "cbo_tab5_4"), months);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    if (stored.isEmpty()) {
        QCOMPARE(x.lines(1, 180), before);
        QCOMPARE(x.messages(x.w->texts().own(own_messages::usage_not_whole)), 1);
        QVERIFY(x.shown().modification_en_cours());
    } else {
        QCOMPARE(x.line(61 + 13), stored);
        QVERIFY(!x.shown().modification_en_cours());
    }
}

void TestRecordEditor::region_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("4 characters") << "Gers" << false;
    QTest::newRow("5 characters") << "Indre" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "       " << true;
    QTest::newRow("prompt 136") << "@136" << false;
    QTest::newRow("not given 63") << "@63" << false;
}

void TestRecordEditor::region() {
    QFETCH(QString, region);
    QFETCH(bool, accepted);
    Session x;
    if (region.startsWith(QChar('@'))) region = x.lt(region.mid(1).toInt());
    x.show(RecordKind::pond, nord);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::pond);
    set(control<QComboBox>(*x.w, "cbo_tab2_2"), region);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), accepted ? 10 : 9);
    QCOMPARE(x.messages(x.lt(320)), accepted ? 0 : 1);
    QCOMPARE(x.shown().ajout_en_cours(), !accepted);
    if (accepted) QCOMPARE(x.line(191), region);
}

void TestRecordEditor::uploaded_record_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("uploaded") << "01" << true;
    QTest::newRow("not uploaded") << "00" << false;
}

void TestRecordEditor::uploaded_record() {
    QFETCH(QString, status);
    QFETCH(bool, uploaded);
    QStringList records = garden();
    records[20 + 18] = header(guid_b, QStringLiteral("03"), status) + QStringLiteral("Partagé");
    Session x(records);
    const QString warning = QStringLiteral("This file is uploaded on the Zuvela Hof !");
    const QString refusal = QStringLiteral("This file is uploaded on the Zuvela Hof, first delete it !");
    x.show(RecordKind::fish, nord);

    // Delete refuses an uploaded record before asking.
    x.pick(21);
    if (!uploaded) x.answer_next_question(QStringLiteral("CancelButton"));
    x.click(control<QPushButton>(*x.w, "cmd_supprimer"));
    QCOMPARE(x.messages(refusal), uploaded ? 1 : 0);
    QCOMPARE(prompts::count(QStringLiteral("beep")), uploaded ? 1 : 0);
    QCOMPARE(x.count(), 9);
    QVERIFY(!x.shown().suppression_en_cours());

    // Modify warns and goes on.
    prompts::record().clear();
    x.pick(21);
    // The remarks as the record's display shows them.
    control<QPlainTextEdit>(*x.w, "txt_remarques")->setPlainText(QStringLiteral("Partagé"));
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    QCOMPARE(x.messages(warning), uploaded ? 1 : 0);
    QCOMPARE(prompts::count(QStringLiteral("beep")), uploaded ? 1 : 0);
    QVERIFY(x.shown().modification_en_cours());
    set(control<QComboBox>(*x.w, "cbo_tab1_1"), QStringLiteral("Showa"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(22), QStringLiteral("Showa"));
    QCOMPARE(x.line(21 + 18), header(guid_b, QStringLiteral("03"), status) + QStringLiteral("Partagé"));
}

void TestRecordEditor::without_a_current_record_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("lost while modifying") << "lost";
    QTest::newRow("none when Modify is clicked") << "none";
    QTest::newRow("Accept clicked while viewing") << "viewing";
}

void TestRecordEditor::without_a_current_record() {
    QFETCH(QString, when);
    Session x;
    QStringList before = x.lines(1, 180);
    x.show(RecordKind::fish, nord);
    x.pick(when == QStringLiteral("none") ? 0 : 21);
    // A record shown gets the defaults its page writes; what follows leaves it as shown.
    before = x.lines(1, 180);
    if (when == QStringLiteral("viewing")) {
        // Nothing is being edited: Accept has nothing to store, even when the button is on.
        fill(x, RecordKind::fish);
        control<QPushButton>(*x.w, "cmd_accepter")->setEnabled(true);
        x.click(control<QPushButton>(*x.w, "cmd_accepter"));
        QCOMPARE(x.lines(1, 180), before);
        QVERIFY(prompts::record().isEmpty());
        return;
    }
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    if (when == QStringLiteral("none")) {
        QVERIFY(!x.shown().modification_en_cours());
        QCOMPARE(x.messages(x.w->texts().own(own_messages::no_record_shown)), 1);
        QVERIFY(x.saved());
        return;
    }
    fill(x, RecordKind::fish);
    // The record is no longer current while the edit is open (its list was rebuilt).
    x.shown().show_record(0);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.lines(1, 180), before);
    QCOMPARE(x.messages(x.w->texts().own(own_messages::no_record_shown)), 1);
    QVERIFY(x.shown().modification_en_cours());
}

void TestRecordEditor::unstorable_character_data() {
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("caption"); // the language text the field is known by
    QTest::addColumn<QString>("corrected");
    QTest::newRow("a new fish named Łucja") << RecordKind::fish << true << "cbo_tab1_3"
                                            << "Łucja"
                                            << "Ł" << 20 << "Lucja";
    QTest::newRow("a shown fish renamed Łucja") << RecordKind::fish << false << "cbo_tab1_3"
                                                << "Łucja"
                                                << "Ł" << 20 << "Lucja";
    QTest::newRow("a shown device's name") << RecordKind::equipment << false << "cbo_tab1_3"
                                           << "Ω 2"
                                           << "Ω" << 59 << "Omega 2";
    QTest::newRow("a fish's remarks") << RecordKind::fish << false << "txt_remarques"
                                      << "Née à Łódź"
                                      << "Ł" << 27 << "Née à Lodz";
    QTest::newRow("a fish's link text") << RecordKind::fish << false << "txt_internet"
                                        << "Élevage ★"
                                        << "★" << 137 << "Élevage";
    QTest::newRow("a fish's link address") << RecordKind::fish << false << "cbo_internet"
                                           << "https://koi.example/ő"
                                           << "ő" << 128 << "https://koi.example/o";
    QTest::newRow("a plant's care") << RecordKind::plant << true << "cbo_tab4_2"
                                    << "Engrais ☘"
                                    << "☘" << 133 << "Engrais";
    QTest::newRow("an analysis parameter") << RecordKind::analysis << true << "cbo_ph"
                                           << "7≈"
                                           << "≈" << 87 << "7";
    QTest::newRow("a character outside the first plane") << RecordKind::logbook << true << "cbo_tab1_3"
                                                         << "Filtre 🐟"
                                                         << "🐟" << 111 << "Filtre";
    QTest::newRow("a disease's treatment") << RecordKind::disease << false << "txt_tab4_1"
                                           << "Sel 3 g/ℓ"
                                           << "ℓ" << 206 << "Sel 3 pour mille";
    QTest::newRow("the caption of a photo") << RecordKind::fish << true << "txt_photo"
                                            << "Łucja au printemps"
                                            << "Ł" << 230 << "Lucja au printemps";
    QTest::newRow("a pond's region") << RecordKind::pond << true << "cbo_tab2_2"
                                     << "Łódzkie"
                                     << "Ł" << 136 << "Lodzkie";
}

void TestRecordEditor::unstorable_character() {
    QFETCH(RecordKind, kind);
    QFETCH(bool, adding);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, character);
    QFETCH(int, caption);
    QFETCH(QString, corrected);
    Session x;
    QStringList before = x.lines(1, 180);
    x.show(kind, nord);
    if (adding) {
        x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    } else {
        x.pick(first_of(kind));
        // A record shown gets the defaults its page writes; what follows leaves it as shown.
        before = x.lines(1, 180);
        x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    }
    fill(x, kind);
    if (field == QStringLiteral("txt_photo")) {
        // A photo picked for the record: the caption box names it.
        const QString file = x.folder.file(QStringLiteral("printemps.jpg"));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(file, "JPEG"));
        prompts::queue({prompts::Answer::ok, file, {}});
        x.click(control<QPushButton>(*x.w, "cmd_ajouter_image"));
        prompts::record().clear();
    }
    QWidget *box = x.w->findChild<QWidget *>(field);
    QVERIFY2(box, qPrintable(field));
    type(box, typed);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));

    // Refused before anything changed, naming the field as the sheet shows it.
    QCOMPARE(x.count(), 9);
    QCOMPARE(x.lines(1, 180), before);
    const QString message =
        x.w->texts().own(own_messages::field_character_not_storable).arg(x.lt(caption), character);
    QCOMPARE(x.messages(message), 1);
    QCOMPARE(prompts::record().size(), 1);
    // The edit stays open for the user to correct it.
    QCOMPARE(adding ? x.shown().ajout_en_cours() : x.shown().modification_en_cours(), true);
    QVERIFY(x.editing_state());
    QVERIFY(control<QPushButton>(*x.w, "cmd_accepter")->isEnabled());

    type(box, corrected);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QVERIFY(!x.shown().ajout_en_cours() && !x.shown().modification_en_cours());
    QCOMPARE(x.count(), adding ? 10 : 9);
    // Every later save works and the file holds what was accepted.
    prompts::record().clear();
    x.w->findChild<QAction *>(QStringLiteral("mnu_enregistrer"))->trigger();
    QVERIFY(prompts::record().isEmpty());
    QVERIFY(x.saved());
    const data_file::Contents on_disk = data_file::read(x.path, 20);
    QCOMPARE(on_disk.nb_fiches, x.count());
    QStringList read_back;
    for (qsizetype i = 1; i <= x.count() * 20; ++i)
        read_back << on_disk.table.text(i);
    QCOMPARE(read_back, x.lines(1, x.count() * 20));
    const QString stored = read_back.join(QChar('|'));
    QVERIFY(!stored.contains(character));
    QVERIFY(stored.contains(corrected));
}

void TestRecordEditor::unstorable_kwh_price() {
    Session x;
    QStringList before = x.lines(1, 180);
    const QString price = x.w->settings().get(SettingsLine::kwh_price);
    x.show(RecordKind::equipment, nord);
    x.pick(61);
    // A record shown gets the defaults its page writes; what follows leaves it as shown.
    before = x.lines(1, 180);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    fill(x, RecordKind::equipment);
    type(control<QComboBox>(*x.w, "cbo_tab5_1"), QStringLiteral("0.15 ₽"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.lines(1, 180), before);
    QCOMPARE(x.w->settings().get(SettingsLine::kwh_price), price);
    QCOMPARE(prompts::record().size(), 1);
    QCOMPARE(x.messages(x.w->texts().own(own_messages::field_character_not_storable).arg(x.lt(76), "₽")),
             1);
    QVERIFY(x.shown().modification_en_cours());
}

// A pump counted in the electricity figures: 60 W, 8 h a day, 7 days, 12 months, at 0.15 a kWh.
void TestRecordEditor::energy_stored_at_accept() {
    using namespace kind_page_fixtures;
    kind_page_fixtures::Session k(records());
    QVERIFY(k.loaded);
    frm_merovandilstek &w = *k.w;
    prompts::record().clear();
    auto pond_summary = [&] {
        QTest::mouseClick(control<QPushButton>(w, "cmd_étang"), Qt::LeftButton);
        click_row(w, 1);
        click_tab(w, 3);
        return control<QPlainTextEdit>(w, "txt_tab4_1")->toPlainText();
    };
    auto energy = [&](const QString &kwh, const QString &euros) {
        return w.texts().at(184) + QStringLiteral(" ") + kwh + QStringLiteral(" kWh =  ") + euros +
               QStringLiteral(" €");
    };

    // Viewed on its electricity tab: 8 × 60 / 1000 × 7 × 4 × 12 = 161.28 kWh, 24 €.
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    click_row(w, 101);
    click_tab(w, 5);
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 161.28);
    QVERIFY2(pond_summary().contains(energy("161.28", "24")),
             qPrintable(control<QPlainTextEdit>(w, "txt_tab4_1")->toPlainText()));

    // Run day and night from now on: Modify, 24 hours, Accept.
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    click_row(w, 101);
    QTest::mouseClick(control<QPushButton>(w, "cmd_modifier"), Qt::LeftButton);
    click_tab(w, 5);
    type(control<QComboBox>(w, "cbo_tab5_2"), QStringLiteral("24"));
    // The record keeps its figure while it is edited.
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 161.28);
    QTest::mouseClick(control<QPushButton>(w, "cmd_accepter"), Qt::LeftButton);
    QVERIFY(!w.shown().modification_en_cours());
    QCOMPARE(w.records().table_fiches().text(101 + 13), QStringLiteral("24 712"));
    // 24 × 60 / 1000 × 7 × 4 × 12 = 483.84 kWh, 72.576 € shown as 73.
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 483.84);
    QVERIFY2(pond_summary().contains(energy("483.84", "73")),
             qPrintable(control<QPlainTextEdit>(w, "txt_tab4_1")->toPlainText()));

    // Cancel of a Modify leaves the figure as it was.
    QTest::mouseClick(control<QPushButton>(w, "cmd_matériel"), Qt::LeftButton);
    click_row(w, 101);
    QTest::mouseClick(control<QPushButton>(w, "cmd_modifier"), Qt::LeftButton);
    click_tab(w, 5);
    type(control<QComboBox>(w, "cbo_tab5_2"), QStringLiteral("2"));
    QTest::mouseClick(control<QPushButton>(w, "cmd_annuler"), Qt::LeftButton);
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 483.84);

    // A device not counted keeps the figure it had.
    click_row(w, 101);
    QTest::mouseClick(control<QPushButton>(w, "cmd_modifier"), Qt::LeftButton);
    click_tab(w, 5);
    control<QCheckBox>(w, "chk_tab5_1")->click();
    QVERIFY(!control<QCheckBox>(w, "chk_tab5_1")->isChecked());
    click_tab(w, 5);
    type(control<QComboBox>(w, "cbo_tab5_2"), QStringLiteral("4"));
    QTest::mouseClick(control<QPushButton>(w, "cmd_accepter"), Qt::LeftButton);
    QCOMPARE(w.records().table_fiches().text(101 + 9), QStringLiteral("0 0"));
    QCOMPARE(w.records().table_fiches().value(101 + 14).to_number(), 483.84);
    QVERIFY(prompts::record().isEmpty());
}

void TestRecordEditor::region_refused_before_the_name() {
    Session x;
    const QStringList before = x.lines(1, 180);
    x.show(RecordKind::pond, nord);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::pond);
    // Both wrong: a region too short and the name of the other pond.
    type(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Gers"));
    type(x.nom(), sud);
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(prompts::record().size(), 1);
    QCOMPARE(x.messages(x.lt(320)), 1);
    QCOMPARE(x.lines(1, 180), before);
    QVERIFY(x.shown().ajout_en_cours());
    // The region mended, the name is refused next.
    type(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Bourgogne"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.messages(x.w->texts().own(own_messages::pond_name_taken).arg(sud)), 1);
    QCOMPARE(x.lines(1, 180), before);
}

void TestRecordEditor::co2_of_an_added_analysis() {
    // Parameter 2 carries the pH marker, parameter 4 the KH marker, and the CO2 column is on.
    Session x(garden(), {{28, QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2")},
                         {37, QStringLiteral("1")}});
    x.click(control<QPushButton>(*x.w, "cmd_analyse"));
    const int entry = x.nom()->findText(nord);
    x.nom()->setCurrentIndex(entry);
    x.w->pond_selector().cbo_nom_Click(entry);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::analysis);
    control<QDateEdit>(*x.w, "dtp_tab2_1")->setDate(QDate::currentDate());
    // 10 ^ (7 − 9) × 1.054 × 3 = 0.0316…: as much of it as four characters hold.
    type(control<QComboBox>(*x.w, "cbo_ph"), QStringLiteral("9"));
    type(control<QComboBox>(*x.w, "cbo_kh"), QStringLiteral("1.054"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QTreeView *v = control<QTreeView>(*x.w, "ListView1");
    const int row = x.w->list().row_of(181);
    QVERIFY(row >= 0);
    QCOMPARE(v->model()->headerData(15, Qt::Horizontal).toString(), QStringLiteral("CO2"));
    QCOMPARE(v->model()->index(row, 15).data().toString(), QStringLiteral("0.03"));
    // The record keeps the twelfth value typed; only the list computes.
    QCOMPARE(x.line(181 + 13), QStringLiteral("12"));
}

void TestRecordEditor::photo_count_after_an_add_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Accept") << true;
    QTest::newRow("Cancel") << false;
}

void TestRecordEditor::photo_count_after_an_add() {
    QFETCH(bool, accepted);
    Session x;
    x.show(RecordKind::fish, nord);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::fish);
    for (const char *name : {"un.jpg", "deux.jpg"}) {
        const QString file = x.folder.file(QString::fromLatin1(name));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(file, "JPEG"));
        prompts::queue({prompts::Answer::ok, file, {}});
        x.click(control<QPushButton>(*x.w, "cmd_ajouter_image"));
    }
    QCOMPARE(x.ph().nb_photos(), 2);
    x.click(accepted ? control<QPushButton>(*x.w, "cmd_accepter")
                     : control<QPushButton>(*x.w, "cmd_annuler"));
    QCOMPARE(x.count(), accepted ? 10 : 9);
    if (accepted) QVERIFY(x.line(181 + 7).contains(QStringLiteral("deux.jpg")));
    // The sheet is empty again: no photo to count, to browse or to show in turn.
    QCOMPARE(x.shown().index_fiche(), 0);
    QCOMPARE(x.ph().nb_photos(), 0);
    QCOMPARE(x.ph().photo_courante(), 0);
    QVERIFY(!control<QPushButton>(*x.w, "cmd_slide_show")->isEnabled());
    QVERIFY(x.ph().table_photos()[1].path.isEmpty());
    QVERIFY(x.ph().table_photos()[2].path.isEmpty());
}

// Logbook entries whose subjects give the similar search its words.
QStringList logbook() {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return garden() + record(record_layout::logbook, {{1, today},
                                                      {2, "Nettoyage"},
                                                      {3, "Nettoyage du filtre et de la pompe neuve en mai"},
                                                      {18, header()},
                                                      {19, nord}});
}

void TestRecordEditor::subject_words_after_options_cancel() {
    Session x(logbook());
    x.click(control<QPushButton>(*x.w, "cmd_logbook"));
    const int entry = x.nom()->findText(nord);
    x.nom()->setCurrentIndex(entry);
    x.w->pond_selector().cbo_nom_Click(entry);
    click_row(*x.w, 181);
    AnalysisPages &pages = x.w->analysis_pages();
    const subject_words::Words words = {"Nettoyage", "filtre", "pompe", "neuve"};
    QCOMPARE(pages.mots_sujet(), words);

    bool shown = false;
    QString caption_while_open;
    when_modal<Dialog3>([&](Dialog3 *d) {
        shown = true;
        QVERIFY(control<QCheckBox>(*d, "chk_mot2")->isChecked());
        control<QCheckBox>(*d, "chk_mot2")->click();
        caption_while_open = control<QCheckBox>(*d, "chk_mot2")->text();
        control<QPushButton>(*d, "CancelButton")->click();
    });
    x.w->menu(QStringLiteral("mnu_option"))->trigger();
    QVERIFY(shown);
    // The box went off while the dialog was open, and back on with Cancel: so did its word.
    QCOMPARE(caption_while_open, QStringLiteral("*"));
    Dialog3 *d = x.w->options().dialog3();
    QVERIFY(control<QCheckBox>(*d, "chk_mot2")->isChecked());
    QCOMPARE(control<QCheckBox>(*d, "chk_mot2")->text(), QStringLiteral("filtre"));
    QCOMPARE(pages.mots_sujet(), words);
    QCOMPARE(x.w->settings().get(SettingsLine::search_switches).left(4), QStringLiteral("1111"));
}

void TestRecordEditor::subject_key_left_shortened() {
    Session x(logbook());
    x.click(control<QPushButton>(*x.w, "cmd_logbook"));
    const int entry = x.nom()->findText(nord);
    x.nom()->setCurrentIndex(entry);
    x.w->pond_selector().cbo_nom_Click(entry);
    click_row(*x.w, 181);
    AnalysisPages &pages = x.w->analysis_pages();
    // With the list's rows, the keys are the entry's own.
    pages.Coupe_sujet();
    QCOMPARE(pages.clé_sujet(), QStringLiteral("Nettoyage du filtre et de la pompe neuve en mai"));
    QCOMPARE(pages.clé_catégorie(), QStringLiteral("Nettoyage"));
    // The entry still current but the list emptied: the key keeps what the cut left of it.
    x.w->list().clear();
    QCOMPARE(x.shown().index_fiche(), 181);
    pages.Coupe_sujet();
    QCOMPARE(pages.clé_sujet(), QStringLiteral("en mai"));
    QCOMPARE(pages.clé_catégorie(), QStringLiteral("Nettoyage"));
}

void TestRecordEditor::first_pond_then_the_fish_page_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << "Français.lng";
    QTest::newRow("Italian") << "Italiano.lng";
}

// A new data file, its first pond added on the pond page it opens on, then the fish page: the
// selector names the pond, and a fish added there is filed under it.
void TestRecordEditor::first_pond_then_the_fish_page() {
    QFETCH(QString, language);
    Session x({}, {{2, source_resources() + QChar('/') + language}});
    QVERIFY(x.shown().mode_étang());
    QVERIFY(!control<QPushButton>(*x.w, "cmd_poisson")->isEnabled());

    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    QCOMPARE(x.nom()->currentText(), x.lt(121));
    type(x.nom(), QStringLiteral("Mare"));
    type(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Bretagne"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), 1);
    QCOMPARE(x.line(2), QStringLiteral("Mare"));
    // The selector is filled from the records once the empty pond sheet is shown.
    QCOMPARE(x.selector_entries(), (QStringList{x.lt(26), QStringLiteral("Mare")}));
    QCOMPARE(x.nom()->currentText(), QStringLiteral("Mare"));

    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    QCOMPARE(x.nom()->currentText(), QStringLiteral("Mare"));
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    type(control<QComboBox>(*x.w, "cbo_tab1_1"), QStringLiteral("Kohaku"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.count(), 2);
    QCOMPARE(x.line(21), QStringLiteral("POISSON"));
    QCOMPARE(x.line(21 + 19), QStringLiteral("Mare"));
    QVERIFY(x.w->list().row_of(21) >= 0);

    // A second pond begun and cancelled leaves its prompt in the name field; the fish page
    // still shows the pond its list is of.
    x.click(control<QPushButton>(*x.w, "cmd_étang"));
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    QCOMPARE(x.nom()->currentText(), x.lt(121));
    x.click(control<QPushButton>(*x.w, "cmd_annuler"));
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    QCOMPARE(x.nom()->currentText(), QStringLiteral("Mare"));
    QVERIFY(x.w->list().row_of(21) >= 0);
    QVERIFY(prompts::record().isEmpty());
}

// A record is filed only under a pond of the file or among the records without a pond: an
// owner no pond has is refused, nothing stored, the sheet kept in its edit.
void TestRecordEditor::owner_no_pond_has_refused() {
    Session x;
    x.show(RecordKind::fish, nord);
    const QStringList before = x.lines(1, 180);
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    fill(x, RecordKind::fish);
    // What the empty pond sheet once left in the selector.
    x.nom()->setEditText(x.lt(121));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.messages(x.w->texts().own(own_messages::owner_not_chosen)), 1);
    QCOMPARE(x.count(), 9);
    QCOMPARE(x.lines(1, 180), before);
    QVERIFY(x.shown().ajout_en_cours());
    QVERIFY(x.editing_state());
}

// The second pond modified on the pond page: after Accept its sheet and its name field name it.
void TestRecordEditor::second_pond_modified_stays_named() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_étang"));
    click_row(*x.w, 141);
    QCOMPARE(x.shown().index_fiche(), 141);
    QCOMPARE(x.nom()->currentText(), sud);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    type(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Languedoc"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QVERIFY(!x.editing_state());
    QCOMPARE(x.line(141 + 10), QStringLiteral("Languedoc"));
    QCOMPARE(x.shown().index_fiche(), 141);
    QCOMPARE(x.nom()->currentText(), sud);
    QCOMPARE(control<QComboBox>(*x.w, "cbo_tab2_2")->currentText(), QStringLiteral("Languedoc"));
    QCOMPARE(x.selector_entries(), (QStringList{x.lt(26), nord, sud}));
}

void TestRecordEditor::save_at_closing_stores_the_edit_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("adding");
    QTest::newRow("French, modified") << "Français.lng" << false;
    QTest::newRow("Italian, modified") << "Italiano.lng" << false;
    QTest::newRow("French, added") << "Français.lng" << true;
}

// A fish modified (or added) and the window closed: the question names the data file, and Save
// stores the sheet before the file is written.
void TestRecordEditor::save_at_closing_stores_the_edit() {
    QFETCH(QString, language);
    QFETCH(bool, adding);
    Session x(garden(), {{2, source_resources() + QChar('/') + language}});
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    if (adding) {
        x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    } else {
        click_row(*x.w, 21);
        QCOMPARE(x.shown().index_fiche(), 21);
        x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    }
    type(control<QComboBox>(*x.w, "cbo_tab1_1"), QStringLiteral("Tancho"));
    QSignalSpy ended(x.w.get(), &frm_merovandilstek::program_ended);
    QString question, files, first_button;
    when_modal<Dialog>([&](Dialog *d) {
        question = d->windowTitle();
        files = control<QPlainTextEdit>(*d, "txt_texte")->toPlainText();
        first_button = control<QPushButton>(*d, "OKButton")->text();
        control<QPushButton>(*d, "OKButton")->click();
    });
    QVERIFY(x.w->close());
    QCOMPARE(first_button, x.lt(101));
    QCOMPARE(question, x.lt(157));
    QVERIFY(files.contains(QDir::toNativeSeparators(x.path)));
    // The program ends once the usage record is answered or its two seconds are over.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    const data_file::Contents c = data_file::read(x.path, 20);
    QCOMPARE(c.nb_fiches, adding ? 10 : 9);
    const qsizetype first = adding ? 181 : 21;
    QCOMPARE(c.table.text(first), QStringLiteral("POISSON"));
    QCOMPARE(c.table.text(first + 1), QStringLiteral("Tancho"));
    QCOMPARE(c.table.text(first + 19), nord);
}

// Save at the closing question, with a sheet Accept refuses: the user is told why, nothing is
// written, the window stays open with the sheet in its edit; Cancel then returns to the record.
void TestRecordEditor::refused_accept_keeps_the_window_open() {
    Session x;
    const QByteArray bytes = read_file(x.path);
    x.click(control<QPushButton>(*x.w, "cmd_étang"));
    click_row(*x.w, 1);
    QCOMPARE(x.shown().index_fiche(), 1);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    type(control<QComboBox>(*x.w, "cbo_tab2_2"), QStringLiteral("Bret"));
    QSignalSpy ended(x.w.get(), &frm_merovandilstek::program_ended);
    x.answer_next_question(QStringLiteral("OKButton"));
    QVERIFY(!x.w->close());
    QCOMPARE(ended.count(), 0);
    QVERIFY(!x.w->unloaded());
    QVERIFY(x.w->isVisible());
    QCOMPARE(x.messages(x.lt(320)), 1);
    // Accept's message says why; no second one.
    QCOMPARE(prompts::record().size(), 1);
    QVERIFY(x.shown().modification_en_cours());
    QVERIFY(x.editing_state());
    QCOMPARE(control<QComboBox>(*x.w, "cbo_tab2_2")->currentText(), QStringLiteral("Bret"));
    QCOMPARE(read_file(x.path), bytes);
    QCOMPARE(x.line(11), QStringLiteral("Bretagne"));

    x.click(control<QPushButton>(*x.w, "cmd_annuler"));
    QVERIFY(!x.editing_state());
    QCOMPARE(control<QComboBox>(*x.w, "cbo_tab2_2")->currentText(), QStringLiteral("Bretagne"));
    QCOMPARE(read_file(x.path), bytes);
}

QTEST_MAIN(TestRecordEditor)
#include "tst_record_editor.moc"
