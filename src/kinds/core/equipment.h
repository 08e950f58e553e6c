#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "records/core/device_energy.h"

class RecordTable;

// What a device of the pond is, told from the free text of its type (record line 1) and usage
// (record line 8), and the figures of its flow and electricity tabs.
namespace equipment {

// Each recogniser compares the whole text, letter case included and untrimmed, with the names
// of its kind in the six languages: "Pompe à air" is an air pump and not a pump, and "Pompe 2"
// is neither.
bool is_pump(const QString &type);        // check_pompe
bool is_air_pump(const QString &type);    // check_pompe_a_air
bool is_filter(const QString &type);      // check_filtre, check_volume
bool is_filtration(const QString &usage); // check_filtration

// What the flow tab of a device shows.
enum class FlowTab {
    nothing,       // any other device
    flows,         // pumps and air pumps: nominal and measured flow, efficiency
    filter_volume, // filters: the filter volume alone
};
FlowTab flow_tab(const QString &type);

inline const QString pump_flow_unit = QStringLiteral(" l/h");
inline const QString air_pump_flow_unit = QStringLiteral(" l/min");
// The unit of the two flows: " l/h" for a pump, " l/min" for an air pump; nothing for any other
// device, which leaves the unit of the last pump shown as it was.
std::optional<QString> flow_unit(const QString &type);

// Measured flow as a whole percentage of the nominal flow (half to even); nothing when either
// flow is 0. 4000 nominal and 3000 measured give 75.
std::optional<double> efficiency_percent(double nominal_flow, double measured_flow);
// Language text 68, the percentage in blank-signed form, " %"; empty when there is none.
QString efficiency_text(const QStringList &texts, double nominal_flow, double measured_flow);

// The three lines of the electricity box: language text 188, the rounded kWh, " kWh"; language
// text 189, the rounded cost, " €"; language text 247, the hours (not rounded), language text 191.
QString electricity_text(const QStringList &texts, const Electricity &e);

// Stores the yearly energy in line 14 of the record whose first line is `first`. With no record
// (`first` below 1, the empty sheet of an add) nothing is written: the figure belongs to the
// record and no other. False when nothing was written.
bool store_yearly_energy(RecordTable &table, qsizetype first, double kwh_per_year);

} // namespace equipment
