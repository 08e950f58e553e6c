/*
 * Yearly energy, cost and hours of a device, each month counted as four weeks.
 */
#include "records/core/device_energy.h"

namespace equipment {

Electricity electricity(double hours_per_day, double watts, double days_per_week, double months_per_year,
                        double price_per_kwh) {
    Electricity e;
    // 8 h a day at 100 W, 5 days a week, 12 months gives 192 kWh.
    e.kwh_per_year = hours_per_day * watts / 1000 * days_per_week * 4 * months_per_year;
    e.cost_per_year = e.kwh_per_year * price_per_kwh;
    e.hours_per_year = hours_per_day * days_per_week * 4 * months_per_year;
    return e;
}

} // namespace equipment
