#pragma once

#include "records/core/record_range.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <vector>

class RecordTable;

// The summary of a pond (info_étang): its plants, fish, filtration pumps, equipment price and
// energy, filters, and the share of each fish variety in the total fish length (the pie).
namespace pond_summary {

// The number of fish a fish record stands for: the leading number of its name, rounded half to
// even; 0 (no number) counts as 1. "3 Koi" gives 3, "Koi" 1, "2.5 Koi" 2, "3.5 Koi" 4.
qint64 number_of_fish(const QString &name);
// Kilograms one fish of a size class weighs ("15-20 cm" 0.15); 0 for a text that is no class.
double weight_of_one_fish(const QString &size_class);
// Grams of food a day: 2 % of the fish weight.
double daily_food_grams(double weight_kg);
// How far the fish length lies above 1 cm a litre, in whole per cent (0 exactly at it). None for
// a volume of 0.
std::optional<qint64> stocking_figure(double total_length_cm, double volume_litres);
// Minutes the pumps take to move the pond's volume, their flow being litres an hour. None when
// there is no flow.
std::optional<qint64> turnover_minutes(double volume_litres, double flow_litres_per_hour);
// The filters' volume as a whole percentage of the pond's. None for a pond volume of 0.
std::optional<qint64> filter_share(double filter_volume_litres, double pond_volume_litres);

struct Input {
    QString selected_pond;  // the text of the pond selector
    bool all_ponds = false; // the selector shows its all-ponds entry
    double pond_volume = 0; // litres: line 2 of the pond shown
    double price_per_kwh = 0;
};

struct VarietyShare {
    QString variety;
    double length = 0;  // the summed length of its fish, cm
    qint64 percent = 0; // of the total length, rounded; the shares need not add up to 100
};

struct Summary {
    // Plants and fish of the selected pond, or of every pond with the all-ponds entry.
    double plant_quantity = 0;
    double plant_value = 0;
    QString plant_block;
    qint64 fish_count = 0;
    double fish_value = 0;
    double fish_weight = 0; // kg
    double fish_length = 0; // cm
    std::optional<qint64> stocking;
    QString fish_block;
    // Filtration pumps and filters of the selected pond only.
    int pump_count = 0;
    double pump_flow = 0; // litres an hour
    std::optional<qint64> turnover;
    QString pump_block; // empty when there is no pump or no flow
    int filter_count = 0;
    double filter_volume = 0;
    std::optional<qint64> filter_share;
    QString filter_block;
    // Equipment of the selected pond, or of every pond.
    double equipment_price = 0;
    double equipment_kwh = 0;  // a year, of the devices counted in the electricity figures
    double equipment_cost = 0; // the energy's price, rounded
    // The pie: the varieties of the selected pond's fish in order of first appearance.
    QVector<VarietyShare> varieties;
    qint64 chart_total_length = 0;
    // The whole summary as the pond sheet shows it.
    QString text;
};

// One pass over the records from line 1 to `end` (record count × 20). Gone fish and plants
// and equipment out of service count nowhere.
// `only`, when given, holds the fish, plants and equipment to look at (of the pond, or of every
// pond), in table order.
Summary summarise(const RecordTable &table, qsizetype end, const Input &in, const QStringList &texts,
                  const RecordFirsts *only = nullptr);

} // namespace pond_summary
