// Dates and times typed into the record sheets, as a keeper types them: however the keyboard
// reached the field (Tab, Shift+Tab, a click on one of its parts, Ctrl+A), the date or time typed
// is the one the record keeps, and one that does not exist is never replaced by another: Accept
// says so, naming the field, and stores nothing until it is mended or given up with Escape. A date
// or time pasted, dropped or brought by an input method is read as one typed, and no key but
// Escape gives a refused typing up for another date.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QtTest>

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
// The first line of the record Accept adds after the seven of the garden.
const qsizetype added = one_of_each_kind_records * 20 + 1;

// The program started on the garden in English, its window active.
struct Keeper {
    StartedProgram p;

    Keeper() : p(one_of_each_kind(nord), {{2, source_resources() + QStringLiteral("/English.lng")}}) {
        w().activateWindow();
        if (!QTest::qWaitForWindowActive(&w())) qFatal("the window did not become active");
    }
    frm_merovandilstek &w() const { return p.window(); }
    QTabBar *strip() const { return control<QTabBar>(w(), "TabStrip1"); }
    void click(const char *button) const {
        QTest::mouseClick(control<QPushButton>(w(), QString::fromUtf8(button)), Qt::LeftButton);
    }
    QString focused_name() const {
        const QWidget *f = focused_child(w().centralWidget());
        return f ? f->objectName() : QStringLiteral("(none)");
    }
    // Add on the page of `kind`, the tab `tab` chosen from the keyboard (Shift+Tab to the strip,
    // the arrow keys), the keyboard left on the strip.
    void add_on_tab(const QString &kind, int tab) const {
        click(kind.toUtf8().constData());
        click("cmd_ajouter");
        QCOMPARE(w().records().nb_fiches(), one_of_each_kind_records);
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused_name(), QStringLiteral("TabStrip1"));
        for (int k = 1; k < tab; ++k)
            press_key(Qt::Key_Right);
        QCOMPARE(strip()->currentIndex(), tab - 1);
    }
    // Tab (or Shift+Tab) until the control named `name` holds the keyboard.
    bool tab_to(const QString &name, bool backwards = false) const {
        for (int k = 0; k < 60 && focused_name() != name; ++k)
            backwards ? press_key(Qt::Key_Backtab, Qt::ShiftModifier) : press_key(Qt::Key_Tab);
        return focused_name() == name;
    }
};

// The keyboard brought to `picker` as `entry` says: "tab" from the field before it (its first
// part selected), "shift+tab" from the field after it (its last part selected), "click N" on
// its part N (-1: at its left edge), "ctrl+a" Tab then every part selected.
void enter(const Keeper &x, QDateTimeEdit *picker, const QString &entry) {
    const QString name = picker->objectName();
    if (entry == QLatin1String("tab") || entry == QLatin1String("ctrl+a")) {
        QVERIFY(x.tab_to(name));
        QCOMPARE(picker->currentSectionIndex(), 0);
        if (entry == QLatin1String("ctrl+a")) press_key(Qt::Key_A, Qt::ControlModifier);
        return;
    }
    if (entry == QLatin1String("shift+tab")) {
        QVERIFY(x.tab_to(name));
        for (int k = 0; k < 5 && x.focused_name() == name; ++k)
            press_key(Qt::Key_Tab);
        QVERIFY(x.focused_name() != name);
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(x.focused_name(), name);
        QCOMPARE(picker->currentSectionIndex(), picker->sectionCount() - 1);
        return;
    }
    const int part = entry.section(QChar(' '), 1).toInt();
    QTest::mouseClick(picker_text_box(picker), Qt::LeftButton, {}, picker_part_position(picker, part));
    QCOMPARE(x.focused_name(), name);
    if (part >= 0) QCOMPARE(picker->sectionAt(picker->currentSectionIndex()), picker->sectionAt(part));
}

void typing_rows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("line"); // the record line that keeps the field
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
}

// A new record added on the row's tab; the picker of the row's field.
QDateTimeEdit *rows_field_of_a_new_record(const Keeper &x) {
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QString, field);
    x.add_on_tab(kind, tab);
    return control<QDateTimeEdit>(x.w(), field);
}

// The row's date or time typed into `picker`, the keyboard brought there as the row's entry says.
void type_the_row(const Keeper &x, QDateTimeEdit *picker) {
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    enter(x, picker, entry);
    QTest::keyClicks(QApplication::focusWidget(), typed);
}

