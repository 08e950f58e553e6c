// Loads that cannot be completed as asked: a data file too large for the memory the program may
// have, and one that another program writes again while it is read. Either way the user is told,
// naming the file, nothing is written, no mix of two versions is loaded, and the program goes on
// with the records it had.
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "language/language_texts.h"
#include "platform/core/address_space.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_index.h"
#include "records/core/record_store.h"
#include "records/data_file_commands.h"
#include "support/address_sanitizer.h"
#include "support/child_job.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/short_memory.h"
#include "window/application.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// A few fish of one pond, as a keeper's file holds them.
QStringList fish(int count, const QString &name) {
    QStringList lines = record(
        record_layout::pond,
        {{1, QStringLiteral("Bassin")}, {10, QStringLiteral("Alsace")}, {19, QStringLiteral("Bassin")}});
    for (int k = 1; k <= count; ++k)
        lines += record(record_layout::fish,
                        {{1, QStringLiteral("%1 %2").arg(name).arg(k)}, {19, QStringLiteral("Bassin")}});
    return lines;
}

// Every file of the program's folder with its size, its last change and, below a megabyte, its
// bytes.
QMap<QString, QString> files_of(const QString &folder) {
    QMap<QString, QString> files;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QString seen =
            QStringLiteral("%1 bytes, changed %2").arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
        if (f.size() < (1 << 20)) seen += QChar(' ') + QString::fromLatin1(read_file(f.filePath()).toHex());
        files.insert(f.fileName(), seen);
    }
    return files;
}

// Opens `path` as the user does: the File menu's Open entry, the file chosen in its dialog.
void open_through_the_menu(frm_merovandilstek &w, const QString &path) {
    prompts::Queued chosen;
    chosen.text = path;
    prompts::queue(chosen);
    w.menu(QStringLiteral("mnu_charger"))->trigger();
}

// "Carpe a" or "Carpe b" when every fish of the records held bears that name; empty for a mix.
QString which_version(frm_merovandilstek &w) {
    const RecordTable &t = w.records().table_fiches();
    const QString first = t.text(21 + 1).section(QChar(' '), 0, 1);
    for (int r = 1; r < w.records().nb_fiches(); ++r)
        if (t.text(qsizetype(r) * 20 + 1 + 1) != QStringLiteral("%1 %2").arg(first).arg(r)) return {};
    return first;
}

QStringList messages() {
    QStringList shown;
    for (const prompts::Shown &m : prompts::record())
        if (m.kind == QStringLiteral("message")) shown << m.text;
    return shown;
}

// For each job given, the least room, to a quarter of a megabyte, beyond what a child job holds
// when it starts its work, at which the work says "yes": what it takes on this build, found by
// trying, three rooms of each search at a time and the searches side by side. Each job is given
// `large` and a room; it says "no" when the work was refused or did not fit. A child that ended
// otherwise (an abort, a crash, a wait without end) is a fault, as is a "no" in the most room,
// which must be enough: then the room is -1 and `fault` says what happened.
struct LeastRoom {
    qint64 room = -1;
    QString fault;
};
QList<LeastRoom> least_rooms(const QList<const char *> &jobs, const QString &large, qint64 most) {
    constexpr qint64 step = qint64(1) << 18;
    struct Search {
        qint64 fails = 0, holds = -1;
        QList<qint64> rooms;
        QString fault;
    };
    QList<Search> searches(jobs.size());
    for (Search &s : searches)
        s.rooms = {most};
    for (;;) {
        QList<child_job::Call> calls;
        for (qsizetype j = 0; j < jobs.size(); ++j)
            for (qint64 room : searches[j].rooms)
                calls.append({jobs[j], {large, QString::number(room)}});
        if (calls.isEmpty()) break;
        const QStringList said = child_job::run_together(calls);
        qsizetype n = 0;
        for (Search &s : searches) {
            const QStringList seen = said.mid(n, s.rooms.size());
            n += s.rooms.size();
            for (qsizetype i = 0; i < s.rooms.size() && s.fault.isEmpty(); ++i) {
                if (seen.value(i) == QStringLiteral("yes")) {
                    if (s.holds < 0 || s.rooms[i] < s.holds) s.holds = s.rooms[i];
                } else if (seen.value(i) != QStringLiteral("no")) {
                    s.fault = QStringLiteral("with %1 bytes of room: %2").arg(s.rooms[i]).arg(seen.value(i));
                }
            }
            if (s.fault.isEmpty() && s.holds < 0)
                s.fault = QStringLiteral("the work does not fit in the most room");
            // The most room that failed below the least that held.
            for (qsizetype i = 0; i < s.rooms.size(); ++i)
                if (seen.value(i) == QStringLiteral("no") && s.rooms[i] < s.holds)
                    s.fails = std::max(s.fails, s.rooms[i]);
            const qint64 fails = s.fails, holds = s.holds;
            s.rooms.clear();
            if (s.fault.isEmpty() && holds - fails > step)
                for (int k = 1; k <= 3; ++k)
                    s.rooms << fails + (holds - fails) * k / 4;
        }
    }
    QList<LeastRoom> found;
    for (const Search &s : searches)
        found.append(s.fault.isEmpty() ? LeastRoom{s.holds, QString()} : LeastRoom{-1, s.fault});
    return found;
}

