// The record index: which records are of which kind and pond, kept by every change the record
// store makes, so that it always says what a pass over the whole table would.
#include <QtTest>
#include <functional>

#include "platform/core/text_file.h"
#include "records/core/data_file.h"
#include "records/core/record_index.h"
#include "records/core/record_range.h"
#include "records/core/record_store.h"
#include "support/child_process.h"
#include "support/refusable_new.h"

namespace {

// While counting, the allocations made through operator new are counted from 1, and the one of
// number `refused_allocation` fails as on a system with no memory left.
bool counting = false;
long allocations_counted = 0, refused_allocation = 0;

using Firsts = std::vector<qsizetype>;

Firsts listed(const RecordFirsts &firsts) {
    return Firsts(firsts.begin(), firsts.end());
}

// Records given as (kind word, owner) pairs, 20 lines each.
RecordTable table_of(const QList<QPair<QString, QString>> &records) {
    RecordTable t;
    t.dimension(qsizetype(records.size()) * 20);
    for (qsizetype r = 0; r < records.size(); ++r) {
        t.set(r * 20 + 1, records.at(r).first);
        t.set(r * 20 + 2, QStringLiteral("name %1").arg(r));
        t.set(r * 20 + 20, records.at(r).second);
    }
    return t;
}

const QList<QPair<QString, QString>> garden = {
    {"ETANG", "Nord"},   {"POISSON", "Nord"}, {"POISSON", "Sud"},    {"PLANTE", "Nord"},  {"ETANG", "Sud"},
    {"POISSON", "Nord"}, {"ANALYSE", "Sud"},  {"POISSON", "(sans)"}, {"MATERIEL", "Sud"}, {"POISSON", "Sud"},
};

const QStringList kinds = {"ETANG", "POISSON", "PLANTE", "MATERIEL", "ANALYSE", "LOGBOOK", "MALADIE", "NEW"};
const QStringList ponds = {"Nord", "Sud", "(sans)", "Est", ""};

// What a pass over the whole table finds.
Firsts passed(const RecordStore &s, const QString &kind, const QString *pond) {
    Firsts out;
    for (qsizetype first : RecordRange(s.end())) {
        if (s.text(first) != kind) continue;
        if (pond && s.text(first + 19) != *pond) continue;
        out.push_back(first);
    }
    return out;
}

// The store's index agrees with a pass over its table, for every kind and pond.
bool agrees(const RecordStore &s) {
    bool ok = true;
    for (const QString &kind : kinds) {
        if (listed(s.index().of_kind(kind)) != passed(s, kind, nullptr)) {
            qWarning("kind %s differs", qPrintable(kind));
            ok = false;
        }
        for (const QString &pond : ponds)
            if (listed(s.index().of_pond(kind, pond)) != passed(s, kind, &pond)) {
                qWarning("kind %s of pond %s differs", qPrintable(kind), qPrintable(pond));
                ok = false;
            }
    }
    return ok;
}

record_writer::Result result(const QString &kind, const QString &pond) {
    record_writer::Result r;
    r.lines[0] = RecordValue(kind);
    r.lines[1] = RecordValue(QStringLiteral("written"));
    r.lines[19] = RecordValue(pond);
    return r;
}

// Kinds and owners told apart only past their first bytes, in their middle or by one character
// past ASCII, with more kinds than a file of the program holds (a damaged kind line).
const QStringList loaded_kinds = {"ETANG",
                                  "POISSON",
                                  "PLANTE",
                                  "MATERIEL",
                                  "ANALYSE",
                                  "LOGBOOK",
                                  "MALADIE",
                                  "POISSONS",
                                  "POISSON ROUGE",
                                  "A",
                                  "",
                                  "ANALYSÉ",
                                  "MATERIEL DU JARDIN 1",
                                  "MATERIEL DU JARDIN 2"};
const QStringList loaded_owners = {"Bassin 1",
                                   "Bassin 10",
                                   "Bassin 11",
                                   "Bassin 2",
                                   "Bassin du jardin nord",
                                   "Bassin du jardin sud",
                                   "Bassin du jardin sud ",
                                   "Bassin é",
                                   "Bassin è",
                                   ""};

// A data file of `records` records of those kinds and owners: runs of the same pond, as records
// are often entered, and single records between.
QByteArray loaded_file(int records) {
    QByteArray bytes = "<torvalemnistro>\r\n";
    bytes += QByteArray::number(records) + "\r\n";
    for (int r = 0; r < records; ++r) {
        const QString kind = loaded_kinds.at((r * 7 + r / 5) % loaded_kinds.size());
        const QString owner =
            loaded_owners.at(r % 3 == 0 ? r % loaded_owners.size() : (r / 9) % loaded_owners.size());
        for (int line = 0; line < 20; ++line) {
            QByteArray b;
            text_file::encode(line == 0 ? kind : line == 19 ? owner : QStringLiteral("l%1").arg(line), b);
            bytes += b + "\r\n";
        }
    }
    return bytes;
}

} // namespace

