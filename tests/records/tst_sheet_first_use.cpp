// The fields of the kinds the first page does not show, as the user meets them once the program
// has started: each kind's page shows its fields with the record's values, where the sheet puts
// them, with the sheet's look, in the sheet's order of the Tab key, locked in the view state and
// alive in the edit state.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QTreeView>
#include <QtTest>

#include "language/language_texts.h"
#include "records/core/data_file.h"
#include "records/core/kept_field.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_fixtures.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using Texts = QMap<QString, QString>;
using TextNumbers = QMap<QString, int>;
using Lines = QMap<int, QString>;

namespace {

const QString pond_name = QStringLiteral("Bassin");

QStringList in_pond(const QString &kind, QMap<int, QString> lines) {
    lines.insert(record_layout::header_line, fixtures::header());
    lines.insert(record_layout::pond_line, pond_name);
    return fixtures::record(kind, lines);
}

// A day the logbook list shows under its default period.
QString recent_day() {
    return QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy"));
}

// One pond and one record of every other kind in it, in this order: the pond's first line is 1,
// the fish's 21, the plant's 41, the device's 61, the analysis's 81, the logbook entry's (ten days ago) 101
// and the disease's 121; then a gone fish, 141.
QStringList every_kind() {
    return in_pond(record_layout::pond, {{1, pond_name},
                                         {5, QStringLiteral("01/04/2019")},
                                         {record_layout::region_line, QStringLiteral("Bretagne")}}) +
           in_pond(record_layout::fish, {{1, QStringLiteral("Koï")},
                                         {2, QStringLiteral("Showa")},
                                         {3, QStringLiteral("Hikari")},
                                         {4, QStringLiteral("12/03/2021")},
                                         {5, QStringLiteral("45")},
                                         {6, QStringLiteral("Animalerie")},
                                         {10, QStringLiteral("Japon")},
                                         {11, QStringLiteral("18")},
                                         {15, QStringLiteral("15-20 cm")}}) +
           in_pond(record_layout::plant, {{1, QStringLiteral("Nénuphar")},
                                          {14, QStringLiteral("Avril")},
                                          {15, QStringLiteral("Juillet")},
                                          {16, QStringLiteral("Blanche")}}) +
           in_pond(record_layout::equipment, {{1, QStringLiteral("Pompe")},
                                              {3, QStringLiteral("Oase")},
                                              {record_layout::ticks_line, QStringLiteral("01")},
                                              {10, QStringLiteral("60")},
                                              {record_layout::usage_line, QStringLiteral("240712")}}) +
           in_pond(record_layout::analysis, {{1, QStringLiteral("18")},
                                             {2, QStringLiteral("7.5")},
                                             {4, QStringLiteral("6")},
                                             {record_layout::time_line, QStringLiteral("09:15:00")},
                                             {15, QStringLiteral("03/05/2024")}}) +
           in_pond(
               record_layout::logbook,
               {{1, recent_day()}, {2, QStringLiteral("Nettoyage")}, {3, QStringLiteral("Filtre rincé")}}) +
           in_pond(record_layout::disease, {{1, QStringLiteral("02/06/2024")},
                                            {2, QStringLiteral("Points blancs")},
                                            {6, QStringLiteral("09/06/2024")},
                                            {8, QStringLiteral("16/06/2024")},
                                            {14, QStringLiteral("3")}}) +
           in_pond(record_layout::fish, {{1, QStringLiteral("Shubunkin")},
                                         {4, QStringLiteral("20/05/2020")},
                                         {8, QStringLiteral("05/01/2024")},
                                         {9, QStringLiteral("1")},
                                         {16, QStringLiteral("Héron")}});
}

QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// What a field shows the user, as text.
QString shown_text(const QWidget *c) {
    if (const auto *box = qobject_cast<const QComboBox *>(c)) return box->currentText();
    if (const auto *time = qobject_cast<const QTimeEdit *>(c))
        return time->time().toString(QStringLiteral("HH:mm:ss"));
    if (const auto *date = qobject_cast<const QDateEdit *>(c))
        return date->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (const auto *tick = qobject_cast<const QCheckBox *>(c))
        return tick->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto *line = qobject_cast<const QLineEdit *>(c)) return line->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(c)) return text->toPlainText();
    return QString();
}