// A program folder as the program a child job starts there finds it: its settings file naming a
// data file of `records`, whose path it gives.
QString folder_for_a_start(const ProgramFolder &folder, const QStringList &records) {
    const QString data = folder.file(QStringLiteral("jardin.qvr"));
    write_file(data, data_file_bytes(records));
    folder.write_settings({{4, data}});
    return data;
}

// Every child below starts the program itself, as its user starts it, and only then has its
// memory cut short.

// The program started on a folder (arguments: the folder, its data file), its address space then
// limited to what it holds and 48 MB more; what the user sees after opening the large file
// (argument 3), then the small one (argument 4).
const child_job::Job open_beyond_the_limit("open_beyond_the_limit", [](const QStringList &a) -> QString {
    const QString large = a.value(2), small = a.value(3);
    StartedProgram p(a.value(0), a.value(1));
    frm_merovandilstek &w = p.window();
    const QMap<QString, QString> before = files_of(p.folder().path());
    const QString expected_message = w.texts().own({own_messages::file_out_of_memory, {large}});
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(address_space_now() + (qint64(48) << 20));
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return QStringLiteral("no limit to be had");
    // An exception that went through would end the child's action in the test's own code.
    try {
        prompts::record().clear();
        open_through_the_menu(w, large);
        const QStringList shown = messages();
        const QString after_large =
            QStringLiteral(
                "messages: %1; the message as expected, naming the file: %2; open: %3; records: %4, "
                "first fish %5; files unchanged: %6")
                .arg(shown.size())
                .arg(shown.value(0) == expected_message && expected_message.contains(large) ? "yes" : "no")
                .arg(w.records().chemin_qvr())
                .arg(w.records().nb_fiches())
                .arg(w.records().table_fiches().text(21 + 1))
                .arg(files_of(p.folder().path()) == before ? "yes" : "no");
        prompts::record().clear();
        open_through_the_menu(w, small);
        return after_large + QStringLiteral(" | then open: %1; records: %2, first fish %3; messages: %4")
                                 .arg(w.records().chemin_qvr())
                                 .arg(w.records().nb_fiches())
                                 .arg(w.records().table_fiches().text(21 + 1))
                                 .arg(messages().size());
    } catch (const std::exception &e) {
        return QStringLiteral("an exception went through: %1").arg(QString::fromLocal8Bit(e.what()));
    }
});

// The fish of the large file of load_leaves_the_window_room.
constexpr int fishes = 100000;

// "yes" when the large file's records were read whole into `c`, "no" when the reading was
// refused for memory; anything else is a fault.
QString read_whole(const QString &large, data_file::Contents &c) {
    c = data_file::read(large, 20);
    if (c.status == data_file::Status::no_memory) return QStringLiteral("no");
    if (c.status != data_file::Status::ok || c.nb_fiches != fishes + 1)
        return QStringLiteral("read as status %1 with %2 records").arg(int(c.status)).arg(c.nb_fiches);
    return QStringLiteral("yes");
}

