#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

#include "media/core/catalogue.h"

// The rules the two juke boxes share: their list rows, the category naming, the filter, the
// column sort's direction, the time texts, the play statistic and the known counts.
namespace juke_box {

struct Row {
    QString title;
    QString number;   // three digits
    QString category; // the category number as written, then its label
};

// One row per record (title, number, category fields), in catalogue order, then sorted by
// number, highest first, as the list shows them after a load.
QList<Row> rows(const catalogue::Records &records, int title_field, int number_field, int category_field);

// Each row whose category number (by value: 007 is 7) is a category's gets its label.
void name_categories(QList<Row> &rows, const QList<catalogue::Category> &categories);

// The selector's choice: `all` keeps every row; `language` keeps the titles that hold
// `code_langue` (any case) or hold no "("; any other text keeps the rows of that category.
void filter(QList<Row> &rows, const QString &choice, const QString &all, const QString &language,
            const QString &code_langue);

// A column click flips the one direction shared by all columns and returns it: the first click
// after a load sorts descending.
inline bool next_direction(bool &descending) {
    descending = !descending;
    return descending;
}

// Sorts by the text of column 0 (title), 1 (number) or 2 (category), keeping equal rows in order.
void sort(QList<Row> &rows, int column, bool descending);

// The index (from 0) of the last record whose number field has the value of `number`; -1 if none.
int last_record_numbered(const QStringList &numbers, const QString &number);

// "hh:mm:ss" of a duration, the fraction of a second cut off.
QString duration_text(double seconds);
// The player's own position text: "mm:ss", from an hour "hh:mm:ss"; seconds cut.
QString player_position_text(qint64 milliseconds);
// The position as shown: "00:00:00" for an empty text, "00:" before a shorter one.
QString shown_position(const QString &player_text);

// The play statistic's path and query on the media server. `kind` is 0 for a video, 1 for a
// radio emission; `date_separator` is the system's.
struct Statistic {
    QString guid;
    QString version_text; // " Version 1.31"
    QTime time;
    QDate date;
    QString number;   // without leading zeros
    QString duration; // "hh:mm:ss"
    int kind = 0;
    QString date_separator = QStringLiteral("/");
};
QString statistic_path(const Statistic &s);
// The advertisement modes in which no statistic leaves the computer.
bool statistic_sent(int code_pub);

// The known count of a settings line against the count of the catalogue just read: the new text
// of the line (when it changes), and whether the catalogue grew beyond a known count.
struct Reconciled {
    std::optional<QString> store;
    bool notify = false;
};
Reconciled reconcile(const QString &known_line, int catalogue_count);

} // namespace juke_box
