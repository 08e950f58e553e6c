/*
 * Turns the server's class and room lists into what the community windows show, and finds the
 * records a table marks as uploaded. Every list reader bounds its loop with line_count, walking
 * class triples in steps of 3 and room pairs in steps of 2. uploaded_list steps through the table
 * one record at a time, tests each record's header line and recognises its kind; describe then
 * picks the three lines that show such a record, and uploaded_records chains the two.
 */
#include "online/core/community_lists.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_table.h"

namespace community_lists {
namespace {

// Needed because a loop bounded by line_count may still read one line past it: with classes {"4",
// n, l, r, x}, class_entries reaches i = 4 and reads i + 1 = 5, which gives an empty string here.
QString at(const QVector<QString> &list, qsizetype i) {
    return i >= 0 && i < list.size() ? list[i] : QString();
}

// A level read from a list equals the user's level only as a number.
bool is_level(const QString &text, int level) {
    return value_text::val(text) == double(level);
}

// Line 18 holds character 251 and its characters 41-42 read as a number above 0. A line still
// standing for its bytes in the file is looked at without decoding it (one byte a character).
bool uploaded_header(const RecordTable &table, qsizetype line) {
    QByteArrayView bytes;
    if (table.file_bytes(line, bytes)) {
        if (!bytes.contains(char(0xFB))) return false;
        // Characters 41-42 are bytes 40 and 41 counted from 0; a line of 30 bytes gives from = 30
        // and an empty status, one of 41 bytes a one-byte status.
        const qsizetype from = std::min<qsizetype>(40, bytes.size());
        const QByteArrayView status = bytes.sliced(from).first(std::min<qsizetype>(2, bytes.size() - from));
        // Two digits, as the program writes them, read at once; anything else as any number is.
        if (status.size() == 2 && status[0] >= '0' && status[0] <= '9' && status[1] >= '0' &&
            status[1] <= '9')
            return status[0] != '0' || status[1] != '0';
        // Any other status, such as one digit, a sign or an empty slice, is decoded and read as a
        // number.
        return value_text::val(text_file::decode(status)) > 0;
    }
    const QString header = table.text(line);
    // The decoded path asks the same two questions; mid(40, 2) takes characters 41-42, or fewer
    // near the end of the line.
    return header.contains(record_codecs::chr251) && value_text::val(header.mid(40, 2)) > 0;
}

} // namespace

int line_count(const QVector<QString> &list) {
    if (list.isEmpty()) return 0;
    // A list {"7", a, b, c} claims 7 lines but holds 3, giving 3; "2.9" is floored to 2. The test
    // below also yields 0 for a NaN.
    const double n = std::floor(value_text::val(list[0]));
    const double held = double(list.size() - 1);
    if (!(n > 0)) return 0;
    return int(std::min(n, held));
}

QStringList class_entries(const QVector<QString> &classes) {
    QStringList entries;
    const int n = line_count(classes);
    // i is each triple's name and i + 1 its level: {"3", "Club", "2", "A1"} gives the entry "2
    // Club".
    for (int i = 1; i <= n; i += 3)
        entries.append(at(classes, i + 1) + QChar(' ') + at(classes, i));
    return entries;
}

QString room_text(const QVector<QString> &classes, int level) {
    QString text;
    const int n = line_count(classes);
    // i steps over the level lines; a later class of the same level overwrites an earlier one's
    // room text.
    for (int i = 2; i <= n; i += 3)
        if (is_level(classes[i], level)) text = at(classes, i + 1);
    return text;
}

QVector<Room> rooms_for_level(const QVector<QString> &classes, const QVector<QString> &rooms, int level) {
    const QString text = room_text(classes, level);
    QVector<Room> offered;
    const int m = line_count(rooms);
    // j is each room's code and j - 1 its name.
    for (int j = 2; j <= m; j += 2) {
        const QString &code = rooms[j];
        // An empty code would be found in every text; it names no room.
        const bool in_text = !text.isEmpty() && !code.isEmpty() && text.contains(code);
        // At the all-rooms level every room is offered, even with no room text.
        if (in_text || level == all_rooms_level) offered.append({at(rooms, j - 1), code});
    }
    return offered;
}

Status status_for(const QVector<QString> &classes, int level) {
    const int n = line_count(classes);
    // No classes outranks the level, so even a logged-out user then gets desactivated.
    if (n <= 0) return {Status::desactivated, QStringLiteral(" Zuvela Hof desactivated ")};
    if (level <= 0) return {Status::not_activated, QStringLiteral(" Zuvela Hof not activated ")};
    Status s;
    for (int i = 2; i <= n; i += 3)
        if (is_level(classes[i], level)) s = {Status::class_name, at(classes, i - 1)};
    return s;
}

int kind_text(const QString &kind_word) {
    if (kind_word == record_layout::fish) return 159;
    if (kind_word == record_layout::plant) return 160;
    if (kind_word == record_layout::equipment) return 161;
    if (kind_word == record_layout::analysis) return 162;
    if (kind_word == record_layout::logbook) return 163;
    if (kind_word == record_layout::pond) return 164;
    if (kind_word == record_layout::disease) return 201;
    return 0;
}

DescribingLines describing_lines(const QString &kind_word) {
    if (kind_word == record_layout::analysis) return {15, 16, 17};
    if (kind_word == record_layout::disease) return {1, 2, 4};
    return {1, 2, 3};
}

namespace {

// The language text of the kind of the record starting at `first`, 0 for none of the seven.
int kind_text_at(const RecordTable &table, qsizetype first) {
    for (const QString *word :
         {&record_layout::fish, &record_layout::plant, &record_layout::equipment, &record_layout::analysis,
          &record_layout::logbook, &record_layout::pond, &record_layout::disease})
        if (table.text_is(first, *word)) return kind_text(*word);
    return 0;
}

} // namespace

QVector<Listed> uploaded_list(const RecordTable &table, qsizetype end, int lines_per_record) {
    QVector<Listed> found;
    // A step below 1 would never move k forward, so no records are listed.
    if (lines_per_record < 1) return found;
    // k is each record's first line: 1, 1 + n, 1 + 2n and so on while it is at most end.
    for (qsizetype k = 1; k <= end; k += lines_per_record) {
        if (!uploaded_header(table, k + record_layout::header_line)) continue;
        const int text = kind_text_at(table, k);
        if (text != 0) found.append({k, text});
    }
    return found;
}

Uploaded describe(const RecordTable &table, const Listed &record) {
    const qsizetype k = record.first;
    const DescribingLines l =
        describing_lines(record.kind_text == kind_text(record_layout::analysis)  ? record_layout::analysis
                         : record.kind_text == kind_text(record_layout::disease) ? record_layout::disease
                                                                                 : QString());
    return {k, record.kind_text, table.text(k + l.a), table.text(k + l.b), table.text(k + l.c)};
}

QVector<Uploaded> uploaded_records(const RecordTable &table, qsizetype end, int lines_per_record) {
    QVector<Uploaded> found;
    for (const Listed &l : uploaded_list(table, end, lines_per_record))
        found.append(describe(table, l));
    return found;
}

QString entry_text(const QString &kind, const Uploaded &u) {
    const QString gap = QStringLiteral("   ");
    // Kind "Fish" with lines a, b, c gives "(Fish)   a   b   c".
    return QChar('(') + kind + QChar(')') + gap + u.a + gap + u.b + gap + u.c;
}

int count_uploaded(const QVector<PhotoEntry> &photos) {
    return int(std::count_if(photos.begin(), photos.end(),
                             [](const PhotoEntry &e) { return e.status == QStringLiteral("01"); }));
}

} // namespace community_lists
