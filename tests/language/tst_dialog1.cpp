// The language and country dialog, the country list and the first-start loop. The dialog is the
// language texts' own: made from their owners alone, but in the first start, which is the
// window's start-up.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "language/core/country_list.h"
#include "language/core/language_file.h"
#include "language/country_flags.h"
#include "language/language_country_dialog.h"
#include "language/language_texts.h"
#include "platform/core/paths.h"
#include "platform/prompts.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/owners.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace {

// Full path of a language file as find_resource gives it, for comparison with what the start-up
// saves.
QString shipped(const QString &name) {
    return paths::find_resource(name + QStringLiteral(".lng"));
}

// Picks entry `index` of the country list with the keyboard, as a user does.
void pick_country(QComboBox *list, int index) {
    // Home first, so the index counts from entry 0 whatever is current. For index 1 with Albania
    // current, the current entry moves to 0 and back to 1.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// One action on the dialog: "ok", "esc", "list:<index>", or the name of a flag or button.
void act(Dialog1 *d, const QString &action) {
    // For "list:16", mid(5) leaves "16". A flag or button is clicked at its centre. An unknown
    // name only warns, and the pass goes on.
    if (action == "ok")
        QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
    else if (action == "esc")
        QTest::keyClick(d, Qt::Key_Escape);
    else if (action.startsWith("list:"))
        pick_country(control<QComboBox>(*d, "cbo_pays"), action.mid(5).toInt());
    else if (QWidget *w = d->findChild<QWidget *>(action))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    else
        qWarning("no control %s", qPrintable(action));
}

// Answers each showing of the dialog with the next pass of actions.
struct Answers {
    // Pass k answers the k-th showing. An empty or missing pass falls back to the default in
    // answer().
    QStringList passes; // each one a blank-separated list of actions
    // Showings answered so far. The tests compare it with the number of passes to see how often
    // the dialog came back.
    int seen = 0;
    // Set to false once the start-up ends, so a later showing is neither answered nor re-armed.
    bool active = true;
    // Taken at each "ok", so only the value before the last OK survives.
    bool list_visible_before_last_ok = false;
};

// The shared pointer keeps the state alive inside each re-armed handler after the caller's scope
// ends.
void answer(std::shared_ptr<Answers> a) {
    when_modal<Dialog1>([a](Dialog1 *d) {
        if (!a->active) return;
        answer(a); // armed for the next showing before this one closes
        QStringList actions = a->passes.value(a->seen).split(' ', Qt::SkipEmptyParts);
        ++a->seen;
        if (actions.isEmpty()) // more showings than the row expects: end the loop all the same
            actions = QStringList{"pct_F_FR", "ok"};
        // Only the first showing is saved as a picture.
        if (a->seen == 1) save_screenshot(d, QStringLiteral("Dialog1"));
        for (const QString &action : actions) {
            // Visibility is read before the click, because OK may close the dialog.
            if (action == "ok")
                a->list_visible_before_last_ok = control<QComboBox>(*d, "cbo_pays")->isVisible();
            act(d, action);
        }
    });
}

} // namespace

class TestDialog1 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void country_list_order();
    void country_in_text_data();
    void country_in_text();
    void country_chosen_data();
    void country_chosen();
    void dialog_after_loading();
    void flags_data();
    void flags();
    void language_buttons_data();
    void language_buttons();
    void list_pick_writes_the_country();
    void first_start_data();
    void first_start();
    void first_country_is_not_asked_again();
};

// Runs before any test builds owners or a window, and points the resources at source_resources()
// for the whole run.
void TestDialog1::initTestCase() {
    qputenv("MEROVANDILSTEK_RESOURCES", source_resources().toLocal8Bit());
}

