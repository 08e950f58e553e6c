// The analysis page's work over the record table at the size of a very large data file: every
// record an analysis that already carries its upload header, spread over 20 ponds, read from a
// data file as the program reads it. Each figure is the median of 21 runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "analyses/core/analysis_rows.h"
#include "analyses/core/sampling_points.h"
#include "platform/core/guid.h"
#include "platform/core/own_messages.h"
#include "records/core/data_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "support/timing.h"

namespace {

// Each generated record goes to pond `r % 20`, so with the default 100000 records every pond holds
// 5000 analyses.
constexpr int ponds = 20;

QString pond_name(int p) {
    return QStringLiteral("Bassin %1").arg(p + 1);
}

// Writes `records` analyses of 20 fields each, 1-based (record r starts at field r*20+1), then
// saves them as a data file; any write error ends the program with its English message. Values
// follow from r: for r = 100 the date is 17/04/2024 (day 1+100%28, month 1+(100/28)%12, year
// 2010+(100/7)%15), so the years run from 2010 to 2024.
void generate(const QString &path, int records) {
    static const char *points[] = {"Skimmer", "Filtre", "Cascade", "IKS", "Bassin", "Sortie UV", "Fond"};
    RecordTable t;
    t.dimension(qsizetype(records) * 20);
    for (int r = 0; r < records; ++r) {
        const qsizetype first = qsizetype(r) * 20 + 1;
        t.set(first, record_layout::analysis);
        // Eleven measured values, each "k + r%7 . r%10": r = 9 gives "3.9" for k = 1.
        for (int k = 1; k <= 11; ++k)
            t.set(first + k, QStringLiteral("%1.%2").arg(k + r % 7).arg(r % 10));
        t.set(first + 12, record_codecs::join_link(QString(), QString()));
        t.set(first + 13, QStringLiteral("%1").arg(r % 40));
        t.set(first + 14, QStringLiteral("%1:%2:00").arg(6 + r % 14).arg(r % 60, 2, 10, QChar('0')));
        t.set(first + 15, QStringLiteral("%1/%2/%3")
                              .arg(1 + r % 28, 2, 10, QChar('0'))
                              .arg(1 + (r / 28) % 12, 2, 10, QChar('0'))
                              .arg(2010 + (r / 7) % 15));
        t.set(first + 16, QStringLiteral("Kit JBL"));
        t.set(first + 17, QString::fromLatin1(points[r % 7]));
        // A header with a fresh GUID and two no_flag marks, followed by the note text.
        t.set(first + 18,
              record_codecs::make_header({guid::create(), record_codecs::no_flag, record_codecs::no_flag}) +
                  QStringLiteral("Eau claire après la pluie"));
        t.set(first + 19, pond_name(r % ponds));
    }
    own_messages::Message error;
    if (!data_file::write(path, t, records, 20, data_file::Form::data, &error))
        qFatal("%s", qPrintable(error.english()));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Defaults to 100000 records when no count is given.
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qvr"));
    generate(path, records);
    data_file::Contents c = data_file::read(path, 20);
    if (c.status != data_file::Status::ok) qFatal("generated file not read");
    const RecordTable &table = c.table;
    // Index of the last field of the table, read by every later pass as its bound.
    const qsizetype end = qsizetype(c.nb_fiches) * 20;
    const QString pond = pond_name(3);
    // Five saved point lines for sampling_points::restore. The filtered run below passes the same
    // lines with the Filtre line's leading 1 turned into 0.
    const QStringList lines = {"1Skimmer", "1Filtre", "1Cascade", "1IKS", "1Bassin"};

    // Opening the page: the entries named and ticked, the rows built, the visible cells and the
    // mini chart's data taken.
    analysis_rows::Rows rows;
    // Writes into the outer `rows`, so the row counts printed later come from the last timed run.
    // The year is fixed at 2024 to match the generated dates.
    auto page = [&](bool all, int period, const QStringList &settings) {
        const sampling_points::Captions captions =
            sampling_points::collect(table, end, all ? QStringLiteral("All ponds") : pond, period, 2024);
        analysis_rows::Options o;
        o.pond = all ? QStringLiteral("All ponds") : pond;
        o.all_ponds = all;
        o.period_years = period;
        o.current_year = 2024;
        o.points = sampling_points::restore(captions, settings);
        rows = analysis_rows::build(table, end, o);
        analysis_rows::CellOptions co;
        co.all_ponds = all;
        co.co2 = true;
        co.markers = {2, 4};
        qsizetype chars = 0;
        // Only the first 40 rows are formatted, across every column.
        for (size_t i = 0; i < std::min<size_t>(rows.rows.size(), 40); ++i)
            for (int col = 1; col <= analysis_rows::column_count; ++col)
                chars += analysis_rows::cell(table, rows.rows[i], col, co).size();
        const analysis_rows::Chart chart = analysis_rows::chart(table, rows.rows, {"t", "ph", "Gh"});
        // Both results feed a branch with output, so neither goes unused.
        if (chars == 0 && !chart.labels.isEmpty()) std::puts("");
    };

    const double one_pond = median_ms(21, [&] { page(false, 0, lines); });
    // Read after each median_ms call and before the next one overwrites `rows`.
    const size_t one_rows = rows.rows.size();
    const double one_pond_filtered = median_ms(21, [&] {
        page(false, 2, {"1Skimmer", "0Filtre", "1Cascade", "1IKS", "1Bassin"});
    });
    const size_t filtered_rows = rows.rows.size();
    const double all = median_ms(21, [&] { page(true, 0, lines); });
    const size_t all_rows = rows.rows.size();
    // Pond "Bassin 4" (pond_name(3)) is not used here: every pond is shown, with a three-year
    // period. The point lines are the "*" form.
    const double all_filtered = median_ms(21, [&] { page(true, 3, {"0*", "1*", "1*", "1*", "1*"}); });
    // Charts whatever `rows` the all-ponds, three-year run left. Moving this block would change
    // what it measures.
    const double chart_only = median_ms(21, [&] {
        const analysis_rows::Chart chart = analysis_rows::chart(table, rows.rows, {"t", "ph", "Gh"});
        if (chart.labels.isEmpty()) std::puts("");
    });

    // Restored from empty captions, so the entries come from `lines` alone. They are shared by
    // both build runs below.
    const sampling_points::Entries ticked_all = sampling_points::restore(sampling_points::Captions{}, lines);
    // Leaves period_years at its default, so the build timings apply no period.
    auto options = [&](bool all) {
        analysis_rows::Options o;
        o.pond = all ? QStringLiteral("All ponds") : pond;
        o.all_ponds = all;
        o.current_year = 2024;
        o.points = ticked_all;
        return o;
    };
    // With a period set every analysis of the pond is visited (the date blanks are gathered).
    const double collect_one = median_ms(21, [&] {
        std::vector<qsizetype> trim;
        sampling_points::collect(table, end, pond, 1, 2024, &trim);
    });
    // Both builds assign to `rows`, which is not read again after this point.
    const double build_one = median_ms(21, [&] { rows = analysis_rows::build(table, end, options(false)); });
    const double build_all = median_ms(21, [&] { rows = analysis_rows::build(table, end, options(true)); });

    // Every generated record is an analysis, so the record count is printed as the analysis count.
    std::printf("%d analyses in %d ponds, median of 21 runs\n", records, ponds);
    std::printf("  sampling points, full pass   %8.2f ms\n", collect_one);
    std::printf("  rows of one pond             %8.2f ms\n", build_one);
    std::printf("  rows of all ponds            %8.2f ms\n", build_all);
    std::printf("  one pond, no filter          %8.2f ms  (%zu rows)\n", one_pond, one_rows);
    std::printf("  one pond, period and point   %8.2f ms  (%zu rows)\n", one_pond_filtered, filtered_rows);
    std::printf("  all ponds, no filter         %8.2f ms  (%zu rows)\n", all, all_rows);
    std::printf("  all ponds, period 3 years    %8.2f ms\n", all_filtered);
    std::printf("  mini chart data alone        %8.2f ms\n", chart_only);
    return 0;
}