bool allocation_refused() {
    return counting && ++allocations_counted == refused_allocation;
}

using Change = std::function<void(RecordStore &)>;
Q_DECLARE_METATYPE(Change)

class TestRecordIndex : public QObject {
    Q_OBJECT
private slots:
    void built_from_the_table();
    void range_visits_every_record_or_the_given_ones();
    void kept_by_every_change_data();
    void kept_by_every_change();
    void built_from_loaded_bytes();
    void built_without_memory_is_refused();
};

void TestRecordIndex::built_from_the_table() {
    RecordIndex i;
    const RecordTable t = table_of(garden);
    i.build(t, 200);
    QCOMPARE(listed(i.of_kind("POISSON")), (Firsts{21, 41, 101, 141, 181}));
    QCOMPARE(listed(i.of_pond("POISSON", "Nord")), (Firsts{21, 101}));
    QCOMPARE(listed(i.of_pond("POISSON", "Sud")), (Firsts{41, 181}));
    QCOMPARE(listed(i.of_kind("ETANG")), (Firsts{1, 81}));
    QCOMPARE(listed(i.of_pond("PLANTE", "Sud")), Firsts{});
    QCOMPARE(listed(i.of_kind("LOGBOOK")), Firsts{});
    QVERIFY(i.owns_some("(sans)"));
    QVERIFY(!i.owns_some("Est"));
    // Only the records up to `end` count.
    i.build(t, 60);
    QCOMPARE(listed(i.of_kind("POISSON")), (Firsts{21, 41}));
}

void TestRecordIndex::range_visits_every_record_or_the_given_ones() {
    auto visited = [](const RecordRange &r) {
        Firsts out;
        for (qsizetype first : r)
            out.push_back(first);
        return out;
    };
    QCOMPARE(visited(RecordRange(0)), Firsts{});
    QCOMPARE(visited(RecordRange(60)), (Firsts{1, 21, 41}));
    // A count that leaves part of a record still visits its first line, as the passes did.
    QCOMPARE(visited(RecordRange(45)), (Firsts{1, 21, 41}));
    const Firsts some{21, 81};
    const RecordFirsts some_firsts(some);
    QCOMPARE(visited(RecordRange(200, &some_firsts)), some);
    const RecordFirsts none;
    QCOMPARE(visited(RecordRange(200, &none)), Firsts{});
}

void TestRecordIndex::kept_by_every_change_data() {
    QTest::addColumn<Change>("change");
    using F = Change;
    QTest::newRow("fish moved to another pond") << F(
        [](RecordStore &s) { s.store_record(record_writer::Mode::modify, 21, result("POISSON", "Sud")); });
    QTest::newRow("fish modified in its pond") << F(
        [](RecordStore &s) { s.store_record(record_writer::Mode::modify, 41, result("POISSON", "Sud")); });
    QTest::newRow("fish added") << F(
        [](RecordStore &s) { s.store_record(record_writer::Mode::add, 0, result("POISSON", "Nord")); });
    QTest::newRow("kind of its own added")
        << F([](RecordStore &s) { s.store_record(record_writer::Mode::add, 0, result("NEW", "Est")); });
    QTest::newRow("pond modified") << F(
        [](RecordStore &s) { s.store_record(record_writer::Mode::modify, 81, result("ETANG", "Est")); });
    QTest::newRow("first record removed") << F([](RecordStore &s) { s.remove_record(1); });
    QTest::newRow("middle record removed") << F([](RecordStore &s) { s.remove_record(101); });
    QTest::newRow("last record removed") << F([](RecordStore &s) { s.remove_record(181); });
    QTest::newRow("owners changed") << F(
        [](RecordStore &s) { s.change_owner({QStringLiteral("Nord")}, QStringLiteral("(sans)")); });
    QTest::newRow("owner line set") << F([](RecordStore &s) { s.set_line(160, QStringLiteral("Est")); });
    QTest::newRow("kind line set") << F([](RecordStore &s) { s.set_line(121, QStringLiteral("LOGBOOK")); });
    QTest::newRow("other line set") << F([](RecordStore &s) { s.set_line(42, QStringLiteral("Koi")); });
    QTest::newRow("new table") << F([](RecordStore &s) {
        s.replace(table_of({{"MALADIE", "Nord"}, {"POISSON", "Est"}}), 2);
    });
    QTest::newRow("several in turn") << F([](RecordStore &s) {
        s.remove_record(41);
        s.store_record(record_writer::Mode::add, 0, result("POISSON", "Sud"));
        s.store_record(record_writer::Mode::modify, 21, result("PLANTE", "Sud"));
        s.remove_record(1);
        s.set_line(20, QStringLiteral("Est"));
    });
}