void TestDialog1::country_list_order() {
    const QStringList &n = country_list::names();
    // The size, the count constant and the set of distinct names must all agree, so a duplicate
    // name fails here.
    QCOMPARE(n.size(), 194);
    QCOMPARE(country_list::count, 194);
    QCOMPARE(QSet<QString>(n.begin(), n.end()).size(), 194);
    const QList<QPair<int, QString>> spots = {
        {0, "Afghanistan"},
        {1, "Albania"},
        {11, "Bahamas (The)"},
        {16, "Belgium"},
        {31, "Canada"},
        {40, "Congo (The Democratic Republic of the)"},
        {60, "France"},
        {64, "Germany"},
        {70, "Guinea - Bissau"},
        {83, "Italy"},
        {102, "Macedonia (The Former Yugoslav Republic of)"},
        {122, "Netherlands (The)"},
        {160, "Spain"},
        {166, "Switzerland"},
        {181, "United Kingdom"},
        {182, "United States"},
        {190, "Yougoslavia"},
        {191, "Zaire see Congo (the Democratic Republic of the)"},
        {193, "Zimbabwe"},
    };
    for (const auto &[i, name] : spots)
        QCOMPARE(n[i], name);
}

void TestDialog1::country_in_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index"); // -1: none
    // Both the list's "(16)" form and the flag's "( 16)" form are read. The name must match its
    // index, and 194 lies past the last index, 193.
    QTest::newRow("from the list") << "(16) Belgium" << 16;
    QTest::newRow("from a flag") << "( 16) Belgium" << 16;
    QTest::newRow("first country") << "(0) Afghanistan" << 0;
    QTest::newRow("first country with blank") << "( 0) Afghanistan" << 0;
    QTest::newRow("last country") << "(193) Zimbabwe" << 193;
    QTest::newRow("name of another index") << "(0) Belgium" << -1;
    QTest::newRow("no name") << "(0) " << -1;
    QTest::newRow("new file") << "Non défini" << -1;
    QTest::newRow("out of the list") << "(194) Zimbabwe" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestDialog1::country_in_text() {
    QFETCH(QString, text);
    QFETCH(int, index);
    const std::optional<int> found = country_list::index_in_text(text);
    QCOMPARE(found.value_or(-1), index);
}

void TestDialog1::country_chosen_data() {
    QTest::addColumn<QString>("line_29");
    QTest::addColumn<QString>("line_9");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("Belgium") << "16"
                             << "( 16) Belgium" << true;
    QTest::newRow("an index whatever line 9 says") << "73"
                                                   << "France" << true;
    QTest::newRow("zero with another country") << "0"
                                               << "( 16) Belgium" << false;
    QTest::newRow("zero naming the first country") << "0"
                                                   << "(0) Afghanistan" << true;
    QTest::newRow("zero naming it from a flag's form") << "0"
                                                       << "( 0) Afghanistan" << true;
    QTest::newRow("empty line 29") << ""
                                   << "(0) Afghanistan" << false;
    QTest::newRow("not a number") << "abc"
                                  << "(0) Afghanistan" << false;
    QTest::newRow("new file") << ""
                              << "Non défini" << false;
}

void TestDialog1::country_chosen() {
    QFETCH(QString, line_29);
    QFETCH(QString, line_9);
    QFETCH(bool, chosen);
    QCOMPARE(country_list::chosen(line_29, line_9), chosen);
}

