// Time of the record editor's core on a generated data file of 100,000 records in 20 ponds,
// opened as the program opens it: every record carries its upload header and a suggestion line
// holds at most 500 distinct values. Every figure is the median of the runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "generated_ponds.h"
#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "records/core/data_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_writer.h"
#include "records/core/sort_keys.h"
#include "records/core/suggestions.h"
#include "support/generated_file.h"
#include "support/timing.h"

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    data_file::Contents c = open_generated(generated_ponds::generate());
    if (c.status != data_file::Status::ok) return 1;
    qsizetype end = qsizetype(c.nb_fiches) * 20;
    QStringList texts;
    for (int n = 0; n <= 323; ++n)
        texts.append(QStringLiteral("[%1]").arg(n));

    // The fish page fills six combos of one pond; the worst case counts the fish of every pond.
    const QVector<int> fish_lines = {1, 3, 6, 10, 16, 17};
    QVector<QStringList> lists;
    double t = median_ms(runs, [&] {
        lists = suggestions::build_lines(c.table, end, record_layout::fish, generated_ponds::pond_name(3),
                                         false, fish_lines, texts);
    });
    std::printf("suggestions, fish page of one pond (6 lists, %lld values in the first): %.2f ms\n",
                static_cast<long long>(lists[0].size()), t);
    t = median_ms(runs, [&] {
        lists =
            suggestions::build_lines(c.table, end, record_layout::fish, QString(), true, fish_lines, texts);
    });
    std::printf("suggestions, fish of every pond (6 lists, %lld values in the first): %.2f ms\n",
                static_cast<long long>(lists[0].size()), t);
    QStringList one;
    t = median_ms(runs, [&] {
        suggestions::Request r;
        r.kind_word = record_layout::fish;
        r.line = 1;
        r.every_pond = true;
        one = suggestions::build(c.table, end, r, texts);
    });
    std::printf("suggestions, one list over every fish (%lld values): %.2f ms\n",
                static_cast<long long>(one.size()), t);

    // The column sort: keys of every fish, then the order.
    QVector<qsizetype> fish;
    for (qsizetype first = 1; first <= end; first += 20)
        if (c.table.text_is(first, record_layout::fish)) fish.append(first);
    for (auto [type, line, name] :
         {std::tuple{sort_keys::Type::text, 3, "text"}, std::tuple{sort_keys::Type::number, 5, "number"},
          std::tuple{sort_keys::Type::date, 4, "date"}}) {
        QVector<qsizetype> order;
        t = median_ms(runs, [&] {
            std::vector<sort_keys::Key> keys;
            keys.reserve(static_cast<size_t>(fish.size()));
            for (qsizetype first : fish)
                keys.push_back(sort_keys::key(type, c.table.value(first + line)));
            order = sort_keys::sorted(fish, std::move(keys), type, true);
        });
        std::printf("sort %lld fish by a %s column: %.2f ms\n", static_cast<long long>(order.size()), name,
                    t);
    }

    // Accept: a fish modified, and a pond renamed back and forth (the new name reaches line 19
    // of every record of the pond: one pass over the table).
    record_writer::Input fish_in;
    fish_in.mode = record_writer::Mode::modify;
    fish_in.first = fish[fish.size() / 2];
    fish_in.common.cbo_nom = c.table.text(fish_in.first + 19);
    record_writer::FishSheet f;
    f.cbo_tab1_1 = QStringLiteral("Koi");
    fish_in.sheet = f;
    t = median_ms(runs, [&] {
        const auto r = record_writer::write(fish_in, c.table, end, texts);
        record_writer::store(c.table, end, fish_in.first, fish_in.mode, r);
    });
    std::printf("accept a modified fish: %.3f ms\n", t);

    record_writer::Input pond_in;
    pond_in.mode = record_writer::Mode::modify;
    pond_in.first = 1;
    record_writer::PondSheet p;
    p.cbo_tab2_2 = QStringLiteral("Bretagne");
    pond_in.sheet = p;
    int turn = 0;
    t = median_ms(runs, [&] {
        pond_in.common.cbo_nom =
            ++turn % 2 ? QStringLiteral("Bassin renommé") : generated_ponds::pond_name(0);
        const auto r = record_writer::write(pond_in, c.table, end, texts);
        record_writer::store(c.table, end, 1, pond_in.mode, r);
    });
    std::printf("accept a renamed pond (%lld records of the pond follow): %.2f ms\n",
                static_cast<long long>(generated_ponds::record_count / generated_ponds::pond_count), t);

    record_writer::Input add_in = fish_in;
    add_in.mode = record_writer::Mode::add;
    add_in.new_guid = guid::create();
    t = median_ms(runs, [&] {
        const auto r = record_writer::write(add_in, c.table, end, texts);
        record_writer::store(c.table, end, 0, add_in.mode, r);
        end += 20;
    });
    std::printf("accept an added fish: %.3f ms\n", t);
    return 0;
}
