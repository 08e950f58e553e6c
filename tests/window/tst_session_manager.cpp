// The program under a real session manager and on a real display: a small manager of the test's
// own, speaking the session protocol over ICE in a process of its own, and an X server (Xvfb) of
// the test's own, so that the link to the manager is the one Qt opens on a desktop. The manager
// does what the test tells it (a save request, the "die", its own end) and says what the program
// answered. A second X server, which a child job's program loses, stands for a display that ends.
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "iks/core/iks_data_file.h"
#include "iks/frm_iks.h"
#include "iks/iks.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/record_fixtures.h"
#include "support/child_job.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"
#include "window/program_end.h"

// After the program's headers: the X headers define Status, Bool, True and False as macros.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

using namespace fixtures;

namespace {

const QString new_pond = QStringLiteral("Bassin Neuf");

const QStringList three_ponds{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                              new_pond};

QStringList pond_names(const QString &path) {
    const data_file::Contents c = data_file::read(path, 20);
    QStringList names;
    for (int r = 0; r < c.nb_fiches; ++r)
        if (c.table.text(r * 20 + 1) == QStringLiteral("ETANG")) names << c.table.text(r * 20 + 2);
    return names;
}

// On the pond page: Add, the pond's name and region typed, not yet accepted.
void type_pond(frm_merovandilstek &w) {
    control<QPushButton>(w, "cmd_étang")->click();
    control<QPushButton>(w, "cmd_ajouter")->click();
    QComboBox *name = control<QComboBox>(w, "cbo_nom");
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), new_pond);
    control<QComboBox>(w, "cbo_tab2_2")->lineEdit()->selectAll();
    QTest::keyClicks(control<QComboBox>(w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
}

// The same, accepted.
void add_pond(frm_merovandilstek &w) {
    type_pond(w);
    control<QPushButton>(w, "cmd_accepter")->click();
    if (w.records().data_sauvegardé()) qFatal("the pond was not added");
}

// The controller window opened, a controller export of four measurements imported through its
// File menu (the file and the year answered), and accepted.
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

// ---------------------------------------------------------------- the X servers

// An X server on a display number of its own choosing; its process id, 0 when it did not start.
pid_t start_display(QByteArray *display) {
    int ready[2];
    if (::pipe(ready) != 0) return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Ends with the test however the test ends, and holds none of its output: a server left
        // behind would keep the test runner waiting on that output until its time limit.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC); quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        ::close(ready[0]);
        const QByteArray fd = QByteArray::number(ready[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                 "1280x1024x24", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    QByteArray number;
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(ready[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        number += c;
    }
    ::close(ready[0]);
    if (pid < 0 || number.isEmpty()) return 0;
    *display = ':' + number;
    return pid;
}

void end_process(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// ---------------------------------------------------------------- the manager's process

namespace manager {

int report_fd = -1;
SmsConn client = nullptr;
IceConn link = nullptr;

void report(const char *line) {
    const QByteArray text = QByteArray(line) + '\n';
    if (::write(report_fd, text.constData(), size_t(text.size())) < 0) ::_exit(20);
}

Status register_client(SmsConn c, SmPointer, char *previous) {
    std::free(previous);
    SmsRegisterClientReply(c, SmsGenerateClientID(c));
    report("registered");
    return 1;
}
void interact_request(SmsConn c, SmPointer, int) {
    report("interact");
    SmsInteract(c);
}
void interact_done(SmsConn, SmPointer, Bool cancel) {
    report(cancel ? "interact done, cancel" : "interact done");
}
void save_yourself_request(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void phase2_request(SmsConn c, SmPointer) {
    SmsSaveYourselfPhase2(c);
}
void save_yourself_done(SmsConn, SmPointer, Bool success) {
    report(success ? "saved" : "not saved");
}
void close_connection(SmsConn, SmPointer, int count, char **reasons) {
    SmFreeReasons(count, reasons);
    report("closed");
}
void set_properties(SmsConn, SmPointer, int count, SmProp **properties) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}
void delete_properties(SmsConn, SmPointer, int count, char **names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}
void get_properties(SmsConn c, SmPointer) {
    SmsReturnProperties(c, 0, nullptr);
}

Status new_client(SmsConn c, SmPointer, unsigned long *mask, SmsCallbacks *cb, char **) {
    client = c;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    cb->register_client = {register_client, nullptr};
    cb->interact_request = {interact_request, nullptr};
    cb->interact_done = {interact_done, nullptr};
    cb->save_yourself_request = {save_yourself_request, nullptr};
    cb->save_yourself_phase2_request = {phase2_request, nullptr};
    cb->save_yourself_done = {save_yourself_done, nullptr};
    cb->close_connection = {close_connection, nullptr};
    cb->set_properties = {set_properties, nullptr};
    cb->delete_properties = {delete_properties, nullptr};
    cb->get_properties = {get_properties, nullptr};
    return 1;
}

// No ICE authority file in the test's home: the connection from this computer is taken as is.
Bool any_host(char *) {
    return True;
}

// Commands, one a line: "save <shutdown 0|1> <interaction: 0 none, 1 errors, 2 any>", "cancel" (the
// shutdown cancelled, as when another program refused it), "die", "end".
void obey(const QByteArray &command) {
    const QList<QByteArray> words = command.split(' ');
    if (words.value(0) == "save" && client)
        SmsSaveYourself(client, SmSaveBoth, words.value(1) == "1", words.value(2).toInt(), False);
    else if (words.value(0) == "cancel" && client)
        SmsShutdownCancelled(client);
    else if (words.value(0) == "die" && client)
        SmsDie(client);
    else if (words.value(0) == "end")
        ::_exit(0);
}

[[noreturn]] void run(int commands, int reports, int address) {
    report_fd = reports;
    char error[256] = {};
    if (!SmsInitialize("tst_session_manager", "1.0", new_client, nullptr, any_host, sizeof error, error))
        ::_exit(10);
    int count = 0;
    IceListenObj *listens = nullptr;
    if (!IceListenForConnections(&count, &listens, sizeof error, error)) ::_exit(11);
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listens[i], any_host);
    char *ids = IceComposeNetworkIdList(count, listens);
    if (::write(address, ids, std::strlen(ids)) < 0) ::_exit(12);
    ::close(address);
    QByteArray pending;
    for (;;) {
        std::vector<pollfd> fds;
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listens[i]), POLLIN, 0});
        fds.push_back({commands, POLLIN, 0});
        if (link) fds.push_back({IceConnectionNumber(link), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        for (int i = 0; i < count; ++i) {
            if (!(fds[size_t(i)].revents & POLLIN)) continue;
            IceAcceptStatus status;
            IceConn c = IceAcceptConnection(listens[i], &status);
            if (!c) continue;
            while (IceConnectionStatus(c) == IceConnectPending)
                IceProcessMessages(c, nullptr, nullptr);
            if (IceConnectionStatus(c) == IceConnectAccepted)
                link = c;
            else
                IceCloseConnection(c);
        }
        if (fds[size_t(count)].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t n = ::read(commands, buffer, sizeof buffer);
            if (n <= 0) ::_exit(0);
            pending.append(buffer, n);
            while (pending.contains('\n')) {
                const qsizetype end = pending.indexOf('\n');
                obey(pending.left(end));
                pending.remove(0, end + 1);
            }
        }
        if (link && fds.size() > size_t(count) + 1 && (fds.back().revents & (POLLIN | POLLHUP))) {
            if (IceProcessMessages(link, nullptr, nullptr) != IceProcessMessagesSuccess) {
                report("lost");
                ::_exit(0);
            }
        }
    }
}

} // namespace manager

// The test's end of the manager: its process, the command pipe and what it reported.
struct Manager {
    pid_t pid = 0;
    int commands = -1;
    int reports = -1;
    QByteArray address;
    QList<QByteArray> heard;

    bool start() {
        int to[2], from[2], where[2];
        if (::pipe(to) != 0 || ::pipe(from) != 0 || ::pipe(where) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(to[1]);
            ::close(from[0]);
            ::close(where[0]);
            manager::run(to[0], from[1], where[1]);
        }
        ::close(to[0]);
        ::close(from[1]);
        ::close(where[1]);
        commands = to[1];
        reports = from[0];
        ::fcntl(reports, F_SETFL, ::fcntl(reports, F_GETFL) | O_NONBLOCK);
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(where[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            address.append(buffer, n);
        }
        ::close(where[0]);
        return pid > 0 && !address.isEmpty();
    }
    void send(const QByteArray &command) {
        const QByteArray line = command + '\n';
        if (::write(commands, line.constData(), size_t(line.size())) != line.size()) qFatal("manager gone");
    }
    // Whether the manager has reported `line` since the last `forget`.
    bool said(const QByteArray &line) {
        char buffer[256];
        static QByteArray partial;
        for (ssize_t n; (n = ::read(reports, buffer, sizeof buffer)) > 0;) {
            partial.append(buffer, n);
            while (partial.contains('\n')) {
                const qsizetype end = partial.indexOf('\n');
                heard << partial.left(end);
                partial.remove(0, end + 1);
            }
        }
        return heard.contains(line);
    }
    void forget() {
        said({});
        heard.clear();
    }
};

Manager the_manager;
pid_t the_display = 0;

// The program started on a folder the test made, on the display the test gives it, loses that
// display once it holds what the test names unsaved: an accepted pond, a pond typed and not
// accepted, the controller window's accepted measurements with no data file chosen or with one.
const child_job::Job display_lost("display_lost", [](const QStringList &arguments) -> QString {
    StartedProgram program(arguments.at(0), arguments.at(1));
    const QString held = arguments.at(3);
    frm_merovandilstek &w = program.window();
    prompts::set_test_mode(true);
    if (held == QStringLiteral("accepted pond")) {
        add_pond(w);
    } else if (held == QStringLiteral("typed pond")) {
        type_pond(w);
    } else {
        if (held == QStringLiteral("pond and measurements declined, then more measurements")) add_pond(w);
        accept_measurements(w, arguments.at(0));
        if (held == QStringLiteral("pond and measurements declined, then more measurements")) {
            // "Do not save" at the session's question, the shutdown not carried out: the keeper
            // accepts more measurements.
            when_modal<Dialog>([](Dialog *d) {
                QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
            });
            w.end().session_save_request(true);
            accept_measurements(w, arguments.at(0), "mnu_ajouter", {"01.11.", "02.11.", "03.11.", "04.11."});
        }
        if (held == QStringLiteral("measurements, a data file chosen")) {
            prompts::queue({prompts::Answer::ok, arguments.at(0) + QStringLiteral("/kept.da1"), {}});
            w.iks().window()->menu(QStringLiteral("mnu_sauver_sous"))->trigger();
            accept_measurements(w, arguments.at(0), "mnu_ajouter");
        }
    }
    ::kill(pid_t(arguments.at(2).toLongLong()), SIGTERM);
    // Qt ends the process once it finds the display gone: the events run until then, and only a
    // program that outlives its display gets past this wait.
    static_cast<void>(QTest::qWaitFor([] { return false; }, 60000));
    return QStringLiteral("the program went on without its display");
});

} // namespace

class TestSessionManager : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::set_test_mode(true); }
    void connected_to_the_manager();
    void shutdown_over_the_delete_question_data();
    void shutdown_over_the_delete_question();
    void checkpoint();
    void do_not_save_then_shutdown_cancelled();
    void display_lost_data();
    void display_lost();
    // Last: the manager is gone afterwards.
    void manager_lost();
};

// Qt linked the program to the manager as the application object was made.
void TestSessionManager::connected_to_the_manager() {
    QTRY_VERIFY_WITH_TIMEOUT(the_manager.said("registered"), 30000);
    QVERIFY(!qApp->sessionId().isEmpty());
}

void TestSessionManager::shutdown_over_the_delete_question_data() {
    QTest::addColumn<int>("interaction"); // the manager's: 0 none, 2 any
    QTest::addColumn<QString>("button");  // the save question's answer
    QTest::addColumn<bool>("saved");
    QTest::newRow("questions allowed, save") << 2 << "OKButton" << true;
    QTest::newRow("questions allowed, do not save") << 2 << "CancelButton" << false;
    QTest::newRow("no questions") << 0 << "" << true;
}

// The manager asks for a shutdown's save while the delete question is open, then sends "die": the
// save question comes over the delete question where questions are allowed, the manager hears the
// save done, and the "die" ends the program once the delete question has closed, nothing deleted.
void TestSessionManager::shutdown_over_the_delete_question() {
    QFETCH(int, interaction);
    QFETCH(QString, button);
    QFETCH(bool, saved);
    the_manager.forget();
    StartedProgram program(garden_and_frog_pond());
    frm_merovandilstek &w = program.window();
    const QByteArray before = read_file(program.data_path());
    add_pond(w);
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    bool asked_over = false;
    bool answered = false;
    bool open_after = false;
    when_modal<Dialog>([&](Dialog *question) {
        if (interaction == 2) {
            when_modal_over<Dialog>(question, [&asked_over, button](Dialog *d) {
                asked_over = true;
                QTest::mouseClick(control<QPushButton>(*d, button), Qt::LeftButton);
            });
        }
        the_manager.send("save 1 " + QByteArray::number(interaction));
        answered = QTest::qWaitFor([] { return the_manager.said("saved"); }, 30000);
        open_after = question->isVisible() && w.isVisible();
        the_manager.send("die");
    });
    QVERIFY(click_row(control<QTreeView>(w, "ListView1"), QStringLiteral("Mare aux grenouilles")));
    QTest::mouseClick(control<QPushButton>(w, "cmd_supprimer"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(open_after);
    QCOMPARE(asked_over, interaction == 2);
    QCOMPARE(the_manager.said("interact"), interaction == 2);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QVERIFY(w.unloaded());
    if (saved)
        QCOMPARE(pond_names(program.data_path()), three_ponds);
    else
        QCOMPARE(read_file(program.data_path()), before);
}

// A save request without shutdown: the records saved, the manager told so, and the program goes
// on, open to the next request.
void TestSessionManager::checkpoint() {
    the_manager.forget();
    StartedProgram program(garden_and_frog_pond());
    frm_merovandilstek &w = program.window();
    add_pond(w);
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    the_manager.send("save 0 0");
    QTRY_VERIFY_WITH_TIMEOUT(the_manager.said("saved"), 30000);
    QCOMPARE(pond_names(program.data_path()), three_ponds);
    QTest::qWait(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(!w.unloaded());
    QVERIFY(w.isVisible());
}

void TestSessionManager::display_lost_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("kept");     // the file that holds it afterwards, in the program folder
    QTest::addColumn<int>("measurements"); // how many measurements that file holds; 0: the ponds
    QTest::newRow("an accepted pond") << "accepted pond"
                                      << "jardin.qvr" << 0;
    QTest::newRow("a pond typed, not accepted") << "typed pond"
                                                << "jardin.qvr" << 0;
    QTest::newRow("measurements, no data file chosen") << "measurements"
                                                       << "merovandilstek_kept.da1" << 4;
    QTest::newRow("measurements, a data file chosen") << "measurements, a data file chosen"
                                                      << "kept.da1" << 8;
    // Both ponds and measurements: that change ends the "do not save" for the pond too.
    QTest::newRow("declined, then more measurements")
        << "pond and measurements declined, then more measurements"
        << "merovandilstek_kept.da1" << 8;
}

// "Do not save" at a shutdown's question, then the manager cancels the shutdown: the keeper adds a
// pond, and a later "die" with no save request before it keeps both ponds.
void TestSessionManager::do_not_save_then_shutdown_cancelled() {
    the_manager.forget();
    StartedProgram program(garden_and_frog_pond());
    frm_merovandilstek &w = program.window();
    add_pond(w);
    bool asked = false;
    when_modal<Dialog>([&asked](Dialog *d) {
        asked = true;
        QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
    });
    the_manager.send("save 1 2");
    QTRY_VERIFY_WITH_TIMEOUT(the_manager.said("saved"), 30000);
    QVERIFY(asked);
    the_manager.send("cancel");
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    // The cancel is on the program's link to the manager: the next turns of the event loop read it.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QVERIFY(!w.unloaded());
    control<QPushButton>(w, "cmd_ajouter")->click();
    QComboBox *name = control<QComboBox>(w, "cbo_nom");
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Mare du Matin"));
    control<QComboBox>(w, "cbo_tab2_2")->lineEdit()->selectAll();
    QTest::keyClicks(control<QComboBox>(w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
    control<QPushButton>(w, "cmd_accepter")->click();
    the_manager.send("die");
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QCOMPARE(pond_names(program.data_path()), three_ponds + QStringList{QStringLiteral("Mare du Matin")});
}

// The X server ends under a program holding unsaved work: the program ends, the work kept as
// SIGTERM would have kept it.
void TestSessionManager::display_lost() {
    QFETCH(QString, held);
    QFETCH(QString, kept);
    QFETCH(int, measurements);
    ProgramFolder folder;
    const QString data_path = folder.file(QStringLiteral("jardin.qvr"));
    write_file(data_path, data_file_bytes(garden_and_frog_pond()));
    folder.write_settings({{4, data_path}});
    QByteArray display;
    const pid_t server = start_display(&display);
    QVERIFY(server > 0);
    const QByteArray own_display = qgetenv("DISPLAY");
    qputenv("DISPLAY", display);
    const QString said =
        child_job::run("display_lost", {folder.path(), data_path, QString::number(server), held});
    qputenv("DISPLAY", own_display);
    end_process(server);
    QCOMPARE(said, QStringLiteral("child process failed"));
    if (measurements == 0)
        QCOMPARE(pond_names(folder.file(kept)), three_ponds);
    else
        QCOMPARE(measurements_in(folder.file(kept)), qsizetype(measurements));
    if (held.contains(QStringLiteral("declined"))) QCOMPARE(pond_names(data_path), three_ponds);
}

// The manager's process ends: the program stays, without a session, and its end is its own.
void TestSessionManager::manager_lost() {
    StartedProgram program(garden_and_frog_pond());
    frm_merovandilstek &w = program.window();
    add_pond(w);
    the_manager.send("end");
    while (::waitpid(the_manager.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    the_manager.pid = 0;
    // The manager's end is on the program's link to it now: the next turns of the event loop read it.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QVERIFY(w.isVisible());
    QVERIFY(!w.unloaded());
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 30000);
    QCOMPARE(pond_names(program.data_path()), three_ponds);
}

// The X server and the manager come first, named in the environment before the application object
// is made: Qt links to the manager while it makes it. A child job needs neither.
int main(int argc, char *argv[]) {
    QTest::Internal::callInitMain<TestSessionManager>();
    const bool job = argc > 1 && qstrcmp(argv[1], "-child-job") == 0;
    if (!job) {
        QByteArray display;
        the_display = start_display(&display);
        if (!the_display) qFatal("no X server (Xvfb) could be started");
        if (!the_manager.start()) qFatal("the session manager did not start");
        qputenv("DISPLAY", display);
        qputenv("SESSION_MANAGER", the_manager.address);
    } else {
        qunsetenv("SESSION_MANAGER");
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int failed = 0;
    {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        if (const int status = child_job::run_if_named(argc, argv); status >= 0) return status;
        TestSessionManager tc;
        QTEST_SET_MAIN_SOURCE_PATH
        failed = QTest::qExec(&tc, argc, argv);
    }
    // The application object says goodbye to the manager as it goes: the manager is still there.
    if (the_manager.pid > 0) end_process(the_manager.pid);
    end_process(the_display);
    return failed;
}

#include "tst_session_manager.moc"
