#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "iks/core/iks_rows.h"
#include "platform/core/own_messages.h"

// The export files of aquarium controllers (".iks") and their import check. A file holds a
// first line, a header line (date title, a blank, time title, a TAB, eight channel names), a
// third line and then one measurement per line: "DD.MM.", blanks, the time, a TAB and eight
// channel values separated by TABs, the eighth being the rest of the line. Empty lines do not
// count. The file has no year: the import asks for the first line's and counts on from there.
namespace iks_file {

// A kept line: where it lies in the file, and what the check found in it. A measurement line of
// the plain form (64 bytes at most, printable ASCII and TABs, a blank after the date, exactly
// eight TABs after it) keeps the places the import needs, so that its bytes are looked at once.
// Sixteen bytes a line, as a plain start and length would take.
class KeptLine {
public:
    // Left unwritten: a file's kept lines are given their room first and then filled.
    KeptLine() = default;
    // A line of `length` bytes from `start`; a file is at most `max_bytes`.
    KeptLine(qsizetype start, qsizetype length)
        : start_(static_cast<quint32>(start)), packed_(static_cast<quint32>(length)), tabs_(0) {}
    // The places of a plain line: its TABs (one bit a byte from its start), its first blank, the
    // first and one past the last byte after that blank that is not a blank, whether a byte after
    // the blank is a ",".
    void set_plain(quint64 tabs, int blank, int first, int last, bool comma) {
        packed_ = (packed_ & 0x7F) | quint32(blank) << 7 | quint32(first) << 13 | quint32(last) << 20 |
                  quint32(comma) << 27;
        tabs_ = tabs;
    }
    qsizetype start() const { return start_; }
    qsizetype length() const { return tabs_ ? packed_ & 0x7F : packed_; }
    bool plain() const { return tabs_ != 0; } // eight TABs at least
    quint64 tabs() const { return tabs_; }
    int blank() const { return (packed_ >> 7) & 0x3F; }
    int first() const { return (packed_ >> 13) & 0x7F; }
    int last() const { return (packed_ >> 20) & 0x7F; }
    bool comma() const { return (packed_ >> 27) & 1; }

private:
    quint32 start_;
    // The length; a plain line's (64 at most) in the lowest 7 bits, its places above.
    quint32 packed_;
    quint64 tabs_; // 0 unless plain
};

// Makes room without writing it: a page of the room that is never filled costs nothing.
template <typename T> struct UnwrittenAllocator : std::allocator<T> {
    UnwrittenAllocator() = default;
    template <typename U> UnwrittenAllocator(const UnwrittenAllocator<U> &) noexcept {}
    template <typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <typename U, typename... A> void construct(U *p, A &&...a) {
        ::new (static_cast<void *>(p)) U(std::forward<A>(a)...);
    }
};
using KeptLines = std::vector<KeptLine, UnwrittenAllocator<KeptLine>>;

// The kept (non-empty) lines of a file, decoded one at a time when they are split: the file's
// bytes stay as they are, so a file of a million measurements is not a million strings twice.
struct Lines {
    QByteArray bytes;
    KeptLines kept; // kept line n at n - 1
    qsizetype count() const { return static_cast<qsizetype>(kept.size()); }
    // Kept line n (1-based), decoded from Windows-1252.
    QString line(qsizetype n) const;
};

struct ReadResult {
    bool ok = false;
    QString error; // in English
    own_messages::Message message;
    Lines lines;
    // The number of the file's last line when it was cut off (no line end, fields missing) and
    // left out of `lines`; 0 when every line was kept.
    int cut_line = 0;
};
// Reads and checks a file before anything is shown: a file that cannot be read, holds fewer
// than four kept lines, has a header or measurement line without the blank after its first
// field and eight TABs after it, or a header that names more channels than the eight a file has
// (an eighth name that runs on over further TABs beyond `max_title` characters) is refused,
// naming the file. A last measurement line without its
// line end and without all its fields is left out (`cut_line`) when a whole measurement line
// comes before it.
ReadResult read(const QString &path);
// The same checks over bytes already read; `name` is the file named in a refusal.
ReadResult parse(QByteArray bytes, const QString &name);
// The same checked in `pieces` pieces side by side, each on a thread of its own, with the same
// result; `parse` cuts a large file so, a piece to a core.
ReadResult parse(QByteArray bytes, const QString &name, int pieces);

// Files above this are refused: a controller log of ten years is a few hundred megabytes.
inline constexpr qint64 max_bytes = qint64(2) * 1024 * 1024 * 1024;

struct Header {
    QString date_title, time_title;
    std::array<QString, iks_rows::channel_count> channels;
};
// The most characters a title of the header keeps: the rest of a longer one is left out.
inline constexpr qsizetype max_title = 255;
// The header line (kept line 2), its channel names with "," read as ".", each title cut to
// `max_title` characters; only what the titles keep of the line is decoded.
Header header(const Lines &lines);

// The year counter of a pass over the measurement lines.
struct YearCounter {
    int année_iks = 0;
    int mois_précédent = 0;
};
// The month of a line: the number read from its characters 4 and 5.
int month_of(QStringView line);
// The year offered for a file whose kept line 4 has month `month`: last year when that month
// is still to come this year, else this year.
int proposed_year(int month, const QDate &today);
// A year the import takes: 2000 to this year.
bool year_accepted(int year, const QDate &today);

// Splits one measurement line into a row (the date completed with the counter's year, which
// goes up whenever the month drops), the source name last. Control characters become blanks,
// but the eighth value keeps its TABs; "," in the values becomes ".".
iks_rows::Row split(QStringView line, YearCounter &counter, const QString &nom_iks);

// What the import check needs of a channel.
struct Channel {
    bool has_parameter = false;
    double max = 0, min = 0;
};
using Channels = std::array<Channel, iks_rows::channel_count>;

// The marks the check gives an imported row.
struct Marks {
    bool duplicate = false; // date and time red and bold
    quint8 red = 0;         // bit k - 1: channel k outside its limits, red and bold
    quint8 green = 0;       // bit k - 1: channel k taken out by the reset ("xxxx"), green
    bool ticked = false;
};

// The leading number of a text, as every reader of the program takes it.
double number(QStringView text);

// Marks one row: a duplicate of a row of `accepted` (same date and time texts; `accepted` in the
// order of iks_rows::sort) and every channel with a parameter whose value lies outside its
// limits ("xxxx" never does).
Marks check(const iks_rows::Row &row, const Channels &channels, const std::vector<iks_rows::Row> &accepted);

struct Imported {
    std::vector<iks_rows::Row> rows;
    std::vector<Marks> marks;
    qsizetype nb_cochées = 0;
    // Whether no row goes before the one above it in the order of the accepted set.
    bool in_order = true;
};
// One pass over measurement lines 4 to N, the counter starting at `year` and the month of kept
// line 4, every row checked and compared with the one before. Rows in file order.
Imported import(const Lines &lines, int year, const Channels &channels,
                const std::vector<iks_rows::Row> &accepted, const QString &nom_iks);
// The same pass cut into `pieces` runs side by side, each on a thread of its own, with the same
// rows and marks as one pass gives; `import` cuts a file of many lines so, a piece to a core.
Imported import_in_pieces(const Lines &lines, int year, const Channels &channels,
                          const std::vector<iks_rows::Row> &accepted, const QString &nom_iks, int pieces);
// The rows and their marks put in the order of the accepted set (iks_rows::sort); a file in
// order, as a controller writes it, is left as it is without another look at its rows.
void put_in_order(Imported &imported);

// The marks of rows `import` made, checked again: against other limits, or another accepted set.
// The rows an import makes depend on its lines and year only, so a check of the same lines again
// gives these rows, with these marks. `ticked` receives the count of ticked rows.
std::vector<Marks> check_again(const std::vector<iks_rows::Row> &rows, const Channels &channels,
                               const std::vector<iks_rows::Row> &accepted, qsizetype *ticked);

} // namespace iks_file