// The large file (argument 1) read in the room given (argument 2): what its records take.
const child_job::Job read_in_room("read_in_room", [](const QStringList &a) -> QString {
    if (!limit_to_room(a.value(1).toLongLong())) return QStringLiteral("no limit to be had");
    data_file::Contents c;
    return read_whole(a.value(0), c);
});

// The large file (argument 1) read and its index built in the room given (argument 2): what its
// records and their index take. Only a reading or an index refused for memory is "no".
const child_job::Job index_in_room("index_in_room", [](const QStringList &a) -> QString {
    if (!limit_to_room(a.value(1).toLongLong())) return QStringLiteral("no limit to be had");
    data_file::Contents c;
    if (const QString read = read_whole(a.value(0), c); read != QStringLiteral("yes")) return read;
    try {
        RecordIndex index;
        index.build(c.table, qsizetype(c.nb_fiches) * 20);
        const qsizetype listed = qsizetype(index.of_kind(record_layout::fish).size());
        return listed == fishes ? QStringLiteral("yes") : QStringLiteral("%1 fish listed").arg(listed);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("no");
    }
});

// The program started on a folder (arguments: the folder, its data file), given the room of
// argument 6; what the user sees after opening the large file (argument 3), which loads when
// argument 5 is "1", then the small one (argument 4).
const child_job::Job open_both_in_room("open_both_in_room", [](const QStringList &a) -> QString {
    const QString large = a.value(2), small = a.value(3);
    const bool loads = a.value(4) == QStringLiteral("1");
    StartedProgram p(a.value(0), a.value(1));
    frm_merovandilstek &w = p.window();
    // The folder as the start left it.
    const QMap<QString, QString> before = files_of(p.folder().path());
    if (!limit_to_room(a.value(5).toLongLong())) return QStringLiteral("no limit to be had");
    // An exception that went through would end the child's action in the test's own code.
    try {
        prompts::record().clear();
        open_through_the_menu(w, large);
        const QStringList shown = messages();
        const QString after_large =
            QStringLiteral("messages: %1; open: %2; records: %3; files unchanged: %4; painted: %5")
                .arg(shown.isEmpty() ? QStringLiteral("none")
                     : shown == QStringList{w.texts().own({own_messages::file_out_of_memory, {large}})}
                         ? QStringLiteral("the file too large for memory")
                         : shown.join(QStringLiteral(" / ")))
                .arg(w.records().chemin_qvr())
                .arg(w.records().nb_fiches())
                // A file opened is named in the settings file: only a refusal leaves every file
                // as it was.
                .arg(loads                                   ? "-"
                     : files_of(p.folder().path()) == before ? "yes"
                                                             : "no")
                .arg(w.grab().isNull() ? "no" : "yes");
        prompts::record().clear();
        open_through_the_menu(w, small);
        return after_large + QStringLiteral(" | then open: %1; records: %2; messages: %3")
                                 .arg(w.records().chemin_qvr())
                                 .arg(w.records().nb_fiches())
                                 .arg(messages().size());
    } catch (const std::exception &e) {
        return QStringLiteral("an exception went through: %1").arg(QString::fromLocal8Bit(e.what()));
    }
});

// The size, last change and first bytes of `path`.
QString as_on_disk(const QString &path) {
    const QFileInfo f(path);
    QFile head(path);
    return QStringLiteral("%1 bytes, changed %2, beginning %3")
        .arg(f.size())
        .arg(f.lastModified().toMSecsSinceEpoch())
        .arg(QString::fromLatin1(head.open(QIODevice::ReadOnly) ? head.read(64).toHex() : QByteArray()));
}

