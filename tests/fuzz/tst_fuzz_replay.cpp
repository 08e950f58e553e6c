// Every input kept under tests/fuzz_corpus/<target>/ (small valid files, and inputs that once
// broke a parser) runs through its fuzz target again, built with the ordinary compiler.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "fuzz_targets.h"

// Checks that the corpus folders and the fuzz targets correspond, then feeds each kept file to its
// target.
class TestFuzzReplay : public QObject {
    Q_OBJECT
private slots:
    void every_folder_is_a_target();
    void replay_data();
    void replay();
};

namespace {
// The corpus root comes from a path defined by the build; each subfolder is expected to carry the
// name of one target.
QDir corpus() {
    return QDir(QStringLiteral(MEROVANDILSTEK_FUZZ_CORPUS));
}
} // namespace

// Fails on a folder with no target of that name, then on a target whose folder holds no file, so a
// renamed target or an emptied folder cannot pass.
void TestFuzzReplay::every_folder_is_a_target() {
    QStringList names;
    for (const fuzz_targets::Target &t : fuzz_targets::targets)
        names.append(QString::fromLatin1(t.name));
    const QStringList folders = corpus().entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &f : folders)
        QVERIFY2(names.contains(f), qPrintable(QStringLiteral("no fuzz target named %1").arg(f)));
    // A target without inputs would replay nothing.
    for (const QString &n : names)
        QVERIFY2(!QDir(corpus().filePath(n)).entryList(QDir::Files).isEmpty(),
                 qPrintable(QStringLiteral("no inputs kept for %1").arg(n)));
}

// One row per file, named "target/file" and ordered by name within each folder; the row carries
// the target's index into fuzz_targets::targets.
void TestFuzzReplay::replay_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    for (int t = 0; t < int(std::size(fuzz_targets::targets)); ++t) {
        const QString name = QString::fromLatin1(fuzz_targets::targets[t].name);
        const QDir folder(corpus().filePath(name));
        for (const QString &f : folder.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name + QChar('/') + f)) << t << folder.filePath(f);
    }
}

void TestFuzzReplay::replay() {
    QFETCH(int, target);
    QFETCH(QString, path);
    QFile f(path);
    // A file that cannot be opened fails its row instead of replaying nothing.
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // run returns an empty text when the input passes, and otherwise a description of the problem,
    // which becomes the failure message.
    const QString problem = fuzz_targets::targets[target].run(
        reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzz_replay.moc"