const QString fish = QStringLiteral("cmd_poisson"), logbook = QStringLiteral("cmd_logbook"),
              analysis = QStringLiteral("cmd_analyse"), disease = QStringLiteral("cmd_maladie");

const QString date_message = QStringLiteral(
    "The date \"%1\" typed in \"%2\" does not exist. Type it again as day/month/year, or press "
    "Escape in that field to keep the date it showed before. Nothing is stored until then.");
const QString time_message = QStringLiteral(
    "The time \"%1\" typed in \"%2\" does not exist. Type it again as hours:minutes:seconds, or "
    "press Escape in that field to keep the time it showed before. Nothing is stored until then.");

// The message Accept showed; empty when it showed none.
QString accept_message() {
    const auto shown =
        std::find_if(prompts::record().cbegin(), prompts::record().cend(),
                     [](const prompts::Shown &s) { return s.kind == QLatin1String("message"); });
    return shown == prompts::record().cend() ? QString() : shown->text;
}

// `text` brought into `picker`, which holds the keyboard, as `how` says: the paste keys (Ctrl+V
// or Shift+Insert), the Paste of its context menu, a drop on its text, or an input method.
void bring(QDateTimeEdit *picker, const QString &how, const QString &text) {
    if (how == QLatin1String("Ctrl+V") || how == QLatin1String("Shift+Insert")) {
        QApplication::clipboard()->setText(text);
        if (how == QLatin1String("Ctrl+V"))
            press_key(Qt::Key_V, Qt::ControlModifier);
        else
            press_key(Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == QLatin1String("menu")) {
        QApplication::clipboard()->setText(text);
        QLineEdit *box = picker_text_box(picker);
        QContextMenuEvent asked(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &asked);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
        // The entry that names the paste keys, in whatever language the menu speaks.
        const QString keys_named = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction *paste = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().endsWith(QChar('\t') + keys_named)) paste = a;
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
        menu->close();
    } else if (how == QLatin1String("drop")) {
        QLineEdit *box = picker_text_box(picker);
        QMimeData data;
        data.setText(text);
        const QPointF at = QRectF(box->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        QVERIFY(drop.isAccepted());
    } else if (how == QLatin1String("input method")) {
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &committed);
    } else {
        QFAIL(qPrintable(how));
    }
}

// One step of the keeper's after a typing: "Ctrl+C", "Ctrl+S", a key by its name ("Left",
// "Delete", "Up", ...), "type X" for keys typed, "Ctrl+V X" for X pasted.
void act(QDateTimeEdit *picker, const QString &step) {
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Delete"), Qt::Key_Delete}, {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab}};
    if (step == QLatin1String("Ctrl+C")) {
        press_key(Qt::Key_C, Qt::ControlModifier);
    } else if (step == QLatin1String("Ctrl+S")) {
        press_key(Qt::Key_S, Qt::ControlModifier);
    } else if (step.startsWith(QLatin1String("type "))) {
        QTest::keyClicks(QApplication::focusWidget(), step.mid(5));
    } else if (step.startsWith(QLatin1String("Ctrl+V "))) {
        bring(picker, QStringLiteral("Ctrl+V"), step.mid(7));
    } else {
        QVERIFY2(keys.contains(step), qPrintable(step));
        press_key(keys.value(step));
    }
}

} // namespace

class TestTypedDates : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void typed_is_kept_data();
    void typed_is_kept();
    void refused_is_never_replaced_data();
    void refused_is_never_replaced();
    void cancel_gives_the_typing_up();
    void refused_typing_stays_data();
    void refused_typing_stays();
    void brought_is_read_as_typed_data();
    void brought_is_read_as_typed();
};

