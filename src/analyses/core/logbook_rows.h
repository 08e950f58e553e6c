#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "analyses/core/subject_words.h"
#include "records/core/record_range.h"

class RecordTable;

// The logbook list: which entries it shows and what each cell holds, the sum of their amounts,
// and the subject suggestions of a category.
namespace logbook_rows {

// The categories of the category box, by position: fish, plants, equipment, analysis, pond,
// the seventh category, other.
inline constexpr std::array<int, 7> category_texts = {114, 115, 116, 94, 118, 201, 117};
enum Category : int { fish = 0, plants, equipment, analysis, pond, seventh, other };

// Columns counted from 1: date, category, subject, remarks (with the row count), then the
// pond while all ponds are shown, then the hidden "index".
enum Column : int { date_column = 1, category_column, subject_column, remarks_column, pond_column };
int column_count(bool all_ponds);
int index_column(bool all_ponds);
// The language texts of the visible headers (the remarks header carries the count).
std::vector<int> header_texts(bool all_ponds);

enum class Mode { normal, identical, similar };

struct Options {
    QString pond; // the pond selector's text
    bool all_ponds = false;
    int period_days = 0; // 0: no period
    QDate today;
    int category_filter = 0; // 0: none; 1 to 6
    // The category texts that filters 1 to 6 keep (language texts 114, 115, 116, 94, 118, 117).
    std::array<QString, 6> filter_categories;
    Mode mode = Mode::normal;
    QString key_category; // of the entry picked last
    QString key_subject;
    subject_words::Words words; // the similar search's words
};

struct Rows {
    std::vector<qsizetype> rows; // first lines, table order
    double amount_total = 0;     // the amounts (line 5) of the listed entries
};

// The entries of the chosen pond (or of every pond) within the period, narrowed by the search
// mode and the category filter. Comparisons are exact, letter case included. An entry with an
// unreadable date is not tested against the period.
// `only`, when given, holds the entries to look at (of the pond, or of every pond), in table order.
Rows build(const RecordTable &table, qsizetype end, const Options &options,
           const RecordFirsts *only = nullptr);

// The text of column `column` of an entry.
QString cell(const RecordTable &table, qsizetype first, int column, bool all_ponds);

// The remarks as the list shows them: line 18 without its 43-character upload header when the
// line holds the header's last separator anywhere, else the whole line; "#" stays as stored.
QString remarks_cell(const QString &line18);

// The subject suggestions of the category at `position` of the category box, whose text is
// `category_text`: for fish, plants and equipment the names (line 3) of that kind's records of
// the chosen pond, the fish followed by `text214`; for the pond category the subjects of the
// logbook entries of that category in every pond; for the other category those of the chosen
// pond; nothing for the others. Empty texts are left out, repeats keep their first place.
QStringList subject_suggestions(const RecordTable &table, qsizetype end, int position,
                                const QString &category_text, const QString &pond, const QString &text214);

} // namespace logbook_rows
