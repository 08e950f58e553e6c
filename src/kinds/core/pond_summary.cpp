/*
 * Builds the pond sheet's summary in one pass over the records: each fish, plant or equipment
 * record of the chosen pond, or of every pond, adds to the totals in a Summary. Fish of the
 * selected pond are also grouped by exact variety name, in order of first appearance, for the pie
 * and the variety lines. After the pass the pie shares, the plant, fish, pump and filter blocks,
 * and the whole text are built from those totals. The free helpers give the derived figures and
 * return none when their divisor is zero or the result lies at or past count_limit.
 */
#include "kinds/core/pond_summary.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "kinds/core/equipment.h"
#include "kinds/core/figures.h"
#include "records/core/pond_names.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace pond_summary {

using figures::blank_signed;
using figures::line_break;

namespace {

// Whole numbers beyond this are no count of anything; keeps the conversion defined.
constexpr double count_limit = 1e15;

// NaN counts as 0; any other value is rounded half to even and then clamped, so the cast to qint64
// stays defined even for infinities. For example, 2.5 gives 2 and 1e20 gives 1e15.
qint64 to_count(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<qint64>(std::clamp(figures::round_half_even(v), -count_limit, count_limit));
}

// A figure of the summary, none when it lies beyond every count (huge lengths or volumes over a
// tiny pond or flow): a clamped figure would be a number no pond has.
std::optional<qint64> figure(double v) {
    // Infinities, NaN and values at or past the limit give none, so a caller never shows a clamped
    // number.
    if (!std::isfinite(v) || std::fabs(v) >= count_limit) return std::nullopt;
    return to_count(v);
}

// The selected pond's fish of one exact variety name, kept together for the pie and the fish
// block.
struct Variety {
    QString name;
    QVector<double> lengths; // number × length of each fish record, in table order
    QString lines;           // the fish block's lines of its records, each after a line break
};

} // namespace

// read_number takes the leading number of the trimmed name; a result of 0 is read as one fish.
qint64 number_of_fish(const QString &name) {
    const qint64 n = to_count(figures::read_number(name.trimmed()));
    return n == 0 ? 1 : n;
}

double weight_of_one_fish(const QString &size_class) {
    static const QHash<QString, double> weights{
        {QStringLiteral("0-0 cm"), 0},      {QStringLiteral("0-10 cm"), 0.06},
        {QStringLiteral("10-15 cm"), 0.08}, {QStringLiteral("15-20 cm"), 0.15},
        {QStringLiteral("20-25 cm"), 0.3},  {QStringLiteral("25-30 cm"), 0.5},
        {QStringLiteral("30-40 cm"), 1},    {QStringLiteral("40-50 cm"), 2},
        {QStringLiteral("50-60 cm"), 4},    {QStringLiteral("60-70 cm"), 7},
        {QStringLiteral("70-80 cm"), 10}};
    // A text outside the table weighs 0, so its fish add nothing to the fish weight.
    return weights.value(size_class, 0);
}

double daily_food_grams(double weight_kg) {
    // Kilograms to grams (× 1000), then 2 %: 5 kg gives 5000 g and then 100 g.
    return weight_kg * 1000 * 2 / 100;
}

std::optional<qint64> stocking_figure(double total_length_cm, double volume_litres) {
    if (volume_litres == 0) return std::nullopt;
    // 100 / volume turns the length into per cent of 1 cm a litre, and the 100 taken off makes 1
    // cm a litre read 0. For example, 1200 cm in 1000 l gives 1200 × 0.1 = 120, so 20.
    const std::optional<qint64> share = figure(total_length_cm * (100 / volume_litres));
    if (!share) return std::nullopt;
    return *share - 100;
}

std::optional<qint64> turnover_minutes(double volume_litres, double flow_litres_per_hour) {
    if (flow_litres_per_hour == 0) return std::nullopt;
    // The flow in litres an hour over 60 is litres a minute. For example, 6000 l at 3000 l/h gives
    // 50 l/min, so 120 minutes.
    return figure(volume_litres / (flow_litres_per_hour / 60));
}

std::optional<qint64> filter_share(double filter_volume_litres, double pond_volume_litres) {
    if (pond_volume_litres == 0) return std::nullopt;
    // For example, a 300 l filter in a 6000 l pond gives 300 × (100 / 6000) = 5.
    return figure(filter_volume_litres * (100 / pond_volume_litres));
}

