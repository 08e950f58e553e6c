// The program ended by the system or the desktop rather than by its user: SIGTERM (what a
// shut-down sends every program of the session), SIGHUP (the session or terminal gone) and the
// session manager's request to keep what the program holds. The keeper adds a pond, and the test
// looks at the files and at what was asked.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <csignal>
#include <memory>
#include <unistd.h>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/record_fixtures.h"
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"
#include "window/program_end.h"

using namespace fixtures;

namespace {

const QString new_pond = QStringLiteral("Bassin Neuf");

// The ponds' names a data file holds, read as the program reads it.
QStringList pond_names(const QString &path, bool *as_announced = nullptr) {
    const data_file::Contents c = data_file::read(path, 20);
    if (as_announced) *as_announced = c.status == data_file::Status::ok && c.as_announced();
    QStringList names;
    for (int r = 0; r < c.nb_fiches; ++r)
        if (c.table.text(r * 20 + 1) == QStringLiteral("ETANG")) names << c.table.text(r * 20 + 2);
    return names;
}

struct Session {
    ProgramFolder folder;
    QString data_path;
    std::unique_ptr<frm_merovandilstek> w;

    // `data_path` empty: the settings name no data file.
    void start_on(const QString &path) {
        data_path = path;
        folder.write_settings({{4, data_path}});
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("the window did not start");
        prompts::record().clear();
    }
    void start(const QByteArray &data) {
        const QString path = folder.file(QStringLiteral("jardin.qvr"));
        write_file(path, data);
        start_on(path);
    }
    // On the pond page: Add, the pond's name and region typed, not yet accepted.
    void type_pond(const QString &name) {
        control<QPushButton>(*w, "cmd_étang")->click();
        control<QPushButton>(*w, "cmd_ajouter")->click();
        QComboBox *box = control<QComboBox>(*w, "cbo_nom");
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), name);
        control<QComboBox>(*w, "cbo_tab2_2")->lineEdit()->selectAll();
        QTest::keyClicks(control<QComboBox>(*w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
    }
    // The same, accepted.
    void add_pond(const QString &pond = new_pond) {
        type_pond(pond);
        control<QPushButton>(*w, "cmd_accepter")->click();
        if (w->records().data_sauvegardé()) qFatal("the pond was not added");
    }
    QString backup_path() const { return data_file::backup_path(data_path); }
};

// The session manager's "die", as Qt's link to the manager hands it to the program: the
// application's quit event, sent on the spot.
void die() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

bool takes_default(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::set_test_mode(true); }
    void signal_saves_the_records_data();
    void signal_saves_the_records();
    void unsaved_records_kept_in_a_file_of_their_own_data();
    void unsaved_records_kept_in_a_file_of_their_own();
    void signal_while_the_save_question_is_open();
    void save_request_data();
    void save_request();
    void checkpoint_lets_the_program_go_on();
    void save_request_over_an_open_window_data();
    void save_request_over_an_open_window();
    void refused_edit_kept_as_typed_data();
    void refused_edit_kept_as_typed();
    void do_not_save_holds_until_a_change_data();
    void do_not_save_holds_until_a_change();
};

