// The record table over a loaded file's bytes: whatever is done to it (entries set, records
// removed in step with its blocks or not, the table cut or grown), every entry reads and is
// written as the same edits on a plain list of lines give.
#include <QRandomGenerator>
#include <QtTest>

#include "platform/core/text_file.h"
#include "records/core/record_table.h"

namespace {

// The table as the data file's reader makes it from `lines`, each ended by CR LF (or a lone CR
// when `lone_cr`), and the last one without an end when `open_end`.
RecordTable loaded(const QStringList &lines, bool lone_cr = false, bool open_end = false) {
    QByteArray bytes;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        QByteArray b;
        text_file::encode(lines.at(k), b);
        bytes += b;
        if (k + 1 < lines.size() || !open_end) bytes += lone_cr ? "\r" : "\r\n";
    }
    RecordTable t;
    t.adopt(bytes, lines.size());
    text_file::for_each_cr_line(bytes,
                                [&](qsizetype start, qsizetype length) { t.append_line(start, length); });
    return t;
}

QStringList lines_of(int count) {
    QStringList out;
    for (int k = 0; k < count; ++k) {
        if (k % 7 == 3)
            out << QString();
        else if (k % 11 == 5)
            out << QStringLiteral("Größe %1 €").arg(k);
        else if (k % 13 == 6) // longer than a quick look reaches, a line feed inside
            out << QStringLiteral("remarque %1 ").arg(k).repeated(9) + QChar('\n') + QStringLiteral("suite");
        else
            out << QStringLiteral("line %1").arg(k);
    }
    return out;
}

// Entries 1 to last as written, CR LF after each.
QByteArray written(const RecordTable &t) {
    QByteArray out;
    if (!t.write_lines(out, 1, t.last(), false)) return "refused";
    return out;
}

QByteArray expected(const QStringList &model) {
    QByteArray out;
    for (const QString &l : model) {
        QByteArray b;
        text_file::encode(l, b);
        out += b + "\r\n";
    }
    return out;
}

bool same(const RecordTable &t, const QStringList &model) {
    if (t.last() != model.size()) {
        qWarning("last %lld, expected %lld", qlonglong(t.last()), qlonglong(model.size()));
        return false;
    }
    for (qsizetype i = 1; i <= t.last(); ++i) {
        const QString &want = model.at(i - 1);
        if (t.text(i) != want || !t.text_is(i, want) || t.is_empty(i) != want.isEmpty()) {
            qWarning("entry %lld reads \"%s\", expected \"%s\"", qlonglong(i), qPrintable(t.text(i)),
                     qPrintable(want));
            return false;
        }
    }
    if (written(t) != expected(model)) {
        qWarning("written bytes differ");
        return false;
    }
    return t.text(t.last() + 1).isEmpty() && t.text(-1).isEmpty();
}

} // namespace

class TestRecordTable : public QObject {
    Q_OBJECT
private slots:
    void reads_as_loaded_data();
    void reads_as_loaded();
    void edits_data();
    void edits();
};

void TestRecordTable::reads_as_loaded_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("lone_cr");
    QTest::addColumn<bool>("open_end");
    QTest::newRow("no line") << 0 << false << false;
    QTest::newRow("one line") << 1 << false << false;
    QTest::newRow("a block and a part") << 27 << false << false;
    QTest::newRow("whole blocks") << 60 << false << false;
    QTest::newRow("lone CR") << 45 << true << false;
    QTest::newRow("no end after the last line") << 41 << false << true;
}

void TestRecordTable::reads_as_loaded() {
    QFETCH(int, count);
    QFETCH(bool, lone_cr);
    QFETCH(bool, open_end);
    const QStringList model = lines_of(count);
    const RecordTable t = loaded(model, lone_cr, open_end);
    QCOMPARE(t.last(), qsizetype(count));
    for (qsizetype i = 1; i <= count; ++i)
        QCOMPARE(t.text(i), model.at(i - 1));
    // A file with lone CRs or no end is written with CR LF after every line.
    QCOMPARE(written(t), expected(model));
}

void TestRecordTable::edits_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestRecordTable::edits() {
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QStringList model = lines_of(200 + int(random.bounded(50)));
    RecordTable t = loaded(model);
    QVERIFY(same(t, model));
    for (int step = 0; step < 60; ++step) {
        const int last = int(model.size());
        switch (random.bounded(6)) {
        case 0:
        case 1: { // an entry set, now and then emptied
            if (last == 0) break;
            const int i = 1 + int(random.bounded(last));
            const QString v = random.bounded(4) == 0 ? QString() : QStringLiteral("set %1 é").arg(step);
            t.set(i, v);
            model[i - 1] = v;
            break;
        }
        case 2: { // a record of 20 lines removed, as the store removes one
            if (last < 20) break;
            const int first = 1 + 20 * int(random.bounded(last / 20));
            t.remove(first, 20);
            model.remove(first - 1, std::min(20, last - first + 1));
            break;
        }
        case 3: { // lines removed out of step with the records
            if (last < 5) break;
            if (random.bounded(4) != 0) break;
            const int first = 1 + int(random.bounded(last));
            const int count = 1 + int(random.bounded(7));
            t.remove(first, count);
            model.remove(first - 1, std::min(count, last - first + 1));
            break;
        }
        case 4: { // cut to whole records, as a load does
            const int to = std::max(0, last - int(random.bounded(30)));
            t.resize(to);
            model = model.mid(0, to);
            break;
        }
        case 5: { // grown by a record, as an add does
            t.resize(last + 20);
            for (int k = 0; k < 20; ++k)
                model << QString();
            break;
        }
        }
        QVERIFY2(same(t, model), qPrintable(QStringLiteral("after step %1").arg(step)));
    }
}

QTEST_GUILESS_MAIN(TestRecordTable)
#include "tst_record_table.moc"