Summary summarise(const RecordTable &table, qsizetype end, const Input &in, const QStringList &texts,
                  const RecordFirsts *only) {
    // lt(n) is text n of the language texts; number(i) is the numeric reading of table line i.
    auto lt = [&](int n) { return figures::text(texts, n); };
    auto number = [&](qsizetype i) { return figures::number_at(table, i); };
    // Most records are not gone: their line 9 is the digit 0, told without decoding it.
    auto not_gone = [&](qsizetype first) { return table.text_is(first + 9, u"0") || number(first + 9) == 0; };
    Summary s;
    QStringList plant_lines;
    QVector<Variety> varieties;
    QHash<QString, qsizetype> variety_at;
    QString pump_names, filter_names;

    // Each step gives the first line of one record; with `only` the range keeps to those records.
    for (qsizetype first : RecordRange(end, only)) {
        // A record is of one kind at most, tested in this order; any other kind is passed over.
        const bool fish = table.text_is(first, record_layout::fish);
        const bool plant = !fish && table.text_is(first, record_layout::plant);
        const bool device = !fish && !plant && table.text_is(first, record_layout::equipment);
        if (!fish && !plant && !device) continue;
        const bool in_pond = pond_names::names(table, first + record_layout::pond_line, in.selected_pond);
        // pond_or_all decides whether the totals count the record, and pond_only decides the
        // variety, pump and filter lists, so with the all-ponds entry those lists stay empty.
        const bool pond_or_all = in.all_ponds || in_pond;
        const bool pond_only = !in.all_ponds && in_pond;
        if (!pond_or_all) continue;

        if (fish) {
            // A gone fish adds nothing, not even to the count.
            if (!not_gone(first)) continue;
            const qint64 n = number_of_fish(table.text(first + 3));
            const double length = number(first + 17) * static_cast<double>(n);
            const QString variety = table.text(first + 1);
            const QString size_class = table.text(first + 15);
            s.fish_count += n;
            s.fish_length += length;
            s.fish_value += number(first + 5) * static_cast<double>(n);
            s.fish_weight += weight_of_one_fish(size_class) * static_cast<double>(n);
            // Fish of the selected pond make the pie and the variety lines; a variety is its
            // exact name, so "Koi Kohaku" is not a "Koi".
            if (pond_only && !variety.isEmpty()) {
                // variety_at maps a name to its index in varieties; an unseen name is appended,
                // which keeps the first-appearance order.
                auto it = variety_at.constFind(variety);
                if (it == variety_at.constEnd()) {
                    it = variety_at.insert(variety, varieties.size());
                    varieties.append(Variety{variety, {}, {}});
                }
                Variety &v = varieties[*it];
                v.lengths.append(length);
                // Each record adds one line to its variety, "n variety - size class", after a line
                // break.
                v.lines += line_break;
                v.lines += blank_signed(static_cast<double>(n));
                v.lines += QChar(' ');
                v.lines += variety;
                v.lines += QStringLiteral(" - ");
                v.lines += size_class;
            }
        } else if (plant) {
            if (!not_gone(first)) continue;
            const double quantity = number(first + 17);
            s.plant_quantity += quantity;
            s.plant_value += quantity * number(first + 5);
            plant_lines.append(table.text(first + 17) + QChar(' ') + table.text(first + 3));
        } else {
            const record_codecs::EquipmentTicks ticks =
                record_codecs::parse_ticks(table.text(first + record_layout::ticks_line));
            // Equipment out of service counts nowhere, not even in the price.
            if (ticks.out_of_service) continue;
            s.equipment_price += number(first + 5);
            if (ticks.electricity) s.equipment_kwh += number(first + 14);
            // Price and energy cover every counted pond; pumps and filters cover only the selected
            // pond.
            if (!pond_only) continue;
            const QString type = table.text(first + 1);
            if (equipment::is_pump(type) && equipment::is_filtration(table.text(first + 8))) {
                ++s.pump_count;
                // Each name is followed by ", ", the last one too.
                pump_names += table.text(first + 3) + QStringLiteral(", ");
                s.pump_flow += number(first + 15);
            }
            if (equipment::is_filter(type)) {
                ++s.filter_count;
                filter_names += table.text(first + 3) + QStringLiteral(", ");
                s.filter_volume += number(first + 17);
            }
        }
    }

    // The pie. The total is kept whole as it grows, variety after variety.
    double total = 0;
    // The total is rounded after each addition. For example, lengths 10.4 and 10.4 give 10 and
    // then 20, while their plain sum would round to 21.
    for (const Variety &v : varieties) {
        for (double length : v.lengths)
            total = figures::round_half_even(total + length);
    }
    s.chart_total_length = to_count(total);
    for (const Variety &v : varieties) {
        VarietyShare share{v.name, 0, 0};
        for (double length : v.lengths)
            share.length += length;
        // The percent is taken of the rounded total, and stays 0 when that total is 0. For
        // example, 60 cm of 200 gives 30.
        if (total != 0) share.percent = to_count(share.length * (100 / total));
        s.varieties.append(share);
    }

    // Plants.
    if (s.plant_quantity == 0) {
        // With no plant quantity, the block is the single text 185.
        s.plant_block = lt(185);
    } else {
        // The heading carries the quantity, followed by one line for each counted plant.
        s.plant_block = lt(37) + blank_signed(s.plant_quantity) + lt(53);
        for (const QString &line : plant_lines)
            s.plant_block += line_break + line;
    }

    // Fish.
    s.stocking = stocking_figure(s.fish_length, in.pond_volume);
    // With no fish, the block is the single text 186.
    if (s.fish_count == 0) {
        s.fish_block = lt(186);
    } else {
        s.fish_block = lt(37) + blank_signed(static_cast<double>(s.fish_count)) + lt(38) + line_break +
                       lt(197) + blank_signed(s.fish_weight) + lt(198);
        for (const Variety &v : varieties)
            s.fish_block += v.lines;
        s.fish_block += line_break + lt(199) + blank_signed(daily_food_grams(s.fish_weight)) + lt(200);
        // The stocking line appears only above 1 per cent; none, or a figure of 1 or below, adds
        // nothing.
        if (s.stocking && *s.stocking > 1)
            s.fish_block +=
                line_break + lt(173) + blank_signed(static_cast<double>(*s.stocking)) + QStringLiteral(" %");
    }

    // Filtration pumps.
    s.turnover = turnover_minutes(in.pond_volume, s.pump_flow);
    // With no pump or no flow the block stays empty, and the whole text leaves it out.
    if (s.pump_count > 0 && s.pump_flow != 0) {
        s.pump_block = lt(37) + blank_signed(s.pump_count) + lt(165) + QStringLiteral(" : ") + pump_names +
                       line_break + lt(166) + blank_signed(s.pump_flow) + lt(167);
        if (s.turnover)
            s.pump_block += line_break + lt(168) + blank_signed(static_cast<double>(*s.turnover)) + lt(169);
    }

    // Filters.
    s.filter_share = filter_share(s.filter_volume, in.pond_volume);
    // With no filter, the block is the single text 187.
    if (s.filter_count == 0) {
        s.filter_block = lt(187);
    } else {
        s.filter_block =
            lt(37) + blank_signed(s.filter_count) + lt(170) + QStringLiteral(": ") + filter_names;
        if (s.filter_share)
            s.filter_block +=
                line_break + lt(171) + blank_signed(static_cast<double>(*s.filter_share)) + lt(172);
    }

    // The yearly kWh times the price, rounded half to even.
    s.equipment_cost = figures::round_half_even(s.equipment_kwh * in.price_per_kwh);

    // The whole summary.
    QString &t = s.text;
    // Sections follow in a fixed order: plants, fish, pumps, equipment price and energy, filters.
    // The value lines are added only when there is a value or a fish to show.
    t = s.plant_block + line_break;
    if (s.plant_value != 0)
        t += lt(180) + blank_signed(s.plant_value) + QStringLiteral(" €") + line_break + line_break;
    t += s.fish_block + line_break;
    if (s.fish_count > 0)
        t += lt(181) + blank_signed(s.fish_value) + QStringLiteral(" €") + line_break + line_break;
    if (!s.pump_block.isEmpty()) t += s.pump_block + line_break;
    // The price and energy line appears when either figure is positive.
    if (s.equipment_price > 0 || s.equipment_kwh > 0) {
        t += lt(182) + blank_signed(s.equipment_price) + QStringLiteral(" €") + line_break + lt(184) +
             blank_signed(s.equipment_kwh) + QStringLiteral(" kWh = ") + blank_signed(s.equipment_cost) +
             QStringLiteral(" €") + line_break;
    }
    t += s.filter_block + line_break;
    return s;
}

} // namespace pond_summary