// In the room given (argument 3), the program started with the settings naming the large file
// (argument 1); what the start tells, then what a pond added and File > Save do, the file named
// for the save being argument 2.
const child_job::Job start_refused_and_save("start_refused_and_save", [](const QStringList &a) -> QString {
    const QString large = a.value(0), chosen = a.value(1);
    const QString before = as_on_disk(large);
    if (!limit_to_room(a.value(2).toLongLong())) return QStringLiteral("no limit to be had");
    // An exception that went through would end the child's action in the test's own code.
    try {
        StartedProgram p({}, {{4, large}});
        frm_merovandilstek &w = p.window();
        QStringList told;
        for (const prompts::Shown &m : p.start_prompts())
            if (m.kind == QStringLiteral("message"))
                told << (m.text == w.texts().own({own_messages::file_out_of_memory, {large}})
                             ? QStringLiteral("the file too large for memory")
                             : m.text);
        const QString status = w.StatusBar1()->text(2);
        const QString at_start =
            QStringLiteral("told: %1; status: %2")
                .arg(told.join(QStringLiteral(" / ")))
                .arg(status == w.texts().at(152) ? QStringLiteral("no data file") : status);
        // On the pond page: Add, the pond's name and region typed, Accept.
        control<QPushButton>(w, "cmd_étang")->click();
        control<QPushButton>(w, "cmd_ajouter")->click();
        QLineEdit *name = control<QComboBox>(w, "cbo_nom")->lineEdit();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Bassin Neuf"));
        QLineEdit *region = control<QComboBox>(w, "cbo_tab2_2")->lineEdit();
        region->selectAll();
        QTest::keyClicks(region, QStringLiteral("Bourgogne"));
        control<QPushButton>(w, "cmd_accepter")->click();
        // The message that the file was not loaded, then the new file's name.
        prompts::Queued ok;
        ok.answer = prompts::Answer::ok;
        prompts::queue(ok);
        prompts::Queued named;
        named.answer = prompts::Answer::ok;
        named.text = chosen;
        prompts::queue(named);
        prompts::record().clear();
        w.menu(QStringLiteral("mnu_enregistrer"))->trigger();
        QStringList asked;
        for (const prompts::Shown &m : prompts::record())
            asked << (m.kind == QStringLiteral("message") &&
                              m.text == w.texts().own({own_messages::data_file_not_loaded, {large}})
                          ? QStringLiteral("the file not loaded")
                          : m.kind);
        const data_file::Contents saved = data_file::read(chosen, 20);
        return at_start +
               QStringLiteral(" | at Save: %1; the refused file: %2; saved into %3: %4 record(s), "
                              "the first %5 of %6; open: %7; status: %8")
                   .arg(asked.join(QStringLiteral(", ")))
                   .arg(as_on_disk(large) == before ? QStringLiteral("as it was") : as_on_disk(large))
                   .arg(chosen)
                   .arg(saved.nb_fiches)
                   .arg(saved.table.text(1))
                   .arg(saved.table.text(2))
                   .arg(w.records().chemin_qvr())
                   .arg(w.StatusBar1()->text(2));
    } catch (const std::exception &e) {
        return QStringLiteral("an exception went through: %1").arg(QString::fromLocal8Bit(e.what()));
    }
});

} // namespace

class TestLoadLimits : public QObject {
    Q_OBJECT
public:
    static void initMain();

private slots:
    void file_beyond_the_memory_limit();
    void load_leaves_the_window_room();
    void file_refused_at_start_is_neither_named_nor_written_over();
    void file_written_again_while_read();
};

// The test runs as the program runs when its user starts it under an address-space limit: the
// limit there from its start, far above what it takes, and the program's own first step made
// before the test's application object and threads, so that its threads share one heap as the
// program's do. Each child job, the test program started anew, makes the same first step, then
// takes its own, lower limit.
void TestLoadLimits::initMain() {
    if (address_sanitizer) return;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) qFatal("no address-space limit to be had");
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t(1) << 40);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) qFatal("no address-space limit to be had");
    set_up_process();
}

// Under an address-space limit a few tens of megabytes above what the started program holds, a
// data file larger than that cannot be read into memory: its message names it, the open file and
// its records stay, nothing is written, and the next file that fits opens as usual.
void TestLoadLimits::file_beyond_the_memory_limit() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    ProgramFolder folder;
    const QString data = folder_for_a_start(folder, fish(3, QStringLiteral("Koi")));
    const QString large = folder.file(QStringLiteral("grand.qvr"));
    {
        // A data file of 256 MB, its records empty lines: a hole after its head takes no disk.
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<torvalemnistro>\r\n600000\r\n") > 0 &&
                f.resize(qint64(256) << 20));
    }
    const QString small = folder.file(QStringLiteral("verger.qvr"));
    write_file(small, data_file_bytes(fish(2, QStringLiteral("Shubunkin"))));
    QCOMPARE(
        child_job::run("open_beyond_the_limit", {folder.path(), data, large, small}),
        QStringLiteral("messages: 1; the message as expected, naming the file: yes; open: %1; records: 4, "
                       "first fish Koi 1; files unchanged: yes | then open: %2; records: 3, first fish "
                       "Shubunkin 1; messages: 0")
            .arg(data, small));
}

