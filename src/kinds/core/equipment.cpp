/*
 * Recognises a device's kind by matching its type or usage text exactly against fixed name lists,
 * and builds the figures of its flow and electricity tabs. flow_tab and flow_unit both rest on
 * these recognisers. efficiency_percent feeds efficiency_text, and store_yearly_energy writes the
 * computed yearly kWh back into the record.
 */
#include "kinds/core/equipment.h"

#include "kinds/core/figures.h"
#include "records/core/record_table.h"

namespace equipment {

namespace {

// The names each kind of device goes by, in French, English, German, Dutch, Spanish and
// Italian (the suggestions of each language file among them).
const QStringList &pump_names() {
    // The function-local static builds the list on the first call and keeps it for the life of the
    // program.
    static const QStringList names{QStringLiteral("Pompe"), QStringLiteral("Pump"),  QStringLiteral("Pumpe"),
                                   QStringLiteral("Pomp"),  QStringLiteral("Bomba"), QStringLiteral("Pompa")};
    return names;
}

const QStringList &air_pump_names() {
    static const QStringList names{QStringLiteral("Pompe à air"),  QStringLiteral("Air pump"),
                                   QStringLiteral("Luftpumpe"),    QStringLiteral("Luchtpomp"),
                                   QStringLiteral("Bomba a aire"), QStringLiteral("Pompa ad aria")};
    return names;
}

// Several filter-stage names besides the plain word count as filters.
const QStringList &filter_names() {
    static const QStringList names{
        QStringLiteral("Filtre"),    QStringLiteral("Pre-filtre"),     QStringLiteral("Vortex"),
        QStringLiteral("Lagunage"),  QStringLiteral("Pre-filtration"), QStringLiteral("Filter"),
        QStringLiteral("Vorfilter"), QStringLiteral("Wirbel"),         QStringLiteral("Voorfilter"),
        QStringLiteral("Filtro"),    QStringLiteral("Pre-filtro")};
    return names;
}

const QStringList &filtration_names() {
    static const QStringList names{QStringLiteral("Filtration"), QStringLiteral("Filtratie"),
                                   QStringLiteral("filtración"), QStringLiteral("Filtrazione")};
    return names;
}

} // namespace

bool is_pump(const QString &type) {
    return pump_names().contains(type);
}

bool is_air_pump(const QString &type) {
    return air_pump_names().contains(type);
}

bool is_filter(const QString &type) {
    return filter_names().contains(type);
}

bool is_filtration(const QString &usage) {
    return filtration_names().contains(usage);
}

FlowTab flow_tab(const QString &type) {
    // Pumps and air pumps share the flow tab, though their flow units differ.
    if (is_pump(type) || is_air_pump(type)) return FlowTab::flows;
    if (is_filter(type)) return FlowTab::filter_volume;
    return FlowTab::nothing;
}

std::optional<QString> flow_unit(const QString &type) {
    // Matching is on the whole text, so an air pump name never matches the pump list.
    if (is_pump(type)) return pump_flow_unit;
    if (is_air_pump(type)) return air_pump_flow_unit;
    return std::nullopt;
}

std::optional<double> efficiency_percent(double nominal_flow, double measured_flow) {
    // Dividing by a zero nominal flow is avoided, and a zero measured flow also gives no
    // percentage rather than 0.
    if (nominal_flow == 0 || measured_flow == 0) return std::nullopt;
    // 3000 of 4000 gives 75; 1250 of 2000 gives 62.5, which rounds to 62.
    return figures::round_half_even(measured_flow / nominal_flow * 100);
}

QString efficiency_text(const QStringList &texts, double nominal_flow, double measured_flow) {
    const std::optional<double> pct = efficiency_percent(nominal_flow, measured_flow);
    // With no percentage the box gets empty text.
    if (!pct) return {};
    return figures::text(texts, 68) + figures::blank_signed(*pct) + QStringLiteral(" %");
}

QString electricity_text(const QStringList &texts, const Electricity &e) {
    // kWh and cost are rounded half to even before formatting, but hours are not rounded, so
    // fractional hours keep their decimals.
    return figures::text(texts, 188) + figures::blank_signed(figures::round_half_even(e.kwh_per_year)) +
           QStringLiteral(" kWh") + figures::line_break + figures::text(texts, 189) +
           figures::blank_signed(figures::round_half_even(e.cost_per_year)) + QStringLiteral(" €") +
           figures::line_break + figures::text(texts, 247) + figures::blank_signed(e.hours_per_year) +
           figures::text(texts, 191);
}

bool store_yearly_energy(RecordTable &table, qsizetype first, double kwh_per_year) {
    // A `first` below 1 means there is no record. The second test keeps line first + 14 within
    // table.last().
    if (first < 1 || first + 14 > table.last()) return false;
    table.set(first + 14, RecordValue::from_number(kwh_per_year));
    return true;
}

} // namespace equipment
