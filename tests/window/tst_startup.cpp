#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/community.h"
#include "platform/core/command_line.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/release.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_fixtures.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "support/address_sanitizer.h"
#include "support/fixture.h"
#include "support/hand_over_cases.h"
#include "support/program.h"
#include "window/application.h"
#include "window/frm_merovandilstek.h"
#include "window/frm_start.h"

using namespace fixtures;

namespace {

// The heaps of threads in the address space of process `pid`: the C library gives a thread a heap
// of its own as one reservation of 64 MiB on a 64 MiB boundary, its used part readable and
// writable, the rest inaccessible. The main heap is not one of them.
int thread_heaps(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read the maps of process %lld", pid);
    struct Mapping {
        quint64 start, end;
        QByteArray access;
        bool anonymous;
    };
    QList<Mapping> mappings;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5) continue;
        const QList<QByteArray> range = fields[0].split('-');
        // No file, no name such as [heap] or [stack].
        mappings.append({range[0].toULongLong(nullptr, 16), range[1].toULongLong(nullptr, 16), fields[1],
                         fields.size() == 5 && fields[4] == "0"});
    }
    constexpr quint64 heap_size = quint64(64) << 20;
    int heaps = 0;
    for (qsizetype k = 0; k < mappings.size(); ++k) {
        const Mapping &m = mappings[k];
        if (!m.anonymous || m.access != "rw-p" || m.start % heap_size != 0) continue;
        quint64 end = m.end;
        if (k + 1 < mappings.size() && mappings[k + 1].anonymous && mappings[k + 1].access == "---p" &&
            mappings[k + 1].start == end)
            end = mappings[k + 1].end;
        if (end - m.start == heap_size) ++heaps;
    }
    return heaps;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void captions_carry_nothing_else();
    void switches_data();
    void switches();
    void version_window();
    void community_panel_data();
    void community_panel();
    void pond_regions_data();
    void pond_regions();
    void startup_error_ends_cleanly_data();
    void startup_error_ends_cleanly();
    void threads_share_one_heap_under_a_limit_data();
    void threads_share_one_heap_under_a_limit();
    void ends_normally_on_a_signal_data();
    void ends_normally_on_a_signal();
    void inherited_ignore_stays_data();
    void inherited_ignore_stays();
    void quit_deletes_only_temp();
    void help_opens_the_help_document_data();
    void help_opens_the_help_document();
    void saved_state_shown_at_the_end_data();
    void saved_state_shown_at_the_end();
    void pond_selector_filled_data();
    void pond_selector_filled();
    void what_the_first_window_shows();
    void every_hook_of_the_parts_is_set();
    void menu_bar_overflow_arrow_is_drawn();
};

void TestStartup::switches_data() {
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("community");
    QTest::addColumn<QString>("second_line");
    QTest::newRow("none") << "" << false << false << "";
    QTest::newRow("capitals do not count") << "DEBUG_ON" << false << false << "";
    QTest::newRow("with hyphens") << "--debug_on" << true << false << " ( Debug mode)";
    QTest::newRow("community") << "zuvelahof_on" << false << true << " ( Zuvela Hof )";
    QTest::newRow("both") << "debug_on zuvelahof_on" << true << true << " ( Debug mode Zuvela Hof )";
}

void TestStartup::switches() {
    QFETCH(QString, command_line);
    QFETCH(bool, debug);
    QFETCH(bool, community);
    QFETCH(QString, second_line);
    ProgramFolder folder;
    frm_start s;
    const CommandLine switches = CommandLine::read(command_line);
    s.Form_Load(switches);
    QCOMPARE(switches.debug, debug);
    QCOMPARE(switches.z_h, community);
    QCOMPARE(release::version(), QStringLiteral(" Version 1.31"));
    QCOMPARE(release::edition(), QStringLiteral(" Player"));
    const QStringList lines = control<QLabel>(s, "lbl_release")->text().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("Version 1.31 Player")));
    QCOMPARE(lines[1], second_line);
}