void TestTypedDates::typed_is_kept_data() {
    typing_rows();
    QTest::addColumn<QString>("stored");
    const QString purchase = QStringLiteral("dtp_tab2_1");
    auto fish_row = [&](const char *row, const char *entry, const char *typed, const char *stored) {
        QTest::newRow(row) << fish << 2 << purchase << 4 << entry << typed << stored;
    };
    fish_row("Tab, digits alone", "tab", "29022004", "29/02/2004");
    fish_row("Tab, digits of a last day", "tab", "31122004", "31/12/2004");
    fish_row("Shift+Tab, digits alone", "shift+tab", "29022004", "29/02/2004");
    fish_row("click on the day, digits alone", "click 0", "14052004", "14/05/2004");
    fish_row("click on the month, digits alone", "click 1", "14052004", "14/05/2004");
    fish_row("click on the year, digits alone", "click 2", "14052004", "14/05/2004");
    fish_row("click at the left edge, digits alone", "click -1", "14052004", "14/05/2004");
    fish_row("click on the month, slashes", "click 1", "4/5/2004", "04/05/2004");
    fish_row("Tab, year first", "tab", "2004-05-14", "14/05/2004");
    fish_row("Shift+Tab, year first", "shift+tab", "2004-05-14", "14/05/2004");
    fish_row("click on the day, year first, one digit each", "click 0", "2004-5-9", "09/05/2004");
    QTest::newRow("logbook entry, click on the day, digits alone")
        << logbook << 1 << QStringLiteral("dtp_tab1_1") << 1 << "click 0"
        << "14052004"
        << "14/05/2004";
    const QString time = QStringLiteral("DTP_time");
    auto time_row = [&](const char *row, const char *entry, const char *typed, const char *stored) {
        QTest::newRow(row) << analysis << 1 << time << 14 << entry << typed << stored;
    };
    time_row("time, Tab, colons", "tab", "08:30:00", "08:30:00");
    time_row("time, Tab, digits alone", "tab", "083000", "08:30:00");
    time_row("time, Shift+Tab, colons", "shift+tab", "05:06:07", "05:06:07");
    time_row("time, click on the hour, colons", "click 0", "08:30:00", "08:30:00");
    time_row("time, click on the minutes, colons", "click 1", "05:06:07", "05:06:07");
    time_row("time, click on the seconds, digits alone", "click 2", "235959", "23:59:59");
    time_row("time, Ctrl+A, colons", "ctrl+a", "02:03:04", "02:03:04");
    time_row("time, Ctrl+A, one digit for the hour", "ctrl+a", "2:03:04", "02:03:04");
}

// Add, the field reached as the row says, the date or time typed, Tab, and Accept clicked: the
// field shows what was typed and the new record keeps it.
void TestTypedDates::typed_is_kept() {
    QFETCH(QString, field);
    QFETCH(int, line);
    QFETCH(QString, stored);
    Keeper x;
    auto *picker = rows_field_of_a_new_record(x);
    type_the_row(x, picker);
    // Tab takes the date or time typed and moves on.
    press_key(Qt::Key_Tab);
    QVERIFY(x.focused_name() != field);
    QCOMPARE(picker->text(), stored);
    x.click("cmd_accepter");
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    QCOMPARE(x.w().records().text(added + line), stored);
}

void TestTypedDates::refused_is_never_replaced_data() {
    typing_rows();
    QTest::addColumn<QString>("message");
    const QString purchase = QStringLiteral("dtp_tab2_1");
    const QString date_message = QStringLiteral(
        "The date \"%1\" typed in \"%2\" does not exist. Type it again as day/month/year, or press "
        "Escape in that field to keep the date it showed before. Nothing is stored until then.");
    auto fish_row = [&](const char *row, const char *entry, const char *typed) {
        QTest::newRow(row) << fish << 2 << purchase << 4 << entry << typed
                           << date_message.arg(QString::fromUtf8(typed), QStringLiteral("Purchase date"));
    };
    fish_row("no 31 April", "tab", "31/04/2004");
    fish_row("a year of two digits", "click 0", "14/05/04");
    fish_row("no fourteenth month", "shift+tab", "05/14/2004");
    fish_row("digits alone, no 29 February 2003", "tab", "29022003");
    fish_row("digits alone, no 31 April", "click 0", "31042004");
    fish_row("digits alone, a year of two digits", "click 2", "140504");
    QTest::newRow("logbook entry, digits alone, no 30 February")
        << logbook << 1 << QStringLiteral("dtp_tab1_1") << 1 << "click 1"
        << "30022004" << date_message.arg(QStringLiteral("30022004"), QStringLiteral("Entry date"));
    const QString time_message = QStringLiteral(
        "The time \"%1\" typed in \"%2\" does not exist. Type it again as hours:minutes:seconds, or "
        "press Escape in that field to keep the time it showed before. Nothing is stored until then.");
    QTest::newRow("time, no 25th hour")
        << analysis << 1 << QStringLiteral("DTP_time") << 14 << "click 0"
        << "25:00:00" << time_message.arg(QStringLiteral("25:00:00"), QStringLiteral("Time"));
    QTest::newRow("time, digits alone, no 61st minute")
        << analysis << 1 << QStringLiteral("DTP_time") << 14 << "tab"
        << "086100" << time_message.arg(QStringLiteral("086100"), QStringLiteral("Time"));
}

