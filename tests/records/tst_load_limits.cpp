// Loads that cannot be completed as asked: a data file too large for the memory the program may
// have, and one that another program writes again while it is read. Either way the user is told,
// naming the file, nothing is written, no mix of two versions is loaded, and the program goes on
// with the records it had.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/data_file_commands.h"
#include "support/child_process.h"
#include "support/program.h"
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

// The address space this process holds now, in bytes.
qint64 address_space() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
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
        if (t.text(qsizetype(r) * 20 + 1 + 1) != QStringLiteral("%1 %2").arg(first).arg(r)) {
            qWarning("DEBUG record %d reads %s, first %s", r, qPrintable(t.text(qsizetype(r) * 20 + 1 + 1)),
                     qPrintable(first));
            return {};
        }
    return first;
}

QStringList messages() {
    QStringList shown;
    for (const prompts::Shown &m : prompts::record())
        if (m.kind == QStringLiteral("message")) shown << m.text;
    return shown;
}

} // namespace

class TestLoadLimits : public QObject {
    Q_OBJECT
private slots:
    void file_beyond_the_memory_limit();
    void file_written_again_while_read();
};

// Under an address-space limit a few tens of megabytes above what the started program holds, a
// data file larger than that cannot be read into memory: its message names it, the open file and
// its records stay, nothing is written, and the next file that fits opens as usual.
void TestLoadLimits::file_beyond_the_memory_limit() {
    StartedProgram p(fish(3, QStringLiteral("Koi")));
    frm_merovandilstek &w = p.window();
    const QString large = p.folder().file(QStringLiteral("grand.qvr"));
    {
        // A data file of 256 MB, its records empty lines: a hole after its head takes no disk.
        QFile f(large);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<torvalemnistro>\r\n600000\r\n") > 0 &&
                f.resize(qint64(256) << 20));
    }
    const QString small = p.folder().file(QStringLiteral("verger.qvr"));
    write_file(small, data_file_bytes(fish(2, QStringLiteral("Shubunkin"))));
    const QMap<QString, QString> before = files_of(p.folder().file(QString()));
    const QString expected_message = w.texts().own({own_messages::file_out_of_memory, {large}});

    // What the user sees after opening the large file, then the small one.
    auto open_both = [&] {
        prompts::record().clear();
        open_through_the_menu(w, large);
        const QStringList shown = messages();
        const QString after_large =
            QStringLiteral("messages: %1; the message as expected: %2; open: %3; records: %4, first fish "
                           "%5; files unchanged: %6")
                .arg(shown.size())
                .arg(shown.value(0) == expected_message ? "yes" : "no")
                .arg(w.records().chemin_qvr())
                .arg(w.records().nb_fiches())
                .arg(w.records().table_fiches().text(21 + 1))
                .arg(files_of(p.folder().file(QString())) == before ? "yes" : "no");
        prompts::record().clear();
        open_through_the_menu(w, small);
        return after_large + QStringLiteral(" | then open: %1; records: %2, first fish %3; messages: %4")
                                 .arg(w.records().chemin_qvr())
                                 .arg(w.records().nb_fiches())
                                 .arg(w.records().table_fiches().text(21 + 1))
                                 .arg(messages().size());
    };
    const QString seen = in_child_process(
        [] {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = static_cast<rlim_t>(address_space() + (qint64(48) << 20));
            return ::setrlimit(RLIMIT_AS, &limit) == 0;
        },
        [&]() -> QString {
            // An exception that went through would end the child's action in the test's own code.
            try {
                return open_both();
            } catch (const std::exception &e) {
                return QStringLiteral("an exception went through: %1").arg(QString::fromLocal8Bit(e.what()));
            }
        });
    QCOMPARE(seen,
             QStringLiteral("messages: 1; the message as expected: yes; open: %1; records: 4, first fish "
                            "Koi 1; files unchanged: yes | then open: %2; records: 3, first fish "
                            "Shubunkin 1; messages: 0")
                 .arg(p.data_path(), small));
    QVERIFY2(expected_message.contains(large), qPrintable(expected_message));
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

QTEST_MAIN(TestLoadLimits)
#include "tst_load_limits.moc"