void TestStartup::version_window() {
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    frm_start *s = w.start_window();
    QVERIFY(!s->isVisible());
    QVERIFY(!control<QTimer>(*s, "Timer1")->isActive()); // start-up stops the countdown
    w.mnu_a_propos_Click();
    QVERIFY(s->isVisible());
    w.mnu_a_propos_Click();
    QCOMPARE(w.start_window(), s);
    QTest::mouseClick(control<QLabel>(*s, "pct_start"), Qt::LeftButton);
    QVERIFY(!s->isVisible());
    // The countdown, when it runs, hides the window after three ticks and shows the main one.
    w.hide();
    s->show();
    w.read_command_line(QString());
    s->Timer1_Timer();
    s->Timer1_Timer();
    QVERIFY(s->isVisible());
    s->Timer1_Timer();
    QVERIFY(!s->isVisible());
    QVERIFY(w.isVisible());
}

void TestStartup::community_panel_data() {
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<QString>("line34");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    QTest::newRow("no switch") << ""
                               << "1" << false << "";
    // The waiting text is replaced at once by the community status, which without the
    // advertisement page's class list says the community is off.
    QTest::newRow("automatic login") << "zuvelahof_on"
                                     << "1" << true << " Zuvela Hof desactivated ";
    QTest::newRow("no automatic login") << "zuvelahof_on"
                                        << "0" << true << " Zuvela Hof desactivated ";
}