// Add, a date or time that does not exist typed into the field reached as the row says, and a
// click elsewhere on the sheet: the field still shows what was typed. Accept says so, naming the
// field, and stores nothing; a click back on the field keeps the typing, Escape there gives it up
// for what the field showed before (on a new record, today), and Accept then stores that.
void TestTypedDates::refused_is_never_replaced() {
    QFETCH(QString, field);
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Keeper x;
    auto *picker = rows_field_of_a_new_record(x);
    const QString before = picker->text();
    type_the_row(x, picker);

    auto *remarks = control<QPlainTextEdit>(x.w(), "txt_remarques");
    QTest::mouseClick(remarks->viewport(), Qt::LeftButton);
    QCOMPARE(x.focused_name(), QStringLiteral("txt_remarques"));
    QCOMPARE(picker->text(), typed);
    save_screenshot(&x.w(), QStringLiteral("refused_typing_left"));

    prompts::record().clear();
    x.click("cmd_accepter");
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    const auto shown =
        std::find_if(prompts::record().cbegin(), prompts::record().cend(),
                     [](const prompts::Shown &s) { return s.kind == QLatin1String("message"); });
    QCOMPARE(shown->text, message);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records);
    QVERIFY(x.w().shown().ajout_en_cours());
    QCOMPARE(picker->text(), typed);

    // Back on the field, which still holds the typing, then Escape.
    QTest::mouseClick(picker_text_box(picker), Qt::LeftButton, {}, picker_part_position(picker, 1));
    QCOMPARE(x.focused_name(), field);
    QCOMPARE(picker->text(), typed);
    press_key(Qt::Key_Escape);
    QCOMPARE(picker->text(), before);
    prompts::record().clear();
    x.click("cmd_accepter");
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    QCOMPARE(x.w().records().text(added + line), before);
}

