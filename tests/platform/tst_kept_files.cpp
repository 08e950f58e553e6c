// The files ends kept records or controller measurements in, as the next start finds them: noted
// by copies ending at once, or lying where kept files go without a note.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/kept_files.h"
#include "support/fixture.h"

namespace {

void touch(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("kept\r\n") != 6)
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestKeptFiles : public QObject {
    Q_OBJECT
private slots:
    void notes_of_copies_at_once();
    void found_where_they_lie_data();
    void found_where_they_lie();
};

// Many copies noting their kept files at the same moment: the start finds every note, once, and
// the list is gone afterwards.
void TestKeptFiles::notes_of_copies_at_once() {
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    constexpr int copies = 16;
    QStringList expected;
    for (int k = 0; k < copies; ++k) {
        expected << elsewhere.filePath(QStringLiteral("serie%1_kept.da1").arg(k));
        touch(expected.last());
    }
    int go[2];
    QVERIFY(::pipe(go) == 0);
    QList<pid_t> children;
    for (int k = 0; k < copies; ++k) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(go[1]);
            char start = 0;
            // All wait for the same word, then note at once.
            if (::read(go[0], &start, 1) != 0) ::_exit(3);
            ::_exit(kept_files::note(expected.at(k)) ? 0 : 2);
        }
        children << pid;
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t pid : children) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QStringList found = kept_files::to_name({});
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("kept_records.txt"))));
    QCOMPARE(kept_files::to_name({}), QStringList());
}

void TestKeptFiles::found_where_they_lie_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("records") << "jardin_kept.qvr" << true;
    QTest::newRow("records, second") << "jardin_kept_2.qvr" << true;
    QTest::newRow("no data file chosen") << "merovandilstek_kept.qvr" << true;
    QTest::newRow("measurements") << "serie_kept.da1" << true;
    QTest::newRow("measurements, twelfth") << "merovandilstek_kept_12.da1" << true;
    // Kept beside a data file whose name holds a line end, as a file system lets a name hold one.
    QTest::newRow("a line end in the name") << "bassin\nnord_kept.qvr" << true;
    QTest::newRow("the data file") << "jardin.qvr" << false;
    QTest::newRow("a copy as read") << "jardin_as_read.qvr" << false;
    QTest::newRow("another suffix") << "jardin_kept.bak" << false;
    QTest::newRow("no name before it") << "_kept.qvr" << false;
    QTest::newRow("a word after it") << "jardin_kept_vieux.qvr" << false;
    QTest::newRow("a link") << "link" << false;
}

// A kept file lying in one of the folders looked in, noted or not, is named once: a later start
// leaves it, as long as it lies there.
void TestKeptFiles::found_where_they_lie() {
    QFETCH(QString, name);
    QFETCH(bool, found);
    ProgramFolder folder;
    QTemporaryDir beside, documents, outside;
    QString path = beside.filePath(name);
    if (name == QStringLiteral("link")) {
        // A link of a kept name to a file elsewhere is not a file an end kept there.
        touch(outside.filePath(QStringLiteral("jardin_kept.qvr")));
        path = beside.filePath(QStringLiteral("autre_kept.qvr"));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("jardin_kept.qvr")), path));
    } else {
        touch(path);
    }
    const QStringList folders{beside.path(), folder.path(), documents.path()};
    const QStringList first = kept_files::to_name(folders);
    QCOMPARE(first, found ? QStringList{path} : QStringList());
    kept_files::named(first);
    QCOMPARE(kept_files::to_name(folders), QStringList());
    // Gone, and another file of that name kept later: named again.
    if (found) {
        QVERIFY(QFile::remove(path));
        kept_files::named({});
        touch(path);
        QCOMPARE(kept_files::to_name(folders), QStringList{path});
    }
}

QTEST_GUILESS_MAIN(TestKeptFiles)
#include "tst_kept_files.moc"