void TestDialog1::dialog_after_loading() {
    ProgramFolder home;
    PartOwners o;
    // dialog1() hands back the same dialog each time and builds it with the owners alone, with no
    // window.
    Dialog1 *d = o.texts().dialog1();
    QCOMPARE(d, o.texts().dialog1());
    QCOMPARE(d->objectName(), QStringLiteral("Dialog1"));
    QCOMPARE(control<QComboBox>(*d, "cbo_pays")->count(), 194);
    for (int i = 0; i < 194; ++i)
        QCOMPARE(control<QComboBox>(*d, "cbo_pays")->itemText(i), country_list::names()[i]);
    // Entry 1 is current after loading, yet no country is written: both fields stay empty and both
    // numbers stay 0.
    QCOMPARE(control<QComboBox>(*d, "cbo_pays")->currentText(), QStringLiteral("Albania"));
    QVERIFY(!control<QComboBox>(*d, "cbo_pays")->isEditable());
    QVERIFY(control<QComboBox>(*d, "cbo_pays")->isHidden());
    QVERIFY(control<QLineEdit>(*d, "txt_pays")->text().isEmpty());
    QVERIFY(control<QLineEdit>(*d, "txt_langue")->text().isEmpty());
    QVERIFY(control<QLineEdit>(*d, "txt_pays")->isReadOnly());
    QVERIFY(control<QLineEdit>(*d, "txt_langue")->isReadOnly());
    QVERIFY(d->résultat_dialog().isEmpty());
    QCOMPARE(o.texts().num_pays(), 0);
    QCOMPARE(o.texts().num_langue(), 0);
    QCOMPARE(control<QPushButton>(*d, "OKButton")->text(), QStringLiteral("OK"));
    // OK is the only way out that counts: no cancel button.
    QCOMPARE(d->findChildren<QPushButton *>().size(), 7);
    const QList<QPair<QString, QString>> labels = {
        {"lbl_français", "Français"}, {"lbl_néerlandais", "Nederlands"}, {"lbl_allemand", "Deutsche"},
        {"lbl_anglais", "English"},   {"lbl_espagnol", "Español"},       {"lbl_italiano", "Italiano"},
    };
    int left = -1;
    for (const auto &[name, text] : labels) {
        auto *l = d->findChild<QLabel *>(name);
        QVERIFY2(l, qPrintable(name));
        QCOMPARE(l->text(), text);
        QVERIFY(l->x() > left); // the columns stand in this order, left to right
        left = l->x();
    }
    // The loading is over: a country picked from the list now counts.
    QTest::mouseClick(control<QPushButton>(*d, "cmd_op_gb"), Qt::LeftButton);
    pick_country(control<QComboBox>(*d, "cbo_pays"), 5);
    QCOMPARE(control<QLineEdit>(*d, "txt_pays")->text(), QStringLiteral("(5) Antigua And Barbuda"));
    QCOMPARE(o.texts().num_pays(), 5);
}

void TestDialog1::flags_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("label"); // its column
    QTest::addColumn<int>("row");       // from the top of the column
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("num_pays");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("num_langue");
    QTest::newRow("pct_B_FR") << "pct_B_FR"
                              << "Belgique"
                              << "lbl_français" << 0 << "( 16) Belgium" << 16 << "( 1) Français" << 1;
    QTest::newRow("pct_F_FR") << "pct_F_FR"
                              << "France"
                              << "lbl_français" << 1 << "( 60) France" << 60 << "( 1) Français" << 1;
    QTest::newRow("pct_CAN_FR") << "pct_CAN_FR"
                                << "Canada"
                                << "lbl_français" << 2 << "( 31) Canada" << 31 << "( 1) Français" << 1;
    QTest::newRow("pct_CH_FR") << "pct_CH_FR"
                               << "Suisse"
                               << "lbl_français" << 3 << "( 166) Switzerland" << 166 << "( 1) Français" << 1;
    QTest::newRow("pct_B_NEE") << "pct_B_NEE"
                               << "België"
                               << "lbl_néerlandais" << 0 << "( 16) Belgium" << 16 << "( 4) Nederlands" << 4;
    QTest::newRow("pct_NL_NEE") << "pct_NL_NEE"
                                << "Nederland"
                                << "lbl_néerlandais" << 1 << "( 122) Netherlands (The)" << 122
                                << "( 4) Nederlands" << 4;
    QTest::newRow("pct_B_ALL") << "pct_B_ALL"
                               << "Belgien"
                               << "lbl_allemand" << 0 << "( 16) Belgium" << 16 << "( 3) Deutsche" << 3;
    QTest::newRow("pct_D_ALL") << "pct_D_ALL"
                               << "Deutschland"
                               << "lbl_allemand" << 1 << "( 64) Germany" << 64 << "( 3) Deutsche" << 3;
    QTest::newRow("pct_CH_ALL") << "pct_CH_ALL"
                                << "Die Schweiz"
                                << "lbl_allemand" << 2 << "( 166) Switzerland" << 166 << "( 3) Deutsche" << 3;
    QTest::newRow("pct_GB_ANG") << "pct_GB_ANG"
                                << "England"
                                << "lbl_anglais" << 0 << "( 181) United Kingdom" << 181 << "( 2) English"
                                << 2;
    QTest::newRow("pct_USA_ANG") << "pct_USA_ANG"
                                 << "USA"
                                 << "lbl_anglais" << 1 << "( 182) United States" << 182 << "( 2) English"
                                 << 2;
    QTest::newRow("pct_SP_SP") << "pct_SP_SP"
                               << "España"
                               << "lbl_espagnol" << 0 << "( 160) Spain" << 160 << "( 5) Espanol" << 5;
    QTest::newRow("pct_i_ital") << "pct_i_ital"
                                << "Italia"
                                << "lbl_italiano" << 0 << "( 83) Italy" << 83 << "( 6) Italiano" << 6;
}