// Cancel ends the edit with the typing: Add again shows the sheet's own date, and Accept
// stores it without a word.
void TestTypedDates::cancel_gives_the_typing_up() {
    Keeper x;
    x.add_on_tab(fish, 2);
    auto *picker = control<QDateTimeEdit>(x.w(), "dtp_tab2_1");
    const QString before = picker->text();
    enter(x, picker, QStringLiteral("tab"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31/04/2004"));
    QCOMPARE(picker->text(), QStringLiteral("31/04/2004"));
    x.click("cmd_annuler");
    QVERIFY(!x.w().shown().ajout_en_cours());
    x.add_on_tab(fish, 2);
    QCOMPARE(picker->text(), before);
    x.click("cmd_accepter");
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    QCOMPARE(x.w().records().text(added + 4), before);
}

void TestTypedDates::refused_typing_stays_data() {
    typing_rows();
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");   // what the field shows after the steps
    QTest::addColumn<QString>("stored");  // what Accept stores; empty when it stores nothing
    QTest::addColumn<QString>("message"); // what Accept says; empty when it says nothing
    const QString purchase = QStringLiteral("dtp_tab2_1");
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto refused_date = [](const char *typed, const char *field) {
        return date_message.arg(QString::fromUtf8(typed), QString::fromUtf8(field));
    };
    auto fish_row = [&](const char *row, const QStringList &steps, const QString &shown,
                        const QString &stored, const QString &message) {
        QTest::newRow(row) << fish << 2 << purchase << 4 << "tab"
                           << "31042004" << steps << shown << stored << message;
    };
    const QString refused = refused_date("31042004", "Purchase date");
    fish_row("Ctrl+C copies the typing", {"Ctrl+C"}, "31042004", "", refused);
    fish_row("Left", {"Left"}, "31042004", "", refused);
    fish_row("Right", {"Right"}, "31042004", "", refused);
    fish_row("Up", {"Up"}, "31042004", "", refused);
    fish_row("Down", {"Down"}, "31042004", "", refused);
    fish_row("Page Up", {"PageUp"}, "31042004", "", refused);
    fish_row("Ctrl+S", {"Ctrl+S"}, "31042004", "", refused);
    fish_row("Return", {"Return"}, "31042004", "", refused);
    fish_row("Delete empties the typing", {"Delete"}, "", "", refused_date("", "Purchase date"));
    fish_row("Backspace takes off the last digit", {"Backspace"}, "3104200", "",
             refused_date("3104200", "Purchase date"));
    fish_row("Home, Right, Delete and 0 mend the day", {"Home", "Right", "Delete", "type 0"}, "30/04/2004",
             "30/04/2004", "");
    fish_row("Left, Backspace twice and 05 mend the month",
             {"End", "Left", "Left", "Left", "Left", "Backspace", "Backspace", "type 05"}, "31/05/2004",
             "31/05/2004", "");
    fish_row("Delete, then a date typed anew", {"Delete", "type 14052004"}, "14/05/2004", "14/05/2004", "");
    fish_row("a date typed anew over it", {"type 14052004"}, "14/05/2004", "14/05/2004", "");
    fish_row("a date pasted over it", {"Ctrl+V 14.05.2004"}, "14/05/2004", "14/05/2004", "");
    fish_row("a date that does not exist pasted over it", {"Ctrl+V 30.02.2004"}, "30.02.2004", "",
             refused_date("30.02.2004", "Purchase date"));
    fish_row("Left, then Escape", {"Left", "Escape"}, today, today, "");
    QTest::newRow("logbook entry, Left") << logbook << 1 << QStringLiteral("dtp_tab1_1") << 1 << "tab"
                                         << "30022004" << QStringList{"Left"} << "30022004"
                                         << "" << refused_date("30022004", "Entry date");
    QTest::newRow("logbook entry, Ctrl+S") << logbook << 1 << QStringLiteral("dtp_tab1_1") << 1 << "tab"
                                           << "30022004" << QStringList{"Ctrl+S"} << "30022004"
                                           << "" << refused_date("30022004", "Entry date");
    QTest::newRow("disease, Down") << disease << 1 << QStringLiteral("dtp_tab1_1") << 1 << "tab"
                                   << "31042004" << QStringList{"Down"} << "31042004"
                                   << "" << refused_date("31042004", "Date observed");
    QTest::newRow("disease, Delete and a date typed")
        << disease << 1 << QStringLiteral("dtp_tab1_1") << 1 << "tab"
        << "31042004" << QStringList{"Delete", "type 14/05/2004"} << "14/05/2004"
        << "14/05/2004"
        << "";
    const QString time = QStringLiteral("DTP_time");
    const QString refused_time = time_message.arg(QStringLiteral("25:00:00"), QStringLiteral("Time"));
    auto time_row = [&](const char *row, const QStringList &steps, const QString &shown,
                        const QString &stored, const QString &message) {
        QTest::newRow(row) << analysis << 1 << time << 14 << "tab"
                           << "25:00:00" << steps << shown << stored << message;
    };
    time_row("time, Up", {"Up"}, "25:00:00", "", refused_time);
    time_row("time, Ctrl+C", {"Ctrl+C"}, "25:00:00", "", refused_time);
    time_row("time, Delete", {"Delete"}, "", "", time_message.arg(QString(), QStringLiteral("Time")));
    time_row("time, Home, 1 and Delete mend the hour", {"Home", "type 1", "Delete"}, "15:00:00", "15:00:00",
             "");
}

// Add, a date or time that does not exist typed into the row's field and Tab, which leaves the
// keyboard there, the typing shown; then the row's steps. The field shows what the steps leave,
// Ctrl+C copies the typing, and Accept either says which typing is no date or time and stores
// nothing, or stores the date or time the steps made of it: never the value the field held.
void TestTypedDates::refused_typing_stays() {
    QFETCH(QString, field);
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    Keeper x;
    auto *picker = rows_field_of_a_new_record(x);
    type_the_row(x, picker);
    press_key(Qt::Key_Tab);
    QCOMPARE(x.focused_name(), field);
    QCOMPARE(picker->text(), typed);
    QApplication::clipboard()->setText(QStringLiteral("nothing copied"));
    for (const QString &step : steps)
        act(picker, step);
    QCOMPARE(picker->text(), shown);
    if (steps.contains(QStringLiteral("Ctrl+C"))) QCOMPARE(QApplication::clipboard()->text(), typed);

    prompts::record().clear();
    x.click("cmd_accepter");
    QCOMPARE(accept_message(), message);
    if (stored.isEmpty()) {
        QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records);
        QVERIFY(x.w().shown().ajout_en_cours());
    } else {
        QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
        QCOMPARE(x.w().records().text(added + line), stored);
    }
}

void TestTypedDates::brought_is_read_as_typed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("brought");
    QTest::addColumn<QString>("stored"); // empty: refused, nothing stored
    const struct {
        const char *name;
        const char *kind;
        int tab;
        const char *field;
        int line;
        const char *caption;
    } dates[] = {{"purchase", "cmd_poisson", 2, "dtp_tab2_1", 4, "Purchase date"},
                 {"logbook entry", "cmd_logbook", 1, "dtp_tab1_1", 1, "Entry date"},
                 {"disease", "cmd_maladie", 1, "dtp_tab1_1", 1, "Date observed"}};
    const struct {
        const char *form;
        const char *stored;
    } forms[] = {{"14.05.2004", "14/05/2004"}, {"2004-05-14", "14/05/2004"},
                 {"14052004", "14/05/2004"},   {"14/05/2004", "14/05/2004"},
                 {"4/5/2004", "04/05/2004"},   {"31042004", ""},
                 {"14 May 2004", ""},          {"14/05/04", ""}};
    for (const auto &d : dates) {
        for (const auto &f : forms)
            QTest::addRow("%s, Ctrl+V \"%s\"", d.name, f.form)
                << QString::fromUtf8(d.kind) << d.tab << QString::fromUtf8(d.field) << d.line << "Ctrl+V"
                << QString::fromUtf8(f.form) << QString::fromUtf8(f.stored);
        QTest::addRow("%s, Ctrl+V a spreadsheet cell, its line end after it", d.name)
            << QString::fromUtf8(d.kind) << d.tab << QString::fromUtf8(d.field) << d.line << "Ctrl+V"
            << " 14.05.2004\r\n"
            << "14/05/2004";
        for (const char *how : {"Shift+Insert", "menu", "drop", "input method"}) {
            QTest::addRow("%s, %s \"14.05.2004\"", d.name, how)
                << QString::fromUtf8(d.kind) << d.tab << QString::fromUtf8(d.field) << d.line
                << QString::fromUtf8(how) << "14.05.2004"
                << "14/05/2004";
            QTest::addRow("%s, %s \"31042004\"", d.name, how)
                << QString::fromUtf8(d.kind) << d.tab << QString::fromUtf8(d.field) << d.line
                << QString::fromUtf8(how) << "31042004" << QString();
        }
    }
    const struct {
        const char *form;
        const char *stored;
    } times[] = {{"08:30:00", "08:30:00"}, {"8:30:00", "08:30:00"}, {"083000", "08:30:00"},
                 {"8:5:7", "08:05:07"},    {"25:00:00", ""},        {"08h30", ""}};
    for (const auto &t : times)
        QTest::addRow("time, Ctrl+V \"%s\"", t.form)
            << analysis << 1 << QStringLiteral("DTP_time") << 14 << "Ctrl+V" << QString::fromUtf8(t.form)
            << QString::fromUtf8(t.stored);
    for (const char *how : {"Shift+Insert", "menu", "drop", "input method"})
        QTest::addRow("time, %s \"083000\"", how)
            << analysis << 1 << QStringLiteral("DTP_time") << 14 << QString::fromUtf8(how) << "083000"
            << "08:30:00";
}

