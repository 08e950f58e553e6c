/*
 * Drives the main window through its links menu, its user-link editor and its shutdown, checking
 * what reaches the desktop, the links file and the statistics server. Each test builds a fresh
 * ProgramFolder with settings, loads a frm_merovandilstek, then triggers menu entries. Addresses
 * handed to the desktop are caught by UrlCatcher or by a StandInLauncher named xdg-open, and
 * messages and questions are read back from the prompts record. Editor answers are set up with
 * answer_editor before the entry that opens the editor is triggered. The shutdown tests serve the
 * statistics page from a local HttpServer and wait for program_ended.
 */
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "language/language_texts.h"
#include "online/core/links_file.h"
#include "online/dialog2.h"
#include "online/web_links.h"
#include "platform/core/own_messages.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/record_layout.h"
#include "records/record_fixtures.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/hand_over_cases.h"
#include "support/http_server.h"
#include "support/program.h"
#include "support/write_back_cases.h"
#include "window/frm_merovandilstek.h"

// The links menu as the user meets it: entries read from internet.dat, the user links edited
// through their window, and the usage record sent when the program ends.
class TestWebLinks : public QObject {
    Q_OBJECT
private slots:
    void first_start_writes_the_file_and_captions();
    void entries_open_their_line_data();
    void entries_open_their_line();
    void velostrym_button_opens_line_12();
    void failed_hand_over_is_told_data();
    void failed_hand_over_is_told();
    void hand_over_shows_busy_data();
    void hand_over_shows_busy();
    void busy_pointer_goes_while_the_opener_stays_data();
    void busy_pointer_goes_while_the_opener_stays();
    void empty_user_link_opens_nothing();
    void edit_user_link_data();
    void edit_user_link();
    void cancelled_edit_leaves_the_file();
    void edit_keeps_a_changed_file_data();
    void edit_keeps_a_changed_file();
    void closing_the_editor_is_cancel();
    void refused_address_says_so();
    void hit_at_shutdown_data();
    void hit_at_shutdown();
    void hit_once_per_program_end();
    void silent_statistics_server_holds_shutdown_briefly();
};