void TestDialog1::flags() {
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QFETCH(QString, label);
    QFETCH(int, row);
    QFETCH(QString, country);
    QFETCH(int, num_pays);
    QFETCH(QString, language);
    QFETCH(int, num_langue);
    ProgramFolder home;
    PartOwners o;
    Dialog1 *d = o.texts().dialog1();
    // Shown and exposed, so the geometry, the pixmap and the clicks act on a laid-out dialog.
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    auto *flag = d->findChild<QLabel *>(name);
    QVERIFY(flag);
    QCOMPARE(flag->toolTip(), tip);
    QVERIFY(flag->width() >= 50 && flag->height() >= 30);
    // Under its column's label, in its place from the top.
    auto *column = d->findChild<QLabel *>(label);
    // Allows 5 pixels past the label's right edge.
    QVERIFY(flag->x() >= column->x() && flag->x() + flag->width() <= column->x() + column->width() + 5);
    QVERIFY(flag->y() > column->y());
    int above = 0;
    for (QLabel *other : d->findChildren<QLabel *>(QRegularExpression("^pct_")))
        above += other != flag && other->x() == flag->x() && other->y() < flag->y();
    QCOMPARE(above, row);
    // A drawn picture, not an empty box: a frame and at least two colours of the flag.
    const QImage picture = flag->pixmap().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    // At least three distinct pixels, so at least a frame and two colours.
    QVERIFY(colours.size() >= 3);

    // The list was open; the flag closes it and its country replaces the list's choice.
    QTest::mouseClick(control<QPushButton>(*d, "cmd_op_gb"), Qt::LeftButton);
    pick_country(control<QComboBox>(*d, "cbo_pays"), 5);
    QCOMPARE(control<QLineEdit>(*d, "txt_pays")->text(), QStringLiteral("(5) Antigua And Barbuda"));
    // The flag writes its own "( n)" form over the list's pick, sets the language and hides the
    // list. With no OK, résultat_dialog stays empty.
    QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(control<QLineEdit>(*d, "txt_pays")->text(), country);
    QCOMPARE(control<QLineEdit>(*d, "txt_langue")->text(), language);
    QCOMPARE(o.texts().num_pays(), num_pays);
    QCOMPARE(o.texts().num_langue(), num_langue);
    QVERIFY(control<QComboBox>(*d, "cbo_pays")->isHidden());
    QVERIFY(d->résultat_dialog().isEmpty());
}

void TestDialog1::language_buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("num_langue");
    QTest::newRow("cmd_op_fr") << "cmd_op_fr"
                               << "Autre pays"
                               << "lbl_français"
                               << "( 1) Français" << 1;
    QTest::newRow("cmd_op_nl") << "cmd_op_nl"
                               << "Andere land"
                               << "lbl_néerlandais"
                               << "( 4) Nederlands" << 4;
    QTest::newRow("cmd_op_d") << "cmd_op_d"
                              << "Anderes Land"
                              << "lbl_allemand"
                              << "( 3) Deutsche" << 3;
    QTest::newRow("cmd_op_gb") << "cmd_op_gb"
                               << "Other country"
                               << "lbl_anglais"
                               << "( 2) English" << 2;
    QTest::newRow("cmd_op_sp") << "cmd_op_sp"
                               << "Otro país"
                               << "lbl_espagnol"
                               << "( 5) Espanol" << 5;
    QTest::newRow("cmd_op_i") << "cmd_op_i"
                              << "Altro paese"
                              << "lbl_italiano"
                              << "( 6) Italiano" << 6;
}