void TestSessionEnd::signal_saves_the_records_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// The signal's default would end the process on the spot: the added pond would be lost, and so
// would the one being added, which the close question's Yes stores.
void TestSessionEnd::signal_saves_the_records() {
    QFETCH(int, signal);
    Session s;
    s.start(data_file_bytes(garden_and_frog_pond()));
    s.add_pond();
    s.type_pond(QStringLiteral("Mare Neuve"));
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QVERIFY(!takes_default(signal));
    QCOMPARE(::kill(::getpid(), signal), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QVERIFY(!s.w->isVisible());
    // Nothing was asked or told: no one is there to answer.
    QCOMPARE(prompts::record().size(), 0);

    const QStringList ponds{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                            new_pond, QStringLiteral("Mare Neuve")};
    bool as_announced = false;
    QCOMPARE(pond_names(s.data_path, &as_announced), ponds);
    QVERIFY(as_announced);
    // The backup copy beside it holds the same records.
    QCOMPARE(pond_names(s.backup_path()), ponds);
    // Once the program ends, a second request takes the signal's default.
    QVERIFY(takes_default(signal));
}

void TestSessionEnd::unsaved_records_kept_in_a_file_of_their_own_data() {
    QTest::addColumn<QString>("where");  // what keeps the records from their data file
    QTest::addColumn<QString>("ending"); // "SIGTERM", "SIGHUP" or "session": a session end without questions
    QTest::addColumn<QString>("kept");   // the file they are kept in: "beside" the data file, or in the
                                         // program folder
    QTest::newRow("no data file chosen") << "none"
                                         << "SIGTERM"
                                         << "program folder";
    QTest::newRow("read otherwise than it announces") << "not as announced"
                                                      << "SIGTERM"
                                                      << "beside";
    QTest::newRow("changed by another program") << "changed"
                                                << "SIGHUP"
                                                << "beside";
    QTest::newRow("refused at load") << "refused"
                                     << "session"
                                     << "beside";
    QTest::newRow("read-only, its kept name taken") << "read-only file"
                                                    << "SIGTERM"
                                                    << "beside";
    QTest::newRow("in a read-only folder") << "read-only folder"
                                           << "SIGTERM"
                                           << "program folder";
    QTest::newRow("on a full disk") << "full disk"
                                    << "SIGTERM"
                                    << "program folder";
    // Said on standard error, the exit status not 0.
    QTest::newRow("nowhere to keep them") << "read-only folders"
                                          << "SIGTERM"
                                          << "nowhere";
}

// The records, the pond being added with them as the close question's Yes would store it, cannot
// go into their data file at an end no one is there to answer: they go into a new file, the data
// file keeping its bytes, and the next start names that file in the user's language and leaves it.
void TestSessionEnd::unsaved_records_kept_in_a_file_of_their_own() {
    QFETCH(QString, where);
    QFETCH(QString, ending);
    QFETCH(QString, kept);
    const QString typed = QStringLiteral("Mare Neuve");
    Session s;
    std::unique_ptr<FullDisk> disk;
    const QString folder = s.folder.file(QStringLiteral("donnees"));
    QVERIFY(QDir().mkdir(folder));
    QString data = folder + QStringLiteral("/jardin.qvr");
    QByteArray bytes = data_file_bytes(garden_and_frog_pond());
    if (where == QStringLiteral("full disk")) {
        disk = std::make_unique<FullDisk>();
        if (!disk->mounted()) QSKIP("a file system of its own is needed to fill it");
        data = disk->file(QStringLiteral("jardin.qvr"));
    }
    if (where == QStringLiteral("not as announced"))
        bytes = data_file_bytes(garden_and_frog_pond(), QStringLiteral("3"));
    if (where == QStringLiteral("refused")) bytes = "not a data file\r\n";
    QStringList ponds{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles")};
    if (where == QStringLiteral("none")) {
        data.clear();
        s.start_on(QString());
    } else {
        write_file(data, bytes);
        s.start_on(data);
        prompts::record().clear();
    }
    if (where == QStringLiteral("none") || where == QStringLiteral("refused")) ponds.clear();
    ponds << new_pond << typed;
    s.add_pond();
    s.type_pond(typed);
    const QString taken = folder + QStringLiteral("/jardin_kept.qvr");
    if (where == QStringLiteral("changed")) {
        bytes = data_file_bytes(garden_and_frog_pond().mid(0, 20));
        write_file(data, bytes);
    } else if (where == QStringLiteral("read-only file")) {
        QVERIFY(QFile::setPermissions(data, QFile::ReadOwner));
        write_file(taken, "someone's own file\r\n");
    } else if (where.startsWith(QStringLiteral("read-only folder"))) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (where == QStringLiteral("read-only folders"))
            QVERIFY(QFile::setPermissions(s.folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    const QStringList program_files_before = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    const QStringList files_before = QDir(folder).entryList(QDir::Files, QDir::Name);

    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    const auto end = [&] {
        if (ending == QStringLiteral("session")) {
            s.w->end().session_save_request(false);
            die();
        } else
            ::kill(::getpid(), ending == QStringLiteral("SIGHUP") ? SIGHUP : SIGTERM);
        return QTest::qWaitFor([&] { return ended.count() == 1; }, 10000);
    };
    const bool done = disk ? disk->run([&] { return QString::number(end()); }) == QStringLiteral("1") : end();
    for (const QString &f : {folder, s.folder.path()})
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(done);
    QCOMPARE(s.w->end().exit_status(), kept == QStringLiteral("nowhere") ? 1 : 0);
    if (kept == QStringLiteral("nowhere")) {
        QCOMPARE(read_file(data), bytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), files_before);
        QCOMPARE(QDir(s.folder.path()).entryList(QDir::Files, QDir::Name), program_files_before);
        return;
    }

    // The data file is never written over on this path; no other file beside it changes.
    if (!data.isEmpty()) QCOMPARE(read_file(data), bytes);
    QString kept_path;
    if (kept == QStringLiteral("beside")) {
        QStringList files = files_before;
        kept_path =
            where == QStringLiteral("read-only file") ? folder + QStringLiteral("/jardin_kept_2.qvr") : taken;
        files << QFileInfo(kept_path).fileName();
        files.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), files);
    } else {
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), files_before);
        kept_path = s.folder.file(where == QStringLiteral("none") ? QStringLiteral("merovandilstek_kept.qvr")
                                                                  : QStringLiteral("jardin_kept.qvr"));
    }
    if (where == QStringLiteral("read-only file"))
        QCOMPARE(read_file(taken), QByteArray("someone's own file\r\n"));
    bool as_announced = false;
    QCOMPARE(pond_names(kept_path, &as_announced), ponds);
    QVERIFY(as_announced);

    // The next start says where they are, and leaves the file there.
    s.w.reset();
    s.w = std::make_unique<frm_merovandilstek>();
    QVERIFY(s.w->Form_Load());
    QStringList told;
    for (const prompts::Shown &p : prompts::record())
        told << p.text;
    QVERIFY2(told.contains(s.w->texts().own({own_messages::records_kept_at_end, {kept_path}})),
             qPrintable(told.join(QChar('\n'))));
    QCOMPARE(pond_names(kept_path), ponds);
}