// A file of 100,000 fish, each of a pond of its own with a long name (so that even the least room
// for its records leaves the next, small file room to open), opened under address-space limits found on
// this build: where the file's records just fit and nothing built from them does, where they and
// their index fit and nothing is left after them, and where the window's work fits too. A load
// either completes with room left for the window, or is refused with the message naming the file,
// the open file and its records staying, nothing written, the window painting and opening the
// next file as before.
void TestLoadLimits::load_leaves_the_window_room() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    ProgramFolder folder;
    const QString data = folder_for_a_start(folder, fish(3, QStringLiteral("Koi")));
    const QString large = folder.file(QStringLiteral("grand.qvr"));
    {
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes = file_bytes({QStringLiteral("<torvalemnistro>"), QString::number(fishes + 1)}) +
                           file_bytes(record(record_layout::pond, {{1, QStringLiteral("Bassin")},
                                                                   {10, QStringLiteral("Alsace")},
                                                                   {19, QStringLiteral("Bassin")}}));
        for (int k = 1; k <= fishes; ++k) {
            bytes += file_bytes(record(record_layout::fish,
                                       {{1, QStringLiteral("Carpe")},
                                        {15, QStringLiteral("10-20 cm")},
                                        {19, QStringLiteral("Etang %1 ").arg(k).leftJustified(150, u'~')}}));
            if (bytes.size() >= (1 << 20) || k == fishes) {
                QVERIFY(f.write(bytes) == bytes.size());
                bytes.clear();
            }
        }
    }
    const QString small = folder.file(QStringLiteral("verger.qvr"));
    write_file(small, data_file_bytes(fish(2, QStringLiteral("Shubunkin"))));

    // What the file's records take on this build, and the records with their index.
    const QList<LeastRoom> rooms = least_rooms({"read_in_room", "index_in_room"}, large, qint64(1) << 30);
    const LeastRoom records_room = rooms.value(0), index_room = rooms.value(1);
    QVERIFY2(records_room.fault.isEmpty(), qPrintable(records_room.fault));
    QVERIFY2(index_room.fault.isEmpty(), qPrintable(index_room.fault));

    // What the user sees after opening the large file, then the small one, the program given
    // `room` once started. Each start finds the settings as the first did: an open names the
    // file it opened there.
    auto open_both = [&](bool loads, qint64 room) {
        folder.write_settings({{4, data}});
        return child_job::run("open_both_in_room",
                              {folder.path(), data, large, small,
                               loads ? QStringLiteral("1") : QStringLiteral("0"), QString::number(room)});
    };
    const QString then_small = QStringLiteral(" | then open: %1; records: 3; messages: 0").arg(small);
    const QString refused =
        QStringLiteral("messages: the file too large for memory; open: %1; records: 4; files "
                       "unchanged: yes; painted: yes")
            .arg(data) +
        then_small;
    // Room for the records and no more: what the pages are made from, built after them, finds none.
    QCOMPARE(open_both(false, records_room.room), refused);
    // Room for the records and their index, and almost nothing after: the window could no longer
    // paint, start its painting threads or show a message.
    QCOMPARE(open_both(false, index_room.room + (qint64(1) << 20)), refused);
    // Room for all of it and for the window's own work.
    QCOMPARE(open_both(true, index_room.room + 2 * address_space::window_reserve),
             QStringLiteral("messages: none; open: %1; records: %2; files unchanged: -; painted: yes")
                     .arg(large)
                     .arg(fishes + 1) +
                 then_small);
}

