/*
 * Drives the community login window and the upload manager through a real main window, built on a
 * temporary program folder. Session writes an accounts file, two small JPEG photos, a data file
 * with a pond and two fish records, and settings that point at that data file, then starts the
 * window. Each test first calls Session::lists() so that the class and room lists exist, logs in
 * through the login window's own boxes, and then works the manager and checks what it writes on
 * disk. Session::start() can be called again to build a new window on the same folder, which is
 * how the tests check what is kept between starts.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/community.h"
#include "online/core/community_accounts.h"
#include "online/frm_manager.h"
#include "online/frm_z_h_log.h"
#include "options/admin_menu.h"
#include "options/frm_menu_secret.h"
#include "output/export_commands.h"
#include "output/output.h"
#include "platform/core/own_messages.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/record_editor.h"
#include "records/record_fixtures.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/startup_page.h"
#include "widgets/status_panels.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// The Goldfish record's GUID; manager_guid_boxes_in_debug_only expects it in txt_guid_f when the
// Goldfish is shown.
const QString guid_c = QStringLiteral("99999999-8888-7777-6666-555555555555");
const QString guid_p1 = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString guid_p2 = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000002");
// These lists are handed to the community as the advertisement page would give them. The tests
// read them back as the admin combo entries "2 Guide" and "1 Helper", and as the manager's rooms
// "Koi room" (01) and "Tech room" (03).
const QVector<QString> classes{"6", "Guide", "2", "0103", "Helper", "1", "02", "end zh classes"};
const QVector<QString> rooms{"6", "Koi room", "01", "Plant room", "02", "Tech room", "03", "end zh room"};

// Level 3 "Ortwin", level 2 "Belka", level 1 "Cyrille"; few iterations keep the tests fast.
void write_accounts() {
    // Levels 3, 2 and 1 are each given an account; level 0 is left unset.
    community_accounts::Accounts a;
    // The last argument, 20, is the iteration count passed to community_accounts::make.
    a.level[3] = community_accounts::make(QStringLiteral("Ortwin"), QStringLiteral("tri-pass"), 20);
    a.level[2] = community_accounts::make(QStringLiteral("Belka"), QStringLiteral("duo pass"), 20);
    a.level[1] = community_accounts::make(QStringLiteral("Cyrille"), QStringLiteral("mono"), 20);
    // Without this file every login fails, so the whole test process stops here rather than
    // letting tests fail later for an unrelated reason.
    if (!community_accounts::save(Community::accounts_path(), a)) qFatal("accounts not written");
}

// Writes a 64 by 48 solid green JPEG into the folder and returns its path;
// manager_erase_disabled_with_uploaded_photos reads these sizes back from txt_largeur and
// txt_hauteur.
QString photo_file(const QString &folder, const QString &name) {
    const QString path = folder + QChar('/') + name;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!image.save(path, "JPG")) qFatal("photo not written");
    return path;
}

// Builds one photo entry for field 7 of a fish record. The number is padded to three digits, so
// entry 1 starts "[001]". The path, a caption, the GUID, the room and the status follow, joined by
// s254, s255, s253, s252 and s251 in that order. The tests rebuild expected disk text with it, so
// it must match the format the program writes.
QString photo_entry(int number, const QString &path, const QString &guid, const QString &room,
                    const QString &status) {
    return QStringLiteral("[%1]").arg(number, 3, 10, QChar('0')) + path + s254 +
           QStringLiteral("caption [%1]").arg(number) + s255 + guid + s253 + room + s252 + status + s251;
}

// One temporary program folder with its files, plus the main window running on it. Each test makes
// its own Session, so no state carries from one test to the next.
struct Session {
    // Declared before w, so the folder already exists when the constructor writes into it. Because
    // members are destroyed in reverse order, the window is destroyed before the folder.
    std::unique_ptr<ProgramFolder> folder = std::make_unique<ProgramFolder>();
    QString path;
    QString photo1, photo2;
    // Stays empty until start(), and is replaced by every later start().
    std::unique_ptr<frm_merovandilstek> w;

    explicit Session(const QString &command_line = QStringLiteral("zuvelahof_on"), bool accounts = true,
                     const QMap<int, QString> &settings = {}) {
        // Passing false leaves the accounts file unwritten, for the "no accounts" and admin tests.
        if (accounts) write_accounts();
        photo1 = photo_file(folder->path(), QStringLiteral("koi1.jpg"));
        photo2 = photo_file(folder->path(), QStringLiteral("koi2.jpg"));
        path = folder->file(QStringLiteral("garden.qvr"));
        QStringList lines =
            record(record_layout::pond, {{1, "Garden pond"}, {2, "12000"}, {18, header(guid_a)}});
        lines += record(record_layout::fish, {{1, "Koi"},
                                              {2, "Kohaku"},
                                              {3, "Big one"},
                                              {7, photo_entry(1, photo1, guid_p1, "01", "01") +
                                                      photo_entry(2, photo2, guid_p2, "03", "01")},
                                              {18, header(guid_b, "01", "01") + "kept remarks"},
                                              {19, "Garden pond"}});
        lines += record(record_layout::fish, {{1, "Goldfish"},
                                              {2, "Comet"},
                                              {3, "Small"},
                                              {18, header(guid_c) + "gold remarks"},
                                              {19, "Garden pond"}});
        write_file(path, data_file_bytes(lines));
        QMap<int, QString> s = settings;
        s.insert(4, path);
        folder->write_settings(s);
        start(command_line);
    }
    // Builds a fresh main window on the same folder, which is how tests check what survives a
    // restart. If Form_Load fails, the process stops.
    void start(const QString &command_line = QStringLiteral("zuvelahof_on")) {
        // The old window is destroyed before the new one is built, so two main windows never exist
        // at once on the same files.
        w.reset();
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load(command_line)) qFatal("the window did not start");
        wait_for_startup_page(*w);
        // Prompts raised during start-up are cleared, so a test's prompts::count sees only what
        // happened after the start.
        prompts::record().clear();
    }
    // The community lists as the advertisement page gives them.
    void lists() {
        // The status refresh that follows turns the class lists into the status panel text. Before
        // this call the panel reads " Zuvela Hof desactivated ", as auto_login_at_next_start
        // shows.
        w->advertising().set_community_lists(classes, rooms);
        w->community().z_h_status();
    }
    Community &c() const { return w->community(); }
    // Null until the login menu has been triggered once; no_switch_shows_nothing relies on that.
    frm_z_h_log *log() const { return c().login_window(); }
    // The upload manager window, once the menu made it.
    frm_manager *man() const {
        // The manager is a top-level window, so it is found among top-level widgets rather than
        // among the main window's children. The first one found is returned.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<frm_manager *>(top)) return m;
        return nullptr;
    }
    // Panel 7 of the status bar is where the community level's class name, or the "not activated"
    // text, appears.
    QString panel() const { return w->StatusBar1()->text(7); }
    QString setting(int line) const { return folder->read_settings().value(line - 1); }

    void open_login() {
        w->menu(QStringLiteral("mnu_zh_login"))->trigger();
        QVERIFY(log());
        QVERIFY(log()->isVisible());
    }
    void type(QLineEdit *box, const QString &text) {
        // Selecting first makes typing replace the old text. An empty text is typed as a Delete
        // key, because keyClicks with nothing to send would leave the selection in place.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    void login(const QString &user, const QString &password, bool auto_login = false) {
        open_login();
        type(control<QLineEdit>(*log(), QStringLiteral("txt_login")), user);
        type(control<QLineEdit>(*log(), QStringLiteral("txt_password")), password);
        // The checkbox is clicked only when its state differs, so its click handler runs only for
        // a real change. A click on an already correct box would untick it and clear the kept
        // login.
        if (control<QCheckBox>(*log(), QStringLiteral("chk_login"))->isChecked() != auto_login)
            control<QCheckBox>(*log(), QStringLiteral("chk_login"))->click();
        control<QPushButton>(*log(), QStringLiteral("cmd_login"))->click();
    }
    // The record at `first` shown on the sheets, as a display shows it.
    void show_fish(int first) {
        // Switches the sheets to fish mode, then moves to the record and lays it out, in the order
        // a display makes. The manager reads the shown record when it opens.
        w->kind_pages().cmd_poisson_Click();
        w->shown().show_record(first);
        w->kind_pages().affichage_poisson();
    }
    void open_manager() {
        w->menu(QStringLiteral("mnu_zh_manager"))->trigger();
        QVERIFY(man());
        QVERIFY(man()->isVisible());
    }
    // Line `i` of the record table as the data file on disk holds it.
    QString disk_line(qsizetype i) const {
        const QByteArray bytes = read_file(path);
        const QList<QByteArray> lines = bytes.split('\n');
        // Line i of the record table is file line i + 1, because the table starts after the first
        // line. disk_line(41 + 18) reads the Goldfish header at list index 60. A missing line
        // gives an empty string.
        QByteArray l = lines.value(i + 1);
        // Files written with CRLF endings would otherwise keep the '\r' and fail every exact
        // comparison.
        if (l.endsWith('\r')) l.chop(1);
        return text_file::decode(l);
    }
};

// The user picks entry `index` of a combo from the keyboard.
void choose(QComboBox *combo, int index) {
    // The combo moves to the neighbouring entry, then a key press brings it onto the wanted one,
    // so the change comes from the keyboard the way a user makes it. Example: for index 1 it sets
    // 0 and presses Down, landing on 1. For index 0 it starts from entry 1 and presses Up.
    combo->setFocus();
    if (index == 0) {
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Up);
    } else {
        combo->setCurrentIndex(index - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    }
    QCOMPARE(combo->currentIndex(), index);
}

// Lists every entry text of a combo, in order, for whole-list comparisons.
QStringList items(const QComboBox *c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

// The community login window and the upload manager, driven as the user drives them.
class TestCommunity : public QObject {
    Q_OBJECT
private slots:
    // The C locale makes locale-dependent formatting the same on every machine the test runs on.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void login_right_data();
    void login_right();
    void login_wrong();
    void login_with_empty_boxes();
    void login_without_accounts();
    void auto_login_at_next_start();
    void untick_forgets_the_login();
    void neither_file_alone_logs_in();
    void edited_stand_in_is_a_typed_password();
    void logout();
    void no_switch_shows_nothing();
    void admin_class_choice_sets_the_status();
    void admin_sets_the_accounts();
    void export_command_box_leaves_other_words();

    void manager_room_choice_saves_the_marks();
    void manager_upload_and_erase();
    void manager_erase_disabled_with_uploaded_photos();
    void manager_photo_erase();
    void manager_jump_to_listed_record();
    void manager_leaves_edit_in_progress();
    void manager_guid_boxes_in_debug_only();
    void windows_closed_at_the_end();
};

void TestCommunity::login_right_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("panel");
    // The expected panel text is the class name that the class list gives for the row's level.
    QTest::newRow("level 2") << "Belka"
                             << "duo pass" << 2 << "Guide";
    QTest::newRow("level 1") << "Cyrille"
                             << "mono" << 1 << "Helper";
    // No class carries level 3: the panel keeps the previous text.
    QTest::newRow("level 3") << "Ortwin"
                             << "tri-pass" << 3 << " Zuvela Hof not activated ";
}

void TestCommunity::login_right() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, level);
    QFETCH(QString, panel);
    Session s;
    s.lists();
    QCOMPARE(s.panel(), QStringLiteral(" Zuvela Hof not activated "));
    QVERIFY(s.w->menu(QStringLiteral("mnu_zuvela_hof"))->isVisible());
    s.open_login();
    QCOMPARE(s.log()->windowTitle(), QStringLiteral("Zuvela Hof Login"));
    QVERIFY(!s.w->isEnabled());
    QVERIFY(s.log()->isEnabled()); // no parent: the disabled main window leaves it usable
    // The Auto login box is disabled until a login succeeds.
    QVERIFY(!control<QCheckBox>(*s.log(), QStringLiteral("chk_login"))->isEnabled());
    save_screenshot(s.log(), QStringLiteral("community_login"));
    s.login(user, password);
    QCOMPARE(int(s.c().niveau_z_h()), level);
    QVERIFY(!s.log()->isVisible());
    QVERIFY(s.w->menu(QStringLiteral("mnu_zh_manager"))->isEnabled());
    QVERIFY(s.w->isEnabled());
    QCOMPARE(s.panel(), panel);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    // Without Auto login nothing of the login is kept.
    QCOMPARE(s.setting(32), QString());
    QCOMPARE(s.setting(33), QString());
    QCOMPARE(s.setting(34), QStringLiteral("0"));
    // Reopened: Login disabled, Logout enabled.
    s.open_login();
    // After a login the window offers only Logout.
    QVERIFY(!control<QPushButton>(*s.log(), QStringLiteral("cmd_login"))->isEnabled());
    QVERIFY(control<QPushButton>(*s.log(), QStringLiteral("cmd_logout"))->isEnabled());
}

void TestCommunity::login_wrong() {
    Session s;
    s.lists();
    // Only the case of the name differs from "Belka", and the login still fails, so names are
    // compared with case.
    s.login(QStringLiteral("belka"), QStringLiteral("duo pass"));
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    // The message comes just before a beep in the prompt record, so the message text is the
    // second-to-last entry.
    QCOMPARE(prompts::record().value(prompts::record().size() - 2).text, QStringLiteral("Login incorrect"));
    QCOMPARE(prompts::record().last().kind, QStringLiteral("beep"));
    QVERIFY(s.log()->isVisible());
    QVERIFY(s.w->isEnabled());
    QVERIFY(!s.w->menu(QStringLiteral("mnu_zh_manager"))->isEnabled());
    QCOMPARE(s.panel(), QStringLiteral(" Zuvela Hof not activated "));
}

void TestCommunity::login_with_empty_boxes() {
    Session s;
    s.lists();
    // An empty password makes the login do nothing at all: no message, no beep, and the window
    // stays open.
    s.login(QStringLiteral("Belka"), QString());
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 0);
    QVERIFY(s.log()->isVisible());
    QVERIFY(s.w->isEnabled());
    QVERIFY(!s.w->menu(QStringLiteral("mnu_zh_manager"))->isEnabled());
}

void TestCommunity::login_without_accounts() {
    // No accounts file, so even right credentials are refused with the own "no accounts" message.
    Session s(QStringLiteral("zuvelahof_on"), false);
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QCOMPARE(prompts::record().value(prompts::record().size() - 2).text,
             s.w->texts().own(own_messages::community_no_accounts));
    QVERIFY(s.w->isEnabled());
}

void TestCommunity::auto_login_at_next_start() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"), true);
    QCOMPARE(int(s.c().niveau_z_h()), 2);
    QCOMPARE(s.setting(32), QStringLiteral("Belka"));
    QCOMPARE(s.setting(34), QStringLiteral("1"));
    const QString token = s.setting(33);
    QVERIFY(community_accounts::is_token(token));
    QVERIFY(!text_file::decode(read_file(s.folder->settings_path())).contains(QStringLiteral("duo pass")));

    // A new window on the same folder logs in at start, without opening the login window.
    s.start();
    QCOMPARE(int(s.c().niveau_z_h()), 2);
    QVERIFY(s.w->menu(QStringLiteral("mnu_zh_manager"))->isEnabled());
    QVERIFY(!s.log()->isVisible());
    // No class list yet: the community is shown as off.
    QCOMPARE(s.panel(), QStringLiteral(" Zuvela Hof desactivated "));
    s.lists();
    QCOMPARE(s.panel(), QStringLiteral("Guide"));

    // The login window offers the kept login: the name and eight stars.
    s.open_login();
    QCOMPARE(control<QLineEdit>(*s.log(), QStringLiteral("txt_login"))->text(), QStringLiteral("Belka"));
    QCOMPARE(control<QLineEdit>(*s.log(), QStringLiteral("txt_password"))->text().size(), 8);
    QVERIFY(control<QCheckBox>(*s.log(), QStringLiteral("chk_login"))->isChecked());
    QCOMPARE(s.setting(33), token);
}

// The settings line that logs in at start is a random token; the accounts file keeps only a hash
// of it. What either file holds, copied into the other's place, logs nobody in.
void TestCommunity::neither_file_alone_logs_in() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"), true);
    QCOMPARE(int(s.c().niveau_z_h()), 2);
    const QString token = s.setting(33);
    QVERIFY(community_accounts::is_token(token));
    QString hash, login;
    {
        QSettings ini(Community::accounts_path(), QSettings::IniFormat);
        hash = ini.value(QStringLiteral("level2/hash")).toString();
        login = ini.value(QStringLiteral("level2/login")).toString();
    }
    // Both stored values are 64 characters long, and neither equals the token, so a copy of them
    // can be told apart from the token.
    QCOMPARE(hash.size(), 64);
    QCOMPARE(login.size(), 64);
    QVERIFY(token.compare(hash, Qt::CaseInsensitive) != 0);
    QVERIFY(!read_file(Community::accounts_path()).toLower().contains(token.toLatin1().toLower()));
    auto start_with_line_33 = [&](const QString &line) {
        QStringList settings = s.folder->read_settings();
        settings[32] = line;
        QVERIFY(text_file::write_lines(s.folder->settings_path(), settings));
        s.start();
    };

    // The accounts file read: neither its password hash nor its token hash logs in from line 33.
    for (const QString &from_the_accounts_file : {hash, login}) {
        start_with_line_33(from_the_accounts_file);
        QCOMPARE(int(s.c().niveau_z_h()), 0);
        QVERIFY(!s.w->menu(QStringLiteral("mnu_zh_manager"))->isEnabled());
    }
    start_with_line_33(token);
    QCOMPARE(int(s.c().niveau_z_h()), 2);

    // The settings file alone, with accounts that gave out no token (the same users and
    // passwords set anew by the administrator): no login.
    write_accounts();
    s.start();
    QCOMPARE(int(s.c().niveau_z_h()), 0);

    // Each login with the password gives out a new token; the one before logs in no more.
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"), true);
    QCOMPARE(int(s.c().niveau_z_h()), 2);
    const QString second = s.setting(33);
    QVERIFY(community_accounts::is_token(second));
    QVERIFY(second != token);
    start_with_line_33(token);
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    start_with_line_33(second);
    QCOMPARE(int(s.c().niveau_z_h()), 2);

    // Unticking auto-login withdraws the token from the account too.
    s.lists();
    s.open_login();
    control<QCheckBox>(*s.log(), QStringLiteral("chk_login"))->click();
    QCOMPARE(s.setting(33), QString());
    // A copy of the settings file made before.
    QStringList settings = s.folder->read_settings();
    settings[31] = QStringLiteral("Belka");
    settings[32] = second;
    settings[33] = QStringLiteral("1");
    QVERIFY(text_file::write_lines(s.folder->settings_path(), settings));
    s.start();
    QCOMPARE(int(s.c().niveau_z_h()), 0);
}

void TestCommunity::untick_forgets_the_login() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"), true);
    s.open_login();
    QVERIFY(control<QCheckBox>(*s.log(), QStringLiteral("chk_login"))->isChecked());
    control<QCheckBox>(*s.log(), QStringLiteral("chk_login"))->click();
    QCOMPARE(s.setting(32), QString());
    QCOMPARE(s.setting(33), QString());
    QCOMPARE(s.setting(34), QStringLiteral("0"));
    QCOMPARE(control<QLineEdit>(*s.log(), QStringLiteral("txt_login"))->text(), QString());
    QCOMPARE(control<QLineEdit>(*s.log(), QStringLiteral("txt_password"))->text(), QString());
    s.start();
    QCOMPARE(int(s.c().niveau_z_h()), 0);
}

void TestCommunity::edited_stand_in_is_a_typed_password() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"), true);
    const QString token = s.setting(33);
    s.open_login();
    control<QPushButton>(*s.log(), QStringLiteral("cmd_logout"))->click();
    // The untouched stand-in logs its user in again.
    s.open_login();
    QVERIFY(s.log()->stand_in());
    control<QPushButton>(*s.log(), QStringLiteral("cmd_login"))->click();
    QCOMPARE(int(s.c().niveau_z_h()), 2);
    QCOMPARE(s.setting(33), token);
    s.open_login();
    control<QPushButton>(*s.log(), QStringLiteral("cmd_logout"))->click();

    // One key changed: what the box holds is a typed password, and a wrong one.
    s.open_login();
    // End, Backspace and "x" change one character, which turns the box content into a typed
    // password; it is wrong, so the login fails with a beep.
    QTest::keyClick(control<QLineEdit>(*s.log(), QStringLiteral("txt_password")), Qt::Key_End);
    QTest::keyClick(control<QLineEdit>(*s.log(), QStringLiteral("txt_password")), Qt::Key_Backspace);
    QTest::keyClicks(control<QLineEdit>(*s.log(), QStringLiteral("txt_password")), QStringLiteral("x"));
    QVERIFY(!s.log()->stand_in());
    control<QPushButton>(*s.log(), QStringLiteral("cmd_login"))->click();
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    // A failed login keeps the name and the tick, and no token.
    QCOMPARE(s.setting(32), QStringLiteral("Belka"));
    QCOMPARE(s.setting(33), QString());
    QCOMPARE(s.setting(34), QStringLiteral("1"));

    // Another user's name with the kept token logs nobody in.
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"), true);
    s.open_login();
    control<QPushButton>(*s.log(), QStringLiteral("cmd_logout"))->click();
    s.open_login();
    control<QLineEdit>(*s.log(), QStringLiteral("txt_login"))->setText(QStringLiteral("Ortwin"));
    QVERIFY(s.log()->stand_in());
    control<QPushButton>(*s.log(), QStringLiteral("cmd_login"))->click();
    QCOMPARE(int(s.c().niveau_z_h()), 0);
}

void TestCommunity::logout() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"), true);
    // The manager is opened first so the test can see that logging out hides it as well.
    s.show_fish(41);
    s.open_manager();
    s.open_login();
    control<QPushButton>(*s.log(), QStringLiteral("cmd_logout"))->click();
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    QVERIFY(!s.log()->isVisible());
    QVERIFY(!s.man()->isVisible());
    QVERIFY(s.w->isEnabled());
    QVERIFY(!s.w->menu(QStringLiteral("mnu_zh_manager"))->isEnabled());
    QCOMPARE(s.panel(), QStringLiteral(" Zuvela Hof not activated "));
    // The kept login stays for the next start.
    QCOMPARE(s.setting(32), QStringLiteral("Belka"));
    QCOMPARE(s.setting(34), QStringLiteral("1"));
    s.start();
    QCOMPARE(int(s.c().niveau_z_h()), 2);
}

void TestCommunity::no_switch_shows_nothing() {
    Session s(QString(), true, {{32, "Belka"}, {33, QString(64, QChar('a'))}, {34, "1"}});
    s.lists();
    QVERIFY(!s.w->menu(QStringLiteral("mnu_zuvela_hof"))->isVisible());
    QVERIFY(!s.w->StatusBar1()->panel_visible(7));
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    QVERIFY(!s.log()); // never made
}

void TestCommunity::admin_class_choice_sets_the_status() {
    Session s;
    s.lists();
    frm_menu_secret *m = s.w->admin().menu_secret();
    // Only levels 2 and 1 appear among the admin entries, each written as its level and class
    // name.
    QCOMPARE(items(control<QComboBox>(*m, "cbo_z_h")), (QStringList{"2 Guide", "1 Helper"}));
    s.c().set_niveau_z_h(1);
    // Entry 0 is "2 Guide", so the click handler moves the level from 1 to 2 and sets the panel to
    // "Guide".
    control<QComboBox>(*m, "cbo_z_h")->setCurrentIndex(0);
    m->cbo_z_h_Click();
    QCOMPARE(int(s.c().niveau_z_h()), 2);
    QCOMPARE(s.panel(), QStringLiteral("Guide"));
}

void TestCommunity::admin_sets_the_accounts() {
    Session s(QStringLiteral("zuvelahof_on"), false);
    s.lists();
    frm_menu_secret *m = s.w->admin().menu_secret();
    // The five answers are taken in queue order: Nora and her password for level 3, an empty name
    // that leaves level 2 unusable, then Ivo and his password for level 1. Only two password
    // prompts are counted, so the empty name is never asked for a password.
    for (const char *answer : {"Nora", "n-pass", "", "Ivo", "i-pass"})
        prompts::queue({prompts::Answer::ok, QString::fromUtf8(answer), {}});
    control<QPushButton>(*m, "cmd_comptes_zh")->click();
    const auto accounts = community_accounts::load(Community::accounts_path());
    QCOMPARE(community_accounts::match(accounts, QStringLiteral("Nora"), QStringLiteral("n-pass")), 3);
    QCOMPARE(community_accounts::match(accounts, QStringLiteral("Ivo"), QStringLiteral("i-pass")), 1);
    QVERIFY(!accounts.level[2].usable());
    QVERIFY(!read_file(Community::accounts_path()).contains("n-pass"));
    // The passwords were asked masked.
    QCOMPARE(prompts::count(QStringLiteral("password")), 2);
    s.login(QStringLiteral("Ivo"), QStringLiteral("i-pass"));
    QCOMPARE(int(s.c().niveau_z_h()), 1);
}

void TestCommunity::export_command_box_leaves_other_words() {
    Session s;
    s.lists();
    ExportCommands &commands = s.w->output().exporter();
    // Words that are close to the community commands but not exact, by case or by a space, are
    // left in the export box as typed and change neither the level nor the Auto login line.
    for (const QString &word :
         {QStringLiteral("Zuvela hof"), QStringLiteral(" zuvela hof"), QStringLiteral("auto_log ")}) {
        commands.command(word);
        QCOMPARE(control<QLineEdit>(*s.w, QStringLiteral("txt_export"))->text(), word);
    }
    QCOMPARE(int(s.c().niveau_z_h()), 0);
    QVERIFY(s.setting(34) != QStringLiteral("1"));
}

void TestCommunity::manager_room_choice_saves_the_marks() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    s.show_fish(41);
    s.open_manager();
    frm_manager *m = s.man();
    QCOMPARE(m->windowTitle(), QStringLiteral("Manager Zuvela Hof"));
    // Only the rooms coded 01 and 03 are offered, with their codes in the same order.
    QCOMPARE(items(control<QComboBox>(*m, "cbo_level_f")), (QStringList{"Koi room", "Tech room"}));
    QCOMPARE(items(control<QComboBox>(*m, "cbo_classes")), (QStringList{"01", "03"}));
    QCOMPARE(control<QComboBox>(*m, "cbo_level_f")->currentText(), QStringLiteral("No room selected"));
    QCOMPARE(control<QLineEdit>(*m, "txt_ifo1")->text(), QStringLiteral("Goldfish"));
    QCOMPARE(control<QLineEdit>(*m, "txt_ifo3")->text(), QStringLiteral("Small"));
    QCOMPARE(control<QGroupBox>(*m, "Frame2")->title(), QStringLiteral("Data file"));
    QVERIFY(!control<QPushButton>(*m, "cmd_upload_f")->isEnabled());
    // Red marks a record that has no room yet; the Upload button stays disabled until a room is
    // chosen.
    QCOMPARE(frm_manager::colour(control<QLineEdit>(*m, "txt_classe_f")), QColor(255, 0, 0));
    QVERIFY(!control<QGroupBox>(*m, "Frame1")->isEnabled());
    save_screenshot(m, QStringLiteral("community_manager"));

    // Entry 1 is "Tech room", so code 03 fills txt_classe_f, Upload becomes enabled and the colour
    // turns black.
    choose(control<QComboBox>(*m, "cbo_level_f"), 1);
    QCOMPARE(control<QLineEdit>(*m, "txt_classe_f")->text(), QStringLiteral("03"));
    QVERIFY(control<QPushButton>(*m, "cmd_upload_f")->isEnabled());
    QCOMPARE(frm_manager::colour(control<QLineEdit>(*m, "txt_classe_f")), QColor(0, 0, 0));
    const QString line18 = s.disk_line(41 + 18);
    // The room code sits at characters 37 and 38 of the header line. Choosing it writes room 03
    // and status 00, which shows the choice is saved at once, before any upload.
    QCOMPARE(line18.mid(37, 2), QStringLiteral("03"));
    QCOMPARE(line18, header(guid_c, "03", "00") + "gold remarks");
    QVERIFY(s.w->records().data_sauvegardé());
}

void TestCommunity::manager_upload_and_erase() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    s.show_fish(41);
    s.open_manager();
    frm_manager *m = s.man();
    // Before the upload, only the Koi, whose header already holds status 01, is listed among
    // uploaded records.
    QCOMPARE(control<QComboBox>(*m, "cbo_info_zh")->count(), 1); // the Koi only
    choose(control<QComboBox>(*m, "cbo_level_f"), 0);
    control<QPushButton>(*m, "cmd_upload_f")->click();
    // Upload sets the status to 01 beside room 01, turns Frame2 green and adds the Goldfish to the
    // list. The list text is built from own text 159 and fields 1 to 3.
    QCOMPARE(s.disk_line(41 + 18), header(guid_c, "01", "01") + "gold remarks");
    QCOMPARE(control<QGroupBox>(*m, "Frame2")->title(), QStringLiteral("Data file uploaded"));
    QCOMPARE(frm_manager::colour(control<QGroupBox>(*m, "Frame2")), QColor(0, 255, 0));
    QVERIFY(control<QGroupBox>(*m, "Frame1")->isEnabled());
    QCOMPARE(control<QComboBox>(*m, "cbo_info_zh")->count(), 2);
    QCOMPARE(control<QComboBox>(*m, "cbo_info_zh")->itemText(1),
             QStringLiteral("(") + s.w->texts().at(159) + QStringLiteral(")   Goldfish   Comet   Small"));
    QVERIFY(control<QComboBox>(*m, "cbo_info_zh")->isVisible());
    save_screenshot(m, QStringLiteral("community_manager_uploaded"));

    // Erase sets both room and status back to 00, greys the frames again and removes the Goldfish
    // from the list.
    control<QPushButton>(*m, "cmd_erase_f")->click();
    QCOMPARE(s.disk_line(41 + 18), header(guid_c, "00", "00") + "gold remarks");
    QCOMPARE(control<QGroupBox>(*m, "Frame2")->title(), QStringLiteral("Data file"));
    QCOMPARE(frm_manager::colour(control<QGroupBox>(*m, "Frame2")), QColor(0, 0, 0));
    QVERIFY(!control<QGroupBox>(*m, "Frame1")->isEnabled());
    QCOMPARE(control<QComboBox>(*m, "cbo_level_f")->currentText(), QStringLiteral("No room selected"));
    QCOMPARE(control<QComboBox>(*m, "cbo_info_zh")->count(), 1);
}

void TestCommunity::manager_erase_disabled_with_uploaded_photos() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    s.show_fish(21);
    s.open_manager();
    frm_manager *m = s.man();
    // The Koi has two uploaded photos, so its record-level Erase is disabled.
    QCOMPARE(control<QLineEdit>(*m, "txt_uploaded")->text(), QStringLiteral("2"));
    QVERIFY(!control<QPushButton>(*m, "cmd_erase_f")->isEnabled());
    QCOMPARE(control<QGroupBox>(*m, "Frame2")->title(), QStringLiteral("Data file uploaded"));
    QVERIFY(control<QGroupBox>(*m, "Frame1")->isEnabled());
    QCOMPARE(control<QGroupBox>(*m, "Frame1")->title(), QStringLiteral("Picture data uploaded"));
    QCOMPARE(frm_manager::colour(control<QGroupBox>(*m, "Frame1")), QColor(0, 255, 0));
    // The photo part shows the photo the photo area shows, with its room by name.
    const int shown = s.w->photos().photo_courante();
    QVERIFY(shown == 1 || shown == 2);
    QCOMPARE(control<QLineEdit>(*m, "txt_nom_photo")->text(), shown == 1 ? s.photo1 : s.photo2);
    QCOMPARE(control<QLineEdit>(*m, "txt_guid_p")->text(), shown == 1 ? guid_p1 : guid_p2);
    QCOMPARE(control<QLineEdit>(*m, "txt_largeur")->text(), QStringLiteral("64"));
    QCOMPARE(control<QLineEdit>(*m, "txt_hauteur")->text(), QStringLiteral("48"));
    QCOMPARE(control<QComboBox>(*m, "cbo_level_p")->currentText(),
             shown == 1 ? QStringLiteral("Koi room") : QStringLiteral("Tech room"));
    QCOMPARE(control<QComboBox>(*m, "cbo_level_f")->currentText(), QStringLiteral("Koi room"));
}

void TestCommunity::manager_photo_erase() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    s.show_fish(21);
    s.open_manager();
    frm_manager *m = s.man();
    const int first_shown = s.w->photos().photo_courante();
    QVERIFY(first_shown == 1 || first_shown == 2);
    control<QPushButton>(*m, "cmd_erase_p")->click();
    QCOMPARE(control<QGroupBox>(*m, "Frame1")->title(), QStringLiteral("Picture data"));
    QCOMPARE(frm_manager::colour(control<QGroupBox>(*m, "Frame1")), QColor(0, 0, 0));
    QCOMPARE(frm_manager::colour(control<QLineEdit>(*m, "txt_classe_p")), QColor(255, 0, 0));
    QVERIFY(!control<QPushButton>(*m, "cmd_upload_p")->isEnabled());
    QCOMPARE(control<QComboBox>(*m, "cbo_level_p")->currentText(), QStringLiteral("No room selected"));
    // One photo is still uploaded: the record's marks cannot be erased yet.
    QCOMPARE(control<QLineEdit>(*m, "txt_uploaded")->text(), QStringLiteral("1"));
    QVERIFY(!control<QPushButton>(*m, "cmd_erase_f")->isEnabled());
    const QString entry1_kept = photo_entry(1, s.photo1, guid_p1, "01", "01");
    const QString entry2_kept = photo_entry(2, s.photo2, guid_p2, "03", "01");
    const QString entry1_erased = photo_entry(1, s.photo1, guid_p1, "00", "00");
    const QString entry2_erased = photo_entry(2, s.photo2, guid_p2, "00", "00");
    QCOMPARE(s.disk_line(21 + 7),
             first_shown == 1 ? entry1_erased + entry2_kept : entry1_kept + entry2_erased);
    // The record's own marks and remarks are untouched.
    QCOMPARE(s.disk_line(21 + 18), header(guid_b, "01", "01") + "kept remarks");

    // The other photo, through the photo area's own button, then its Erase.
    (first_shown == 1 ? control<QPushButton>(*s.w, "cmd_image_plus")
                      : control<QPushButton>(*s.w, "cmd_image_moins"))
        ->click();
    // 3 - first_shown gives the other photo: 1 becomes 2 and 2 becomes 1.
    QCOMPARE(s.w->photos().photo_courante(), 3 - first_shown);
    QCOMPARE(control<QLineEdit>(*m, "txt_status_p")->text(), QStringLiteral("01"));
    control<QPushButton>(*m, "cmd_erase_p")->click();
    // With no uploaded photo left, the record-level Erase becomes enabled again.
    QCOMPARE(control<QLineEdit>(*m, "txt_uploaded")->text(), QStringLiteral("0"));
    QVERIFY(control<QPushButton>(*m, "cmd_erase_f")->isEnabled());
    QCOMPARE(s.disk_line(21 + 7), entry1_erased + entry2_erased);
}

void TestCommunity::manager_jump_to_listed_record() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    s.show_fish(41);
    s.open_manager();
    frm_manager *m = s.man();
    // Uploading the Goldfish in room 01 puts two records in the list: the Koi at entry 0 and the
    // Goldfish at entry 1.
    choose(control<QComboBox>(*m, "cbo_level_f"), 0);
    control<QPushButton>(*m, "cmd_upload_f")->click();
    QCOMPARE(control<QComboBox>(*m, "cbo_info_zh")->count(), 2);
    choose(control<QComboBox>(*m, "cbo_info_zh"), 0);
    QCOMPARE(s.w->shown().index_fiche(), 21);
    QVERIFY(s.w->shown().mode_poisson());
    QCOMPARE(control<QLineEdit>(*m, "txt_ifo1")->text(), QStringLiteral("Koi"));
    QCOMPARE(control<QLineEdit>(*m, "txt_status_f")->text(), QStringLiteral("01"));
    QCOMPARE(control<QLineEdit>(*m, "txt_uploaded")->text(), QStringLiteral("2"));

    // The list drops down below its box; a click on the other entry jumps to its record.
    control<QComboBox>(*m, "cbo_info_zh")->showPopup();
    QAbstractItemView *view = control<QComboBox>(*m, "cbo_info_zh")->view();
    QTRY_VERIFY(view->isVisible());
    // The popup may overlap the box by up to 2 pixels and still counts as below it.
    QVERIFY(view->window()->geometry().top() >=
            control<QComboBox>(*m, "cbo_info_zh")->mapToGlobal(QPoint(0, 0)).y() +
                control<QComboBox>(*m, "cbo_info_zh")->height() - 2);
    const QModelIndex goldfish = view->model()->index(1, 0);
    QVERIFY(view->model()->data(goldfish).toString().contains(QStringLiteral("Goldfish")));
    save_screenshot(view->window(), QStringLiteral("manager_record_list_open"));
    // A mouse click on the Goldfish row closes the popup and jumps to record 41.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(goldfish).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(s.w->shown().index_fiche(), 41);
    QCOMPARE(control<QLineEdit>(*m, "txt_ifo1")->text(), QStringLiteral("Goldfish"));
}

void TestCommunity::manager_leaves_edit_in_progress() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    s.show_fish(41);
    // An edit is left open on the Goldfish while the manager writes its room to disk.
    s.w->editor().cmd_modifier_Click();
    QVERIFY(s.w->shown().modification_en_cours());
    control<QComboBox>(*s.w, "cbo_tab1_1")->setEditText(QStringLiteral("Changed name"));
    s.open_manager();
    choose(control<QComboBox>(*s.man(), "cbo_level_f"), 0);
    // The header gets room 01 and status 00. Field 1 stays "Goldfish" on disk and in memory, and
    // the edit with "Changed name" is still in progress.
    QCOMPARE(s.disk_line(41 + 18), header(guid_c, "01", "00") + "gold remarks");
    QCOMPARE(s.disk_line(41 + 1), QStringLiteral("Goldfish"));
    QCOMPARE(s.w->records().text(41 + 1), QStringLiteral("Goldfish"));
    QVERIFY(s.w->shown().modification_en_cours());
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_1")->currentText(), QStringLiteral("Changed name"));
    // A jump would drop the edit: it waits.
    emit control<QComboBox>(*s.man(), "cbo_info_zh")->activated(0);
    QCOMPARE(s.w->shown().index_fiche(), 41);
    QVERIFY(s.w->shown().modification_en_cours());
}

void TestCommunity::manager_guid_boxes_in_debug_only() {
    // A fresh Session is built for each mode, so the debug_on switch is read at start. The GUID
    // boxes and label are shown only with it.
    for (const bool debug : {false, true}) {
        Session s(debug ? QStringLiteral("zuvelahof_on debug_on") : QStringLiteral("zuvelahof_on"));
        s.lists();
        s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
        s.show_fish(41);
        s.open_manager();
        QCOMPARE(control<QLineEdit>(*s.man(), "txt_guid_f")->isVisible(), debug);
        QCOMPARE(control<QLineEdit>(*s.man(), "txt_guid_p")->isVisible(), debug);
        QCOMPARE(control<QLabel>(*s.man(), "lbl_guid_f")->isVisible(), debug);
        if (debug) QCOMPARE(control<QLineEdit>(*s.man(), "txt_guid_f")->text(), guid_c);
    }
}

void TestCommunity::windows_closed_at_the_end() {
    Session s;
    s.lists();
    s.login(QStringLiteral("Belka"), QStringLiteral("duo pass"));
    s.show_fish(41);
    s.open_manager();
    s.open_login();
    // QPointer becomes null when its widget is deleted, so the checks below prove that unloading
    // the main window destroyed both windows.
    QPointer<QWidget> login = s.log(), manager = s.man();
    s.w->Form_Unload();
    QVERIFY(s.w->unloaded());
    QVERIFY(!login);
    QVERIFY(!manager);
}

QTEST_MAIN(TestCommunity)
#include "tst_community.moc"