void TestDialog1::language_buttons() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(QString, language);
    QFETCH(int, num_langue);
    ProgramFolder home;
    PartOwners o;
    Dialog1 *d = o.texts().dialog1();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    auto *button = d->findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    // The button ends its column: below every flag of it.
    auto *column = d->findChild<QLabel *>(label);
    // The button shares its label's x and sits below the bottom pixel of every flag inside the
    // column's width.
    QVERIFY(button->x() == column->x());
    for (QLabel *f : d->findChildren<QLabel *>(QRegularExpression("^pct_")))
        if (f->x() >= column->x() && f->x() < column->x() + column->width())
            QVERIFY(button->y() > f->y() + f->height() - 1);

    // A flag first: the button changes the language and leaves the country.
    QTest::mouseClick(control<QLabel>(*d, "pct_GB_ANG"), Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(*d, "txt_langue")->text(), language);
    QCOMPARE(o.texts().num_langue(), num_langue);
    QCOMPARE(control<QLineEdit>(*d, "txt_pays")->text(), QStringLiteral("( 181) United Kingdom"));
    QCOMPARE(o.texts().num_pays(), 181);
    QVERIFY(control<QComboBox>(*d, "cbo_pays")->isVisible());
}

void TestDialog1::list_pick_writes_the_country() {
    ProgramFolder home;
    PartOwners o;
    Dialog1 *d = o.texts().dialog1();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // cmd_op_nl sets language 4 and shows the list. The picks below change the country alone, so
    // num_langue stays 4.
    QTest::mouseClick(control<QPushButton>(*d, "cmd_op_nl"), Qt::LeftButton);
    // Albania is selected since loading, yet picking it still counts.
    pick_country(control<QComboBox>(*d, "cbo_pays"), 1);
    QCOMPARE(control<QLineEdit>(*d, "txt_pays")->text(), QStringLiteral("(1) Albania"));
    QCOMPARE(o.texts().num_pays(), 1);
    pick_country(control<QComboBox>(*d, "cbo_pays"), 16);
    QCOMPARE(control<QLineEdit>(*d, "txt_pays")->text(), QStringLiteral("(16) Belgium"));
    QCOMPARE(o.texts().num_pays(), 16);
    // End jumps to the last entry, 193, without a Down per entry.
    QTest::keyClick(control<QComboBox>(*d, "cbo_pays"), Qt::Key_End);
    QCOMPARE(control<QLineEdit>(*d, "txt_pays")->text(), QStringLiteral("(193) Zimbabwe"));
    QCOMPARE(o.texts().num_pays(), 193);
    QCOMPARE(o.texts().num_langue(), 4);
}

void TestDialog1::first_start_data() {
    QTest::addColumn<QString>(
        "settings"); // "none": no settings file; "zero": a complete one with line 29 = 0
    QTest::addColumn<QStringList>("passes");
    QTest::addColumn<QString>("line_9");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line_29");
    QTest::addColumn<int>("line_30");
    QTest::addColumn<bool>("list_visible");

    // In the first row, the first OK has no country, so the dialog comes back and the second pass
    // picks the Belgian flag of the German column: file deutsche, language 3.
    QTest::newRow("OK without a choice, then the Belgian flag of the German column")
        << "none" << QStringList{"ok", "pct_B_ALL ok"} << "( 16) Belgium"
        << "deutsche" << 16 << 3 << false;
    QTest::newRow("other country in English, Belgium from the list")
        << "none" << QStringList{"cmd_op_gb list:16 ok"} << "(16) Belgium"
        << "English" << 16 << 2 << true;
    QTest::newRow("list opened, nothing picked: asked again")
        << "none" << QStringList{"cmd_op_gb ok", "pct_F_FR ok"} << "( 60) France"
        << "Français" << 60 << 1 << false;
    // The first pass sets Spanish but no country, so the dialog comes back. The second pass picks
    // Spain from the list, and language 5 is kept from the first pass.
    QTest::newRow("the choice of a pass stays for the next")
        << "none" << QStringList{"cmd_op_sp ok", "list:160 ok"} << "(160) Spain"
        << "espanol" << 160 << 5 << true;
    QTest::newRow("a flag after the list closes it")
        << "none" << QStringList{"cmd_op_nl list:5 pct_NL_NEE ok"} << "( 122) Netherlands (The)"
        << "nederlands" << 122 << 4 << false;
    QTest::newRow("the last click decides the language")
        << "none" << QStringList{"pct_i_ital cmd_op_sp ok"} << "( 83) Italy"
        << "espanol" << 83 << 5 << true;
    QTest::newRow("closed without OK: asked again")
        << "none" << QStringList{"pct_USA_ANG esc", "ok"} << "( 182) United States"
        << "English" << 182 << 2 << false;
    QTest::newRow("the first country of the list")
        << "none" << QStringList{"cmd_op_fr list:0 ok"} << "(0) Afghanistan"
        << "Français" << 0 << 1 << true;
    QTest::newRow("line 29 holding 0 with another country")
        << "zero" << QStringList{"pct_i_ital ok"} << "( 83) Italy"
        << "Italiano" << 83 << 6 << false;
}