// Whether the user can change the field: typing goes into a box, a picker or tick box takes
// clicks.
bool open_to_the_user(const QWidget *c) {
    if (const auto *box = qobject_cast<const QComboBox *>(c))
        return box->isEnabled() && !box->lineEdit()->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(c))
        return text->isEnabled() && !text->isReadOnly();
    return c->isEnabled();
}

// The order the sheet's fields are stacked in: the first tab's fields, the second's, the
// third's, the fourth's and fifth's, the analysis parameters, the link.
const QStringList sheet_order = {
    "cbo_tab1_1",     "txt_cbo_tab1_1", "cbo_tab1_2",     "txt_cbo_tab1_2",   "cbo_tab1_3",
    "txt_cbo_tab1_3", "cbo_tab1_4",     "txt_cbo_tab1_4", "dtp_tab1_1",       "dtp_tab2_1",
    "txt_dtp_tab2_1", "dtp_tab2_2",     "txt_dtp_tab2_2", "dtp_tab2_3",       "txt_dtp_tab2_3",
    "DTP_time",       "cbo_tab2_1",     "txt_cbo_tab2_1", "cbo_tab2_2",       "txt_cbo_tab2_2",
    "cbo_tab2_3",     "txt_cbo_tab2_3", "cbo_tab2_4",     "txt_cbo_tab2_4",   "cbo_tab2_5",
    "txt_cbo_tab2_5", "chk_tab2_1",     "chk_tab2_2",     "chk_tab3_1",       "dtp_tab3_1",
    "txt_dtp_tab3_1", "cbo_tab3_2",     "txt_cbo_tab3_2", "cbo_tab4_1",       "txt_cbo_tab4_1",
    "cbo_tab4_2",     "txt_cbo_tab4_2", "cbo_tab4_3",     "txt_cbo_tab4_3",   "txt_tab1_1",
    "txt_tab4_1",     "txt_tab4_2",     "chk_tab5_1",     "cbo_tab5_1",       "txt_cbo_tab5_1",
    "cbo_tab5_2",     "cbo_tab5_3",     "cbo_tab5_4",     "txt_cbo_tab5_234", "cbo_tab5_5",
    "txt_cbo_tab5_5", "txt_tab5_1",     "cbo_t°",         "txt_cbo_t°",       "cbo_ph",
    "txt_cbo_ph",     "cbo_gh",         "txt_cbo_gh",     "cbo_kh",           "txt_cbo_kh",
    "cbo_no2",        "txt_cbo_no2",    "cbo_no3",        "txt_cbo_no3",      "cbo_nh3",
    "txt_cbo_nh3",    "cbo_µS",         "txt_cbo_µS",     "cbo_o2",           "txt_cbo_o2",
    "cbo_redox",      "txt_cbo_redox",  "cbo_po4",        "txt_cbo_po4",      "cbo_co2",
    "txt_cbo_co2",    "cmd_velostrym",  "txt_internet",   "cbo_internet",     "cmd_internet"};

