#pragma once

// The yearly electricity of a device, from its power and usage: the record writer stores its
// energy when a device is accepted, and the equipment page shows it with its price.
namespace equipment {

struct Electricity {
    double kwh_per_year = 0;   // unrounded: what record line 14 holds
    double cost_per_year = 0;  // unrounded
    double hours_per_year = 0; // a month counts as four weeks
};
// hours a day × watts / 1000 × days a week × 4 × months a year, and its price.
Electricity electricity(double hours_per_day, double watts, double days_per_week, double months_per_year,
                        double price_per_kwh);

} // namespace equipment