// Add, Tab to the row's field, the row's text brought in as the row says, Tab, Accept: the record
// keeps the date or time it names in the field's form; one that names none is shown as brought,
// and Accept says so and stores nothing.
void TestTypedDates::brought_is_read_as_typed() {
    QFETCH(QString, field);
    QFETCH(int, line);
    QFETCH(QString, how);
    QFETCH(QString, brought);
    QFETCH(QString, stored);
    Keeper x;
    auto *picker = rows_field_of_a_new_record(x);
    enter(x, picker, QStringLiteral("tab"));
    bring(picker, how, brought);
    press_key(Qt::Key_Tab);
    // A date or time is taken and the keyboard moves on; one that names none keeps the keyboard.
    QCOMPARE(picker->text(), stored.isEmpty() ? brought.trimmed() : stored);
    QCOMPARE(x.focused_name() == field, stored.isEmpty());
    prompts::record().clear();
    x.click("cmd_accepter");
    if (stored.isEmpty()) {
        QCOMPARE(picker->text(), brought.trimmed());
        QVERIFY2(accept_message().contains(QChar('"') + brought.trimmed() + QChar('"')),
                 qPrintable(accept_message()));
        QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records);
    } else {
        QCOMPARE(accept_message(), QString());
        QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
        QCOMPARE(x.w().records().text(added + line), stored);
    }
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestTypedDates t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_typed_dates.moc"