namespace {
// The links file as read back from disk.
QStringList file_lines(const ProgramFolder &f) {
    // Reads the file as it is on disk through text_file and keeps only the lines.
    return text_file::read_lines(f.file(QStringLiteral("internet.dat")), 100000).lines;
}
QString web(const QString &path) {
    // Expected addresses are the base from MEROVANDILSTEK_SERVER followed by the path, so they
    // follow whatever base the test run sets.
    return qEnvironmentVariable("MEROVANDILSTEK_SERVER") + path;
}
// Whether the pointer over the program's windows says that it is busy.
bool pointer_busy() {
    // No override cursor at all counts as not busy.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}
// Answers the user-link window through its boxes and buttons once it shows.
void answer_editor(const QString &name, const QString &link, const char *button) {
    // Set up before the entry is triggered, because the editor runs modally inside that trigger.
    // Both boxes are cleared before typing so the current values never mix in, then the named
    // button is clicked.
    when_modal<Dialog2>([=](Dialog2 *d) {
        auto *name_box = control<QLineEdit>(*d, QStringLiteral("txt_nom"));
        auto *link_box = control<QLineEdit>(*d, QStringLiteral("txt_link"));
        name_box->clear();
        QTest::keyClicks(name_box, name);
        link_box->clear();
        QTest::keyClicks(link_box, link);
        save_screenshot(d, QStringLiteral("dialog2"));
        QTest::mouseClick(d->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    });
}
} // namespace

void TestWebLinks::first_start_writes_the_file_and_captions() {
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    // The folder holds no links file, so loading writes the 34 default lines and takes the menu
    // captions from them; index 2 is the caption mnu_internet_bassin shows.
    QVERIFY(w.Form_Load());
    const QStringList lines = file_lines(folder);
    QCOMPARE(lines.size(), 34);
    QCOMPARE(lines[2], QStringLiteral("Forum Bassin"));
    QCOMPARE(w.menu(QStringLiteral("mnu_internet_bassin"))->text(), QStringLiteral("Forum Bassin"));
    QCOMPARE(w.menu(QStringLiteral("mnu_internet_pêche"))->text(), QStringLiteral("Forum pêche"));
    QCOMPARE(w.menu(QStringLiteral("mnu_faq"))->text(), QStringLiteral("QVR FAQ"));
    QCOMPARE(w.submenu(QStringLiteral("mnu_util1"))->title(), QStringLiteral("Lien utilisateur1"));
    QCOMPARE(w.submenu(QStringLiteral("mnu_util2"))->title(), QStringLiteral("Lien utilisateur2"));
    QCOMPARE(w.menu(QStringLiteral("mnu_radio_explorer"))->text(),
             QStringLiteral("QVR Radio + vision (Média player + Explorer)"));
}

void TestWebLinks::entries_open_their_line_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("address");
    QTest::newRow("mnu_internet_qvr") << "mnu_internet_qvr" << web("/");
    QTest::newRow("mnu_internet_bassin") << "mnu_internet_bassin" << web("/aquaforum/");
    QTest::newRow("mnu_internet_aquarium") << "mnu_internet_aquarium" << web("/QVRAquario/");
    QTest::newRow("mnu_internet_pêche") << "mnu_internet_pêche" << web("/QVRPeche/");
    QTest::newRow("mnu_internet_jardin") << "mnu_internet_jardin" << web("/qvrjardin/");
    QTest::newRow("mnu_velostrim") << "mnu_velostrim" << web("/index.php?pg=velostrum&mn2=Mn_etang1");
    QTest::newRow("mnu_plantes") << "mnu_plantes" << web("/base-plantes-aquatiques.html");
    QTest::newRow("mnu_galerie") << "mnu_galerie" << web("/album_priv/index.php");
    QTest::newRow("mnu_piscine") << "mnu_piscine" << web("/");
    QTest::newRow("mnu_forum_piscine") << "mnu_forum_piscine" << web("/forum/");
    QTest::newRow("mnu_merovandilstek") << "mnu_merovandilstek" << web("/index.php?pg=qvrase_table");
    QTest::newRow("mnu_radio_winamp") << "mnu_radio_winamp" << web("/listen.pls");
    QTest::newRow("mnu_radio_explorer")
        << "mnu_radio_explorer" << web("/php-SHOUTcast/Radio.php?stream=qvrradio#");
    QTest::newRow("mnu_wiki") << "mnu_wiki" << web("/wiki/index.php/Accueil");
    QTest::newRow("mnu_faq") << "mnu_faq" << web("/phpmyfaq/");
}

void TestWebLinks::entries_open_their_line() {
    QFETCH(QString, entry);
    QFETCH(QString, address);
    ProgramFolder folder;
    folder.write_settings();
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // Each entry must hand over exactly one address; the expected one goes through QUrl so both
    // sides use the same spelling.
    w.menu(entry)->trigger();
    QCOMPARE(catcher.urls().size(), 1);
    QCOMPARE(catcher.urls()[0].toString(), QUrl(address).toString());
}

void TestWebLinks::velostrym_button_opens_line_12() {
    ProgramFolder folder;
    // A data file with a pond, so that the analysis page opens.
    const QString data = folder.file(QStringLiteral("etang.qvr"));
    fixtures::write_file(data,
                         fixtures::data_file_bytes(fixtures::record(
                             record_layout::pond, {{1, QStringLiteral("Bassin")},
                                                   {record_layout::region_line, QStringLiteral("Bretagne")},
                                                   {record_layout::header_line, fixtures::header()},
                                                   {record_layout::pond_line, QStringLiteral("Bassin")}})));
    folder.write_settings({{4, data}});
    QStringList lines = links_file::defaults();
    // Index 11 is the file's twelfth line, the one the button reads.
    lines[11] = QStringLiteral("http://127.0.0.1:9/own-velostrim");
    QVERIFY(text_file::write_lines(folder.file(QStringLiteral("internet.dat")), lines));
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // The button shows on the analysis page, which the user opens first; the page itself is not
    // what is tested here.
    control<QPushButton>(w, "cmd_analyse")->click();
    // The button shows its flask, not a blank face.
    QVERIFY(!control<QPushButton>(w, "cmd_velostrym")->icon().isNull());
    control<QPushButton>(w, "cmd_velostrym")->setEnabled(true);
    control<QPushButton>(w, "cmd_velostrym")->click();
    QCOMPARE(catcher.urls().size(), 1);
    QCOMPARE(catcher.urls()[0].toString(), QStringLiteral("http://127.0.0.1:9/own-velostrim"));
}

void TestWebLinks::failed_hand_over_is_told_data() {
    // hand_over_cases supplies the language, the opener's ending and exit status, and the expected
    // message with %1 for the address.
    hand_over_cases();
}

// An entry of the links menu hands its address to the desktop and the window goes on at once;
// when the desktop's opener ends without a browser having taken the address, the user is told
// why in their own language.
void TestWebLinks::failed_hand_over_is_told() {
    QFETCH(QString, language);
    QFETCH(int, ending);
    QFETCH(int, status);
    QFETCH(QString, told);
    ProgramFolder folder;
    folder.write_settings({{2, source_resources() + QChar('/') + language},
                           {30, language == QStringLiteral("English.lng") ? "2" : "1"}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    StandInLauncher opener(QStringLiteral("xdg-open"), StandInLauncher::Ending(ending), status);
    const QString wiki = web("/wiki/index.php/Accueil");
    prompts::record().clear();
    w.menu(QStringLiteral("mnu_wiki"))->trigger();
    // A missing or unrunnable opener never receives the address, and its message may already be
    // recorded. An opener that runs reports only later, so right after the trigger there may be no
    // message.
    const bool runs = StandInLauncher::Ending(ending) != StandInLauncher::Ending::missing &&
                      StandInLauncher::Ending(ending) != StandInLauncher::Ending::unrunnable;
    if (runs) QCOMPARE(prompts::count(QStringLiteral("message")), 0); // nothing is known yet
    QCOMPARE(opener.arguments(), runs ? QStringList{wiki} : QStringList());
    QStringList messages;
    for (const prompts::Shown &m : prompts::record())
        if (m.kind == QStringLiteral("message")) messages << m.text;
    // An empty told means no message at all; otherwise the address fills its %1.
    QCOMPARE(messages, told.isEmpty() ? QStringList() : QStringList{told.arg(wiki)});
    for (const QString &m : messages)
        QVERIFY2(!holds_process_error_text(m), qPrintable(m));
}

void TestWebLinks::hand_over_shows_busy_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("links menu") << "mnu_wiki";
    QTest::newRow("help") << "mnu_help";
}

// While the desktop's opener works on a hand-over (finding no program can take it seconds), the
// pointer says that the program is busy and the window goes on without waiting for it; once the
// opener has ended, a program having taken the address, the pointer is as before.
void TestWebLinks::hand_over_shows_busy() {
    QFETCH(QString, entry);
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // A gate ending keeps the opener waiting until let_go, and it then ends with exit status 0.
    StandInLauncher opener(QStringLiteral("xdg-open"), StandInLauncher::Ending::gate, 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    prompts::record().clear();
    w.menu(entry)->trigger();
    QTRY_VERIFY(opener.waiting());
    QVERIFY(pointer_busy());
    // Nothing holds the window meanwhile: no window over it, and another entry works.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // This editor is cancelled; it only shows that a second entry still works while the pointer
    // stays busy.
    answer_editor(QStringLiteral("Club"), QStringLiteral("http://127.0.0.1:9/club"), "CancelButton");
    w.menu(QStringLiteral("mnu_edit1"))->trigger();
    QVERIFY(pointer_busy());
    opener.let_go();
    // The pointer resets only once the event loop has seen the opener end, hence the QTRY wait.
    QTRY_COMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(opener.arguments().size(), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
}

void TestWebLinks::busy_pointer_goes_while_the_opener_stays_data() {
    QTest::addColumn<bool>("program_ends");
    QTest::newRow("the opener runs on") << false;
    QTest::newRow("the program ends first") << true;
}

// An opener may stay until the program it started ends, and the program may end first: the busy
// pointer does not stay with it. An opener that ends after its time is still heard.
void TestWebLinks::busy_pointer_goes_while_the_opener_stays() {
    QFETCH(bool, program_ends);
    ProgramFolder folder;
    folder.write_settings();
    // Exit status 3 ends in the French message checked below. The opener is made outside the
    // window's scope, so in the second row it is still waiting when the window is destroyed.
    StandInLauncher opener(QStringLiteral("xdg-open"), StandInLauncher::Ending::gate, 3);
    const QString wiki = web("/wiki/index.php/Accueil");
    {
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());
        prompts::record().clear();
        w.menu(QStringLiteral("mnu_wiki"))->trigger();
        QTRY_VERIFY(opener.waiting());
        QVERIFY(pointer_busy());
        if (!program_ends) {
            // The opener has had its time to find a program: its limit runs out.
            auto *running = w.findChild<QProcess *>(QStringLiteral("xdg-open"));
            QVERIFY(running);
            auto *limit = running->findChild<QTimer *>(QStringLiteral("busy_limit"));
            QVERIFY(limit && limit->isActive());
            QVERIFY(QMetaObject::invokeMethod(limit, "timeout"));
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            // The limit only resets the pointer; the same process object stays and is still
            // watched.
            QCOMPARE(w.findChild<QProcess *>(QStringLiteral("xdg-open")), running);
            opener.let_go();
            // Letting it go after the limit still delivers the address and, with status 3, the
            // message below, without bringing the busy pointer back.
            QCOMPARE(opener.arguments(), QStringList{wiki});
            QCOMPARE(QApplication::overrideCursor(), nullptr);
        }
    }
    // Destroying the window while the opener waits also clears the pointer.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // French: the program's language in this folder.
    const QChar nb(0x00a0);
    // The address sits inside guillemets, with a non-breaking space on each side of it.
    const QString told =
        QStringLiteral("Aucun programme n'est configuré sur cet ordinateur pour ouvrir «") + nb + wiki + nb +
        QStringLiteral("». Choisissez un navigateur web (ou un programme pour ce genre de fichier) dans les "
                       "réglages du bureau, puis recommencez.");
    QStringList messages;
    for (const prompts::Shown &m : prompts::record())
        if (m.kind == QStringLiteral("message")) messages << m.text;
    // When the program ended first, the late failure is not reported.
    QCOMPARE(messages, program_ends ? QStringList() : QStringList{told});
}

void TestWebLinks::empty_user_link_opens_nothing() {
    ProgramFolder folder;
    folder.write_settings();
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // Both user links are empty by default, so neither opens anything or shows a message.
    w.menu(QStringLiteral("mnu_ok1"))->trigger();
    w.menu(QStringLiteral("mnu_ok2"))->trigger();
    QVERIFY(catcher.urls().isEmpty());
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
}

// A user link's edit writes the links file only over the file the program read, unchanged, or
// with the user's leave; one it could not read stays as it is.
void TestWebLinks::edit_keeps_a_changed_file_data() {
    // write_back_cases supplies whether the file is refused, the queued answer, and whether the
    // edit must be written.
    write_back_cases();
}

void TestWebLinks::edit_keeps_a_changed_file() {
    QFETCH(bool, refused);
    QFETCH(int, answer);
    QFETCH(bool, written);
    ProgramFolder folder;
    folder.write_settings();
    const QString path = folder.file(QStringLiteral("internet.dat"));
    QStringList lines = links_file::defaults();
    // One extra line of max_bytes characters takes the file past the size the program accepts, so
    // the program loads without reading it.
    if (refused) lines << QString(links_file::max_bytes, u'x');
    QVERIFY(text_file::write_lines(path, lines));
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    if (!refused) {
        // Another program edits the file meanwhile.
        lines[0] = QStringLiteral("Changed");
        QVERIFY(text_file::write_lines(path, lines));
        prompts::Queued q;
        q.answer = prompts::Answer(answer);
        prompts::queue(q);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The bytes are taken after the outside change, so "unchanged" means the other program's
    // version survives.
    const QByteArray before = f.readAll();
    f.close();
    prompts::record().clear();
    answer_editor(QStringLiteral("My club"), QStringLiteral("http://127.0.0.1:9/club"), "OKButton");
    w.menu(QStringLiteral("mnu_edit1"))->trigger();
    // Exactly one prompt appears and it names the file: a message when the file was refused, a
    // question when it had changed.
    QCOMPARE(prompts::count(QStringLiteral("message")) + prompts::count(QStringLiteral("question")), 1);
    QVERIFY(prompts::record().last().text.contains(path));
    QCOMPARE(prompts::record().last().kind, refused ? QStringLiteral("message") : QStringLiteral("question"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (written)
        QCOMPARE(file_lines(folder).value(23), QStringLiteral("http://127.0.0.1:9/club"));
    else
        QCOMPARE(f.readAll(), before);
}

void TestWebLinks::edit_user_link_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("stored_name");
    QTest::addColumn<QString>("stored_link");
    QTest::newRow("link 1") << "mnu_edit1"
                            << "My club"
                            << "http://127.0.0.1:9/club"
                            << "My club"
                            << "http://127.0.0.1:9/club";
    QTest::newRow("link 2") << "mnu_edit2"
                            << "Shop"
                            << "https://127.0.0.1:9/shop"
                            << "Shop"
                            << "https://127.0.0.1:9/shop";
    // A link starting with capital HTTP, or one that is only "http", resets both lines: the name
    // to its default caption and the address to empty. An empty name with an accepted link is
    // stored as typed.
    QTest::newRow("capitals reset") << "mnu_edit1"
                                    << "Club"
                                    << "HTTP://127.0.0.1:9/club"
                                    << "Lien utilisateur1"
                                    << "";
    QTest::newRow("only http resets") << "mnu_edit2"
                                      << "Club"
                                      << "http"
                                      << "Lien utilisateur2"
                                      << "";
    QTest::newRow("empty name kept") << "mnu_edit1"
                                     << ""
                                     << "http://127.0.0.1:9/x"
                                     << ""
                                     << "http://127.0.0.1:9/x";
}

void TestWebLinks::edit_user_link() {
    QFETCH(QString, edit);
    QFETCH(QString, name);
    QFETCH(QString, link);
    QFETCH(QString, stored_name);
    QFETCH(QString, stored_link);
    ProgramFolder folder;
    folder.write_settings();
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    const bool second = edit == QLatin1String("mnu_edit2");
    answer_editor(name, link, "OKButton");
    w.menu(edit)->trigger();
    const QStringList lines = file_lines(folder);
    // User link 1 lives at indexes 22 and 23 and user link 2 at 24 and 25; everything from 26 on
    // must stay as the defaults.
    QCOMPARE(lines.size(), 34);
    QCOMPARE(lines[second ? 24 : 22], stored_name);
    QCOMPARE(lines[second ? 25 : 23], stored_link);
    QCOMPARE(lines.mid(26), links_file::defaults().mid(26));
    QCOMPARE(w.submenu(second ? QStringLiteral("mnu_util2") : QStringLiteral("mnu_util1"))->title(),
             stored_name);
    // The ok entry then opens exactly the stored link, or nothing when it was reset.
    w.menu(second ? QStringLiteral("mnu_ok2") : QStringLiteral("mnu_ok1"))->trigger();
    if (stored_link.isEmpty()) {
        QVERIFY(catcher.urls().isEmpty());
    } else {
        QCOMPARE(catcher.urls().size(), 1);
        QCOMPARE(catcher.urls()[0].toString(), stored_link);
    }
}

void TestWebLinks::cancelled_edit_leaves_the_file() {
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    const QString path = folder.file(QStringLiteral("internet.dat"));
    QFile::setPermissions(path, QFile::ReadOwner); // any write would fail and be reported
    // With the file read-only, cancelling must not touch its modification time or cause a
    // write-failure message.
    const QDateTime before = QFileInfo(path).lastModified();
    answer_editor(QStringLiteral("Club"), QStringLiteral("http://127.0.0.1:9/club"), "CancelButton");
    w.menu(QStringLiteral("mnu_edit1"))->trigger();
    QCOMPARE(QFileInfo(path).lastModified(), before);
    QCOMPARE(file_lines(folder)[22], QStringLiteral("Lien utilisateur1"));
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestWebLinks::closing_the_editor_is_cancel() {
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // A first edit answered OK must not answer the next one, closed by its frame.
    answer_editor(QStringLiteral("Club"), QStringLiteral("http://127.0.0.1:9/club"), "OKButton");
    w.menu(QStringLiteral("mnu_edit1"))->trigger();
    // The second editor gets a different link and is closed by its frame, with no button clicked.
    when_modal<Dialog2>([](Dialog2 *d) {
        control<QLineEdit>(*d, QStringLiteral("txt_link"))
            ->setText(QStringLiteral("http://127.0.0.1:9/other"));
        d->close();
    });
    w.menu(QStringLiteral("mnu_edit1"))->trigger();
    // The first edit's link is still there, so closing counted as cancel.
    QCOMPARE(file_lines(folder)[23], QStringLiteral("http://127.0.0.1:9/club"));
}

void TestWebLinks::refused_address_says_so() {
    ProgramFolder folder;
    folder.write_settings();
    QStringList lines = links_file::defaults();
    // A file: address in the second line, which mnu_internet_qvr opens, must be refused with one
    // message, and nothing goes to the desktop.
    lines[1] = QStringLiteral("file:///etc/passwd");
    QVERIFY(text_file::write_lines(folder.file(QStringLiteral("internet.dat")), lines));
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    w.menu(QStringLiteral("mnu_internet_qvr"))->trigger();
    QVERIFY(catcher.urls().isEmpty());
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
}

void TestWebLinks::hit_at_shutdown_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("guid");
    QTest::addColumn<bool>("sent");
    QTest::newRow("mode 0") << "000" << true << true;
    QTest::newRow("mode 128") << "128" << true << true;
    QTest::newRow("mode 88") << "088" << true << false;
    QTest::newRow("mode 123") << "123" << true << false;
    QTest::newRow("mode 255") << "255" << true << false;
    QTest::newRow("no identifier") << "000" << false << false;
}

void TestWebLinks::hit_at_shutdown() {
    QFETCH(QString, mode);
    QFETCH(bool, guid);
    QFETCH(bool, sent);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/merovandilstek/merovandilstat.php"), QByteArray("ok"));
    ProgramFolder folder;
    folder.write_settings({{8, mode + QStringLiteral("010")},
                           {29, QStringLiteral("56")},
                           {30, QStringLiteral("2")},
                           {31, QStringLiteral("Rhône, Nord")}});
    {
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());
        if (!guid) w.settings().set_keeping_saved_state(SettingsLine::installation_guid, QString());
        QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
        w.close();
        QVERIFY(w.unloaded());
        // The program ends once the statistic's answer is in.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    }
    const auto hits = server.requests_for(QStringLiteral("/merovandilstek/merovandilstat.php"));
    QCOMPARE(hits.size(), sent ? 1 : 0);
    if (!sent) return;
    // As sent, before the server decodes it.
    const QString q = QString::fromLatin1(hits[0].target);
    QVERIFY2(q.startsWith(
                 QStringLiteral("/merovandilstek/merovandilstat.php?GUID=0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"
                                "&PAYS=056&REGION=Rh_ne%2C%20Nord&LANGUE=02&VERSION=1")),
             qPrintable(q));
    // The network layer writes the version's "%2E" as the "." it stands for.
    QVERIFY2(q.contains(QStringLiteral("VERSION=1.31&DATE=") +
                        QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                        QStringLiteral("&UTILISATION=00:00:")),
             qPrintable(q));
}

void TestWebLinks::hit_once_per_program_end() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/merovandilstek/merovandilstat.php"), QByteArray("ok"));
    ProgramFolder folder;
    // With an empty region line, the program stores "No data file loaded" in first_pond_region,
    // which is also what the hit sends.
    folder.write_settings({{31, QString()}});
    {
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());
        QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
        // Unload and terminate are both called, yet only one hit may reach the server.
        w.Form_Unload();
        w.Form_Terminate();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
        QCOMPARE(w.settings().get(SettingsLine::first_pond_region), QStringLiteral("No data file loaded"));
    }
    const auto hits = server.requests_for(QStringLiteral("/merovandilstek/merovandilstat.php"));
    QCOMPARE(hits.size(), 1);
    QVERIFY(
        QString::fromLatin1(hits[0].target).contains(QStringLiteral("&REGION=No%20data%20file%20loaded&")));
}

void TestWebLinks::silent_statistics_server_holds_shutdown_briefly() {
    HttpServer server;
    server.use_as_maker_server();
    // never_answer leaves the statistics request open, so shutdown must end on its own time limit.
    server.never_answer(QStringLiteral("/merovandilstek/merovandilstat.php"));
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    QElapsedTimer clock;
    clock.start();
    w.close();
    // The windows are gone at once; the program ends when the statistic's two seconds are over.
    QVERIFY(w.unloaded());
    QVERIFY(!w.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    const qint64 ms = clock.elapsed();
    QCOMPARE(server.requests_for(QStringLiteral("/merovandilstek/merovandilstat.php")).size(), 1);
    // 2500 ms leaves half a second over the two-second wait, and the time is also logged.
    QVERIFY2(ms < 2500, qPrintable(QStringLiteral("the shutdown took %1 ms").arg(ms)));
    qInfo("shutdown with a silent statistics server: %lld ms", ms);
}

// QTEST_MAIN creates the application object that the window, menus and cursor need.
QTEST_MAIN(TestWebLinks)
#include "tst_web_links.moc"