// The user closed the window and the save question waits when the system ends the program: the
// question goes, and the records are saved as if no one had been there.
void TestSessionEnd::signal_while_the_save_question_is_open() {
    Session s;
    s.start(data_file_bytes(garden_and_frog_pond()));
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    bool asked = false;
    when_modal<Dialog>([&asked](Dialog *) {
        asked = true;
        ::kill(::getpid(), SIGTERM);
    });
    s.w->close();
    QVERIFY(asked);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                   QStringLiteral("Mare aux grenouilles"), new_pond}));
}

void TestSessionEnd::save_request_data() {
    QTest::addColumn<bool>("may_ask");
    QTest::addColumn<QString>("button");  // the save question's answer; empty: not asked
    QTest::addColumn<bool>("unwritable"); // a folder lies where the data file was
    QTest::addColumn<bool>("kept");       // false: the manager is told to cancel its shutdown
    QTest::addColumn<bool>("saved");
    QTest::newRow("questions allowed, saved") << true << "OKButton" << false << true << true;
    QTest::newRow("questions allowed, not saved") << true << "CancelButton" << false << true << false;
    // The third button, Escape and the close box withdraw from the session's end: the manager
    // cancels its shutdown, and the program goes on as before.
    QTest::newRow("questions allowed, logout cancelled")
        << true << "WithdrawButton" << false << false << false;
    QTest::newRow("questions allowed, Escape") << true << "Escape" << false << false << false;
    QTest::newRow("questions allowed, close box") << true << "close" << false << false << false;
    QTest::newRow("questions allowed, save not written") << true << "OKButton" << true << false << false;
    QTest::newRow("no questions allowed") << false << "" << false << true << true;
    QTest::newRow("no questions allowed, save not written") << false << "" << true << false << false;
}

