#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <vector>

class RecordValue;

// How a list column orders its rows, whatever list it belongs to: texts without regard to
// letter case, numbers as numbers, dates and times in time order. A number, date or time cell
// with nothing readable in it has no key: it sorts before every readable one when ascending
// (after them when descending), and such cells keep their order among themselves.
namespace sort_keys {

enum class Type { text, number, date, time };

struct Key {
    double number = 0; // numbers; dates as a day number; times as milliseconds after midnight
    QString text;      // texts, letter case folded
    bool none = false; // nothing readable
};

Key text_key(const QString &shown);
// A number value, or a text whose leading part (blanks skipped) is a number read by the number
// rule; a text without one ("", "---", "abc") has no key.
Key number_key(const RecordValue &v);
Key number_key(double value);
Key date_key(const QDate &d);
// A date value, or a text in the data file's date form.
Key date_key(const RecordValue &v);
Key time_key(const QTime &t);
Key time_key(const RecordValue &v);
// The key of a record line read as a column of `type` shows it.
Key key(Type type, const RecordValue &v);

// Whether a text starts with a number (blanks before it skipped, a sign allowed, "&H"/"&O"
// prefixed digits too).
bool has_number(const QString &text);

// -1, 0, 1 as `a` sorts before, with or after `b` in ascending order.
int compare(const Key &a, const Key &b, Type type);

// `items` ordered by their keys (`keys[k]` belongs to `items[k]`), descending when asked;
// items whose keys are equal keep their order.
QVector<qsizetype> sorted(const QVector<qsizetype> &items, std::vector<Key> keys, Type type, bool descending);
// The same with keys that stay the caller's, for a list sorted again and again by its columns.
QVector<qsizetype> sorted_by(const QVector<qsizetype> &items, const std::vector<Key> &keys, Type type,
                             bool descending);

} // namespace sort_keys
