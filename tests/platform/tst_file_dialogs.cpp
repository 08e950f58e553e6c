// The file dialogs in a home folder without a "Documents" folder, as a new user's desktop may
// be: each dialog starts in a folder that exists and proposes no file name of its own (a
// missing folder's name would be taken for one, and Save would write a file of that name).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "iks/frm_iks.h"
#include "iks/iks.h"
#include "platform/prompts.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

// Points HOME at an empty temporary folder, so the documents location does not exist, then checks
// where the file dialogs open. start_folder tests prompts::start_folder directly. The dialog test
// builds the main window, or the controller window reached through mnu_iks, triggers one menu
// action, and reads what prompts recorded. initTestCase must run first: it moves HOME and switches
// prompts to test mode before any dialog is triggered. cleanupTestCase puts HOME back.
class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void start_folder_data();
    void start_folder();
    void dialogs_start_in_an_existing_folder_data();
    void dialogs_start_in_an_existing_folder();

private:
    // The folder and its contents are removed when the test object is destroyed. Every path the
    // tests build lies below it.
    QTemporaryDir home_;
    // HOME as it was before initTestCase, restored at cleanup.
    QByteArray old_home_;
};

void TestFileDialogs::initTestCase() {
    QVERIFY(home_.isValid());
    old_home_ = qgetenv("HOME");
    qputenv("HOME", home_.path().toLocal8Bit());
    // With XDG_CONFIG_HOME unset, the user folder settings are looked up under the new HOME, so
    // the documents location falls back to HOME/Documents, as the next check confirms.
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
             home_.filePath(QStringLiteral("Documents")));
    QVERIFY(!QFileInfo::exists(home_.filePath(QStringLiteral("Documents"))));
    prompts::set_test_mode(true);
}

void TestFileDialogs::cleanupTestCase() {
    qputenv("HOME", old_home_);
}

void TestFileDialogs::start_folder_data() {
    QTest::addColumn<QString>("given"); // below the home folder
    QTest::addColumn<QString>("start"); // below the home folder
    QTest::newRow("an existing folder") << "pond"
                                        << "pond";
    QTest::newRow("a missing folder") << "Documents"
                                      << "";
    // A chain of missing folders climbs to the nearest folder that exists.
    QTest::newRow("a missing folder in a missing folder") << "pond/old/photos"
                                                          << "pond";
    // A file starts the dialog in the folder that holds it.
    QTest::newRow("a file") << "pond/mare.qvr"
                            << "pond";
}

void TestFileDialogs::start_folder() {
    QFETCH(QString, given);
    QFETCH(QString, start);
    // mkpath and the WriteOnly open both succeed when the folder and file already exist, so every
    // row can recreate them.
    QVERIFY(QDir(home_.path()).mkpath(QStringLiteral("pond")));
    QFile file(home_.filePath(QStringLiteral("pond/mare.qvr")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty start stands for the home folder itself, which is the answer for a missing
    // Documents.
    QCOMPARE(prompts::start_folder(home_.filePath(given)),
             start.isEmpty() ? home_.path() : home_.filePath(start));
}

void TestFileDialogs::dialogs_start_in_an_existing_folder_data() {
    QTest::addColumn<QString>("window"); // "main" or "controller"
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::newRow("main window: new data file") << "main"
                                                << "mnu_nouveau"
                                                << "save";
    QTest::newRow("main window: open") << "main"
                                       << "mnu_charger"
                                       << "open";
    QTest::newRow("main window: import") << "main"
                                         << "mnu_import"
                                         << "open";
    QTest::newRow("controller: open") << "controller"
                                      << "mnu_charger"
                                      << "open";
    QTest::newRow("controller: add") << "controller"
                                     << "mnu_ajouter"
                                     << "open";
    QTest::newRow("controller: import") << "controller"
                                        << "mnu_nouveau"
                                        << "open";
}

// The dialogs the user opens with no data file yet: each is cancelled.
void TestFileDialogs::dialogs_start_in_an_existing_folder() {
    QFETCH(QString, window);
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    // The settings are written before the window is created and loaded.
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QAction *action = nullptr;
    if (window == QStringLiteral("main")) {
        action = w.menu(entry);
    } else {
        // The controller window exists only after its menu entry has been triggered.
        w.menu(QStringLiteral("mnu_iks"))->trigger();
        QVERIFY(w.iks().window());
        action = w.iks().window()->menu(entry);
    }
    QVERIFY(action);
    // A disabled QAction ignores trigger(), and entries may be disabled while no data file is
    // loaded.
    action->setEnabled(true);
    // This drops prompts recorded during loading, so the count covers only this action.
    prompts::record().clear();
    action->trigger();
    QCOMPARE(prompts::count(kind), 1);
    for (const prompts::Shown &shown : prompts::record()) {
        if (shown.kind != kind) continue;
        QVERIFY2(QFileInfo(shown.text).isDir(), qPrintable(shown.text));
        // With Documents missing, the start folder must be the home folder itself.
        QCOMPARE(shown.text, home_.path());
        QCOMPARE(shown.initial, QString());
    }
}

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