struct Session {
    StartedProgram p{every_kind()};
    frm_merovandilstek &w() const { return p.window(); }
    QWidget *field(const QString &name) const { return control<QWidget>(w(), name); }
    void click(const char *button) {
        QPushButton *b = control<QPushButton>(w(), QString::fromUtf8(button));
        QVERIFY2(b->isVisible() && b->isEnabled(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void click_record(qsizetype first) {
        QTreeView *view = control<QTreeView>(w(), "ListView1");
        const int row = w().list().row_of(first);
        QVERIFY2(row >= 0, "record not listed");
        const QModelIndex cell = view->model()->index(row, 0);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QCOMPARE(w().shown().index_fiche(), int(first));
    }
    void click_tab(int tab) {
        QTabBar *bar = control<QTabBar>(w(), "TabStrip1");
        QVERIFY(tab <= bar->count());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
        QCOMPARE(bar->currentIndex(), tab - 1);
    }
    // The sheet's fields in the order the Tab key reaches them.
    QStringList tab_order() const {
        QStringList names;
        QWidget *const start = control<QWidget>(w(), "TabStrip1");
        for (QWidget *c = start->nextInFocusChain(); c != start; c = c->nextInFocusChain())
            if (sheet_order.contains(c->objectName())) names << c->objectName();
        return names;
    }
    // The first control after the tab strip, in the order of the Tab key, that is not one of the
    // sheet's fields and takes the focus (a part of a control counts as that control).
    QString after_the_fields() const {
        QWidget *const start = control<QWidget>(w(), "TabStrip1");
        for (QWidget *c = start->nextInFocusChain(); c != start; c = c->nextInFocusChain())
            if (c->parentWidget() == start->parentWidget() && c->focusPolicy() != Qt::NoFocus &&
                !sheet_order.contains(c->objectName()))
                return c->objectName();
        return QString();
    }
    // The sheet's fields from the bottom of the stack to its top.
    QStringList stacking() const {
        QStringList names;
        for (const QObject *c : control<QWidget>(w(), "TabStrip1")->parent()->children())
            if (sheet_order.contains(c->objectName())) names << c->objectName();
        return names;
    }
};

} // namespace

class TestSheetFirstUse : public QObject {
    Q_OBJECT
private slots:
    void kind_shows_its_fields_data();
    void kind_shows_its_fields();
    void fields_keep_the_sheet_order_data();
    void fields_keep_the_sheet_order();
    void view_state_locks_and_edit_opens_data();
    void view_state_locks_and_edit_opens();
    void handlers_follow_the_fields();
    void summary_box_keeps_what_is_written();
    void values_written_before_are_saved_data();
    void values_written_before_are_saved();
    void kept_box_changes_as_the_box_does_data();
    void kept_box_changes_as_the_box_does();
    void list_opens_on_the_value_shown_data();
    void list_opens_on_the_value_shown();
};

void TestSheetFirstUse::kind_shows_its_fields_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("tab");
    // Field → what it shows; a caption box, or a field showing its prompt → the language text it
    // shows. No record is clicked for `first` 0: the page's empty sheet.
    QTest::addColumn<Texts>("values");
    QTest::addColumn<TextNumbers>("captions");

    // The fish page is the first page: its later tabs show what was written into them before
    // they were first opened.
    QTest::newRow("fish, empty sheet, second tab")
        << "cmd_poisson" << 0 << 2 << Texts{{"dtp_tab2_1", today()}, {"cbo_tab2_5", "0-0 cm"}}
        << TextNumbers{{"cbo_tab2_1", 25},     {"cbo_tab2_2", 24},     {"cbo_tab2_3", 103},
                       {"cbo_tab2_4", 141},    {"txt_dtp_tab2_1", 23}, {"txt_cbo_tab2_1", 25},
                       {"txt_cbo_tab2_2", 24}, {"txt_cbo_tab2_5", 196}};
    QTest::newRow("fish, second tab")
        << "cmd_poisson" << 21 << 2
        << Texts{{"dtp_tab2_1", "12/03/2021"}, {"cbo_tab2_1", "Animalerie"}, {"cbo_tab2_2", "45 €"},
                 {"cbo_tab2_3", "Japon"},      {"cbo_tab2_4", "18"},         {"cbo_tab2_5", "15-20 cm"}}
        << TextNumbers{{"txt_dtp_tab2_1", 23},  {"txt_cbo_tab2_1", 25},  {"txt_cbo_tab2_2", 24},
                       {"txt_cbo_tab2_3", 103}, {"txt_cbo_tab2_4", 141}, {"txt_cbo_tab2_5", 196}};
    QTest::newRow("gone fish, third tab")
        << "cmd_poisson" << 141 << 3
        << Texts{{"chk_tab3_1", "1"}, {"dtp_tab3_1", "05/01/2024"}, {"cbo_tab3_2", "Héron"}}
        << TextNumbers{{"txt_dtp_tab3_1", 69}, {"txt_cbo_tab3_2", 104}};
    QTest::newRow("pond, second tab")
        << "cmd_étang" << 1 << 2 << Texts{{"dtp_tab2_1", "01/04/2019"}, {"cbo_tab2_2", "Bretagne"}}
        << TextNumbers{{"txt_dtp_tab2_1", 126}, {"txt_cbo_tab2_2", 136}};

    QTest::newRow("fish, first tab") << "cmd_poisson" << 21 << 1
                                     << Texts{{"cbo_tab1_1", "Koï"},
                                              {"cbo_tab1_2", "Showa"},
                                              {"cbo_tab1_3", "Hikari"}}
                                     << TextNumbers{{"txt_cbo_tab1_1", 21}, {"txt_cbo_tab1_2", 22}};
    QTest::newRow("plant, fourth tab")
        << "cmd_plante" << 41 << 4
        << Texts{{"cbo_tab4_1", "Avril"}, {"cbo_tab4_2", "Juillet"}, {"cbo_tab4_3", "Blanche"}}
        << TextNumbers{{"txt_cbo_tab4_1", 132}, {"txt_cbo_tab4_2", 133}, {"txt_cbo_tab4_3", 134}};
    QTest::newRow("device, fifth tab") << "cmd_matériel" << 61 << 5 << Texts{{"chk_tab5_1", "1"}}
                                       << TextNumbers{{"txt_cbo_tab5_1", 76}, {"txt_cbo_tab5_234", 77}};
    QTest::newRow("analysis, first tab")
        << "cmd_analyse" << 81 << 1 << Texts{{"DTP_time", "09:15:00"}, {"dtp_tab2_1", "03/05/2024"}}
        << TextNumbers{{"txt_cbo_tab1_4", 262}};
    QTest::newRow("analysis, parameters")
        << "cmd_analyse" << 81 << 2
        << Texts{{"cbo_t°", "18"}, {"cbo_ph", "7.5"}, {"cbo_gh", "-"}, {"cbo_kh", "6"}}
        << TextNumbers{{"txt_cbo_t°", 86}, {"txt_cbo_ph", 87}, {"txt_cbo_kh", 89}, {"txt_cbo_co2", 150}};
    QTest::newRow("logbook, first tab")
        << "cmd_logbook" << 101 << 1
        << Texts{{"dtp_tab1_1", recent_day()}, {"cbo_tab1_2", "Nettoyage"}, {"cbo_tab1_3", "Filtre rincé"}}
        << TextNumbers{{"txt_cbo_tab1_1", 109}};
    QTest::newRow("disease, first tab")
        << "cmd_maladie" << 121 << 1 << Texts{{"dtp_tab1_1", "02/06/2024"}, {"cbo_tab1_2", "Points blancs"}}
        << TextNumbers{{"txt_cbo_tab1_1", 202}};
    QTest::newRow("disease, second tab") << "cmd_maladie" << 121 << 2
                                         << Texts{{"chk_tab2_1", "1"},
                                                  {"chk_tab2_2", "1"},
                                                  {"dtp_tab2_2", "09/06/2024"},
                                                  {"dtp_tab2_3", "16/06/2024"}}
                                         << TextNumbers{{"txt_dtp_tab2_2", 208}, {"txt_dtp_tab2_3", 209}};
}

void TestSheetFirstUse::kind_shows_its_fields() {
    QFETCH(QString, button);
    QFETCH(int, first);
    QFETCH(int, tab);
    QFETCH(Texts, values);
    QFETCH(TextNumbers, captions);

    Session s;
    s.click(button.toUtf8().constData());
    if (first > 0) s.click_record(first);
    s.click_tab(tab);
    save_screenshot(&s.w(),
                    QStringLiteral("sheet_first_use_") + QString::fromLatin1(QTest::currentDataTag()));

    QWidget *const strip = s.field("TabStrip1");
    QWidget *const area = strip->parentWidget();
    // The fields the first page shows were made with the window: the look the others must have.
    const auto *made_first_box = control<QComboBox>(s.w(), "cbo_tab1_1");
    const auto *made_first_caption = control<QLineEdit>(s.w(), "txt_cbo_tab1_1");
    QMap<QString, QString> expected = values;
    for (auto it = captions.begin(); it != captions.end(); ++it)
        expected.insert(it.key(), s.w().texts().at(it.value()));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QWidget *const c = s.field(it.key());
        const QByteArray name = it.key().toUtf8();
        QVERIFY2(c->isVisible(), name);
        QCOMPARE(shown_text(c), it.value());
        // In the sheet's frame, and what the user sees at its middle.
        QVERIFY2(strip->geometry().contains(c->geometry()), name);
        QWidget *const seen = area->childAt(c->geometry().center());
        QVERIFY2(seen == c || c->isAncestorOf(seen), name);
        // The look of the fields made with the window.
        if (qobject_cast<QComboBox *>(c)) {
            QCOMPARE(c->font(), made_first_box->font());
            QCOMPARE(c->palette().color(QPalette::Base), made_first_box->palette().color(QPalette::Base));
            QCOMPARE(c->height(), made_first_box->height());
        } else if (qobject_cast<QLineEdit *>(c)) {
            QCOMPARE(c->font(), made_first_caption->font());
            QCOMPARE(c->height(), made_first_caption->height());
            QCOMPARE(c->palette().color(QPalette::Base), made_first_caption->palette().color(QPalette::Base));
        } else if (qobject_cast<QDateEdit *>(c)) {
            // In the window's font, as wide as the first tab's fields but the gone date.
            QCOMPARE(c->font(), made_first_caption->font());
            if (it.key() != QStringLiteral("dtp_tab3_1")) QCOMPARE(c->width(), made_first_box->width());
        }
    }
    // A caption box stands right above its field.
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        if (!it.key().startsWith(QStringLiteral("txt_"))) continue;
        const QString field = it.key().mid(4);
        if (!values.contains(field)) continue;
        QCOMPARE(s.field(it.key())->geometry().bottom() + 3, s.field(field)->geometry().top());
        QCOMPARE(s.field(it.key())->x(), s.field(field)->x());
    }
}