void TestStartup::community_panel() {
    QFETCH(QString, command_line);
    QFETCH(QString, line34);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    ProgramFolder folder;
    folder.write_settings({{34, line34}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load(command_line));
    QVERIFY(w.isVisible());
    QCOMPARE(w.StatusBar1()->panel_visible(7), visible);
    if (visible) QCOMPARE(w.StatusBar1()->text(7), text);
    QVERIFY(!w.menu(QStringLiteral("mnu_zuvela_hof"))->isVisible()); // shown only by a community status
    QVERIFY(w.community().z_h_actif());
    QVERIFY(!w.menu(QStringLiteral("mnu_grille"))->isEnabled());
}

void TestStartup::pond_regions_data() {
    QTest::addColumn<QStringList>("regions");
    QTest::addColumn<int>("messages");
    QTest::newRow("two empty regions") << QStringList{"", ""} << 2;
    QTest::newRow("five characters is a region") << QStringList{"Anjou", "Alsace"} << 0;
    QTest::newRow("four characters is not") << QStringList{"Gard", "Bretagne"} << 1;
}

void TestStartup::pond_regions() {
    QFETCH(QStringList, regions);
    QFETCH(int, messages);
    ProgramFolder folder;
    const QString qvr = folder.file(QStringLiteral("ponds.qvr"));
    QStringList lines;
    for (int i = 0; i < regions.size(); ++i)
        lines += record(
            QStringLiteral("ETANG"),
            {{10, regions[i]}, {18, header() + QStringLiteral("x")}, {19, QStringLiteral("Pond %1").arg(i)}});
    lines += record(QStringLiteral("POISSON"), {{18, header()}, {19, QStringLiteral("Pond 0")}});
    write_file(qvr, data_file_bytes(lines));
    folder.write_settings({{4, qvr}, {31, QStringLiteral("old region")}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    int shown = 0;
    for (const prompts::Shown &m : prompts::record())
        shown += m.kind == QStringLiteral("message") && m.text == w.texts().at(321);
    QCOMPARE(shown, messages);
    // The first pond's region goes into the settings, written at once.
    QCOMPARE(w.settings().get(SettingsLine::first_pond_region), regions[0]);
    QCOMPARE(folder.read_settings()[30], regions[0]);
}

void TestStartup::startup_error_ends_cleanly_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("just over 1 MiB") << "oversize";
}

void TestStartup::startup_error_ends_cleanly() {
    QFETCH(QString, kind);
    ProgramFolder folder;
    // A settings "file" that is no settings file cannot be read: never waited on, never read
    // into memory whole.
    const QByteArray native = QFile::encodeName(folder.settings_path());
    if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(folder.settings_path()));
    } else if (kind == QStringLiteral("pipe")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else {
        folder.write_settings();
        QFile f(folder.settings_path());
        QVERIFY(f.resize((qint64(1) << 20) + 1));
    }
    frm_merovandilstek w;
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    QVERIFY(!w.Form_Load());
    QVERIFY(!w.isVisible());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    const QString text = prompts::record().first().text;
    QVERIFY2(text.contains(QStringLiteral("Private Sub Form_Load()\n")), qPrintable(text));
    QVERIFY(text.contains(folder.settings_path()));
    QVERIFY2(text.contains(QStringLiteral("cannot be read")), qPrintable(text));
}

// Starts the program itself in `program` as its user starts it, with a plugin of the desktop that
// starts a thread while the application object is made and says when the program's event loop
// runs: what the program printed until then, which holds "started\n" once its start-up is done.
static QByteArray start_program(QProcess &program, QProcessEnvironment environment) {
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(MEROVANDILSTEK_TEST_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("threadatstart"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MEROVANDILSTEK_PROGRAM), {});
    QByteArray said;
    if (!program.waitForStarted()) return said;
    while (!said.contains("started\n") && program.state() == QProcess::Running &&
           program.waitForReadyRead(60000))
        said += program.readAllStandardOutput();
    return said;
}

void TestStartup::threads_share_one_heap_under_a_limit_data() {
    QTest::addColumn<bool>("limited");
    QTest::newRow("under an address-space limit") << true;
    // Without a limit nothing is set: a thread's heap of its own costs nothing there.
    QTest::newRow("without a limit") << false;
}

// The program itself started as its user starts it under `ulimit -v`, with a plugin of the desktop
// that starts a thread while the application object is made, as the X11 platform's event reader
// does: under the limit that thread, as every later one, shares the program's one heap, so that
// what fits under a limit does not depend on which thread allocated first; without a limit it has
// a heap of its own.
void TestStartup::threads_share_one_heap_under_a_limit() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    QFETCH(bool, limited);
    rlimit hard{};
    QVERIFY(::getrlimit(RLIMIT_AS, &hard) == 0);
    if (!limited && hard.rlim_max != RLIM_INFINITY) QSKIP("the system limits every process here");
    ProgramFolder folder;
    const QString data = folder.file(QStringLiteral("jardin.qvr"));
    write_file(data, data_file_bytes(earlier_records()));
    folder.write_settings({{4, data}});
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The C library's own settings of the heaps are the program's to make.
    environment.remove(QStringLiteral("MALLOC_ARENA_MAX"));
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    program.setChildProcessModifier([limited] {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        // Far more than the program takes on any machine: only the limit's being there counts.
        limit.rlim_cur = limited ? std::min<rlim_t>(limit.rlim_max, rlim_t(16) << 30) : limit.rlim_max;
        ::setrlimit(RLIMIT_AS, &limit);
    });
    const QByteArray said = start_program(program, environment);
    QVERIFY2(said.contains("started\n"), said.constData());
    const int heaps = thread_heaps(program.processId());
    program.kill();
    QVERIFY(program.waitForFinished());
    if (limited)
        QCOMPARE(heaps, 0);
    else
        QVERIFY(heaps > 0);
}

void TestStartup::ends_normally_on_a_signal_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    // Ctrl+C in the terminal that started it.
    QTest::newRow("SIGINT") << SIGINT;
}

