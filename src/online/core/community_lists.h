#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class RecordTable;
struct PhotoEntry;

// The community's class and room lists as the advertisement page gives them, and what the
// community windows make of them and of the record marks. Element 0 of either list is the number
// of lines after it; the class list holds triples (name, level, room text), the room list pairs
// (name, code).
namespace community_lists {

// The level that offers every room, whatever the classes say.
inline constexpr int all_rooms_level = 99;

// Element 0 as a count: its leading number, 0 when it has none or it is negative, and never
// more lines than the list holds after it. The lists come from a server: a count that promises
// more than was sent must not send the readers past the end.
int line_count(const QVector<QString> &list);

// The administrator's class combo: "level name" for each class, in list order.
QStringList class_entries(const QVector<QString> &classes);

// The room text of the last class whose level is `level` (empty when none carries it).
QString room_text(const QVector<QString> &classes, int level);

struct Room {
    QString name;
    QString code;
    friend bool operator==(const Room &, const Room &) = default;
};
// The rooms offered at `level`: those whose code occurs anywhere in the user's class's room text
// (so the code "1" is found in "10"), or every room at the all-rooms level. List order.
QVector<Room> rooms_for_level(const QVector<QString> &classes, const QVector<QString> &rooms, int level);

// What the status panel and the community menu show for `level`.
struct Status {
    enum Kind {
        unchanged,     // a level that no class carries: panel and menu keep their state
        desactivated,  // no classes: the menu hidden
        not_activated, // not logged in: the menu shown
        class_name,    // the menu shown with the user's class name
    };
    Kind kind = unchanged;
    QString text; // the panel's text; empty with `unchanged`
};
Status status_for(const QVector<QString> &classes, int level);

// The language text of a kind's name in the list of uploaded records; 0 for no such kind.
int kind_text(const QString &kind_word);
// The three lines that describe a record of that kind in the list and in the manager's boxes,
// counted from its first line.
struct DescribingLines {
    int a, b, c;
};
DescribingLines describing_lines(const QString &kind_word);

// A record the list of uploaded records names: its first line and the language text of its kind.
struct Listed {
    qsizetype first = 0;
    int kind_text = 0;
};
// The records whose header marks them uploaded, in table order: the record's line 18 holds
// character 251 and its characters 41-42 read as a number above 0. Records of other kinds are
// skipped. Their lines are compared as the file's bytes where they still are: a listing of a
// whole file decodes no text.
QVector<Listed> uploaded_list(const RecordTable &table, qsizetype end, int lines_per_record);

struct Uploaded {
    qsizetype first = 0; // the record's first line
    int kind_text = 0;
    QString a, b, c;
};
// A listed record with the three lines that describe it, as the table holds them now.
Uploaded describe(const RecordTable &table, const Listed &record);
QVector<Uploaded> uploaded_records(const RecordTable &table, qsizetype end, int lines_per_record);
// The list entry: "(" kind ")" then the three lines, three blanks before each.
QString entry_text(const QString &kind, const Uploaded &u);

// The photos marked uploaded (status "01").
int count_uploaded(const QVector<PhotoEntry> &photos);

} // namespace community_lists
