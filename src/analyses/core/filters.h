#pragma once

#include <QDate>
#include <QString>
#include <array>

#include "analyses/core/sampling_points.h"

// The filters of the lists as one value, owned by the analysis pages: the menus show it and its
// owner keeps it in settings lines 5, 6, 7, 21 and 22 to 26.
struct AnalysisFilters {
    bool show_all = false;           // show-all: every record, also those marked as gone
    int logbook_period = 360;        // days, 0 for all
    int logbook_category = 0;        // 0 for none, 1 to 6
    int analysis_period = 0;         // calendar years, 0 for all
    sampling_points::Entries points; // the five entries: caption and tick
};

// The filters of the analysis and logbook lists and the indicator that shows one is on.
namespace list_filters {

// The choices of the period and category menus, in menu order.
inline constexpr std::array<int, 4> analysis_periods = {0, 1, 2, 3};           // calendar years
inline constexpr std::array<int, 5> logbook_periods = {0, 30, 180, 360, 1800}; // days
// The category filters 1 to 6 keep the entries of these language texts (fish, plants,
// equipment, analysis, pond, other); the seventh category (text 201) has no filter.
inline constexpr std::array<int, 6> logbook_category_texts = {114, 115, 116, 94, 118, 117};

// A period of p calendar years keeps the dates of the current year and of the p − 1 years
// before it, and every later date; 0 keeps everything. An unreadable date is not tested.
bool analysis_period_keeps(int period_years, int current_year, const QDate &date);

// A period of n days keeps the dates at most n days before today, and every later date; 0
// keeps everything. An unreadable date is not tested.
bool logbook_period_keeps(int period_days, const QDate &today, const QDate &date);

// Whether any list filter is on, whatever page is shown: show-all off, a period or category
// chosen, or a named sampling point unticked.
bool indicator_on(const AnalysisFilters &filters);
// Status panel 5: `text174` while a filter is on, else empty.
QString indicator_text(const AnalysisFilters &filters, const QString &text174);

} // namespace list_filters
