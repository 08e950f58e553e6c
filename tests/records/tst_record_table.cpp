// The record table over a loaded file's bytes: whatever is done to it (entries set, records
// removed in step with its blocks or not, the table cut or grown), every entry reads and is
// written as the same edits on a plain list of lines give.
#include <QRandomGenerator>
#include <QtTest>

#include "platform/core/text_file.h"
#include "records/core/record_table.h"

namespace {

// The bytes of `lines`, each ended by CR LF (or a lone CR when `lone_cr`), the last one without
// an end when `open_end`.
QByteArray bytes_of(const QStringList &lines, bool lone_cr = false, bool open_end = false) {
    QByteArray bytes;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        QByteArray b;
        text_file::encode(lines.at(k), b);
        bytes += b;
        if (k + 1 < lines.size() || !open_end) bytes += lone_cr ? "\r" : "\r\n";
    }
    return bytes;
}

// The table over `bytes` from `from` on as the reading cuts it: told of the bytes `piece` at a
// time, each time from a buffer that holds only the bytes arrived so far (as a file read a piece
// at a time), so that a look past them shows.
RecordTable cut(const QByteArray &bytes, qsizetype from, qsizetype piece, RecordTable::Cutter *out = nullptr,
                int watched = 14) {
    RecordTable::Cutter cutter(from, 0, watched);
    for (qsizetype got = std::min(piece, bytes.size()); got < bytes.size();
         got = std::min(got + piece, bytes.size())) {
        const QByteArray so_far = bytes.left(got);
        cutter.feed(so_far.constData(), got);
    }
    cutter.finish(bytes.constData(), bytes.size());
    if (out) *out = cutter;
    RecordTable t;
    t.adopt(FileBytes(bytes), std::move(cutter));
    return t;
}

// The table the data file's reader makes from `lines`: cut from its bytes `piece` bytes at a
// time; with no piece, line after line as a reader of single lines would add them.
RecordTable loaded(const QStringList &lines, bool lone_cr = false, bool open_end = false,
                   qsizetype piece = 0) {
    const QByteArray bytes = bytes_of(lines, lone_cr, open_end);
    if (piece > 0) return cut(bytes, 0, piece);
    RecordTable t;
    t.adopt(FileBytes(bytes), lines.size());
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

// Entry `i`, which reads `want`, reads none of the texts next to it: one character more or less,
// one character changed, or its text run on into the next line as the file holds it.
bool reads_only(const RecordTable &t, qsizetype i, const QString &want) {
    QStringList others = {want + QChar('x'), want + QChar(0xe9),
                          want + QStringLiteral("\r\n") + t.text(i + 1), want + QChar('\r')};
    if (!want.isEmpty()) {
        others << want.chopped(1);
        QString changed = want;
        changed[0] = changed[0] == QChar('x') ? QChar('y') : QChar('x');
        others << changed;
        changed = want;
        changed[want.size() - 1] = changed.back() == QChar(0xf6) ? QChar('o') : QChar(0xf6);
        others << changed;
    }
    for (const QString &other : others) {
        if (t.text_is(i, other)) {
            qWarning("entry %lld reads as \"%s\" too", qlonglong(i), qPrintable(other));
            return false;
        }
    }
    return true;
}

// Every block the table says the load noted holds the texts and the watched line the notes
// give, as `model` has them.
bool notes_agree(const RecordTable &t, const QStringList &model) {
    for (qsizetype first = 1; first <= t.last(); first += 20) {
        RecordTable::Noted n;
        if (!t.noted(first, n)) continue;
        const bool whole = first + 19 <= model.size();
        if (!whole || t.first_texts().value(n.first, "none") != model.at(first - 1) ||
            t.last_texts().value(n.last, "none") != model.at(first + 18) ||
            (t.watched() >= 0 && n.watched_empty != model.at(first - 1 + t.watched()).isEmpty())) {
            qWarning("the notes of the block at %lld differ from its lines", qlonglong(first));
            return false;
        }
    }
    return true;
}

bool same(const RecordTable &t, const QStringList &model) {
    if (!notes_agree(t, model)) return false;
    if (t.last() != model.size()) {
        qWarning("last %lld, expected %lld", qlonglong(t.last()), qlonglong(model.size()));
        return false;
    }
    // The first and the last line of every record looked at alone, each in a record not looked
    // at just before, as the record index and the searches read the kind and the owner.
    for (qsizetype step : {19, 0}) {
        for (qsizetype first = 1; first + step <= t.last(); first += 20) {
            const QString &want = model.at(first + step - 1);
            if (t.text(first + step) != want || !t.text_is(first + step, want) ||
                !reads_only(t, first + step, want)) {
                qWarning("line %lld alone reads \"%s\", expected \"%s\"", qlonglong(first + step),
                         qPrintable(t.text(first + step)), qPrintable(want));
                return false;
            }
        }
    }
    // One line of every record looked at alone, record after record, as a pass over one early
    // line of each record reads them; every place in a record in turn.
    for (qsizetype step = 0; step < 20; ++step) {
        for (qsizetype first = 1; first + step <= t.last(); first += 20) {
            if (t.is_empty_alone(first + step) != model.at(first + step - 1).isEmpty()) {
                qWarning("line %lld alone is %sempty", qlonglong(first + step),
                         model.at(first + step - 1).isEmpty() ? "not " : "");
                return false;
            }
        }
    }
    for (qsizetype i = 1; i <= t.last(); ++i) {
        const QString &want = model.at(i - 1);
        if (t.text(i) != want || !t.text_is(i, want) || t.is_empty(i) != want.isEmpty() ||
            t.is_empty_alone(i) != want.isEmpty() || !reads_only(t, i, want)) {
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
    void cut_as_read_data();
    void cut_as_read();
    void notes_as_read_data();
    void notes_as_read();
};

void TestRecordTable::reads_as_loaded_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("lone_cr");
    QTest::addColumn<bool>("open_end");
    QTest::addColumn<qsizetype>("piece");
    // Line by line, and cut as the reading brings the bytes: in odd pieces, in pieces of the
    // width the cutting looks at, one more, and all at once.
    for (qsizetype piece : {qsizetype(0), qsizetype(7), qsizetype(64), qsizetype(65), qsizetype(1) << 20}) {
        const QByteArray p = QByteArray::number(piece);
        QTest::newRow("no line " + p) << 0 << false << false << piece;
        QTest::newRow("one line " + p) << 1 << false << false << piece;
        QTest::newRow("a block and a part " + p) << 27 << false << false << piece;
        QTest::newRow("whole blocks " + p) << 60 << false << false << piece;
        QTest::newRow("lone CR " + p) << 45 << true << false << piece;
        QTest::newRow("no end after the last line " + p) << 41 << false << true << piece;
    }
}

void TestRecordTable::reads_as_loaded() {
    QFETCH(int, count);
    QFETCH(bool, lone_cr);
    QFETCH(bool, open_end);
    QFETCH(qsizetype, piece);
    const QStringList model = lines_of(count);
    const RecordTable t = loaded(model, lone_cr, open_end, piece);
    QVERIFY(same(t, model));
    QCOMPARE(t.last(), qsizetype(count));
    for (qsizetype i = 1; i <= count; ++i)
        QCOMPARE(t.text(i), model.at(i - 1));
    // A file with lone CRs or no end is written with CR LF after every line.
    QCOMPARE(written(t), expected(model));
}

void TestRecordTable::edits_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<qsizetype>("piece");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << qsizetype(0);
        QTest::newRow(qPrintable(QStringLiteral("seed %1, cut as read").arg(seed))) << seed << qsizetype(100);
    }
}