// A data file too large for the memory the program may use, named in the settings when the
// program starts under a limit: the start tells it, and the status bar names what is loaded, no
// data file, not the file refused. A pond the keeper then adds goes, at File > Save, into a file the
// keeper names after being told the refused file was not loaded: that file keeps its bytes.
void TestLoadLimits::file_refused_at_start_is_neither_named_nor_written_over() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString large = outside.filePath(QStringLiteral("grand.qvr")),
                  chosen = outside.filePath(QStringLiteral("nouveau.qvr"));
    {
        // A gigabyte, its records empty lines: a hole after its head takes no disk.
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<torvalemnistro>\r\n600000\r\n") > 0 &&
                f.resize(qint64(1) << 30));
    }
    const QString before = as_on_disk(large);
    // Far less room than the file, far more than the window takes.
    QCOMPARE(child_job::run("start_refused_and_save", {large, chosen, QString::number(qint64(256) << 20)}),
             QStringLiteral("told: the file too large for memory; status: no data file | at Save: the file "
                            "not loaded, save; the refused file: as it was; saved into %1: 1 record(s), the "
                            "first ETANG of Bassin Neuf; open: %1; status: NOUVEAU")
                 .arg(chosen));
    QCOMPARE(as_on_disk(large), before);
}

// Another program writes the file anew in place, the other of two versions of one size, each time
// the file is opened for reading, so that its writing falls into the program's reading: each open
// loads one whole version or tells the user the file kept changing, keeping the records it had;
// once the other program is done, the file opens with the version it wrote last.
void TestLoadLimits::file_written_again_while_read() {
    StartedProgram p(fish(3, QStringLiteral("Koi")));
    frm_merovandilstek &w = p.window();
    const QByteArray first = data_file_bytes(fish(3000, QStringLiteral("Carpe a")));
    const QByteArray second = data_file_bytes(fish(3000, QStringLiteral("Carpe b")));
    QCOMPARE(first.size(), second.size());
    const QString path = p.folder().file(QStringLiteral("partage.qvr"));
    write_file(path, first);
    const QString changing = w.texts().own({own_messages::data_file_changing, {path}});

    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN) >= 0);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        pollfd opened{watch, POLLIN, 0};
        while (!stop.load()) {
            if (::poll(&opened, 1, 20) <= 0) continue;
            char events[4096];
            while (::read(watch, events, sizeof events) > 0) {
            }
            const QByteArray &version = writes.load() % 2 ? first : second;
            if (::pwrite(fd, version.constData(), size_t(version.size()), 0) != version.size()) return;
            writes.fetch_add(1);
        }
    });
    QStringList faults, mixes;
    int loaded = 0, refused = 0;
    for (int k = 0; k < 40; ++k) {
        prompts::record().clear();
        const QString held_before = w.records().chemin_qvr();
        const int count_before = w.records().nb_fiches();
        open_through_the_menu(w, path);
        const QStringList shown = messages();
        if (w.records().chemin_qvr() == path && w.records().nb_fiches() == 3001 && shown.isEmpty()) {
            ++loaded;
            const QString version = which_version(w);
            if (version.isEmpty()) mixes << QStringLiteral("open %1 loaded a mix").arg(k);
        } else if (shown == QStringList{changing}) {
            ++refused;
            if (w.records().chemin_qvr() != held_before || w.records().nb_fiches() != count_before)
                faults << QStringLiteral("open %1 was refused but changed the records").arg(k);
        } else {
            faults << QStringLiteral("open %1: %2").arg(k).arg(shown.join(QStringLiteral(" / ")));
        }
    }
    stop.store(true);
    writer.join();
    ::close(fd);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar('\n'))));
    // A writer the system holds still inside its one write, from before the first reading's stamp
    // until after the second reading, leaves the same mix on disk for both readings and no stamp
    // that moved: no reader can tell that from a whole file. On a loaded machine that happens once
    // in a while; an unguarded load mixes about one open in seven here, so more than one mix in
    // forty is a fault of the reading.
    QVERIFY2(mixes.size() <= 1, qPrintable(mixes.join(QChar('\n'))));
    QVERIFY(loaded + refused == 40);
    // The other program wrote while the program read.
    QVERIFY(writes.load() > 0);
    ::close(watch);
    // The other program is done: the file opens, with the version it wrote last.
    prompts::record().clear();
    open_through_the_menu(w, path);
    QCOMPARE(messages(), QStringList());
    QCOMPARE(which_version(w), writes.load() % 2 ? QStringLiteral("Carpe b") : QStringLiteral("Carpe a"));
}

TEST_MAIN_WITH_CHILD_JOBS(TestLoadLimits)
#include "tst_load_limits.moc"
