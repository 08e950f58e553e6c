// Time of the pond summary (info_étang) of a pond holding 10,000 fish, and of the fish list
// (filter and sort) of a file of 100,000 records, on a generated data file opened as the program
// opens it. Every figure is the median of the runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "kinds/core/kind_rows.h"
#include "kinds/core/pond_summary.h"
#include "records/core/data_file.h"
#include "records/core/record_layout.h"
#include "support/generated_file.h"
#include "support/generated_records.h"
#include "support/timing.h"

namespace {

constexpr int record_count = 100000;
constexpr int pond_count = 20;
constexpr int big_pond_fish = 10000;

using generated_records::pond_name;

// 20 ponds, then 10,000 fish of the first pond, then the other kinds and more fish spread over
// every pond.
QByteArray generate() {
    static const QString kinds[] = {record_layout::fish,     record_layout::plant,   record_layout::equipment,
                                    record_layout::analysis, record_layout::logbook, record_layout::disease};
    static const QString types[] = {"Pompe", "Filtre", "Vortex", "Pompe à air", "Lampe"};
    QByteArray out = generated_records::file_head(record_count);
    for (int r = 0; r < record_count; ++r) {
        QString kind;
        int pond = 0;
        if (r < pond_count) {
            kind = record_layout::pond;
            pond = r;
        } else if (r < pond_count + big_pond_fish) {
            kind = record_layout::fish;
        } else {
            // Records past the pond and big-pond ranges take their kind from the six kinds in turn
            // and their pond from r % 20: record 30,020 gives 30,020 % 6 = 2, equipment, in pond
            // 0.
            kind = kinds[r % 6];
            pond = r % pond_count;
        }
        // Each record is 20 text lines, the same 20 per record that the end value in main counts
        // on.
        QStringList l(20);
        l[0] = kind;
        if (kind == record_layout::pond) {
            generated_records::fill_pond(l, pond);
        } else if (kind == record_layout::fish) {
            generated_records::fill_fish(l, r);
        } else if (kind == record_layout::plant) {
            l[3] = QStringLiteral("Plante %1").arg(r % 500);
            l[5] = QStringLiteral("4.5");
            l[9] = QStringLiteral("0");
            l[17] = QString::number(1 + r % 9);
        } else if (kind == record_layout::equipment) {
            l[1] = types[r % 5];
            l[3] = QStringLiteral("Appareil %1").arg(r % 500);
            l[4] = QStringLiteral("01/03/2020 01/03/2020");
            l[5] = QStringLiteral("120");
            l[8] = QStringLiteral("Filtration");
            l[9] = QStringLiteral("0 1");
            l[14] = QStringLiteral("483.84");
            l[15] = QStringLiteral("3000");
            l[17] = QStringLiteral("500");
        } else {
            l[1] = QStringLiteral("01/02/2022");
            l[15] = QStringLiteral("01/02/2022");
        }
        generated_records::append(out, l, r, pond);
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The run count comes from the first argument, at least 1, and is 21 when none is given.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    const data_file::Contents c = open_generated(generate());
    if (c.status != data_file::Status::ok) return 1;
    // The end of the table in text lines, 20 per record: 100,000 records give 2,000,000.
    const qsizetype end = qsizetype(c.nb_fiches) * 20;
    QStringList texts;
    // 324 texts, "[0]" to "[323]", passed to the summary as its text table.
    for (int n = 0; n <= 323; ++n)
        texts.append(QStringLiteral("[%1]").arg(n));

    pond_summary::Summary s;
    const double summary = median_ms(runs, [&] {
        // The summary is of the first pond, the one holding the 10,000 fish; it is stored in s so
        // the counts can be printed after the timing.
        s = pond_summary::summarise(c.table, end, {pond_name(0), false, 20000, 0.15}, texts);
    });
    std::printf("pond summary, %lld fish records (%lld fish, %lld varieties): %.2f ms\n",
                static_cast<long long>(big_pond_fish), static_cast<long long>(s.fish_count),
                static_cast<long long>(s.varieties.size()), summary);

    QVector<qsizetype> fish;
    const double filter = median_ms(runs, [&] {
        fish = kind_rows::listed(c.table, end, RecordKind::fish, {pond_name(0), true, false});
    });
    std::printf("fish list of every pond, %lld rows: filter %.2f ms\n", static_cast<long long>(fish.size()),
                filter);
    // Columns 0, 3 and 4 are sorted in turn and printed one-based, so column 0 shows as column 1.
    for (int column : {0, 3, 4}) {
        const double sort =
            median_ms(runs, [&] { kind_rows::sorted(c.table, fish, RecordKind::fish, column, true, true); });
        std::printf("  sort by column %d: %.2f ms\n", column + 1, sort);
    }
    return 0;
}