void TestRecordTable::edits() {
    QFETCH(quint32, seed);
    QFETCH(qsizetype, piece);
    QRandomGenerator random(seed);
    QStringList model = lines_of(200 + int(random.bounded(50)));
    RecordTable t = loaded(model, false, false, piece);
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

// The line-end rules where the bytes arrive in pieces: a CR whose LF comes in the next piece, a CR
// at the last byte of a piece and of a 64-byte look, an LF inside a line right after a line end,
// empty lines at the end; and the lines start after a head, as the record lines after the count.
void TestRecordTable::cut_as_read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qsizetype>("filled");
    const QByteArray head = "HEAD\r\n";
    QTest::newRow("CR LF across pieces")
        << head + QByteArray(57, 'a') + "\r\n" + QByteArray(70, 'b') + "\r\nc"
        << QStringList{QString(57, 'a'), QString(70, 'b'), "c"} << qsizetype(3);
    QTest::newRow("CR at a 64-byte edge, LF after")
        << head + QByteArray(58, 'a') + "\r\n" + QByteArray(62, 'b') + "\r\n"
        << QStringList{QString(58, 'a'), QString(62, 'b')} << qsizetype(2);
    QTest::newRow("LF of the text after a line end")
        << head + "x\r\n\ny\r\n\r\n\r" << QStringList{"x", "\ny", "", ""} << qsizetype(2);
    QTest::newRow("lone CR then LF-started line")
        << head + "x\r\r\n\nz" << QStringList{"x", "", "\nz"} << qsizetype(3);
    QTest::newRow("only empty lines") << head + "\r\n\r\r\n" << QStringList{"", "", ""} << qsizetype(0);
    QStringList many;
    QByteArray bytes = head;
    for (int k = 0; k < 130; ++k) {
        many << QString(k % 67, QChar('a' + k % 26));
        bytes += QByteArray(k % 67, char('a' + k % 26)) + (k % 4 == 0 ? "\r" : "\r\n");
    }
    QTest::newRow("blocks of 20 in many lengths") << bytes << many << qsizetype(130);
    // Whole blocks of CR LF lines with one lone CR among them: at the last byte of a 64-byte look,
    // or inside a block further on.
    for (const qsizetype at : {qsizetype(57), qsizetype(1000)}) {
        QStringList one;
        QByteArray b = head;
        for (int k = 0; b.size() < at + 2000; ++k) {
            const int length = k == 0 ? int(at) : 10 + k % 37;
            one << QString(length, QChar('a' + k % 26));
            b += QByteArray(length, char('a' + k % 26));
            b += b.size() == at + 6 || (at > 64 && k == 61) ? "\r" : "\r\n";
        }
        QTest::newRow(qPrintable(QStringLiteral("one lone CR among CR LF lines, line of %1").arg(at)))
            << b << one << qsizetype(one.size());
    }
}