// The program itself, as its user starts it, ended by the system: it goes through its shutdown
// and ends of its own accord, its settings file written and the scratch folder gone, instead of
// dying by the signal.
void TestStartup::ends_normally_on_a_signal() {
    QFETCH(int, signal);
    ProgramFolder folder;
    const QString data = folder.file(QStringLiteral("jardin.qvr"));
    write_file(data, data_file_bytes(earlier_records()));
    folder.write_settings({{4, data}});
    const QString temp = folder.file(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(temp));
    QProcess program;
    const QByteArray said = start_program(program, QProcessEnvironment::systemEnvironment());
    QVERIFY2(said.contains("started\n"), said.constData());
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(temp));
    QCOMPARE(read_file(data), data_file_bytes(earlier_records()));
}

// Whether process `pid` ignores `signal`, and whether it catches it, as the system holds them.
static std::pair<bool, bool> ignored_and_caught(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) qFatal("cannot read the status of process %lld", pid);
    const quint64 bit = quint64(1) << (signal - 1);
    quint64 ignored = 0, caught = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:")) ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        if (line.startsWith("SigCgt:")) caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return {(ignored & bit) != 0, (caught & bit) != 0};
}

void TestStartup::inherited_ignore_stays_data() {
    QTest::addColumn<int>("signal");
    // Started through nohup, to outlive its terminal.
    QTest::newRow("SIGHUP") << SIGHUP;
    // Started in the background of a script, which leaves Ctrl+C to what runs in the foreground.
    QTest::newRow("SIGINT") << SIGINT;
}

// The program itself started with a terminal's signal ignored, as nohup or a script's background
// starts it: the signal stays ignored and ends nothing; SIGTERM still ends it normally.
void TestStartup::inherited_ignore_stays() {
    QFETCH(int, signal);
    ProgramFolder folder;
    const QString data = folder.file(QStringLiteral("jardin.qvr"));
    write_file(data, data_file_bytes(earlier_records()));
    folder.write_settings({{4, data}});
    QProcess program;
    program.setChildProcessModifier([signal] { ::signal(signal, SIG_IGN); });
    const QByteArray said = start_program(program, QProcessEnvironment::systemEnvironment());
    QVERIFY2(said.contains("started\n"), said.constData());
    QCOMPARE(ignored_and_caught(program.processId(), signal), std::make_pair(true, false));
    // SIGQUIT keeps its default: neither ignored nor caught.
    QCOMPARE(ignored_and_caught(program.processId(), SIGQUIT), std::make_pair(false, false));
    // An ignored signal is dropped as it is sent: nothing of it is left to come later.
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(read_file(data), data_file_bytes(earlier_records()));
}

void TestStartup::quit_deletes_only_temp() {
    ProgramFolder folder;
    folder.write_settings();
    QTemporaryDir outside;
    QFile keep(outside.filePath(QStringLiteral("keep.jpg")));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QString temp = folder.file(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/pub")));
    QVERIFY(QFile::link(outside.path(), temp + QStringLiteral("/link")));
    QFile banner(temp + QStringLiteral("/pub/ban1.jpg"));
    QVERIFY(banner.open(QIODevice::WriteOnly));
    banner.close();

    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    control<VbTimer>(w.advertising(), "Timer_flash")->set_interval(500);
    control<VbTimer>(w.advertising(), "Timer_flash")->set_enabled(true);
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    w.mnu_quitter_Click();
    // The program ends once the usage statistic has gone (here to a closed port).
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    QVERIFY(!QFileInfo::exists(temp));
    QVERIFY(QFileInfo::exists(keep.fileName()));
    QVERIFY(QFileInfo::exists(folder.settings_path()));
    QVERIFY(!control<VbTimer>(w.advertising(), "Timer_flash")->isActive());
    QVERIFY(!w.isVisible());
    QVERIFY(w.unloaded());
}

void TestStartup::help_opens_the_help_document_data() {
    hand_over_cases();
}

// The Help menu hands the help document to the desktop; when the desktop's opener ends without a
// program having taken it, the user is told why in the words the links menu uses, naming the
// help document.
void TestStartup::help_opens_the_help_document() {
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
    const QString help = source_resources() + QStringLiteral("/AIDE_FR.html");
    prompts::record().clear();
    w.menu(QStringLiteral("mnu_help"))->trigger();
    const QStringList given = opener.arguments();
    const bool runs = StandInLauncher::Ending(ending) != StandInLauncher::Ending::missing &&
                      StandInLauncher::Ending(ending) != StandInLauncher::Ending::unrunnable;
    QCOMPARE(given.size(), runs ? 1 : 0);
    if (runs) QCOMPARE(QUrl(given[0]), QUrl::fromLocalFile(help));
    QStringList messages;
    for (const prompts::Shown &m : prompts::record())
        if (m.kind == QStringLiteral("message")) messages << m.text;
    QCOMPARE(messages, told.isEmpty() ? QStringList() : QStringList{told.arg(help)});
    for (const QString &m : messages)
        QVERIFY2(!holds_process_error_text(m), qPrintable(m));
}

void TestStartup::saved_state_shown_at_the_end_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("settings_lines"); // lines of the settings file on disk
    QTest::addColumn<QString>("line28");
    QTest::newRow("nothing to write") << "Français" << 50 << "T\tpH";
    QTest::newRow("parameter names filled and written") << "Français" << 50 << "";
    QTest::newRow("short file written back while reading") << "Français" << 30 << "T\tpH";
    QTest::newRow("English, parameter names filled") << "English" << 50 << "Réservé Status";
}