// The session manager's save request, before a shutdown or for a checkpoint alike: where the user
// may be asked, the save question of closing (its second button "do not save"); where not, the
// records saved without a word. The manager is told to cancel where the records were to be saved
// and were not. The program goes on until the manager's "die", which ends it, keeping to a "do not
// save".
void TestSessionEnd::save_request() {
    QFETCH(bool, may_ask);
    QFETCH(QString, button);
    QFETCH(bool, unwritable);
    QFETCH(bool, kept);
    QFETCH(bool, saved);
    Session s;
    const QByteArray before = data_file_bytes(garden_and_frog_pond());
    s.start(before);
    s.add_pond();
    if (unwritable) {
        QVERIFY(QFile::remove(s.data_path));
        QVERIFY(QDir().mkdir(s.data_path));
    }
    QString asked;
    when_modal<Dialog>([&asked, button](Dialog *d) {
        asked = button;
        if (button == QStringLiteral("Escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else if (button == QStringLiteral("close"))
            d->close();
        else
            QTest::mouseClick(
                control<QPushButton>(*d, button.isEmpty() ? QStringLiteral("CancelButton") : button),
                Qt::LeftButton);
    });
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QCOMPARE(s.w->end().session_save_request(may_ask), kept);
    QCOMPARE(asked, button);
    QCOMPARE(s.w->records().data_sauvegardé(), saved);
    if (saved)
        QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                       QStringLiteral("Mare aux grenouilles"), new_pond}));
    else if (!unwritable)
        QCOMPARE(read_file(s.data_path), before);
    if (!may_ask) {
        // Nothing was asked: not the question of closing, not a file to save into.
        QCOMPARE(prompts::record().size(), 0);
    }
    // The program goes on as before, its window open and its end still its own.
    QTest::qWait(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(!s.w->unloaded());
    QVERIFY(s.w->isVisible());
    QVERIFY(!takes_default(SIGTERM));

    die();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QVERIFY(!s.w->isVisible());
    // "Do not save" holds at the end: the file keeps its bytes. Where the keeper withdrew, the
    // "die" keeps the records as an end without questions does.
    if (button == QStringLiteral("CancelButton")) QCOMPARE(read_file(s.data_path), before);
    if (may_ask && !kept && !unwritable)
        QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                       QStringLiteral("Mare aux grenouilles"), new_pond}));
}

