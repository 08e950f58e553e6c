// How a laid-out text is cut into pages and the pages sent to a printer.
#include <QtTest>

#include "platform/core/paging.h"

namespace {

// Lines one under the other, ten units high each, one letter a line: "l" a line of text, "k" a
// line kept with the next, "b" a blank line, "T" a line of text thirty units high, "f" a line of
// the text's foot.
std::vector<paging::Line> lines_of(const QString &letters) {
    std::vector<paging::Line> out;
    qreal y = 0;
    for (const QChar c : letters) {
        const qreal height = c == QChar('T') ? 30 : 10;
        out.push_back({y, y + height, c == QChar('k'), c == QChar('b'), c == QChar('f')});
        y += height;
    }
    return out;
}

// The first line of each page.
QList<int> firsts_of(const std::vector<paging::Page> &pages) {
    QList<int> firsts;
    for (const paging::Page &p : pages)
        firsts.append(int(p.first));
    return firsts;
}

} // namespace

class tst_paging : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void sequence_data();
    void sequence();
    void foot_data();
    void foot();
    void chosen_data();
    void chosen();
};

void tst_paging::pages_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<QList<int>>("firsts"); // the first line of each page
    QTest::newRow("all on one page") << "llll" << qreal(40) << QList<int>{0};
    QTest::newRow("a line that does not fit whole goes on") << "lllll" << qreal(45) << QList<int>{0, 4};
    QTest::newRow("three pages") << "lllllll" << qreal(30) << QList<int>{0, 3, 6};
    QTest::newRow("a heading at the foot goes with its line") << "lllkl" << qreal(40) << QList<int>{0, 3};
    QTest::newRow("a heading, then a blank line at the foot") << "llkbll" << qreal(40) << QList<int>{0, 2};
    QTest::newRow("a heading and a date at the foot go together")
        << "lkbkll" << qreal(40) << QList<int>{0, 1, 5};
    QTest::newRow("a heading with its line on the page stays") << "lkll" << qreal(30) << QList<int>{0, 3};
    QTest::newRow("a heading at the foot of the last page stays") << "lllk" << qreal(40) << QList<int>{0};
    QTest::newRow("a page of kept lines alone keeps them") << "kkkl" << qreal(30) << QList<int>{0, 3};
    QTest::newRow("a line taller than a page has a page of its own")
        << "lTl" << qreal(20) << QList<int>{0, 1, 2};
    QTest::newRow("no lines") << "" << qreal(30) << QList<int>{0};
}

// A page holds the lines that fit on it whole; a heading or a date is never the last line with
// text of a page that more text follows.
void tst_paging::pages() {
    QFETCH(QString, lines);
    QFETCH(qreal, height);
    QFETCH(QList<int>, firsts);
    const std::vector<paging::Line> in = lines_of(lines);
    const std::vector<paging::Page> out = paging::pages(in, height);
    QCOMPARE(firsts_of(out), firsts);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Each page ends where the next begins, the last with the text; it starts at its first
        // line, the first page at the text's top; its lines fit on it unless one alone is taller.
        const qsizetype end = i + 1 < out.size() ? out[i + 1].first : qsizetype(in.size());
        QCOMPARE(out[i].end, end);
        const qreal top = i == 0 || in.empty() ? 0 : in[std::size_t(out[i].first)].top;
        QCOMPARE(out[i].top, top);
        if (out[i].end - out[i].first > 1) QVERIFY(in[std::size_t(out[i].end - 1)].bottom - top <= height);
    }
}

void tst_paging::sequence_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("last_first");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("one copy") << 1 << 3 << 1 << false << false << QList<int>{1, 2, 3};
    QTest::newRow("two copies, collated") << 1 << 3 << 2 << true << false << QList<int>{1, 2, 3, 1, 2, 3};
    QTest::newRow("two copies, not collated")
        << 1 << 3 << 2 << false << false << QList<int>{1, 1, 2, 2, 3, 3};
    QTest::newRow("last page first") << 1 << 3 << 1 << true << true << QList<int>{3, 2, 1};
    QTest::newRow("two copies, collated, last page first")
        << 1 << 3 << 2 << true << true << QList<int>{3, 2, 1, 3, 2, 1};
    QTest::newRow("two copies, not collated, last page first")
        << 1 << 3 << 2 << false << true << QList<int>{3, 3, 2, 2, 1, 1};
    QTest::newRow("a range, last page first") << 2 << 4 << 1 << false << true << QList<int>{4, 3, 2};
    QTest::newRow("no copy asked prints one") << 1 << 2 << 0 << true << false << QList<int>{1, 2};
}

