// The record sheets from the keyboard, as a keeper who works in German and never takes the mouse
// does: after Add and Modify the keys start on the sheet's first field, Tab and Shift+Tab go
// through the fields of the tab shown as the eye reads them and leave every box of several
// lines, and what is typed so is stored without a tab character.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <climits>

#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_store.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString nord = QStringLiteral("Bassin Nord");

// The program started on the garden in the language of `language` (German unless a test says),
// its window active, as wide as `width` (its inner width; the design width leaves the window
// narrow).
struct Keeper {
    StartedProgram p;

    explicit Keeper(int width = 0, const QString &language = QStringLiteral("deutsche.lng"))
        : p(one_of_each_kind(nord), {{2, source_resources() + QChar('/') + language}}) {
        frm_merovandilstek &w = p.window();
        if (width > 0) {
            w.resize(width + w.width() - w.inner_size().width(), w.height());
            QTRY_COMPARE(w.inner_size().width(), width);
        }
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) qFatal("the window did not become active");
    }
    frm_merovandilstek &w() const { return p.window(); }
    QWidget *area() const { return w().centralWidget(); }
    QTabBar *strip() const { return control<QTabBar>(w(), "TabStrip1"); }
    QPlainTextEdit *remarks() const { return control<QPlainTextEdit>(w(), "txt_remarques"); }
    void click(const char *button) const {
        QTest::mouseClick(control<QPushButton>(w(), QString::fromUtf8(button)), Qt::LeftButton);
    }

    QWidget *focused() const { return focused_child(area()); }
    QString focused_name() const { return focused() ? focused()->objectName() : QStringLiteral("(none)"); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        press_key(key, modifiers);
    }
    void tab() const { press(Qt::Key_Tab); }
    void back_tab() const { press(Qt::Key_Backtab, Qt::ShiftModifier); }
    bool on_sheet(const QWidget *c) const {
        return c && c != strip() && strip()->geometry().contains(c->geometry());
    }

    // The controls of the sheet shown that the Tab key may stop at, in the order the eye reads
    // them: line by line, top to bottom, each line left to right. A control whose top lies no
    // further above the next one's than a caption box stands above its field reads on that
    // field's line.
    QStringList as_read() const {
        QList<QWidget *> stops;
        for (QWidget *c : area()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && on_sheet(c))
                stops << c;
        const int step =
            control<QWidget>(w(), "cbo_tab1_1")->y() - control<QWidget>(w(), "txt_cbo_tab1_1")->y();
        std::sort(stops.begin(), stops.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        QList<QList<QWidget *>> lines;
        int above = INT_MIN;
        for (QWidget *c : stops) {
            if (lines.isEmpty() || c->y() - above > step) lines.append(QList<QWidget *>());
            lines.last().append(c);
            above = c->y();
        }
        QStringList names;
        for (QList<QWidget *> &line : lines) {
            std::stable_sort(line.begin(), line.end(),
                             [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
            for (QWidget *c : line)
                names << c->objectName();
        }
        return names;
    }
    // Tab (or Shift+Tab) until the control named `name` holds the keyboard; false when it never
    // does within a round of the whole window.
    bool tab_to(const QString &name, bool backwards = false) const {
        for (int k = 0; k < 150 && focused_name() != name; ++k)
            backwards ? back_tab() : tab();
        return focused_name() == name;
    }
};

// Whether what is typed while `field` holds the keyboard goes into it: a box or a picker that is
// not read-only, or a tick box or a button, which the space bar ticks or presses.
bool takes_typing(QWidget *field) {
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit() && !combo->lineEdit()->isReadOnly();
    if (auto *line = qobject_cast<QLineEdit *>(field)) return !line->isReadOnly();
    if (auto *lines = qobject_cast<QPlainTextEdit *>(field)) return !lines->isReadOnly();
    if (auto *picker = qobject_cast<QAbstractSpinBox *>(field)) return !picker->isReadOnly();
    return qobject_cast<QAbstractButton *>(field) != nullptr;
}

const char *const kind_buttons[] = {"cmd_poisson", "cmd_plante", "cmd_matériel", "cmd_analyse",
                                    "cmd_logbook", "cmd_étang",  "cmd_maladie"};

} // namespace

class TestSheetKeys : public QObject {
    Q_OBJECT
private slots:
    void tab_reads_the_sheet_data();
    void tab_reads_the_sheet();
    void kind_buttons_left_to_right();
    void modify_starts_on_the_tab_shown_data();
    void modify_starts_on_the_tab_shown();
    void typed_with_tabs_stores_no_tab_data();
    void typed_with_tabs_stores_no_tab();
    void typed_date_is_kept_data();
    void typed_date_is_kept();
    void typing_replaces_the_prompt_data();
    void typing_replaces_the_prompt();
    void every_stop_is_a_field_in_sight_data();
    void every_stop_is_a_field_in_sight();
};

void TestSheetKeys::tab_reads_the_sheet_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("ticks"); // tick boxes ticked with the space bar first
    QTest::addColumn<int>("width");         // the window's inner width, 0 for the design width
    QTest::addColumn<QString>("typed");     // typed into the first field after Add
    const struct {
        const char *button;
        int tabs;
    } kinds[] = {{"cmd_poisson", 4}, {"cmd_plante", 5}, {"cmd_matériel", 6}, {"cmd_analyse", 3},
                 {"cmd_logbook", 2}, {"cmd_étang", 4},  {"cmd_maladie", 4}};
    for (const auto &k : kinds)
        for (int tab = 1; tab <= k.tabs; ++tab)
            QTest::addRow("%s tab %d", k.button, tab)
                << QString::fromUtf8(k.button) << tab << QStringList() << 0 << QString();
    QTest::newRow("fish gone") << "cmd_poisson" << 3 << QStringList{"chk_tab3_1"} << 0 << QString();
    QTest::newRow("plant gone") << "cmd_plante" << 3 << QStringList{"chk_tab3_1"} << 0 << QString();
    QTest::newRow("device out of service")
        << "cmd_matériel" << 3 << QStringList{"chk_tab3_1"} << 0 << QString();
    QTest::newRow("device's electricity counted")
        << "cmd_matériel" << 5 << QStringList{"chk_tab5_1"} << 0 << QString();
    QTest::newRow("disease's two treatments")
        << "cmd_maladie" << 2 << QStringList{"chk_tab2_1", "chk_tab2_2"} << 0 << QString();
    QTest::newRow("pump's flows") << "cmd_matériel" << 4 << QStringList() << 0 << "Pumpe";
    QTest::newRow("filter's flow") << "cmd_matériel" << 4 << QStringList() << 0 << "Filter";
    QTest::newRow("fish tab 1, wide window") << "cmd_poisson" << 1 << QStringList() << 1300 << QString();
    QTest::newRow("analysis tab 2, wide window") << "cmd_analyse" << 2 << QStringList() << 1300 << QString();
    QTest::newRow("disease tab 2, wide window")
        << "cmd_maladie" << 2 << QStringList{"chk_tab2_1"} << 1300 << QString();
}