// A checkpoint is a save request with no "die" after it: the records are saved and the keeper
// goes on with his work, which the next request saves in turn.
void TestSessionEnd::checkpoint_lets_the_program_go_on() {
    Session s;
    s.start(data_file_bytes(garden_and_frog_pond()));
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QVERIFY(s.w->end().session_save_request(false));
    QVERIFY(s.w->records().data_sauvegardé());
    QTest::qWait(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(s.w->isVisible());

    s.add_pond(QStringLiteral("Bassin du Soir"));
    QVERIFY(s.w->end().session_save_request(false));
    QCOMPARE(pond_names(s.data_path),
             (QStringList{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                          new_pond, QStringLiteral("Bassin du Soir")}));
    QTest::qWait(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(!s.w->unloaded());
}

void TestSessionEnd::save_request_over_an_open_window_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("request"); // "ask, save", "ask, do not save", "no questions", "none"
    for (const char *window : {"delete question", "Options", "file dialog"}) {
        for (const char *request : {"ask, save", "ask, do not save", "no questions", "none"})
            QTest::addRow("%s, %s", window, request) << window << request;
    }
}

// The session's save request and its "die" come while the keeper has a window open over the main
// window, each running a loop of its own: the delete question (the shared question window), the
// options, the file dialog of File > Open. The request's question comes in a window of its own over
// it and nothing is closed under it; the "die" closes it as its close box does and ends the program
// once its loop has returned. The records are saved, or left as they were where the keeper said so.
// A "die" with no request before it ends the program as SIGTERM does.
void TestSessionEnd::save_request_over_an_open_window() {
    QFETCH(QString, window);
    QFETCH(QString, request);
    Session s;
    const QByteArray before = data_file_bytes(garden_and_frog_pond());
    s.start(before);
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    const bool may_ask = request.startsWith(QStringLiteral("ask"));
    const QString answer =
        request == QStringLiteral("ask, save") ? QStringLiteral("OKButton") : QStringLiteral("CancelButton");
    struct Seen {
        bool open = false;       // the window was open when the request came
        bool kept = false;       // what the request told the manager
        bool still_open = false; // the window was still open after the request
        bool asked_over = false; // the question came in a window of its own, over it
        bool saved = false;      // the records were saved at the request
        bool running = false;    // the program still ran after the request
    } seen;
    const auto at_the_request = [&](QWidget *open) {
        seen.open = open->isVisible();
        if (may_ask) {
            when_modal_over<Dialog>(open, [&seen, answer](Dialog *question) {
                seen.asked_over = true;
                QTest::mouseClick(control<QPushButton>(*question, answer), Qt::LeftButton);
            });
        }
        if (request != QStringLiteral("none")) seen.kept = s.w->end().session_save_request(may_ask);
        seen.still_open = open->isVisible();
        seen.saved = s.w->records().data_sauvegardé();
        seen.running = !s.w->unloaded() && s.w->isVisible();
        die();
    };
    if (window == QStringLiteral("delete question")) {
        when_modal<Dialog>([&](Dialog *d) { at_the_request(d); });
        // The pond "Mare aux grenouilles" chosen in the list, then Delete.
        QVERIFY(click_row(control<QTreeView>(*s.w, "ListView1"), QStringLiteral("Mare aux grenouilles")));
        QPushButton *remove = control<QPushButton>(*s.w, "cmd_supprimer");
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
    } else if (window == QStringLiteral("Options")) {
        when_modal<QDialog>([&](QDialog *d) { at_the_request(d); });
        s.w->menu(QStringLiteral("mnu_option"))->trigger();
    } else {
        // File > Open asks first whether to save; "do not save", then the file dialog opens.
        prompts::set_test_mode(false);
        when_modal<Dialog>([&](Dialog *d) {
            when_modal_over<QFileDialog>(d, [&](QFileDialog *f) { at_the_request(f); });
            QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
        });
        s.w->menu(QStringLiteral("mnu_charger"))->trigger();
        prompts::set_test_mode(true);
    }
    QVERIFY(seen.open);
    QVERIFY(seen.still_open);
    QVERIFY(seen.running);
    QCOMPARE(seen.asked_over, may_ask);
    if (request != QStringLiteral("none")) {
        QVERIFY(seen.kept);
        QCOMPARE(seen.saved, request != QStringLiteral("ask, do not save"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QVERIFY(!s.w->isVisible());
    if (request == QStringLiteral("ask, do not save")) {
        QCOMPARE(read_file(s.data_path), before);
    } else {
        // Nothing was deleted: the question closed as its close box closes it.
        QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                       QStringLiteral("Mare aux grenouilles"), new_pond}));
    }
}

void TestSessionEnd::refused_edit_kept_as_typed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("region");
    QTest::newRow("a pond with no region") << "Mare Neuve"
                                           << "";
    QTest::newRow("a pond named like another") << "Bassin du jardin"
                                               << "Bourgogne";
}

