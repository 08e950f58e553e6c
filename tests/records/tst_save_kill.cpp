// A save killed at any moment leaves the data file and its backup copy each either wholly old or
// wholly new: a child process saving a large file is killed at several points of its save.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <time.h>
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
// `took` receives how long the writing of the two files took.
void load_edit_save(const QString &path, int ready_fd, qint64 *took = nullptr) {
    data_file::Contents c = data_file::read(path, 20);
    for (int r = 0; r < c.nb_fiches; ++r)
        c.table.set(qsizetype(r) * 20 + 1 + 6, QStringLiteral("Jardinerie %1").arg(r));
    if (ready_fd >= 0 && ::write(ready_fd, "g", 1) != 1) ::_exit(3);
    QElapsedTimer clock;
    clock.start();
    data_file::write_with_backup(path, c.table, c.nb_fiches, 20);
    if (took) *took = clock.nsecsElapsed();
}

void pause_for(qint64 nanoseconds) {
    timespec t{static_cast<time_t>(nanoseconds / 1'000'000'000),
               static_cast<long>(nanoseconds % 1'000'000'000)};
    while (::nanosleep(&t, &t) != 0) {
    }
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

    // How long a whole save takes here: the kills fall at points spread over it.
    write_file(path, old_data);
    write_file(backup, old_backup);
    qint64 whole = 0;
    load_edit_save(path, -1, &whole);
    QCOMPARE(read_file(path), new_data);
    QCOMPARE(read_file(backup), new_backup);

    int killed = 0;
    for (const double at : {0.05, 0.25, 0.45, 0.65, 0.85}) {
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
        if (started) pause_for(static_cast<qint64>(whole * at));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY(started);
        killed += WIFSIGNALED(status);
        const QByteArray data = read_file(path), copy = read_file(backup);
        QVERIFY2(data == old_data || data == new_data,
                 qPrintable(QStringLiteral("data file cut at %1").arg(at)));
        QVERIFY2(copy == old_backup || copy == new_backup,
                 qPrintable(QStringLiteral("backup cut at %1").arg(at)));
    }
    QVERIFY(killed >= 3);
}

QTEST_GUILESS_MAIN(TestSaveKill)
#include "tst_save_kill.moc"