void tst_paging::sequence() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, last_first);
    QFETCH(QList<int>, order);
    const std::vector<int> got = paging::sequence(from, to, copies, collate, last_first);
    QCOMPARE(QList<int>(got.begin(), got.end()), order);
}

void tst_paging::foot_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<QList<int>>("firsts"); // the first line of each page
    QTest::addColumn<qreal>("foot_top");    // where the foot's first line is drawn on its page
    QTest::newRow("on the page, where it stands") << "llbbf" << qreal(60) << QList<int>{0} << qreal(40);
    QTest::newRow("alone on the last page, room on the page before")
        << "lllbbbf" << qreal(50) << QList<int>{0} << qreal(40);
    QTest::newRow("alone on the last page, no room on the page before")
        << "lllllbbf" << qreal(50) << QList<int>{0} << qreal(50);
    QTest::newRow("alone on a third page") << "lllllllllbbf" << qreal(50) << QList<int>{0, 5} << qreal(40);
    QTest::newRow("with text on the last page") << "llllllbf" << qreal(50) << QList<int>{0, 5} << qreal(20);
}

// The foot closes the last page with text: on it where it fits, else in its margin right under
// its last line, never on a page of its own.
void tst_paging::foot() {
    QFETCH(QString, lines);
    QFETCH(qreal, height);
    QFETCH(QList<int>, firsts);
    QFETCH(qreal, foot_top);
    const std::vector<paging::Line> in = lines_of(lines);
    const std::vector<paging::Page> out = paging::pages(in, height);
    QCOMPARE(firsts_of(out), firsts);
    const paging::Page &last = out.back();
    QCOMPARE(last.end, qsizetype(in.size()));
    const paging::Line &foot = in.back();
    QCOMPARE(foot.top - last.foot_lift - last.top, foot_top);
}

void tst_paging::chosen_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("ranges"); // from and to, pair after pair
    QTest::addColumn<int>("set");           // 0 all, 1 odd, 2 even
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("all") << 4 << QList<int>{} << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("odd") << 5 << QList<int>{} << 1 << QList<int>{1, 3, 5};
    QTest::newRow("even") << 5 << QList<int>{} << 2 << QList<int>{2, 4};
    QTest::newRow("a range") << 6 << QList<int>{2, 4} << 0 << QList<int>{2, 3, 4};
    QTest::newRow("a range from an even page, odd") << 6 << QList<int>{2, 5} << 1 << QList<int>{3, 5};
    QTest::newRow("a range from an even page, even") << 6 << QList<int>{2, 5} << 2 << QList<int>{2, 4};
    QTest::newRow("two ranges, overlapping")
        << 8 << QList<int>{5, 6, 1, 1, 6, 7} << 0 << QList<int>{1, 5, 6, 7};
    QTest::newRow("a range past the end") << 3 << QList<int>{2, 9} << 0 << QList<int>{2, 3};
    QTest::newRow("a range beyond the end") << 3 << QList<int>{4, 9} << 0 << QList<int>{};
    QTest::newRow("even pages of one page") << 1 << QList<int>{} << 2 << QList<int>{};
}

// The pages a print takes: those asked for, each once, odd and even counted on the text's own
// page numbers.
void tst_paging::chosen() {
    QFETCH(int, count);
    QFETCH(QList<int>, ranges);
    QFETCH(int, set);
    QFETCH(QList<int>, pages);
    std::vector<std::pair<int, int>> asked;
    for (qsizetype i = 0; i + 1 < ranges.size(); i += 2)
        asked.emplace_back(ranges[i], ranges[i + 1]);
    const std::vector<int> got = paging::chosen(count, asked, paging::PageSet(set));
    QCOMPARE(QList<int>(got.begin(), got.end()), pages);
}

QTEST_MAIN(tst_paging)
#include "tst_paging.moc"