void TestSheetFirstUse::fields_keep_the_sheet_order_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("every kind, last first") << QStringList{"cmd_maladie",  "cmd_logbook", "cmd_analyse",
                                                           "cmd_matériel", "cmd_plante",  "cmd_étang"};
    QTest::newRow("analysis, then disease") << QStringList{"cmd_analyse", "cmd_maladie"};
}

namespace {
// The Tab order of the sheet's fields once every page has been opened, first to last.
QStringList every_field_made() {
    Session all;
    for (const char *b :
         {"cmd_étang", "cmd_plante", "cmd_matériel", "cmd_analyse", "cmd_logbook", "cmd_maladie"})
        all.click(b);
    return all.tab_order();
}
} // namespace

void TestSheetFirstUse::fields_keep_the_sheet_order() {
    QFETCH(QStringList, buttons);
    Session s;
    for (const QString &b : buttons)
        s.click(b.toUtf8().constData());
    // Whatever was made so far, in the sheet's order, the fields met later among the others.
    QStringList made;
    for (const QString &name : sheet_order)
        if (s.w().findChild<QWidget *>(name)) made << name;
    QCOMPARE(s.stacking(), made);
    if (buttons.size() == 6) QCOMPARE(made, sheet_order);
    // The Tab key meets the fields made so far as it meets them when every page was opened in
    // another order: a field made later takes the place it has among the others.
    QStringList in_tab_order;
    for (const QString &name : every_field_made())
        if (made.contains(name)) in_tab_order << name;
    QCOMPARE(s.tab_order(), in_tab_order);
    // The sheet's fields come together after the tab strip: after the last of them the Tab key
    // goes on to the remarks below the sheet, as on the first page.
    QCOMPARE(s.after_the_fields(), QStringLiteral("txt_remarques"));
}