// The keeper types a pond that Accept would refuse when the system ends the program (SIGTERM):
// the data file takes nothing Accept did not take, and the pond goes, as typed, into a file of
// its own, which the next start names.
void TestSessionEnd::refused_edit_kept_as_typed() {
    QFETCH(QString, name);
    QFETCH(QString, region);
    Session s;
    const QByteArray bytes = data_file_bytes(garden_and_frog_pond());
    s.start(bytes);
    control<QPushButton>(*s.w, "cmd_étang")->click();
    control<QPushButton>(*s.w, "cmd_ajouter")->click();
    QComboBox *box = control<QComboBox>(*s.w, "cbo_nom");
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), name);
    QLineEdit *region_box = control<QComboBox>(*s.w, "cbo_tab2_2")->lineEdit();
    region_box->selectAll();
    QTest::keyClick(region_box, Qt::Key_Delete);
    QTest::keyClicks(region_box, region);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(s.w->end().exit_status(), 0);
    QCOMPARE(read_file(s.data_path), bytes);
    const QString kept = s.folder.file(QStringLiteral("jardin_kept.qvr"));
    QCOMPARE(pond_names(kept),
             (QStringList{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"), name}));

    s.w.reset();
    s.w = std::make_unique<frm_merovandilstek>();
    QVERIFY(s.w->Form_Load());
    QStringList told;
    for (const prompts::Shown &p : prompts::record())
        told << p.text;
    QVERIFY2(told.contains(s.w->texts().own({own_messages::records_kept_at_end, {kept}})),
             qPrintable(told.join(QChar('\n'))));
}

void TestSessionEnd::do_not_save_holds_until_a_change_data() {
    QTest::addColumn<QString>("then"); // what follows the "do not save"
    QTest::addColumn<bool>("written"); // the data file written at the end
    // The manager's shutdown cancelled (another program refused it): the keeper works on, and a
    // later "die" comes without a save request before it.
    QTest::newRow("a pond added, then the die") << "add, die" << true;
    QTest::newRow("nothing changed, then SIGTERM") << "SIGTERM" << false;
    QTest::newRow("nothing changed, then the die") << "die" << false;
}

// "Do not save" at the session's question holds for the records as they were when it was given:
// an end with nothing changed since writes neither the data file nor its backup, and a change
// since ends it, the end then saving as any other.
void TestSessionEnd::do_not_save_holds_until_a_change() {
    QFETCH(QString, then);
    QFETCH(bool, written);
    Session s;
    s.start(data_file_bytes(garden_and_frog_pond()));
    s.add_pond();
    QVERIFY(s.w->end().session_save_request(false));
    const QByteArray data_before = read_file(s.data_path), backup_before = read_file(s.backup_path());
    s.add_pond(QStringLiteral("Bassin du Soir"));
    when_modal<Dialog>(
        [](Dialog *d) { QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton); });
    QVERIFY(s.w->end().session_save_request(true));
    QCOMPARE(read_file(s.data_path), data_before);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    if (then == QStringLiteral("add, die")) {
        s.add_pond(QStringLiteral("Mare du Matin"));
        die();
    } else if (then == QStringLiteral("die")) {
        die();
    } else {
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    if (written) {
        QCOMPARE(pond_names(s.data_path),
                 (QStringList{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                              new_pond, QStringLiteral("Bassin du Soir"), QStringLiteral("Mare du Matin")}));
    } else {
        QCOMPARE(read_file(s.data_path), data_before);
        QCOMPARE(read_file(s.backup_path()), backup_before);
        QCOMPARE(QDir(s.folder.path()).entryList({QStringLiteral("*_kept*")}, QDir::Files), QStringList());
    }
}

QTEST_MAIN(TestSessionEnd)

#include "tst_session_end.moc"