void TestDialog1::first_start() {
    QFETCH(QString, settings);
    QFETCH(QStringList, passes);
    QFETCH(QString, line_9);
    QFETCH(QString, file);
    QFETCH(int, line_29);
    QFETCH(int, line_30);
    QFETCH(bool, list_visible);
    ProgramFolder home;
    if (settings == "zero") home.write_settings({{9, "( 16) Belgium"}, {29, "0"}});
    auto a = std::make_shared<Answers>();
    a->passes = passes;
    answer(a);
    frm_merovandilstek w;
    // The dialog is shown modally during Form_Load, and the armed handler answers each showing.
    const bool started = w.Form_Load();
    // Turned off right after the start-up, so no later showing in this process is answered.
    a->active = false;
    QVERIFY(started);
    // Every pass was used and no extra showing was needed.
    QCOMPARE(a->seen, passes.size());
    QCOMPARE(a->list_visible_before_last_ok, list_visible);
    QCOMPARE(w.texts().dialog1()->windowTitle(), QStringLiteral("Language selection"));

    const QStringList saved = home.read_settings();
    QCOMPARE(saved.size(), 50);
    QCOMPARE(saved[8], line_9);
    QCOMPARE(saved[1], shipped(file));
    QCOMPARE(saved[28], QString::number(line_29));
    QCOMPARE(saved[29], QString::number(line_30));
    QCOMPARE(w.texts().num_pays(), line_29);
    QCOMPARE(w.texts().num_langue(), line_30);
    // The start goes on in the chosen language.
    const language_file::Contents chosen = language_file::read(shipped(file));
    QCOMPARE(w.texts().chemin_lng(), shipped(file));
    QCOMPARE(w.texts().textes_lng(), chosen.texts);
    // Panel 1 of the status bar shows the language file's key in upper case.
    QCOMPARE(w.StatusBar1()->text(1), chosen.key.toUpper());
    if (settings == "none") QCOMPARE(saved[27], language_file::default_parameter_names(chosen.texts));
    // No message shown during the start-up may mention the language file.
    for (const prompts::Shown &m : prompts::record())
        QVERIFY2(!m.text.contains(QStringLiteral("language file"), Qt::CaseInsensitive), qPrintable(m.text));
}

void TestDialog1::first_country_is_not_asked_again() {
    ProgramFolder home;
    home.write_settings({{9, "(0) Afghanistan"}, {29, "0"}, {30, "1"}});
    auto a = std::make_shared<Answers>();
    a->passes = QStringList{"pct_F_FR ok"};
    answer(a);
    {
        // The scope ends the window before the settings file is read again.
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());
        QCOMPARE(w.texts().num_pays(), 0);
        QCOMPARE(w.settings().get(SettingsLine::country), QStringLiteral("(0) Afghanistan"));
        QVERIFY(!w.texts().premier_démarrage_requis());
    }
    // A first-start dialog would have been shown, modal, during the start-up.
    a->active = false;
    QCOMPARE(a->seen, 0);
    QCOMPARE(home.read_settings()[28], QStringLiteral("0"));
}

QTEST_MAIN(TestDialog1)
#include "tst_dialog1.moc"