void TestSheetFirstUse::view_state_locks_and_edit_opens_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plant") << "cmd_plante" << 4 << QStringList{"cbo_tab4_1", "cbo_tab4_2", "cbo_tab4_3"};
    QTest::newRow("analysis") << "cmd_analyse" << 2
                              << QStringList{"cbo_t°", "cbo_ph", "cbo_co2", "cmd_velostrym"};
    QTest::newRow("analysis time") << "cmd_analyse" << 1 << QStringList{"DTP_time"};
    QTest::newRow("logbook") << "cmd_logbook" << 1 << QStringList{"dtp_tab1_1"};
    QTest::newRow("disease") << "cmd_maladie" << 2 << QStringList{"chk_tab2_1", "chk_tab2_2"};
}

void TestSheetFirstUse::view_state_locks_and_edit_opens() {
    QFETCH(QString, button);
    QFETCH(int, tab);
    QFETCH(QStringList, fields);
    Session s;
    s.click(button.toUtf8().constData());
    s.click_tab(tab);
    for (const QString &f : fields) {
        QWidget *const c = s.field(f);
        QVERIFY2(!open_to_the_user(c) || f == "cmd_velostrym", qPrintable(f));
    }
    // A locked box takes no typing.
    if (auto *box = qobject_cast<QComboBox *>(s.field(fields.first()))) {
        const QString before = box->currentText();
        box->setFocus();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("42"));
        QCOMPARE(box->currentText(), before);
    }
    s.click("cmd_ajouter");
    s.click_tab(tab);
    for (const QString &f : fields)
        QVERIFY2(open_to_the_user(s.field(f)), qPrintable(f));
    if (auto *box = qobject_cast<QComboBox *>(s.field(fields.first()))) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("42"));
        QCOMPARE(box->currentText(), QStringLiteral("42"));
    }
}