// Add puts the keyboard on the first field (a pond's on its name, and Tab then on the first
// field); Shift+Tab goes to the tab strip, the arrow keys
// choose the tab, and Tab walks its fields in reading order, passing the caption boxes by, then
// on to the remarks; Shift+Tab walks back the same way to the strip.
void TestSheetKeys::tab_reads_the_sheet() {
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QStringList, ticks);
    QFETCH(int, width);
    QFETCH(QString, typed);
    Keeper x(width);
    x.click(kind.toUtf8().constData());
    x.click("cmd_ajouter");
    QCOMPARE(x.w().records().nb_fiches(), 7);
    // The empty sheet's remarks show their prompt.
    const QString remarks = x.remarks()->toPlainText();
    QCOMPARE(x.strip()->currentIndex(), 0);
    const QStringList first_tab = x.as_read();
    QVERIFY(!first_tab.isEmpty());
    // A pond starts on its name, the selector above the sheet; Tab goes on to the sheet.
    if (kind == QStringLiteral("cmd_étang")) {
        QCOMPARE(x.focused_name(), QStringLiteral("cbo_nom"));
        QVERIFY(x.tab_to(first_tab.first()));
    }
    QCOMPARE(x.focused_name(), first_tab.first());
    QTest::keyClicks(QApplication::focusWidget(), typed);

    x.back_tab();
    QCOMPARE(x.focused_name(), QStringLiteral("TabStrip1"));
    for (int k = 1; k < tab; ++k)
        x.press(Qt::Key_Right);
    QCOMPARE(x.strip()->currentIndex(), tab - 1);
    for (const QString &tick : ticks) {
        QVERIFY2(x.tab_to(tick), qPrintable(tick));
        x.press(Qt::Key_Space);
        QVERIFY(control<QCheckBox>(x.w(), tick)->isChecked());
    }
    QVERIFY(x.tab_to(QStringLiteral("TabStrip1"), true));

    // A device's flow tab shows no field before its class is chosen.
    const QStringList expected = x.as_read();
    // A pump's or a filter's flow fields are there.
    if (!typed.isEmpty()) QVERIFY(!expected.isEmpty());
    for (const QString &name : expected)
        QVERIFY2(!name.startsWith(QStringLiteral("txt_cbo_")) && !name.startsWith(QStringLiteral("txt_dtp_")),
                 qPrintable(name + QStringLiteral(" is a caption box")));
    QStringList walked;
    for (int k = 0; k < 60; ++k) {
        x.tab();
        if (!x.on_sheet(x.focused())) break;
        // A date picker's day, month and year take a Tab each, as every date box does.
        if (walked.isEmpty() || walked.last() != x.focused_name()) walked << x.focused_name();
    }
    QCOMPARE(walked, expected);
    QCOMPARE(x.focused_name(), QStringLiteral("txt_remarques"));

    QStringList back;
    for (int k = 0; k < 60; ++k) {
        x.back_tab();
        if (!x.on_sheet(x.focused())) break;
        if (back.isEmpty() || back.first() != x.focused_name()) back.prepend(x.focused_name());
    }
    QCOMPARE(back, expected);
    QCOMPARE(x.focused_name(), QStringLiteral("TabStrip1"));
    // No key typed anything into a box on the way.
    QCOMPARE(x.remarks()->toPlainText(), remarks);
    QCOMPARE(x.w().records().nb_fiches(), 7);
}