void TestRecordTable::cut_as_read() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, filled);
    for (qsizetype piece : {1, 2, 3, 63, 64, 65, 1000}) {
        RecordTable::Cutter cutter;
        const RecordTable t = cut(bytes, 6, piece, &cutter);
        QCOMPARE(cutter.lines(), qsizetype(lines.size()));
        QCOMPARE(cutter.last_filled(), filled);
        QVERIFY2(same(t, lines), qPrintable(QStringLiteral("pieces of %1").arg(piece)));
    }
}

// The pass that cuts the bytes notes every block's first and last lines and whether its watched
// line is empty, wherever the line ends fall: CR LF split between two pieces, a lone CR, an LF
// starting a line, a CR at a 64-byte edge, empty lines, a last line without its end, no line at
// all or a single one. Every block whose twenty lines all end in the file is noted, and every
// note agrees with the lines.
void TestRecordTable::notes_as_read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qsizetype>("ended"); // the lines the file ends with a CR
    const QByteArray head = "HEAD\r\n";
    QTest::newRow("empty file") << head << QStringList{} << qsizetype(0);
    QTest::newRow("one line") << head + "ETANG" << QStringList{"ETANG"} << qsizetype(0);
    QTest::newRow("one line ended") << head + "ETANG\r\n" << QStringList{"ETANG"} << qsizetype(1);
    // The same lines ended in several ways, the twentieth of each block with or without its end.
    for (const int count : {20, 40, 47, 200}) {
        for (const bool open_end : {false, true}) {
            for (const int ends : {0, 1, 2}) {
                QStringList lines;
                QByteArray bytes = head;
                for (int k = 0; k < count; ++k) {
                    const int line = k % 20, block = k / 20;
                    QString text;
                    if (line == 0)
                        text = block % 3 == 0 ? QStringLiteral("ANALYSE") : QStringLiteral("POISSON");
                    else if (line == 19)
                        text = block % 4 == 0 ? QString() : QStringLiteral("Bassin %1").arg(block % 3);
                    else if (line == 14 || line == 0)
                        text = block % 2 == 0 ? QString() : QStringLiteral("08:15:00");
                    else if (line == 5)
                        text = QString(40 + k % 70, QChar('a' + k % 26)); // past a 64-byte look
                    else if (line == 7 && block % 2 == 1)
                        text = QStringLiteral("\nsuite"); // an LF right after a line end
                    else if (line % 3 == 0)
                        text = QString();
                    else
                        text = QStringLiteral("Größe %1 €").arg(k);
                    // An empty last line without its end is no line at all.
                    if (k + 1 == count && open_end && text.isEmpty()) text = QStringLiteral("fin");
                    lines << text;
                    QByteArray b;
                    text_file::encode(text, b);
                    bytes += b;
                    if (k + 1 == count && open_end) continue;
                    // CR LF, a lone CR, or both by turns; before a line starting with an LF
                    // always CR LF, since an LF right after a lone CR would end the line with it.
                    const bool lf_next = line == 6 && block % 2 == 1;
                    bytes += lf_next || ends == 0 || (ends == 2 && k % 2 == 0) ? "\r\n" : "\r";
                }
                QTest::newRow(qPrintable(QStringLiteral("%1 lines, ends %2%3")
                                             .arg(count)
                                             .arg(ends)
                                             .arg(open_end ? ", last without end" : "")))
                    << bytes << lines << qsizetype(open_end ? count - 1 : count);
            }
        }
    }
}

void TestRecordTable::notes_as_read() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, ended);
    for (const int watched : {-1, 0, 14, 19}) {
        for (qsizetype piece : {1, 2, 3, 63, 64, 65, 1000}) {
            const QString where = QStringLiteral("watched %1, pieces of %2").arg(watched).arg(piece);
            RecordTable::Cutter cutter;
            const RecordTable t = cut(bytes, 6, piece, &cutter, watched);
            QCOMPARE(t.watched(), watched);
            QVERIFY2(notes_agree(t, lines), qPrintable(where));
            for (qsizetype first = 1; first + 19 <= ended; first += 20) {
                RecordTable::Noted n;
                QVERIFY2(t.noted(first, n), qPrintable(where + QStringLiteral(", block at %1").arg(first)));
            }
            QVERIFY2(same(t, lines), qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(TestRecordTable)
#include "tst_record_table.moc"