void TestRecordIndex::kept_by_every_change() {
    QFETCH(Change, change);
    RecordStore s;
    s.replace(table_of(garden), int(garden.size()));
    // The index is read before the change, as the pages read it, and kept through it.
    QVERIFY(agrees(s));
    change(s);
    QVERIFY(agrees(s));
}

// A loaded file of those kinds and owners, some records changed after the load: the index agrees
// with a pass over the table's texts.
void TestRecordIndex::built_from_loaded_bytes() {
    const QStringList &kind_words = loaded_kinds, &owners = loaded_owners;
    const int records = 300;
    const QByteArray bytes = loaded_file(records);
    data_file::Contents c = data_file::parse(bytes, QStringLiteral("index.qvr"), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, records);
    RecordStore s;
    s.replace(std::move(c.table), records);
    QStringList all_kinds = kind_words, all_owners = owners;
    all_kinds << "NEW";
    all_owners << "Est";
    auto agrees_all = [&] {
        for (const QString &kind : all_kinds) {
            if (listed(s.index().of_kind(kind)) != passed(s, kind, nullptr)) return false;
            for (const QString &pond : all_owners)
                if (listed(s.index().of_pond(kind, pond)) != passed(s, kind, &pond)) return false;
        }
        return true;
    };
    QVERIFY(agrees_all());
    QVERIFY(!listed(s.index().of_kind("MATERIEL DU JARDIN 2")).empty());
    QVERIFY(!listed(s.index().of_pond("POISSON", "Bassin du jardin sud ")).empty());
    // Changed after the load, read again from scratch: the changed lines count as their texts.
    s.set_line(41, QStringLiteral("NEW"));
    s.set_line(80, QStringLiteral("Est"));
    s.set_line(2001, QStringLiteral("POISSON"));
    s.change_owner({QStringLiteral("Bassin 10")}, QStringLiteral("Bassin é"));
    QVERIFY(agrees_all());
}

// The index of a loaded file, some of its lines changed since, built while memory runs out at
// each of the build's allocations in turn: every build is refused as a whole, as a load without
// memory, and none ends the program; with the memory there, the same build is made.
void TestRecordIndex::built_without_memory_is_refused() {
    const int records = 300;
    data_file::Contents c = data_file::parse(loaded_file(records), QStringLiteral("index.qvr"), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    // Lines changed after the load are read as texts, not as the file's bytes.
    c.table.set(41, QStringLiteral("NEW"));
    c.table.set(80, QStringLiteral("Est"));
    const qsizetype end = qsizetype(records) * 20;
    allocations_counted = 0;
    counting = true;
    const bool built = index_within_reserve(c.table, end).has_value();
    counting = false;
    const long allocations = allocations_counted;
    QVERIFY(built);
    QVERIFY(allocations > 0);
    // In a child process: a build that ended the program would end only the child.
    const QString seen = in_child_process(
        [] { return true; },
        [&] {
            QStringList built_anyway;
            for (long n = 1; n <= allocations; ++n) {
                allocations_counted = 0;
                refused_allocation = n;
                counting = true;
                const bool made = index_within_reserve(c.table, end).has_value();
                counting = false;
                if (made) built_anyway << QString::number(n);
            }
            refused_allocation = 0;
            const std::optional<RecordIndex> whole = index_within_reserve(c.table, end);
            return QStringLiteral("built with an allocation refused: %1; built with memory: %2, %3 fish")
                .arg(built_anyway.isEmpty() ? QStringLiteral("never") : built_anyway.join(QChar(' ')))
                .arg(whole ? "yes" : "no")
                .arg(whole ? qsizetype(whole->of_kind(QStringLiteral("POISSON")).size()) : -1);
        });
    // The fish, by a pass over the table.
    qsizetype fish = 0;
    for (qsizetype first : RecordRange(end))
        if (c.table.text(first) == QStringLiteral("POISSON")) ++fish;
    QCOMPARE(
        seen,
        QStringLiteral("built with an allocation refused: never; built with memory: yes, %1 fish").arg(fish));
}

QTEST_GUILESS_MAIN(TestRecordIndex)
#include "tst_record_index.moc"