// The kind buttons stand in a row above the sheet: from a click into the remarks, Shift+Tab goes
// back over the fields to the tab strip and then along the row right to left; Tab goes along it
// left to right and on to the strip.
void TestSheetKeys::kind_buttons_left_to_right() {
    Keeper x;
    x.click("cmd_poisson");
    QList<QWidget *> row;
    for (const char *b : kind_buttons)
        row << control<QWidget>(x.w(), QString::fromUtf8(b));
    std::sort(row.begin(), row.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QStringList expected;
    for (QWidget *b : row)
        expected << b->objectName();
    QTest::mouseClick(x.remarks()->viewport(), Qt::LeftButton);
    QCOMPARE(x.focused_name(), QStringLiteral("txt_remarques"));
    QVERIFY(x.tab_to(QStringLiteral("TabStrip1"), true));
    QStringList back;
    for (qsizetype k = 0; k < row.size(); ++k) {
        x.back_tab();
        back.prepend(x.focused_name());
    }
    QCOMPARE(back, expected);
    QStringList walked{x.focused_name()};
    for (qsizetype k = 1; k < row.size(); ++k) {
        x.tab();
        walked << x.focused_name();
    }
    QCOMPARE(walked, expected);
    x.tab();
    QCOMPARE(x.focused_name(), QStringLiteral("TabStrip1"));
}

void TestSheetKeys::modify_starts_on_the_tab_shown_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::newRow("fish, first tab") << "cmd_poisson" << 1;
    QTest::newRow("fish, purchase tab") << "cmd_poisson" << 2;
    QTest::newRow("fish, link tab") << "cmd_poisson" << 4;
    QTest::newRow("logbook, first tab") << "cmd_logbook" << 1;
    QTest::newRow("analysis, parameters") << "cmd_analyse" << 2;
    QTest::newRow("disease, long text") << "cmd_maladie" << 3;
    QTest::newRow("pond, first tab") << "cmd_étang" << 1;
}

