#pragma once

#include "records/core/record_range.h"
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class RecordTable;

// The five sampling-point entries of the analysis menu: each names one point of the chosen
// pond's analyses (or "*" when there are fewer points); an unticked named entry hides its
// point's analyses from the list. Settings lines 22 to 26 keep entry 1 to 5 as "1" (ticked) or
// "0" followed by the entry's caption.
namespace sampling_points {

inline constexpr int entries = 5;
inline const QString no_point = QStringLiteral("*");

struct Entry {
    QString caption = no_point;
    bool ticked = true;
};
using Entries = std::array<Entry, entries>;
using Captions = std::array<QString, entries>;

// The first five distinct sampling points (line 17, exact text, in table order) of the analyses
// whose owning pond is exactly `pond` and that pass the analysis period; the remaining captions
// are "*". The all-ponds entry is compared like a pond name, so it names no point. Records
// whose date line ends with a blank while a period is set are added to `dates_to_trim`.
Captions collect(const RecordTable &table, qsizetype end, const QString &pond, int period_years,
                 int current_year, std::vector<qsizetype> *dates_to_trim = nullptr,
                 const RecordFirsts *only = nullptr);

// Whether an entry comes up ticked from its settings line: always, except for a line that is
// "0" followed by exactly the entry's caption. A point that newly takes an entry therefore
// shows its analyses (a just-accepted analysis does not vanish from its own list).
bool ticked_from_line(const QString &caption, const QString &line);

// The five entries from their captions and settings lines 22 to 26 (missing lines count as
// empty).
Entries restore(const Captions &captions, const QStringList &lines);

// A click on an entry: an unticked named entry becomes ticked; anything else becomes unticked,
// so an entry without a point can never be ticked.
Entry click(const Entry &entry);

// The settings line of an entry: "1" or "0" followed by its caption.
QString settings_line(const Entry &entry);

// Whether the entries hide an analysis of this sampling point: some unticked entry carries it
// as its caption. A point on no entry is never hidden.
bool hides(const Entries &entries, const QString &point);

// Whether some named entry is unticked (the filter indicator lights up).
bool any_named_unticked(const Entries &entries);

} // namespace sampling_points
