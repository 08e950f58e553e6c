/*
 * Decides which dates the analysis and logbook period filters keep, and whether the filter
 * indicator shows.
 */
#include "analyses/core/filters.h"

namespace list_filters {

bool analysis_period_keeps(int period_years, int current_year, const QDate &date) {
    if (period_years == 0 || !date.isValid()) return true;
    // With period 2 in year Y, years Y and Y − 1 give differences 0 and 1 and pass, Y − 2 gives 2
    // and fails, and a later year gives a negative difference and passes.
    return current_year - date.year() <= period_years - 1;
}

bool logbook_period_keeps(int period_days, const QDate &today, const QDate &date) {
    if (period_days <= 0 || !date.isValid()) return true;
    return date.daysTo(today) <= period_days;
}

bool indicator_on(const AnalysisFilters &s) {
    return !s.show_all || s.logbook_period > 0 || s.logbook_category > 0 || s.analysis_period > 0 ||
           sampling_points::any_named_unticked(s.points);
}

QString indicator_text(const AnalysisFilters &state, const QString &text174) {
    return indicator_on(state) ? text174 : QString();
}

} // namespace list_filters
