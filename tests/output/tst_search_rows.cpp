// The search's hits and cells, over the same records once as a loaded file (entries still in the
// file's bytes) and once as values set by the editor.
#include <QTemporaryDir>
#include <QTest>

#include "output/core/search_rows.h"
#include "output_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_table.h"

using namespace output_fixtures;

namespace {

RecordTable set_table(const QStringList &lines) {
    RecordTable t;
    t.dimension(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        t.set(i + 1, RecordValue(lines[i]));
    return t;
}

RecordTable loaded_table(const QStringList &lines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s.qvr");
    fixtures::write_file(path, fixtures::data_file_bytes(lines));
    return data_file::read(path, 20).table;
}

} // namespace

class tst_search_rows : public QObject {
    Q_OBJECT
private slots:
    void hits_data();
    void hits();
    void cells();
};

void tst_search_rows::hits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("show_all");
    QTest::addColumn<QList<qsizetype>>("firsts");
    QTest::newRow("capitals") << "SEL" << false << QList<qsizetype>{181, 201};
    QTest::newRow("accented capital") << "HÉRON" << true << QList<qsizetype>{41};
    QTest::newRow("gone left out") << "héron" << false << QList<qsizetype>{};
    QTest::newRow("kind word") << "poisson" << false << QList<qsizetype>{201};     // the disease's line 11
    QTest::newRow("owner line left out") << "mare" << true << QList<qsizetype>{1}; // the pond's remarks
    QTest::newRow("euro-free line break") << "guéri#\nvite" << false << QList<qsizetype>{201};
    QTest::newRow("upload header") << fixtures::guid_a.left(8) << false
                                   << QList<qsizetype>{1, 21, 61, 81, 121, 161, 181, 201, 221, 241};
    QTest::newRow("not in the file's characters") << QStringLiteral("€Ω") << false << QList<qsizetype>{};
}

void tst_search_rows::hits() {
    QFETCH(QString, text);
    QFETCH(bool, show_all);
    QFETCH(QList<qsizetype>, firsts);
    const QStringList lines = records();
    search_rows::Filter f;
    f.text = text;
    f.pond = QStringLiteral("Mare");
    f.show_all = show_all;
    for (const RecordTable &t : {loaded_table(lines), set_table(lines)}) {
        const QVector<qsizetype> h = search_rows::hits(t, lines.size(), 20, f);
        QCOMPARE(QList<qsizetype>(h.begin(), h.end()), firsts);
    }
}

void tst_search_rows::cells() {
    const RecordTable t = loaded_table(records());
    QCOMPARE(search_rows::date_cell(t, pump), QStringLiteral("2012/04/01"));
    QCOMPARE(search_rows::date_cell(t, analysis_1), QStringLiteral("2013/05/01"));
    QCOMPARE(search_rows::date_cell(t, pond), QStringLiteral("2010/03/01"));
    QCOMPARE(search_rows::remarks_cell(t, fish), QStringLiteral("Calme"));
    QCOMPARE(search_rows::remarks_cell(t, fish_entry), QStringLiteral("Arrivée"));
    QCOMPARE(search_rows::kind_text(t, disease, text), QStringLiteral("t201"));
    QVERIFY(search_rows::is_gone(t, gone_fish));
    QVERIFY(search_rows::is_gone(t, filter));
    QVERIFY(!search_rows::is_gone(t, pump));
}

QTEST_APPLESS_MAIN(tst_search_rows)
#include "tst_search_rows.moc"