void TestStartup::saved_state_shown_at_the_end() {
    QFETCH(QString, language);
    QFETCH(int, settings_lines);
    QFETCH(QString, line28);
    ProgramFolder folder;
    const QString lng = paths::find_resource(language + QStringLiteral(".lng"));
    QStringList lines = ProgramFolder::complete_settings(
        {{2, lng}, {28, line28}, {30, language == QStringLiteral("English") ? "2" : "1"}});
    write_file(folder.settings_path(), file_bytes(lines.mid(0, settings_lines)));
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QCOMPARE(folder.read_settings().size(), 50);
    QVERIFY(w.settings().saved());
    // The saved state in the loaded language, with nothing left for the save button.
    QCOMPARE(w.StatusBar1()->text(4), w.texts().at(139));
    QVERIFY(!w.StatusBar1()->text(4).isEmpty());
    QVERIFY(!control<QPushButton>(w, "cmd_sortir_sauver")->isEnabled());
}

void TestStartup::pond_selector_filled_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("entries"); // "[n]" stands for language text n
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("no_pond");
    QTest::newRow("no data file") << QStringList() << QStringList{"[26]"} << "[26]" << true << true;
    const QStringList two_ponds = record(record_layout::pond, {{1, "A"}, {19, "A"}}) +
                                  record(record_layout::fish, {{1, "Koi"}, {19, "B"}}) +
                                  record(record_layout::pond, {{1, "B"}, {19, "B"}});
    QTest::newRow("two ponds") << two_ponds << QStringList{"[26]", "A", "B"} << "A" << false << false;
    const QStringList orphans = record(record_layout::fish, {{1, "Koi"}, {19, "[96]"}});
    QTest::newRow("records without a pond")
        << orphans << QStringList{"[26]", "[96]"} << "[96]" << false << true;
}