void TestSheetFirstUse::handlers_follow_the_fields() {
    Session s;
    // A disease's end dates follow their ticks.
    s.click("cmd_maladie");
    s.click("cmd_ajouter");
    s.click_tab(2);
    auto *tick = control<QCheckBox>(s.w(), "chk_tab2_1");
    QVERIFY(!tick->isChecked());
    QVERIFY(s.field("dtp_tab2_2")->isHidden());
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, tick->height() / 2));
    QVERIFY(tick->isChecked());
    QVERIFY(s.field("dtp_tab2_2")->isVisible());
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, tick->height() / 2));
    QVERIFY(s.field("dtp_tab2_2")->isHidden());
    s.click("cmd_annuler");

    // A device's electricity fields follow the tick that counts it, and its figures the fields.
    s.click("cmd_matériel");
    s.click("cmd_ajouter");
    s.click_tab(5);
    auto *counted = control<QCheckBox>(s.w(), "chk_tab5_1");
    if (counted->isChecked())
        QTest::mouseClick(counted, Qt::LeftButton, {}, QPoint(5, counted->height() / 2));
    QVERIFY(!counted->isChecked());
    QVERIFY(s.field("cbo_tab5_5")->isHidden());
    QTest::mouseClick(counted, Qt::LeftButton, {}, QPoint(5, counted->height() / 2));
    QVERIFY(counted->isChecked());
    QVERIFY(s.field("cbo_tab5_5")->isVisible());
    QVERIFY(s.field("txt_tab5_1")->isVisible());
    auto *watts = control<QComboBox>(s.w(), "cbo_tab5_5");
    const QString figures = shown_text(s.field("txt_tab5_1"));
    watts->setFocus();
    watts->lineEdit()->selectAll();
    QTest::keyClicks(watts->lineEdit(), QStringLiteral("1000"));
    QVERIFY(shown_text(s.field("txt_tab5_1")) != figures);
    save_screenshot(&s.w(), QStringLiteral("sheet_first_use_electricity"));
}

// The summary box belongs to the pond and disease pages; an added plant's empty sheet writes its
// prompt into it all the same, and whoever reads the box later gets it.
void TestSheetFirstUse::summary_box_keeps_what_is_written() {
    Session s;
    s.click("cmd_plante");
    s.click("cmd_ajouter");
    QVERIFY(s.w().shown().ajout_en_cours());
    QVERIFY(!s.w().findChild<QWidget *>(QStringLiteral("txt_tab4_1")));
    QCOMPARE(s.w().sheet().fields().tab4_text(), s.w().texts().at(102));
    QCOMPARE(shown_text(s.field("txt_tab4_1")), s.w().texts().at(102));
}

void TestSheetFirstUse::values_written_before_are_saved_data() {
    QTest::addColumn<int>("first");
    // Record line → what the saved file holds in it.
    QTest::addColumn<Lines>("lines");
    QTest::newRow("fish") << 21 << Lines{{4, "12/03/2021"}, {5, "45"},  {6, "Animalerie"},
                                         {10, "Japon"},     {11, "18"}, {15, "15-20 cm"}};
    QTest::newRow("gone fish") << 141 << Lines{{4, "20/05/2020"}, {8, "05/01/2024"}, {9, "1"}, {16, "Héron"}};
}

// A record shown on the first tab and accepted unchanged: the values its display wrote into the
// later tabs before they were ever opened are the ones stored.
void TestSheetFirstUse::values_written_before_are_saved() {
    QFETCH(int, first);
    QFETCH(Lines, lines);
    Session s;
    s.click_record(first);
    s.click("cmd_modifier");
    s.click("cmd_accepter");
    QVERIFY(!s.w().shown().modification_en_cours());
    s.w().menu(QStringLiteral("mnu_enregistrer"))->trigger();
    QVERIFY(s.w().records().data_sauvegardé());
    const data_file::Contents saved = data_file::read(s.p.data_path(), 20);
    QCOMPARE(saved.status, data_file::Status::ok);
    for (auto it = lines.begin(); it != lines.end(); ++it)
        QCOMPARE(saved.table.text(first + it.key()), it.value());
}