// A record picked in the list and Modify pressed: the keyboard is on the first field of the tab
// shown, not in the remarks.
void TestSheetKeys::modify_starts_on_the_tab_shown() {
    QFETCH(QString, kind);
    QFETCH(int, tab);
    Keeper x;
    x.click(kind.toUtf8().constData());
    auto *list = control<QTreeView>(x.w(), "ListView1");
    QVERIFY(list->model()->rowCount() > 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    QVERIFY(x.w().shown().index_fiche() > 0);
    QTest::mouseClick(x.strip(), Qt::LeftButton, {}, x.strip()->tabRect(tab - 1).center());
    QCOMPARE(x.strip()->currentIndex(), tab - 1);
    x.click("cmd_modifier");
    QVERIFY(x.w().shown().modification_en_cours());
    const QStringList fields = x.as_read();
    QVERIFY(!fields.isEmpty());
    QCOMPARE(x.focused_name(), fields.first());
}

void TestSheetKeys::typed_with_tabs_stores_no_tab_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fish") << "cmd_poisson";
    QTest::newRow("plant") << "cmd_plante";
    QTest::newRow("equipment") << "cmd_matériel";
    QTest::newRow("analysis") << "cmd_analyse";
    QTest::newRow("logbook") << "cmd_logbook";
    QTest::newRow("disease") << "cmd_maladie";
}

// Add, a word typed into the first field, Tab on to the remarks, a note typed over their prompt
// and Tab pressed three more times: the keyboard has left the remarks, which hold the note alone, and the
// record accepted and saved holds no tab character in the data file.
void TestSheetKeys::typed_with_tabs_stores_no_tab() {
    QFETCH(QString, kind);
    Keeper x;
    x.click(kind.toUtf8().constData());
    x.click("cmd_ajouter");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Probe"));
    QVERIFY(x.tab_to(QStringLiteral("txt_remarques")));
    // The prompt the empty sheet shows there, selected and typed over.
    x.press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Notiz"));
    for (int k = 0; k < 3; ++k)
        x.tab();
    QVERIFY(x.focused_name() != QStringLiteral("txt_remarques"));
    QCOMPARE(x.remarks()->toPlainText(), QStringLiteral("Notiz"));
    x.click("cmd_accepter");
    QCOMPARE(x.w().records().nb_fiches(), 8);
    x.click("cmd_sortir_sauver");
    QVERIFY(x.w().records().data_sauvegardé());
    const QByteArray bytes = read_file(x.p.data_path());
    QVERIFY(!bytes.contains('\t'));
    const QStringList lines = text_file::split_lines(text_file::decode(bytes));
    QCOMPARE(lines.value(1), QStringLiteral("8"));
    QVERIFY(std::any_of(lines.begin(), lines.end(),
                        [](const QString &l) { return l.endsWith(QStringLiteral("Notiz")); }));
}

void TestSheetKeys::typed_date_is_kept_data() {
    QTest::addColumn<bool>("from_behind"); // the picker entered with Shift+Tab, its year selected
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // null for a date refused
    QTest::newRow("slashes") << false << "14/05/2004"
                             << "14/05/2004";
    QTest::newRow("dashes") << false << "14-05-2004"
                            << "14/05/2004";
    QTest::newRow("points") << false << "14.05.2004"
                            << "14/05/2004";
    QTest::newRow("digits alone") << false << "14052004"
                                  << "14/05/2004";
    QTest::newRow("one digit for day and month") << false << "4/5/2004"
                                                 << "04/05/2004";
    QTest::newRow("one digit for the day") << false << "4-11-2004"
                                           << "04/11/2004";
    QTest::newRow("one digit for the month") << false << "28.2.2004"
                                             << "28/02/2004";
    QTest::newRow("year selected, slashes") << true << "14/05/2004"
                                            << "14/05/2004";
    QTest::newRow("year selected, dashes") << true << "14-05-2004"
                                           << "14/05/2004";
    QTest::newRow("year selected, one digit") << true << "1.5.2004"
                                              << "01/05/2004";
    QTest::newRow("no 30 February") << false << "30/02/2004" << QString();
    QTest::newRow("no thirteenth month") << true << "14/13/2004" << QString();
    QTest::newRow("a year of two digits") << false << "14/05/04" << QString();
}

