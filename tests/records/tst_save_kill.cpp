// A save killed at any moment leaves the data file and its backup copy each either wholly old or
// wholly new: a child process saving a large file is killed at several points of its save.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "support/fixture.h"

using namespace fixtures;

namespace {

constexpr int records = 20000;

QStringList large_file(bool edited) {
    QStringList lines;
    lines.reserve(records * 20);
    for (int r = 0; r < records; ++r)
        lines += record(
            r % 2 ? record_layout::fish : record_layout::plant,
            {{1, QStringLiteral("Koi Kohaku %1").arg(r)},
             {4, QStringLiteral("14/05/2011")},
             {6, edited ? QStringLiteral("Jardinerie %1").arg(r) : QStringLiteral("Jardinerie du Lac")},
             {18, header() + QStringLiteral("Eau claire après le nettoyage du filtre.#\nPoissons en forme.")},
             {19, QStringLiteral("Bassin %1").arg(r / 40)}});
    return lines;
}

// What the save does after a click: every record's shop changed, then the two files written.
void load_edit_save(const QString &path, int ready_fd) {
    data_file::Contents c = data_file::read(path, 20);
    for (int r = 0; r < c.nb_fiches; ++r)
        c.table.set(qsizetype(r) * 20 + 1 + 6, QStringLiteral("Jardinerie %1").arg(r));
    if (ready_fd >= 0 && ::write(ready_fd, "g", 1) != 1) ::_exit(3);
    data_file::write_with_backup(path, c.table, c.nb_fiches, 20);
}

// Bytes the process has handed to write() so far.
qint64 written_by(pid_t pid) {
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

class TestSaveKill : public QObject {
    Q_OBJECT
private slots:
    void killed_save_leaves_whole_files();
};

void TestSaveKill::killed_save_leaves_whole_files() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jardin.qvr")),
                  backup = dir.filePath(QStringLiteral("jardin.bak"));
    const QStringList old_lines = large_file(false), new_lines = large_file(true);
    const QString count = QString::number(records), print_count = QStringLiteral(" %1 ").arg(records);
    const QByteArray old_data = data_file_bytes(old_lines, count),
                     old_backup = data_file_bytes(old_lines, print_count);
    const QByteArray new_data = data_file_bytes(new_lines, count),
                     new_backup = data_file_bytes(new_lines, print_count);

    // A whole save first, to see what it gives.
    write_file(path, old_data);
    write_file(backup, old_backup);
    load_edit_save(path, -1);
    QCOMPARE(read_file(path), new_data);
    QCOMPARE(read_file(backup), new_backup);

    // The kills fall when the child has written that part of the two files: a point inside the
    // save whatever the machine's speed.
    const qint64 total = new_data.size() + new_backup.size();
    int killed = 0;
    for (const double at : {0.0, 0.2, 0.45, 0.7, 0.95}) {
        write_file(path, old_data);
        write_file(backup, old_backup);
        int fds[2];
        QVERIFY(::pipe(fds) == 0);
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(fds[0]);
            load_edit_save(path, fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        char ready = 0;
        const bool started = ::read(fds[0], &ready, 1) == 1;
        ::close(fds[0]);
        const qint64 target = static_cast<qint64>(total * at);
        int status = 0;
        bool ended = false;
        while (started && !ended) {
            const qint64 done = written_by(pid);
            if (done < 0 || done >= target) break;
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        QVERIFY(started);
        killed += WIFSIGNALED(status);
        const QByteArray data = read_file(path), copy = read_file(backup);
        QVERIFY2(data == old_data || data == new_data,
                 qPrintable(QStringLiteral("data file cut at %1").arg(at)));
        QVERIFY2(copy == old_backup || copy == new_backup,
                 qPrintable(QStringLiteral("backup cut at %1").arg(at)));
    }
    // The last point may come after the child's end on a slow machine; the others do not.
    QVERIFY(killed >= 4);
    // Whatever a kill left beside the two files, their next save removes.
    load_edit_save(path, -1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{QStringLiteral("jardin.bak"), QStringLiteral("jardin.qvr")}));
}

QTEST_GUILESS_MAIN(TestSaveKill)
#include "tst_save_kill.moc"