void TestStartup::pond_selector_filled() {
    QFETCH(QStringList, records);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(bool, all);
    QFETCH(bool, no_pond);
    ProgramFolder folder;
    const QStringList fr = language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts;
    auto text = [&fr](QString s) {
        if (s.startsWith(QChar('[')) && s.endsWith(QChar(']')))
            return fr.value(s.mid(1, s.size() - 2).toInt());
        return s;
    };
    if (records.isEmpty()) {
        folder.write_settings();
    } else {
        for (QString &l : records)
            l = text(l);
        const QString qvr = folder.file(QStringLiteral("ponds.qvr"));
        write_file(qvr, data_file_bytes(records));
        folder.write_settings({{4, qvr}});
    }
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QComboBox *selector = control<QComboBox>(w, "cbo_nom");
    QStringList items;
    for (int i = 0; i < selector->count(); ++i)
        items << selector->itemText(i);
    for (QString &e : entries)
        e = text(e);
    QCOMPARE(w.pond_selector().aucun_étang(), no_pond);
    QCOMPARE(control<QPushButton>(w, "cmd_poisson")->isEnabled(), !no_pond);
    QCOMPARE(control<QPushButton>(w, "cmd_maladie")->isEnabled(), !no_pond);
    QVERIFY(control<QPushButton>(w, "cmd_étang")->isEnabled());
    if (no_pond) {
        // The first page is the pond page: its selector is emptied, disabled and shows the
        // pond name prompt, language text 121.
        QVERIFY(w.shown().mode_étang());
        QCOMPARE(items, QStringList());
        QVERIFY(!selector->isEnabled());
        QCOMPARE(selector->currentText(), text(QStringLiteral("[121]")));
        QVERIFY(!w.pond_selector().tous_les_étangs());
    } else {
        // The first page is the fish page, on the selector as it was filled.
        QVERIFY(w.shown().mode_poisson());
        QCOMPARE(items, entries);
        QCOMPARE(selector->currentText(), text(shown));
        QCOMPARE(w.pond_selector().tous_les_étangs(), all);
    }
    // The first tab of the first page is shown.
    QVERIFY(!control<QComboBox>(w, "cbo_tab1_1")->isHidden());
}

// The started frame has wired every hook a part asks the parts made after it through: a hook a
// seam forgot would make its feature vanish, or end the program the first time it is called.
void TestStartup::every_hook_of_the_parts_is_set() {
    StartedProgram p;
    QCOMPARE(p.window().missing_hooks(), QStringList());
}

// What a user sees once the window is up: the logbook search buttons stay hidden until a
// logbook entry is shown, and no menu title but those of the language file carries a mnemonic.
void TestStartup::what_the_first_window_shows() {
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    for (const char *name : {"cmd_identique", "cmd_semblable"}) {
        auto *b = w.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(b, name);
        QVERIFY2(!b->isVisibleTo(&w), name);
    }
    QAction *qvr = w.menu(QStringLiteral("mnu_qvr"));
    QVERIFY(qvr);
    QCOMPARE(qvr->text(), QStringLiteral("QVR"));

    // The shown window has the whole area the layout was made for below its menu bar, so the
    // flash line at its foot is on screen.
    QVERIFY(w.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.centralWidget()->width(), 1016);
    QCOMPARE(w.centralWidget()->height() + w.statusBar()->height(), 755);
    QVERIFY(control<QLabel>(w, "lbl_flash")->geometry().bottom() < w.centralWidget()->height());
}

// The arrow that opens the menu titles a narrow window has no room for is drawn by the program,
// not read from an image file; it must still show.
void TestStartup::menu_bar_overflow_arrow_is_drawn() {
    set_up_application();
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(260, w.height());
    auto *more = w.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(more);
    QTRY_VERIFY(more->isVisible());
    save_screenshot(w.menuBar(), QStringLiteral("menu_bar_overflow"));
    const QImage shot = more->grab().toImage();
    // The button's face is one light colour; the arrow adds darker pixels to it.
    const QRgb face = shot.pixel(1, shot.height() / 2);
    int darker = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) + 60 < qGray(face)) ++darker;
    QVERIFY2(darker >= 6, qPrintable(QString::number(darker)));
}

// The captions are the windows' own: no application display name that X11 would append to each.
void TestStartup::captions_carry_nothing_else() {
    set_up_application();
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("MeroVandilStek Version ")));
    QCOMPARE(w.start_window()->windowTitle(), QStringLiteral("MeroVandilStek"));
}

QTEST_MAIN(TestStartup)

#include "tst_startup.moc"