// Add on the logbook page, the date picker entered with Tab (its day selected) or Shift+Tab (its
// year selected), a date typed as it is written and Tab: the date typed is the one shown and
// stored at Accept. A date that is none is refused where it is seen: the keyboard stays on the
// picker, which shows what was typed, and Accept stores nothing; Escape on the picker gives the
// typing up, and Accept then stores the sheet's own date, never another.
void TestSheetKeys::typed_date_is_kept() {
    QFETCH(bool, from_behind);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Keeper x(0, QStringLiteral("nederlands.lng"));
    x.click("cmd_logbook");
    x.click("cmd_ajouter");
    const QString name = QStringLiteral("dtp_tab1_1");
    auto *picker = control<QDateEdit>(x.w(), name);
    // The empty sheet's date is today.
    const QDate today = QDate::currentDate();
    QCOMPARE(picker->date(), today);
    QCOMPARE(x.focused_name(), name);
    if (from_behind) {
        for (int k = 0; k < 5 && x.focused_name() == name; ++k)
            x.tab();
        QVERIFY(x.focused_name() != name);
        x.back_tab();
    } else {
        x.back_tab();
        QCOMPARE(x.focused_name(), QStringLiteral("TabStrip1"));
        x.tab();
    }
    QCOMPARE(x.focused_name(), name);
    QCOMPARE(picker->currentSection(), from_behind ? QDateTimeEdit::YearSection : QDateTimeEdit::DaySection);

    QTest::keyClicks(QApplication::focusWidget(), typed);
    x.tab();
    if (stored.isNull()) {
        QCOMPARE(x.focused_name(), name);
        QCOMPARE(picker->text(), typed);
        QCOMPARE(picker->date(), today);
        save_screenshot(&x.w(), QStringLiteral("refused_date"));
    } else {
        // Tab leaves after the year, as after a date typed in digits alone.
        QVERIFY(x.focused_name() != name);
        QCOMPARE(picker->text(), stored);
    }
    if (stored.isNull()) {
        prompts::record().clear();
        x.click("cmd_accepter");
        QCOMPARE(prompts::count(QStringLiteral("message")), 1);
        QCOMPARE(x.w().records().nb_fiches(), 7);
        QCOMPARE(picker->text(), typed);
        QVERIFY(x.tab_to(name, true));
        x.press(Qt::Key_Escape);
        QCOMPARE(picker->date(), today);
    }
    x.click("cmd_accepter");
    QCOMPARE(x.w().records().nb_fiches(), 8);
    const qsizetype first = 7 * 20 + 1;
    QCOMPARE(x.w().records().text(first), QStringLiteral("LOGBOOK"));
    QCOMPARE(x.w().records().text(first + 1),
             stored.isNull() ? today.toString(QStringLiteral("dd/MM/yyyy")) : stored);
}

void TestSheetKeys::typing_replaces_the_prompt_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("line");
    QTest::newRow("fish remarks") << "cmd_poisson" << 1 << "txt_remarques"
                                  << "Opmerkingen" << 18;
    QTest::newRow("device remarks") << "cmd_matériel" << 1 << "txt_remarques"
                                    << "Opmerkingen" << 18;
    QTest::newRow("logbook note") << "cmd_logbook" << 1 << "txt_remarques"
                                  << "Logboeknotitie" << 18;
    QTest::newRow("disease treatment") << "cmd_maladie" << 3 << "txt_tab4_1"
                                       << "Beschrijf hier het verloop van de behandeling." << 13;
}

