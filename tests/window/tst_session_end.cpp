// The program ended by the system or the desktop rather than by its user: SIGTERM (what a
// shut-down sends every program of the session), SIGHUP (the session or terminal gone) and the
// session manager's request to keep what the program holds. The keeper adds a pond, and the test
// looks at the files and at what was asked.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

#include "iks/core/iks_data_file.h"
#include "iks/frm_iks.h"
#include "iks/iks.h"
#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/record_fixtures.h"
#include "support/child_job.h"
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/application.h"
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

// On the pond page: Add, the pond's name and region typed, not yet accepted.
void type_pond_in(frm_merovandilstek &w, const QString &name) {
    control<QPushButton>(w, "cmd_étang")->click();
    control<QPushButton>(w, "cmd_ajouter")->click();
    QComboBox *box = control<QComboBox>(w, "cbo_nom");
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), name);
    control<QComboBox>(w, "cbo_tab2_2")->lineEdit()->selectAll();
    QTest::keyClicks(control<QComboBox>(w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
}

// The files named as kept records ("<name>_kept.qvr", "<name>_kept_2.qvr", ...) in `folder`.
QStringList kept_files_in(const QString &folder) {
    QStringList kept;
    for (const QString &name :
         QDir(folder).entryList(QStringList{QStringLiteral("*_kept*.qvr")}, QDir::Files))
        kept << folder + QChar('/') + name;
    return kept;
}

// A copy of the program, started on the folder and data file the test set up, adds the pond it is
// given, says so by a file named after its process in the folder it is given, and waits for its
// end: its exit status.
const child_job::Job add_pond_and_wait("add_pond_and_wait", [](const QStringList &a) -> QString {
    StartedProgram program(a.at(0), a.at(1));
    frm_merovandilstek &w = program.window();
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    type_pond_in(w, a.at(2));
    control<QPushButton>(w, "cmd_accepter")->click();
    if (w.records().data_sauvegardé()) return QStringLiteral("the pond was not added");
    const int ready =
        ::open(QFile::encodeName(a.at(3) + QChar('/') + QString::number(::getpid())).constData(),
               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (ready < 0) return QStringLiteral("could not say it is ready");
    ::close(ready);
    if (!QTest::qWaitFor([&] { return ended.count() == 1; }, 60000)) return QStringLiteral("not ended");
    return QString::number(w.end().exit_status());
});

// Once both copies are ready, SIGTERM to each, one right after the other, as a shutdown sends it.
const child_job::Job end_both("end_both", [](const QStringList &a) -> QString {
    QStringList ready;
    if (!QTest::qWaitFor(
            [&] {
                ready = QDir(a.at(0)).entryList(QDir::Files);
                return ready.size() == 2;
            },
            60000))
        return QStringLiteral("the copies were not ready");
    const pid_t first = pid_t(ready.at(0).toLongLong()), second = pid_t(ready.at(1).toLongLong());
    if (::kill(first, SIGTERM) != 0 || ::kill(second, SIGTERM) != 0) return QStringLiteral("not sent");
    return QStringLiteral("sent");
});

// The program, started on the folder the test set up (its data file read-only), holds an added
// pond when the terminal it was started from goes: its standard error becomes a pipe no one reads,
// and the end the terminal's going asks for has to say there that the records could not be saved.
// Its exit status once it has ended.
const child_job::Job
    end_with_closed_terminal("end_with_closed_terminal", [](const QStringList &a) -> QString {
        StartedProgram program(a.at(0), a.at(1));
        frm_merovandilstek &w = program.window();
        QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
        type_pond_in(w, a.at(2));
        control<QPushButton>(w, "cmd_accepter")->click();
        // What no one answers goes to standard error, as in the program as its user starts it.
        prompts::set_test_mode(false);
        int terminal[2];
        if (::pipe2(terminal, O_CLOEXEC) != 0 || ::dup2(terminal[1], STDERR_FILENO) < 0)
            return QStringLiteral("no pipe");
        ::close(terminal[0]);
        ::close(terminal[1]);
        ::kill(::getpid(), SIGHUP);
        if (!QTest::qWaitFor([&] { return ended.count() == 1; }, 60000)) return QStringLiteral("not ended");
        return QString::number(w.end().exit_status());
    });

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
    void type_pond(const QString &name) { type_pond_in(*w, name); }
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

// The controller window opened, a controller export of four measurements imported through its
// File menu (the file and the year answered), and accepted; `entry` "mnu_ajouter" adds them to
// those accepted before.
void accept_measurements(frm_merovandilstek &w, const QString &folder, const char *entry = "mnu_nouveau",
                         const QList<QByteArray> &days = {"05.11.", "20.11.", "03.12.", "28.12."}) {
    if (!w.iks().window() || !w.iks().window()->loaded()) w.menu(QStringLiteral("mnu_iks"))->trigger();
    frm_iks &iks = *w.iks().window();
    const QString export_file = folder + QStringLiteral("/log.iks");
    QByteArray bytes = "IKS Aquastar\r\nDatum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\r\n---\r\n";
    for (const QByteArray &day : days)
        bytes += day + " 10:00:00\t25.1\t7.2\t350\t600\t8\t0\t0\t0\r\n";
    write_file(export_file, bytes);
    prompts::queue({prompts::Answer::ok, export_file, {}});
    prompts::queue({prompts::Answer::ok, QStringLiteral("2005"), {}});
    iks.menu(QString::fromUtf8(entry))->trigger();
    control<QPushButton>(iks, "cmd_accepter")->click();
    if (iks.saved()) qFatal("the measurements were not accepted");
}

// How many measurements the controller window's data file `path` holds.
qsizetype measurements_in(const QString &path) {
    return qsizetype(iks_data_file::read(path).contents.rows.size());
}

// Another program's lock on `path` (as `flock -x` takes it), held while the object lives or until
// `release`.
class HeldLock {
public:
    explicit HeldLock(const QString &path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) qFatal("the lock could not be taken");
    }
    ~HeldLock() { release(); }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

bool takes_default(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
public:
    // The program's own first step, in the test and in each of its jobs.
    static void initMain() { set_up_process(); }

private slots:
    void init() { prompts::set_test_mode(true); }
    void signal_saves_the_records_data();
    void signal_saves_the_records();
    void unsaved_records_kept_in_a_file_of_their_own_data();
    void unsaved_records_kept_in_a_file_of_their_own();
    void signal_while_the_save_question_is_open();
    void two_copies_ending_at_once_data();
    void two_copies_ending_at_once();
    void end_with_standard_error_closed();
    void save_request_data();
    void save_request();
    void checkpoint_lets_the_program_go_on();
    void save_request_over_an_open_window_data();
    void save_request_over_an_open_window();
    void refused_edit_kept_as_typed_data();
    void refused_edit_kept_as_typed();
    void do_not_save_holds_until_a_change_data();
    void do_not_save_holds_until_a_change();
    void refused_date_kept_as_typed_data();
    void refused_date_kept_as_typed();
    void do_not_save_ends_at_new_measurements_data();
    void do_not_save_ends_at_new_measurements();
    void measurements_lost_are_said_data();
    void measurements_lost_are_said();
    void save_waits_for_another_programs_lock_data();
    void save_waits_for_another_programs_lock();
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
    QTest::addColumn<QString>("kept");   // the file they are kept in: "beside" the data file, in the
                                         // "program folder", the user's "documents" or the "temporary" folder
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
    // The kept file goes beside it, but the program folder takes no note of it.
    QTest::newRow("read-only, in a read-only program folder") << "read-only file and program folder"
                                                              << "SIGTERM"
                                                              << "beside";
    QTest::newRow("in a read-only folder") << "read-only folder"
                                           << "SIGTERM"
                                           << "program folder";
    QTest::newRow("on a full disk") << "full disk"
                                    << "SIGTERM"
                                    << "program folder";
    QTest::newRow("data and program folders read-only") << "read-only folders"
                                                        << "SIGTERM"
                                                        << "documents";
    QTest::newRow("documents read-only too") << "read-only folders and documents"
                                             << "SIGHUP"
                                             << "temporary";
    // Said on standard error, the exit status not 0.
    QTest::newRow("nowhere to keep them") << "read-only everywhere"
                                          << "SIGTERM"
                                          << "nowhere";
}

namespace {

// The user's own folders, as the desktop gives them: a home with its documents folder, and a
// temporary folder, each a folder of the test's for as long as the object lives.
class UserFolders {
public:
    UserFolders() {
        QDir().mkpath(documents());
        QDir().mkpath(temporary());
        for (const char *name : names)
            before_.insert(name, qgetenv(name));
        qputenv("HOME", QFile::encodeName(root_.filePath(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_.filePath(QStringLiteral("home/.config"))));
        qputenv("TMPDIR", QFile::encodeName(temporary()));
    }
    ~UserFolders() {
        for (const char *name : names) {
            if (before_.value(name).isNull())
                qunsetenv(name);
            else
                qputenv(name, before_.value(name));
        }
        for (const QString &f : {documents(), temporary()})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString documents() const { return root_.filePath(QStringLiteral("home/Documents")); }
    QString temporary() const { return root_.filePath(QStringLiteral("tmp")); }

private:
    static constexpr const char *names[] = {"HOME", "XDG_CONFIG_HOME", "TMPDIR"};
    QTemporaryDir root_;
    QMap<QByteArray, QByteArray> before_;
};

// What the program writes on its standard error while the object lives, into `file`.
class StandardError {
public:
    explicit StandardError(const QString &file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open(QFile::encodeName(file_).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StandardError() { give_back(); }
    // Everything written so far; standard error goes back where it went.
    QByteArray said() {
        give_back();
        return read_file(file_);
    }

private:
    void give_back() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QString file_;
    int saved_ = -1;
};

} // namespace

// The records, the pond being added with them as the close question's Yes would store it, cannot
// go into their data file at an end no one is there to answer: they go into a new file, the data
// file keeping its bytes, and the next start names that file in the user's language, once, and
// leaves it. Where neither the data file's folder nor the program folder takes it, the user's
// documents folder does, and then the temporary folder; where nothing can be written the records
// are lost, and standard error says so.
void TestSessionEnd::unsaved_records_kept_in_a_file_of_their_own() {
    QFETCH(QString, where);
    QFETCH(QString, ending);
    QFETCH(QString, kept);
    const QString typed = QStringLiteral("Mare Neuve");
    Session s;
    const QTemporaryDir outputs;
    UserFolders user;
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
    const auto read_only = [](const QString &f) {
        return QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner);
    };
    if (where == QStringLiteral("changed")) {
        bytes = data_file_bytes(garden_and_frog_pond().mid(0, 20));
        write_file(data, bytes);
    } else if (where == QStringLiteral("read-only file")) {
        QVERIFY(QFile::setPermissions(data, QFile::ReadOwner));
        write_file(taken, "someone's own file\r\n");
    } else if (where == QStringLiteral("read-only file and program folder")) {
        QVERIFY(QFile::setPermissions(data, QFile::ReadOwner));
        QVERIFY(read_only(s.folder.path()));
    } else if (where.startsWith(QStringLiteral("read-only folder"))) {
        QVERIFY(read_only(folder));
        if (where.startsWith(QStringLiteral("read-only folders"))) QVERIFY(read_only(s.folder.path()));
        if (where == QStringLiteral("read-only folders and documents")) QVERIFY(read_only(user.documents()));
    } else if (where == QStringLiteral("read-only everywhere")) {
        for (const QString &f : {folder, s.folder.path(), user.documents(), user.temporary()})
            QVERIFY(read_only(f));
    }
    const QStringList program_files_before = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    const QStringList files_before = QDir(folder).entryList(QDir::Files, QDir::Name);

    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    StandardError standard_error(outputs.filePath(QStringLiteral("stderr")));
    const auto end = [&] {
        if (ending == QStringLiteral("session")) {
            s.w->end().session_save_request(false);
            die();
        } else
            ::kill(::getpid(), ending == QStringLiteral("SIGHUP") ? SIGHUP : SIGTERM);
        return QTest::qWaitFor([&] { return ended.count() == 1; }, 10000);
    };
    const bool done = disk ? disk->run([&] { return QString::number(end()); }) == QStringLiteral("1") : end();
    const QByteArray said = standard_error.said();
    for (const QString &f : {folder, s.folder.path(), user.documents(), user.temporary()})
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(done);
    QCOMPARE(s.w->end().exit_status(), kept == QStringLiteral("nowhere") ? 1 : 0);
    if (kept == QStringLiteral("nowhere")) {
        QCOMPARE(read_file(data), bytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), files_before);
        QCOMPARE(QDir(s.folder.path()).entryList(QDir::Files, QDir::Name), program_files_before);
        QCOMPARE(QDir(user.documents()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(user.temporary()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY2(
            said.contains("merovandilstek: the unsaved records could not be kept in any file, and are lost"),
            said.constData());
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
        const QString name = where == QStringLiteral("none") ? QStringLiteral("merovandilstek_kept.qvr")
                                                             : QStringLiteral("jardin_kept.qvr");
        if (kept == QStringLiteral("program folder"))
            kept_path = s.folder.file(name);
        else
            kept_path = (kept == QStringLiteral("documents") ? user.documents() : user.temporary()) +
                        QChar('/') + name;
    }
    if (kept != QStringLiteral("documents"))
        QCOMPARE(QDir(user.documents()).entryList(QDir::Files), QStringList());
    if (kept != QStringLiteral("temporary"))
        QCOMPARE(QDir(user.temporary()).entryList(QDir::Files), QStringList());
    if (where == QStringLiteral("read-only file"))
        QCOMPARE(read_file(taken), QByteArray("someone's own file\r\n"));
    bool as_announced = false;
    QCOMPARE(pond_names(kept_path, &as_announced), ponds);
    QVERIFY(as_announced);
    // Where the program folder took no note of the kept file, standard error says where it is.
    if (where == QStringLiteral("read-only file and program folder"))
        QVERIFY2(said.contains(QFile::encodeName(kept_path)), said.constData());

    // The next start says where they are, and leaves the file there.
    const QString told_kept = s.w->texts().own({own_messages::records_kept_at_end, {kept_path}});
    s.w.reset();
    s.w = std::make_unique<frm_merovandilstek>();
    QVERIFY(s.w->Form_Load());
    QStringList told = told_at(prompts::record());
    QVERIFY2(told.contains(told_kept), qPrintable(told.join(QChar('\n'))));
    QCOMPARE(pond_names(kept_path), ponds);
    // Once.
    s.w.reset();
    prompts::record().clear();
    s.w = std::make_unique<frm_merovandilstek>();
    QVERIFY(s.w->Form_Load());
    told = told_at(prompts::record());
    QVERIFY2(!told.contains(told_kept), qPrintable(told.join(QChar('\n'))));
    QVERIFY(QFileInfo::exists(kept_path));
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

// Two copies of the program on one data file, each holding a pond of its own, are ended by the
// same shutdown at once: whichever saves first, the other finds the file changed and keeps its
// records in a file of their own, and the next start names every such file. A few times over, as
// which copy comes first is the system's to decide.
void TestSessionEnd::two_copies_ending_at_once_data() {
    QTest::addColumn<bool>("read_only"); // the data file takes neither copy's records
    QTest::newRow("one saves, the other keeps") << false;
    QTest::newRow("both keep") << true;
}

void TestSessionEnd::two_copies_ending_at_once() {
    QFETCH(bool, read_only);
    const QStringList ponds{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                            QStringLiteral("Bassin Nord"), QStringLiteral("Bassin Sud")};
    for (int round = 1; round <= 5; ++round) {
        ProgramFolder folder;
        const QString data_folder = folder.file(QStringLiteral("donnees"));
        QVERIFY(QDir().mkdir(data_folder));
        const QString data = data_folder + QStringLiteral("/jardin.qvr");
        write_file(data, data_file_bytes(garden_and_frog_pond()));
        if (read_only) QVERIFY(QFile::setPermissions(data, QFile::ReadOwner));
        folder.write_settings({{4, data}});
        QTemporaryDir ready;
        const QStringList said =
            child_job::run_together({{"add_pond_and_wait", {folder.path(), data, ponds.at(2), ready.path()}},
                                     {"add_pond_and_wait", {folder.path(), data, ponds.at(3), ready.path()}},
                                     {"end_both", {ready.path()}}});
        QCOMPARE(said, (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("sent")}));

        bool as_announced = false;
        QStringList held = pond_names(data, &as_announced);
        QVERIFY(as_announced);
        const QStringList kept = kept_files_in(data_folder) + kept_files_in(folder.path());
        if (read_only) QCOMPARE(kept.size(), 2);
        for (const QString &k : kept)
            held += pond_names(k);
        for (const QString &pond : ponds)
            QVERIFY2(held.contains(pond), qPrintable(QStringLiteral("round %1: %2 lost; held: %3")
                                                         .arg(round)
                                                         .arg(pond, held.join(QStringLiteral(", ")))));

        StartedProgram next(folder.path(), data);
        const QStringList told = told_at(next.start_prompts());
        for (const QString &k : kept)
            QVERIFY2(told.contains(next.window().texts().own({own_messages::records_kept_at_end, {k}})),
                     qPrintable(QStringLiteral("round %1: %2 not named; told: %3")
                                    .arg(round)
                                    .arg(k, told.join(QChar('\n')))));
    }
}

// The program started from a terminal that is then closed (`merovandilstek 2>&1 | tee log`), its
// data file read-only: the end's report that the records could not be saved goes into a pipe whose
// reader is gone, and the program goes on to keep them in a file of their own and ends as usual.
void TestSessionEnd::end_with_standard_error_closed() {
    ProgramFolder folder;
    const QString data = folder.file(QStringLiteral("jardin.qvr"));
    const QByteArray bytes = data_file_bytes(garden_and_frog_pond());
    write_file(data, bytes);
    folder.write_settings({{4, data}});
    QVERIFY(QFile::setPermissions(data, QFile::ReadOwner));
    QCOMPARE(child_job::run("end_with_closed_terminal", {folder.path(), data, new_pond}),
             QStringLiteral("0"));
    QCOMPARE(read_file(data), bytes);
    QCOMPARE(
        pond_names(folder.file(QStringLiteral("jardin_kept.qvr"))),
        (QStringList{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"), new_pond}));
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
        save_screenshot(d, QStringLiteral("session_question"));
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
    const QStringList told = told_at(prompts::record());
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

void TestSessionEnd::refused_date_kept_as_typed_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind"); // the record's kind word
    QTest::addColumn<int>("line");     // the record line that keeps the field
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // what that line holds in the kept file
    QTest::newRow("fish, a purchase date with no 31 April") << "cmd_poisson" << 2 << "dtp_tab2_1"
                                                            << "POISSON" << 4 << "31042004"
                                                            << "31042004";
    QTest::newRow("fish, a purchase date not yet whole") << "cmd_poisson" << 2 << "dtp_tab2_1"
                                                         << "POISSON" << 4 << "14/05"
                                                         << "14/05";
    QTest::newRow("analysis, a time with no 25th hour") << "cmd_analyse" << 1 << "DTP_time"
                                                        << "ANALYSE" << 14 << "25:00:00"
                                                        << "25:00:00";
    QTest::newRow("device, a start date with no 30 February")
        << "cmd_matériel" << 2 << "dtp_tab2_1"
        << "MATERIEL" << 4 << "30022004"
        << "30022004 " + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The keeper adds a record and types into one of its pickers a date or time that does not exist
// (or not yet a whole one) when the system ends the program (SIGTERM): the record goes into the
// file of its own with what was typed, never with the date or time the picker held before.
void TestSessionEnd::refused_date_kept_as_typed() {
    QFETCH(QString, page);
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, kind);
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Session s;
    const QByteArray bytes = data_file_bytes(garden_and_frog_pond());
    s.start(bytes);
    control<QPushButton>(*s.w, page)->click();
    control<QPushButton>(*s.w, "cmd_ajouter")->click();
    control<QTabBar>(*s.w, "TabStrip1")->setCurrentIndex(tab - 1);
    auto *picker = control<QDateTimeEdit>(*s.w, field);
    QVERIFY(picker->isVisible());
    const QString before = picker->text();
    QTest::keyClicks(picker, typed);
    QVERIFY(picker->text() != before);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(read_file(s.data_path), bytes);
    const data_file::Contents c = data_file::read(s.folder.file(QStringLiteral("jardin_kept.qvr")), 20);
    QCOMPARE(c.nb_fiches, 3);
    QCOMPARE(c.table.text(40 + 1), kind);
    QCOMPARE(c.table.text(40 + 1 + line), kept);
}

void TestSessionEnd::do_not_save_ends_at_new_measurements_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("the die") << "die";
}

// "Do not save" at the session's question, given for a pond and measurements not yet saved, and
// the shutdown not carried out: the keeper accepts more measurements. That change ends the "do
// not save" for everything it covered: the end keeps the pond and all the measurements. (A lost
// display: tst_session_manager.)
void TestSessionEnd::do_not_save_ends_at_new_measurements() {
    QFETCH(QString, ending);
    Session s;
    s.start(data_file_bytes(garden_and_frog_pond()));
    s.add_pond();
    accept_measurements(*s.w, s.folder.path());
    when_modal<Dialog>(
        [](Dialog *d) { QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton); });
    QVERIFY(s.w->end().session_save_request(true));
    accept_measurements(*s.w, s.folder.path(), "mnu_ajouter", {"01.11.", "02.11.", "03.11.", "04.11."});
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    if (ending == QStringLiteral("SIGTERM")) {
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    } else {
        die();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    }
    QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                   QStringLiteral("Mare aux grenouilles"), new_pond}));
    QCOMPARE(measurements_in(s.folder.file(QStringLiteral("merovandilstek_kept.da1"))), qsizetype(8));
}

void TestSessionEnd::measurements_lost_are_said_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGHUP") << "SIGHUP";
    QTest::newRow("the die") << "die";
}

// Accepted measurements with no data file chosen, and no folder an end could keep them in: every
// end says on standard error that they are lost, and its exit status is not 0.
void TestSessionEnd::measurements_lost_are_said() {
    QFETCH(QString, ending);
    Session s;
    const QTemporaryDir outputs;
    UserFolders user;
    s.start(data_file_bytes(garden_and_frog_pond()));
    accept_measurements(*s.w, s.folder.path());
    const QStringList folders{s.folder.path(), user.documents(), user.temporary()};
    for (const QString &f : folders)
        QVERIFY(QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList program_files = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    StandardError standard_error(outputs.filePath(QStringLiteral("stderr")));
    if (ending == QStringLiteral("die"))
        die();
    else
        ::kill(::getpid(), ending == QStringLiteral("SIGHUP") ? SIGHUP : SIGTERM);
    const bool done = QTest::qWaitFor([&] { return ended.count() == 1; }, 10000);
    const QByteArray said = standard_error.said();
    for (const QString &f : folders)
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(done);
    QVERIFY2(
        said.contains("merovandilstek: the unsaved measurements could not be kept in any file, and are lost"),
        said.constData());
    QCOMPARE(s.w->end().exit_status(), 1);
    QCOMPARE(QDir(s.folder.path()).entryList(QDir::Files, QDir::Name), program_files);
    QCOMPARE(QDir(user.documents()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(user.temporary()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestSessionEnd::save_waits_for_another_programs_lock_data() {
    QTest::addColumn<QString>("then"); // what happens while the save waits
    QTest::newRow("the keeper cancels") << "cancel";
    QTest::newRow("the other program lets go") << "released";
    QTest::newRow("SIGTERM") << "SIGTERM";
}

// Another program holds the data file locked when the records are saved. A save the keeper
// started says that it waits, the window going on, until the lock is let go or the keeper cancels
// it (the records then stay unsaved, and the keeper is told); an end waits a little, then keeps
// the records in a file of their own.
void TestSessionEnd::save_waits_for_another_programs_lock() {
    QFETCH(QString, then);
    Session s;
    s.start(data_file_bytes(garden_and_frog_pond()));
    s.add_pond();
    const QByteArray before = read_file(s.data_path);
    HeldLock lock(s.data_path);
    const QStringList ponds{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                            new_pond};
    if (then == QStringLiteral("SIGTERM")) {
        QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 60000);
        QCOMPARE(read_file(s.data_path), before);
        QCOMPARE(pond_names(s.folder.file(QStringLiteral("jardin_kept.qvr"))), ponds);
        QCOMPARE(s.w->end().exit_status(), 0);
        return;
    }
    s.w->menu(QStringLiteral("mnu_enregistrer"))->trigger();
    // The save came back at once, leaving a notice that it waits.
    QTRY_VERIFY(s.w->findChild<QProgressDialog *>());
    QProgressDialog *d = s.w->findChild<QProgressDialog *>();
    QTRY_VERIFY(d->isVisible());
    QCOMPARE(d->labelText(), s.w->texts().own({own_messages::data_file_held_waiting,
                                               {QDir::toNativeSeparators(s.data_path)}}));
    save_screenshot(d, QStringLiteral("save_waits_for_a_lock"));
    QVERIFY(!s.w->records().data_sauvegardé());
    if (then == QStringLiteral("released"))
        lock.release();
    else
        QTest::mouseClick(d->findChild<QPushButton *>(), Qt::LeftButton);
    QTRY_VERIFY(!s.w->findChild<QProgressDialog *>());
    QVERIFY(!QApplication::activeModalWidget());
    if (then == QStringLiteral("released")) {
        QCOMPARE(pond_names(s.data_path), ponds);
        QVERIFY(s.w->records().data_sauvegardé());
        return;
    }
    QCOMPARE(read_file(s.data_path), before);
    QVERIFY(!s.w->records().data_sauvegardé());
    const QString told =
        s.w->texts().own({own_messages::data_file_held_not_saved, {QDir::toNativeSeparators(s.data_path)}}) +
        QChar('\n') + s.w->texts().own(own_messages::records_stay_unsaved);
    const QStringList shown = told_at(prompts::record());
    QVERIFY2(shown.contains(told), qPrintable(shown.join(QChar('\n'))));
}

TEST_MAIN_WITH_CHILD_JOBS(TestSessionEnd)

#include "tst_session_end.moc"