void TestSheetFirstUse::kept_box_changes_as_the_box_does_data() {
    // Changes, one a word: "text=…" shown, "clear", "add=a,b" entries added, "choose=n".
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("prompt kept over a clear") << QStringList{"text=Prompt", "clear"};
    QTest::newRow("first entry chosen") << QStringList{"clear", "add=Koï,Shubunkin"};
    QTest::newRow("clear of a chosen entry") << QStringList{"add=a,b", "text=x", "clear"};
    QTest::newRow("added to a list") << QStringList{"add=a", "text=t", "add=b", "choose=1"};
    QTest::newRow("none chosen") << QStringList{"add=a,b", "choose=-1", "text=z", "clear"};
    QTest::newRow("out of the list") << QStringList{"add=a,b", "choose=5", "add=c"};
    QTest::newRow("empty entry") << QStringList{"add=,x", "text=u", "choose=0"};
    QTest::newRow("nothing added") << QStringList{"text=y", "add=", "clear", "text="};
    QTest::newRow("open_page of the fish") << QStringList{
        "clear", "add=Japon,Israël", "choose=0", "text=Prompt", "text=0-0 cm", "clear", "add=x"};
}

// The state a field keeps before its box is made is the box's own after the same changes, and a
// change tells of a new text exactly when the box tells its handlers.
void TestSheetFirstUse::kept_box_changes_as_the_box_does() {
    QFETCH(QStringList, changes);
    QWidget area;
    auto *box = new QComboBox(&area);
    box->setLineEdit(new QLineEdit(box));
    box->lineEdit()->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    int told = 0;
    QObject::connect(box, &QComboBox::editTextChanged, box, [&told] { ++told; });
    KeptField kept;
    for (const QString &change : changes) {
        const QString word = change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        const QStringList entries = value.isEmpty() ? QStringList() : value.split(',');
        told = 0;
        bool changed = false;
        if (word == QLatin1String("text")) {
            box->setEditText(value);
            changed = kept.set_text(value);
        } else if (word == QLatin1String("clear")) {
            box->clear();
            changed = kept.clear_entries();
        } else if (word == QLatin1String("add")) {
            box->addItems(entries);
            changed = kept.add_entries(entries);
        } else if (word == QLatin1String("choose")) {
            box->setCurrentIndex(value.toInt());
            changed = kept.choose(value.toInt());
        }
        QCOMPARE(changed, told > 0);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(kept.entries, items);
        QCOMPARE(kept.chosen, box->currentIndex());
        QCOMPARE(kept.text, box->currentText());
    }
}

void TestSheetFirstUse::list_opens_on_the_value_shown_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    // The row of the box's list that reads as shown.
    QTest::addColumn<int>("row");
    QTest::newRow("fish's size class, made at its tab") << "cmd_poisson" << qsizetype(21) << 2 << "cbo_tab2_5"
                                                        << "15-20 cm" << 3;
    QTest::newRow("device's hours per day") << "cmd_matériel" << qsizetype(61) << 5 << "cbo_tab5_2"
                                            << "24" << 23;
    QTest::newRow("device's months per year") << "cmd_matériel" << qsizetype(61) << 5 << "cbo_tab5_4"
                                              << "12" << 11;
}

// A record shown and modified: the list of a box opens on the entry its value reads as, also for a
// box made after the record was shown, and Return leaves the value as it is.
void TestSheetFirstUse::list_opens_on_the_value_shown() {
    QFETCH(QString, button);
    QFETCH(qsizetype, first);
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(int, row);
    Session s;
    s.click(button.toUtf8().constData());
    s.click_record(first);
    s.click("cmd_modifier");
    s.click_tab(tab);
    auto *box = control<QComboBox>(s.w(), field);
    QCOMPARE(box->currentText(), shown);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(box->view()->isVisible());
    const QModelIndexList highlighted = box->view()->selectionModel()->selectedIndexes();
    QCOMPARE(highlighted.size(), 1);
    QCOMPARE(highlighted.first().row(), row);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentText(), shown);
}

QTEST_MAIN(TestSheetFirstUse)
#include "tst_sheet_first_use.moc"