// A keeper working in Dutch: Add, the tab of the box chosen, Tab on to the box, which still shows
// its prompt, two lines typed and Accept: the record holds the two lines alone, their break in
// the stored form ("#" before it), and the sheet shows them again.
void TestSheetKeys::typing_replaces_the_prompt() {
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, prompt);
    QFETCH(int, line);
    Keeper x(0, QStringLiteral("nederlands.lng"));
    x.click(kind.toUtf8().constData());
    x.click("cmd_ajouter");
    if (tab > 1) {
        x.back_tab();
        QCOMPARE(x.focused_name(), QStringLiteral("TabStrip1"));
        for (int k = 1; k < tab; ++k)
            x.press(Qt::Key_Right);
        QCOMPARE(x.strip()->currentIndex(), tab - 1);
    }
    auto *text = control<QPlainTextEdit>(x.w(), box);
    QCOMPARE(text->toPlainText(), prompt);
    QVERIFY(x.tab_to(box));
    QTest::keyClicks(text, QStringLiteral("Eerste regel"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("Tweede regel"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Eerste regel\nTweede regel"));
    x.click("cmd_accepter");
    QCOMPARE(x.w().records().nb_fiches(), 8);
    const QString stored = x.w().records().text(7 * 20 + 1 + line);
    QVERIFY2(stored.endsWith(QStringLiteral("Eerste regel#\nTweede regel")), qPrintable(stored));
    QVERIFY2(!stored.contains(prompt), qPrintable(stored));
}

void TestSheetKeys::every_stop_is_a_field_in_sight_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("typed"); // typed into the first field after Add
    const struct {
        const char *button;
        int tabs;
    } kinds[] = {{"cmd_étang", 4},   {"cmd_poisson", 4}, {"cmd_plante", 5},
                 {"cmd_analyse", 3}, {"cmd_logbook", 2}, {"cmd_maladie", 4}};
    for (const auto &k : kinds)
        QTest::newRow(k.button) << QString::fromUtf8(k.button) << k.tabs << QString();
    for (const char *device : {"", "Pumpe", "Luftpumpe", "Filter", "Teichheizung"})
        QTest::addRow("cmd_matériel %s", *device ? device : "of no type")
            << QStringLiteral("cmd_matériel") << 6 << QString::fromUtf8(device);
}

// Add on each kind's page, with keys only: each tab chosen from the strip, and Tab from there
// through the tab's fields to the remarks. Every stop is a field shown, usable and in sight (no
// other control over it, none of it outside the sheet) that takes what is typed: a box only
// read (an information text, the pond's summary) is no stop; and the walk passes every field of
// the tab that takes the keys.
void TestSheetKeys::every_stop_is_a_field_in_sight() {
    QFETCH(QString, kind);
    QFETCH(int, tabs);
    QFETCH(QString, typed);
    Keeper x;
    x.click(kind.toUtf8().constData());
    x.click("cmd_ajouter");
    if (kind == QStringLiteral("cmd_étang")) {
        QCOMPARE(x.focused_name(), QStringLiteral("cbo_nom"));
        x.tab();
    }
    QTest::keyClicks(QApplication::focusWidget(), typed);
    const QRect sheet = x.area()->rect();
    for (int tab = 1; tab <= tabs; ++tab) {
        QVERIFY(x.tab_to(QStringLiteral("TabStrip1"), true));
        while (x.strip()->currentIndex() < tab - 1)
            x.press(Qt::Key_Right);
        QCOMPARE(x.strip()->currentIndex(), tab - 1);
        const QStringList fields = x.as_read();
        QStringList walked;
        for (int k = 0; k < 60; ++k) {
            x.tab();
            QWidget *stop = x.focused();
            QVERIFY2(stop, qPrintable(QStringLiteral("tab %1: the keys went nowhere after %2")
                                          .arg(tab)
                                          .arg(walked.join(QStringLiteral(", ")))));
            if (stop == x.remarks() || !x.on_sheet(stop)) break;
            const QString at =
                QStringLiteral("tab %1, after %2: %3")
                    .arg(tab)
                    .arg(walked.isEmpty() ? QStringLiteral("the strip") : walked.last(), stop->objectName());
            QVERIFY2(stop->isVisible() && stop->isEnabled(),
                     qPrintable(at + QStringLiteral(" is not usable")));
            QVERIFY2(!stop->objectName().isEmpty(), qPrintable(at + QStringLiteral(" is no field")));
            const QRect place(stop->mapTo(x.area(), QPoint(0, 0)), stop->size());
            QVERIFY2(!place.isEmpty() && sheet.contains(place),
                     qPrintable(at + QStringLiteral(" is out of sight")));
            const QPoint middle = place.center();
            QWidget *seen = x.area()->childAt(middle);
            QVERIFY2(seen == stop || stop->isAncestorOf(seen),
                     qPrintable(at + QStringLiteral(" lies under ") +
                                (seen ? seen->objectName() : QStringLiteral("nothing"))));
            QVERIFY2(takes_typing(stop), qPrintable(at + QStringLiteral(" takes nothing typed")));
            if (walked.isEmpty() || walked.last() != stop->objectName()) walked << stop->objectName();
        }
        QCOMPARE(x.focused_name(), QStringLiteral("txt_remarques"));
        for (const QString &field : fields)
            QVERIFY2(walked.contains(field),
                     qPrintable(QStringLiteral("tab %1: %2 not reached").arg(tab).arg(field)));
    }
    QCOMPARE(x.w().records().nb_fiches(), 7);
}

int main(int argc, char **argv) {
    // Room for the wide window, whose side panel needs 1200 pixels.
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestSheetKeys t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sheet_keys.moc"
