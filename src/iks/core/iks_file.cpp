#include "iks/core/iks_file.h"

#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>

#include "platform/core/large_pages.h"
#include "platform/core/side_by_side.h"
#include "platform/core/text_file.h"
#include "platform/core/text_file_decode.h"
#include "platform/core/value_text.h"

namespace iks_file {

using iks_rows::Row;

// A million kept lines are 16 megabytes, as their starts and lengths alone were.
static_assert(sizeof(KeptLine) == 16);

QString Lines::line(qsizetype n) const {
    const KeptLine &k = kept[static_cast<std::size_t>(n - 1)];
    return text_file::decode(QByteArrayView(bytes.constData() + k.start(), k.length()));
}

namespace {

// Below this many rows a piece costs more in starting its thread than it saves.
constexpr qsizetype rows_per_piece = 16384;

// Holds `lock` until the end of the scope, when there is one (imports side by side share one).
std::unique_lock<std::mutex> hold_if(std::mutex *lock) {
    return lock ? std::unique_lock<std::mutex>(*lock) : std::unique_lock<std::mutex>();
}

// How many pieces `count` things are cut into, `least` at least to a piece, one piece to a core.
int pieces_for(qsizetype count, qsizetype least) {
    return int(std::clamp<qsizetype>(count / least, 1, side_by_side_cores()));
}

// The TABs among bytes [from, to) of a line, 16 at a time.
int tabs_between(const char *d, qsizetype from, qsizetype to) {
    int tabs = 0;
    qsizetype i = from;
#if defined(__SSE2__)
    // Each byte of `count` counts the TABs of its lane, up to 255 chunks at a time.
    const __m128i tab = _mm_set1_epi8('\t'), zero = _mm_setzero_si128();
    while (i + 16 <= to) {
        __m128i count = zero;
        for (int k = 0; k < 255 && i + 16 <= to; ++k, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
            count = _mm_sub_epi8(count, _mm_cmpeq_epi8(chunk, tab));
        }
        const __m128i sums = _mm_sad_epu8(count, zero);
        tabs += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < to; ++i)
        tabs += d[i] == '\t';
    return tabs;
}

// Whether a line longer than 64 bytes has what the splitter needs: a blank after its first
// field and eight TABs after that blank.
bool splittable(QByteArrayView line) {
    const char *d = line.data();
    const void *blank = std::memchr(d, ' ', static_cast<size_t>(line.size()));
    if (!blank) return false;
    return tabs_between(d, static_cast<const char *>(blank) - d + 1, line.size()) >= 8;
}

// Whether a header line names more channels than the eight a file has. The eighth name is the
// rest of the line, further TABs included; one that runs on over TABs beyond what a title keeps
// (`max_title`) is a list of further channels, not a name.
bool names_more_channels(QByteArrayView line) {
    const char *d = line.data();
    const qsizetype n = line.size();
    const void *blank = std::memchr(d, ' ', static_cast<size_t>(n));
    if (!blank) return false;
    qsizetype at = static_cast<const char *>(blank) - d + 1;
    // The time title and the first seven names each end at a TAB.
    for (int tabs = 0; tabs < iks_rows::channel_count; ++tabs) {
        const void *tab = std::memchr(d + at, '\t', static_cast<size_t>(n - at));
        if (!tab) return false;
        at = static_cast<const char *>(tab) - d + 1;
    }
    qsizetype end = n;
    while (end > at && d[end - 1] == ' ')
        --end;
    return end - at > max_title && std::memchr(d + at, '\t', static_cast<size_t>(end - at)) != nullptr;
}

ReadResult refused(const QString &name, int line_number) {
    ReadResult r;
    if (line_number == 0) {
        r.message.number = own_messages::iks_too_few_lines;
        r.message.args = QStringList{name};
    } else {
        r.message.number = own_messages::iks_line_unsplittable;
        r.message.args = QStringList{name, QString::number(line_number)};
    }
    r.error = r.message.english();
    return r;
}

} // namespace

namespace {

// What the 64 bytes from a line's start hold, one bit a byte: line ends, TABs, blanks, commas,
// and the bytes no plain line holds but a TAB (controls, DEL, bytes above ASCII).
struct LineBits {
    quint64 end = 0, tab = 0, blank = 0, comma = 0, bad_or_tab = 0;
};

inline LineBits line_bits(const char *d, char separator) {
    LineBits b;
#if defined(__SSE2__)
    const __m128i w_end = _mm_set1_epi8(separator), w_tab = _mm_set1_epi8('\t'), w_blank = _mm_set1_epi8(' '),
                  w_comma = _mm_set1_epi8(','), w_del = _mm_set1_epi8(0x7F);
    auto bits = [](__m128i m, int shift) { return quint64(quint32(_mm_movemask_epi8(m))) << shift; };
    for (int c = 0; c < 4; ++c) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + 16 * c));
        const int shift = 16 * c;
        b.end |= bits(_mm_cmpeq_epi8(x, w_end), shift);
        b.tab |= bits(_mm_cmpeq_epi8(x, w_tab), shift);
        b.blank |= bits(_mm_cmpeq_epi8(x, w_blank), shift);
        b.comma |= bits(_mm_cmpeq_epi8(x, w_comma), shift);
        // Below a blank (signed: the bytes above ASCII too), or DEL.
        b.bad_or_tab |= bits(_mm_or_si128(_mm_cmplt_epi8(x, w_blank), _mm_cmpeq_epi8(x, w_del)), shift);
    }
#else
    for (int k = 0; k < 64; ++k) {
        const unsigned char c = static_cast<unsigned char>(d[k]);
        const quint64 bit = quint64(1) << k;
        if (c == static_cast<unsigned char>(separator)) b.end |= bit;
        if (c == '\t') b.tab |= bit;
        if (c == ' ') b.blank |= bit;
        if (c == ',') b.comma |= bit;
        if (c < 0x20 || c >= 0x7F) b.bad_or_tab |= bit;
    }
#endif
    return b;
}

// Whether a line of at most 64 bytes is splittable, from its bits; a measurement line
// (`measurement`) of the plain form gets its places in `k`.
inline bool check_line(const LineBits &bits, qsizetype length, KeptLine &k, bool measurement) {
    const quint64 in_line = length == 64 ? ~quint64(0) : (quint64(1) << length) - 1;
    const quint64 blanks = bits.blank & in_line;
    if (blanks == 0) return false;
    const int blank = std::countr_zero(blanks);
    const quint64 before_blank = (quint64(1) << blank) - 1;
    const quint64 after = bits.tab & in_line & ~before_blank;
    // Eight TABs at least after the blank: seven taken away leave one.
    quint64 rest = after;
    rest &= rest - 1;
    rest &= rest - 1;
    rest &= rest - 1;
    rest &= rest - 1;
    rest &= rest - 1;
    rest &= rest - 1;
    rest &= rest - 1;
    if (rest == 0) return false;
    // The plain form: nothing out of place, no TAB in the date, exactly eight after it.
    if (!measurement || (rest & (rest - 1)) != 0 || (bits.bad_or_tab & ~bits.tab & in_line) != 0 ||
        (bits.tab & before_blank) != 0)
        return true;
    // Not empty: the TABs lie among these bytes.
    const quint64 words = ~blanks & in_line & ~before_blank;
    k.set_plain(after, blank, std::countr_zero(words), 64 - std::countl_zero(words),
                (bits.comma & in_line & ~before_blank) != 0);
    return true;
}

} // namespace

namespace {

// What one look over the lines of a piece of a file found.
struct Scanned {
    // The kept lines: first into the room made for them, if any, then past it.
    KeptLine *room = nullptr;
    qsizetype room_size = 0, in_room = 0;
    KeptLines more;
    qsizetype physical = 0; // every line, the empty ones too
    // The first line refused, counted from the piece's first line and among its kept lines
    // (from 1); 0 when none was.
    qsizetype bad_physical = 0, bad_kept = 0;

    qsizetype count() const { return in_room + qsizetype(more.size()); }
    void keep(const KeptLine &k) {
        if (in_room < room_size)
            room[in_room++] = k;
        else
            more.push_back(k);
    }
};

// Checks the lines from `start`, a line's first byte, to the line that begins at or after
// `stop`; `kept_before` kept lines come before `start` (the first three are not measurements).
void scan(const char *const d, const qsizetype size, const char separator, qsizetype start,
          const qsizetype stop, const qsizetype kept_before, Scanned &out) {
    // A controller writes lines of about 60 bytes: one look at the 64 bytes from a line's start
    // finds its end and everything the check and the import need. The last bytes of the file are
    // looked at in a copy, with nothing past them.
    char tail[64];
    while (start < stop) {
        const qsizetype readable = size - start;
        const char *p = d + start;
        if (readable < 64) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, p, size_t(readable));
            p = tail;
        }
        const LineBits bits = line_bits(p, separator);
        qsizetype length;
        if (bits.end != 0) {
            length = std::countr_zero(bits.end);
        } else if (readable <= 64) {
            length = readable;
        } else {
            const void *e = std::memchr(d + start + 64, separator, size_t(readable - 64));
            length = e ? static_cast<const char *>(e) - (d + start) : readable;
        }
        ++out.physical;
        qsizetype next = start + length + 1;
        if (separator == '\r' && next < size && d[next] == '\n') ++next;
        if (length > 0) {
            KeptLine k(start, length);
            const qsizetype n = kept_before + out.count() + 1;
            if (n == 2 || n >= 4) {
                const bool ok = length <= 64 ? check_line(bits, length, k, n >= 4)
                                             : splittable(QByteArrayView(d + start, length));
                if (!ok && out.bad_physical == 0) {
                    out.bad_physical = out.physical;
                    out.bad_kept = out.count() + 1;
                }
            }
            out.keep(k);
        }
        start = next;
    }
}

// From this many bytes a piece, a file's lines are checked in pieces side by side.
constexpr qsizetype bytes_per_piece = qsizetype(2) << 20;
// Room for the kept lines of a piece of this many bytes: a plain measurement line is longer
// than this, so a piece rarely keeps more.
constexpr qsizetype bytes_per_room = 24;

// The first line's first byte at or after `at`.
qsizetype line_start_from(const char *d, qsizetype size, char separator, qsizetype at) {
    const void *e = std::memchr(d + at, separator, size_t(size - at));
    if (!e) return size;
    qsizetype next = static_cast<const char *>(e) - d + 1;
    if (separator == '\r' && next < size && d[next] == '\n') ++next;
    return next;
}

// The lines of the whole file checked in `pieces` pieces, each on its own thread, put together
// as one look from the start gives them. False when the first piece holds fewer than three kept
// lines: the later pieces were then checked as if none of theirs were among the first three.
bool scan_in_pieces(const char *d, qsizetype size, char separator, int pieces, Scanned &all) {
    const std::size_t n = static_cast<std::size_t>(pieces);
    std::vector<qsizetype> bounds(n + 1), rooms(n + 1);
    for (int p = 1; p < pieces; ++p)
        bounds[std::size_t(p)] =
            std::max(bounds[std::size_t(p) - 1], line_start_from(d, size, separator, size * p / pieces));
    bounds[n] = size;
    // Each piece fills its own stretch of one room, which is then closed up.
    for (std::size_t p = 0; p < n; ++p)
        rooms[p + 1] = rooms[p] + (bounds[p + 1] - bounds[p]) / bytes_per_room + 16;
    KeptLines kept;
    kept.reserve(std::size_t(rooms[n]));
    large_pages::prefer(kept.data(), kept.capacity() * sizeof(KeptLine));
    kept.resize(std::size_t(rooms[n]));
    std::vector<Scanned> parts(n);
    for (std::size_t p = 0; p < n; ++p) {
        parts[p].room = kept.data() + rooms[p];
        parts[p].room_size = rooms[p + 1] - rooms[p];
    }
    side_by_side(pieces, [&](int p) {
        // Counted in a piece's own Scanned: the pieces' entries lie side by side, and their counts
        // moving on every line would share cache lines between the threads.
        Scanned own = std::move(parts[std::size_t(p)]);
        scan(d, size, separator, bounds[std::size_t(p)], bounds[std::size_t(p) + 1], p == 0 ? 0 : 3, own);
        parts[std::size_t(p)] = std::move(own);
    });
    if (parts[0].count() < 3) return false;
    bool spilled = false;
    for (const Scanned &part : parts)
        spilled = spilled || !part.more.empty();
    qsizetype at = 0;
    if (!spilled) {
        for (const Scanned &part : parts) {
            if (part.room != kept.data() + at)
                std::memmove(static_cast<void *>(kept.data() + at), part.room,
                             sizeof(KeptLine) * size_t(part.in_room));
            at += part.in_room;
        }
        kept.resize(std::size_t(at));
    } else {
        KeptLines joined;
        qsizetype total = 0;
        for (const Scanned &part : parts)
            total += part.count();
        joined.reserve(std::size_t(total));
        for (const Scanned &part : parts) {
            joined.insert(joined.end(), part.room, part.room + part.in_room);
            joined.insert(joined.end(), part.more.begin(), part.more.end());
        }
        kept = std::move(joined);
    }
    at = 0;
    for (const Scanned &part : parts) {
        if (all.bad_physical == 0 && part.bad_physical != 0) {
            all.bad_physical = all.physical + part.bad_physical;
            all.bad_kept = at + part.bad_kept;
        }
        all.physical += part.physical;
        at += part.count();
    }
    all.more = std::move(kept);
    return true;
}

} // namespace

ReadResult parse(QByteArray bytes, const QString &name) {
    const qsizetype size = bytes.size();
    return parse(std::move(bytes), name, pieces_for(size, bytes_per_piece));
}

ReadResult parse(QByteArray bytes, const QString &name, int pieces) {
    ReadResult r;
    r.lines.bytes = std::move(bytes);
    const QByteArray &b = r.lines.bytes;
    const char *const d = b.constData();
    const qsizetype size = b.size();
    const char separator = text_file::detail::line_separator(QByteArrayView(b));
    pieces = int(std::clamp<qsizetype>(pieces, 1, std::max<qsizetype>(size, 1)));
    Scanned all;
    if (pieces == 1 || !scan_in_pieces(d, size, separator, pieces, all)) {
        all = Scanned();
        scan(d, size, separator, 0, size, 0, all);
    }
    r.lines.kept = std::move(all.more);
    int bad_line = static_cast<int>(std::min<qsizetype>(all.bad_physical, 2147483647));
    const qsizetype bad_kept = all.bad_kept;
    // A controller that lost its power while writing leaves a last line without its end and
    // without all its fields: the whole lines before it are imported, and the caller names it.
    if (bad_line != 0 && bad_kept == r.lines.count() && bad_kept > 4) {
        const KeptLine &last = r.lines.kept.back();
        if (last.start() + last.length() == size) {
            r.lines.kept.pop_back();
            r.cut_line = bad_line;
            bad_line = 0;
        }
    }
    if (r.lines.count() < 4) return refused(name, 0);
    if (bad_line != 0) return refused(name, bad_line);
    const KeptLine &header_line = r.lines.kept[1];
    if (names_more_channels(QByteArrayView(d + header_line.start(), header_line.length()))) {
        ReadResult too_many;
        too_many.message = {own_messages::iks_header_too_long,
                            {name, QString::number(iks_rows::channel_count)}};
        too_many.error = too_many.message.english();
        return too_many;
    }
    r.ok = true;
    return r;
}

ReadResult read(const QString &path) {
    try {
        text_file::BytesResult b = text_file::read_bytes(path, max_bytes);
        if (!b.ok) {
            ReadResult r;
            r.error = b.error;
            r.message = b.message;
            return r;
        }
        return parse(std::move(b.bytes), path);
    } catch (const std::bad_alloc &) {
        // The places of the lines take about two thirds of the file's size again: a file that
        // could be read may still find no room for them.
        ReadResult r;
        r.message = text_file::no_memory(path);
        r.error = r.message.english();
        return r;
    }
}

double number(QStringView t) {
    // The plain forms a controller writes ("7.25", "-3", "" ) are read here; anything else goes
    // through the one reader of numbers.
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    long long whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Beyond 15 digits the whole number would no longer be exact: the reader takes it.
            if (digits == 15) return value_text::val(t.toString());
            whole = whole * 10 + (c - u'0');
            ++digits;
            decimals += point;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i == n && digits <= 15) {
        static constexpr double tens[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // An exact whole number divided by an exact power of ten is rounded once, as reading
        // the text is.
        const double v = static_cast<double>(whole) / tens[decimals];
        return negative ? -v : v;
    }
    return value_text::val(t.toString());
}

int month_of(QStringView line) {
    const QStringView m = line.mid(3, 2);
    if (m.size() == 2 && m[0].isDigit() && m[1].isDigit() && m[0].unicode() < 128 && m[1].unicode() < 128)
        return (m[0].unicode() - u'0') * 10 + (m[1].unicode() - u'0');
    const double v = value_text::val(m.toString());
    return value_text::integer<int>(std::trunc(v)).value_or(0);
}

int proposed_year(int month, const QDate &today) {
    return month > today.month() ? today.year() - 1 : today.year();
}

bool year_accepted(int year, const QDate &today) {
    return year >= 2000 && year <= today.year();
}

namespace {

void append_clean(Row::Builder &b, QStringView piece) {
    const qsizetype from = b.text().size();
    b.append(piece);
    QChar *d = b.text().data();
    for (qsizetype i = from; i < b.text().size(); ++i)
        if (iks_rows::is_control(d[i])) d[i] = u' ';
}

// A value: controls blanked (TABs too, unless `keep_tabs`), "," read as ".".
void append_value(Row::Builder &b, QStringView piece, bool keep_tabs) {
    const qsizetype from = b.text().size();
    b.append(piece);
    QChar *d = b.text().data();
    for (qsizetype i = from; i < b.text().size(); ++i) {
        if (d[i] == u',')
            d[i] = u'.';
        else if (iks_rows::is_control(d[i]) && !(keep_tabs && d[i] == u'\t'))
            d[i] = u' ';
    }
    b.end_field();
}

QStringView trimmed_blanks(QStringView s) {
    qsizetype a = 0, e = s.size();
    while (a < e && s[a] == u' ')
        ++a;
    while (e > a && s[e - 1] == u' ')
        --e;
    return s.mid(a, e - a);
}

} // namespace

Row split(QStringView line, YearCounter &counter, const QString &nom_iks) {
    Row::Builder b(line.size() + nom_iks.size() + 8);
    qsizetype p = line.indexOf(u' ');
    if (p < 0) p = line.size();
    const QStringView date = line.left(p);
    if (date.contains(u'.')) {
        const int m = month_of(line);
        if (m < counter.mois_précédent) ++counter.année_iks;
        counter.mois_précédent = m;
        // The year's digits, written without a formatting call: this runs once per line.
        char16_t digits[12];
        int n = 0;
        long long y = counter.année_iks;
        const bool negative = y < 0;
        if (negative) y = -y;
        do {
            digits[n++] = char16_t(u'0' + y % 10);
            y /= 10;
        } while (y > 0 && n < 11);
        if (negative) b.append(u'-');
        while (n > 0)
            b.append(QChar(digits[--n]));
        b.append(u'/');
        append_clean(b, date.mid(3, 2));
        b.append(u'/');
        append_clean(b, date.left(2));
    } else {
        append_clean(b, date);
    }
    b.end_field();
    QStringView rest = trimmed_blanks(line.mid(p));
    auto cut = [&]() {
        const qsizetype tab = rest.indexOf(u'\t');
        QStringView piece = tab < 0 ? rest : rest.left(tab);
        rest = tab < 0 ? QStringView() : rest.mid(tab + 1);
        return piece;
    };
    append_clean(b, cut());
    b.end_field();
    for (int k = 1; k <= 7; ++k)
        append_value(b, cut(), false);
    append_value(b, rest, true);
    append_clean(b, nom_iks);
    b.end_field();
    return b.take();
}

Header header(const Lines &lines) {
    // The line is cut into its fields on its bytes, as `split` cuts it, and each field keeps its
    // first `max_title` bytes (a byte a character): a header of millions of bytes is not decoded.
    const KeptLine &k = lines.kept[1];
    const char *d = lines.bytes.constData() + k.start();
    QByteArrayView rest(d, k.length());
    QByteArray kept;
    auto keep = [&](QByteArrayView field) { kept.append(field.first(std::min(field.size(), max_title))); };
    const void *blank = std::memchr(rest.data(), ' ', static_cast<size_t>(rest.size()));
    const qsizetype p = blank ? static_cast<const char *>(blank) - rest.data() : rest.size();
    keep(rest.first(p));
    rest = rest.sliced(p);
    while (!rest.isEmpty() && rest.front() == ' ')
        rest = rest.sliced(1);
    while (!rest.isEmpty() && rest.back() == ' ')
        rest.chop(1);
    kept.append(' ');
    // The time title and seven channel names end at a TAB; the eighth name is the rest.
    for (int f = 0; f < iks_rows::channel_count; ++f) {
        const void *tab = std::memchr(rest.data(), '\t', static_cast<size_t>(rest.size()));
        if (!tab) break;
        const qsizetype t = static_cast<const char *>(tab) - rest.data();
        keep(rest.first(t));
        kept.append('\t');
        rest = rest.sliced(t + 1);
    }
    keep(rest);
    YearCounter unused;
    const Row r = split(text_file::decode(kept), unused, QString());
    Header h;
    h.date_title = r.field(iks_rows::date_field);
    h.time_title = r.field(iks_rows::time_field);
    for (int k = 0; k < iks_rows::channel_count; ++k)
        h.channels[k] = r.field(iks_rows::first_value_field + k);
    return h;
}

Marks check(const Row &row, const Channels &channels, const std::vector<Row> &accepted) {
    Marks m;
    if (!accepted.empty()) {
        // The accepted set is in date-text order: the rows of the same date lie together.
        const QStringView date = row.view(iks_rows::date_field);
        auto lo = std::lower_bound(accepted.begin(), accepted.end(), date, [](const Row &a, QStringView d) {
            return a.view(iks_rows::date_field).compare(d, Qt::CaseSensitive) < 0;
        });
        for (auto it = lo; it != accepted.end() && it->view(iks_rows::date_field) == date; ++it) {
            if (it->view(iks_rows::time_field) == row.view(iks_rows::time_field)) {
                m.duplicate = true;
                break;
            }
        }
    }
    for (int k = 0; k < iks_rows::channel_count; ++k) {
        const Channel &c = channels[k];
        if (!c.has_parameter) continue;
        const QStringView value = row.view(iks_rows::first_value_field + k);
        if (value == u"xxxx") continue;
        const double v = number(value);
        if (v > c.max || v < c.min) m.red |= quint8(1u << k);
    }
    m.ticked = m.duplicate || m.red != 0;
    return m;
}

namespace {

// A value in the form a controller writes it ("7.25", "-3", "+0.5", "12", "", with "," already
// read as "."): a sign, then digits with at most one point, 15 digits at most, read from its
// bytes at once. False for any other form, which the one reader of numbers takes.
inline bool plain_number(const char *p, const char *const e, double &out) {
    static constexpr double tens[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    bool negative = false;
    if (p != e && (*p == '-' || *p == '+')) negative = *p++ == '-';
    const char *const from = p;
    const char *point = nullptr;
    unsigned long long whole = 0;
    for (; p != e; ++p) {
        const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - unsigned('0');
        if (d <= 9)
            whole = whole * 10 + d;
        else if (*p == '.' && !point)
            point = p;
        else
            return false;
    }
    // Beyond 15 digits the whole number would no longer be exact.
    if ((e - from) - (point != nullptr) > 15) return false;
    // An exact whole number divided by an exact power of ten is rounded once, as reading the
    // text is.
    const double v = static_cast<double>(whole) / tens[point ? e - point - 1 : 0];
    out = negative ? -v : v;
    return true;
}

// Whether a value lies outside its channel's limits ("xxxx" never does).
inline bool outside(const char *v, qsizetype n, const Channel &c) {
    if (n == 4 && std::memcmp(v, "xxxx", 4) == 0) return false;
    double x;
    if (!plain_number(v, v + n, x)) x = value_text::val(QString::fromLatin1(v, n));
    return x > c.max || x < c.min;
}

// Bytes in the order of their characters (ASCII).
Q_ALWAYS_INLINE int compare_bytes(QByteArrayView a, QByteArrayView b) {
    if (a.size() == b.size() && a.size() >= 8 && a.size() <= 16) {
        // A date or a time: its first eight bytes as one number, then its last eight, which
        // decide once the first are equal.
        const qsizetype last = a.size() - 8;
        for (qsizetype at : {qsizetype(0), last}) {
            const quint64 x = qFromBigEndian<quint64>(a.data() + at),
                          y = qFromBigEndian<quint64>(b.data() + at);
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    }
    const int c = std::memcmp(a.data(), b.data(), static_cast<size_t>(std::min(a.size(), b.size())));
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

inline bool same_bytes(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    if (a.size() == 8) return qFromUnaligned<quint64>(a.data()) == qFromUnaligned<quint64>(b.data());
    return std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// The date and time of a row made from the bytes, as the order of the accepted set reads them.
struct Key {
    QByteArrayView date, time;
    int seconds = -2; // not read yet
    int time_seconds() {
        if (seconds == -2) seconds = iks_rows::time_seconds(time);
        return seconds;
    }
    // A time "HH:MM:SS" (hours to 23, minutes and seconds to 59) as one number, its first byte
    // highest; 0 for any other time. Two such times are in time order as these numbers are.
    quint64 clock = 0;
    void read_clock() {
        if (time.size() != 8) return;
        const quint64 w = qFromLittleEndian<quint64>(time.data());
        constexpr quint64 colons = 0x0000FF0000FF0000u, digits = ~colons;
        // Each digit less '0', and each digit plus 0x46: a byte below '0' or above '9' sets its
        // top bit in one of them, whatever its neighbours carry.
        const quint64 less = w - (0x3030303030303030u & digits), more = w + (0x4646464646464646u & digits);
        if ((w & colons) != 0x00003A00003A0000u || ((less | more) & 0x8080808080808080u & digits) != 0)
            return;
        const quint64 be = qFromBigEndian<quint64>(time.data());
        // Two digits compare as their two bytes do: up to "23", "59" and "59".
        if ((be >> 48) <= 0x3233 && ((be >> 24) & 0xFFFF) <= 0x3539 && (be & 0xFFFF) <= 0x3539) clock = be;
    }
};
// Whether a row with key `a` goes before one with key `b` of the same date (iks_rows::before).
inline bool time_before(Key &a, Key &b) {
    if (a.clock != 0 && b.clock != 0) return a.clock < b.clock;
    const int sa = a.time_seconds(), sb = b.time_seconds();
    if (sa >= 0 && sb >= 0) return sa < sb;
    if (sa >= 0 || sb >= 0) return sa >= 0;
    return compare_bytes(a.time, b.time) < 0;
}

// Whether the first `n` bytes of a plain line (nine at least) hold a ".".
inline bool has_point(const char *d, qsizetype n) {
    if (n > 8) return std::memchr(d, '.', static_cast<size_t>(n)) != nullptr;
    if (n == 0) return false;
    // The bytes equal to "." become zero; a zero byte among the first n is found exactly, since
    // a false trace only ever lies above a true one.
    const quint64 x = qFromLittleEndian<quint64>(d) ^ 0x2E2E2E2E2E2E2E2Eu;
    const quint64 zero = (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
    const quint64 within = n == 8 ? ~quint64(0) : (quint64(1) << (8 * n)) - 1;
    return (zero & within) != 0;
}

// The rows of an import made straight from the file's bytes: a measurement line of plain
// printable ASCII (nearly every line a controller writes) becomes its row's line in a block of
// bytes, in the form the rows of a data file have, and is decoded only when the list shows it;
// its values are checked from those bytes. Any other line goes through `split`.
class ByteImport {
public:
    // The rows of kept lines [from, to). Imports side by side share `accepted` through
    // `accepted_lock`: looking at an accepted row decodes it.
    ByteImport(const Lines &lines, const Channels &channels, const std::vector<Row> &accepted,
               const QString &nom_iks, qsizetype from = 4, qsizetype to = -1,
               std::mutex *accepted_lock = nullptr)
        : lines_(lines), channels_(channels), accepted_(accepted), accepted_lock_(accepted_lock),
          end_(lines.bytes.constData() + lines.bytes.size()) {
        // A name that does not come back as it was from its bytes is written by `split`.
        usable_ =
            text_file::encode(nom_iks, name_) && text_file::decode(name_) == nom_iks && !name_.contains('\t');
        if (name_.size() <= qsizetype(sizeof name16_))
            std::memcpy(name16_, name_.constData(), size_t(name_.size()));
        if (to < 0) to = lines.count() + 1;
        qint64 total = 0;
        for (qsizetype k = from; k < to; ++k)
            total += lines.kept[std::size_t(k - 1)].length();
        remaining_ = total + qint64(std::max<qsizetype>(to - from, 0)) * (room_per_line + name_.size());
        for (int k = 0; k < iks_rows::channel_count; ++k) {
            if (!channels[k].has_parameter) continue;
            (*seen_)[k].fill(~quint64(0));
            parameters_ |= 1u << k;
        }
    }
    ~ByteImport() { close_block(); }
    ByteImport(const ByteImport &) = delete;
    ByteImport &operator=(const ByteImport &) = delete;

    // Makes the row of kept line `line` (`length` bytes at `d`) with its marks; false when the
    // line is not of the plain form, for `split` to make.
    bool row(const char *d, qsizetype length, YearCounter &counter, Row &row, Marks &marks);
    // The same for a line the check found plain, from the places it noted.
    bool row(const char *d, const KeptLine &k, YearCounter &counter, Row &row, Marks &marks) {
        qsizetype tab[iks_rows::channel_count + 1];
        quint64 m = k.tabs();
        // Unrolled: as a loop it costs about 40 instructions a line of the import.
#pragma GCC unroll 8
        for (int t = 0; t < iks_rows::channel_count; ++t) {
            tab[t] = std::countr_zero(m);
            m &= m - 1;
        }
        return build(d, k.length(), k.blank(), k.first(), k.last(), tab, k.comma(), has_point(d, k.blank()),
                     counter, row, marks);
    }
    // A row `split` made, `checked` already, which the next row is compared with.
    void made_apart(const Row &row) {
        if (previous_ && in_order_ && iks_rows::before(row, *previous_)) in_order_ = false;
        previous_ = &row;
        previous_key_ = false;
    }
    // Whether no row made so far goes before the one above it.
    bool in_order() const {
        return in_order_;
    }
    // The marks of a row's line as `row` made it.
    Marks marks_of(const char *line, qsizetype size);

private:
    // The year's digits, the date's "/" and the field ends a row adds to its line.
    static constexpr qsizetype room_per_line = 24;
    // Room past the written bytes that the copy of a line's values and the comma pass may store
    // to: 64 bytes from the time, which starts at most 19 bytes into the row.
    static constexpr qsizetype slack = 96;

    char *room(qsizetype need);
    // The row of a plain line of `n` bytes at `d`: `p` its first blank, [first, last) the bytes
    // after it without the blanks around them, `tab` its eight TABs (and a ninth place, for the
    // end of the last value), `comma` whether a value holds a ",", `dotted` whether its date
    // holds a ".".
    Q_ALWAYS_INLINE bool build(const char *d, qsizetype n, qsizetype p, qsizetype first, qsizetype last,
                               qsizetype (&tab)[iks_rows::channel_count + 1], bool comma, bool dotted,
                               YearCounter &counter, Row &row, Marks &marks);
    void close_block();
    void year_digits(int year);
    // `same_date`: the date is the one of the row looked up before.
    bool duplicate(QByteArrayView date, QByteArrayView time, bool same_date);
    // The marks of a row with this date and time whose value k + 1 lies between the TABs at
    // `base + tab[k]` and `base + tab[k + 1]` (the last one ending value 8); the bytes up to
    // `readable` may be read.
    Marks marks_at(const char *base, const char *readable, const Key &key,
                   const qsizetype (&tab)[iks_rows::channel_count + 1], bool same_date);
    // Whether value `v` of `n` bytes lies outside the limits of channel `k`.
    bool outside_limits(int k, const char *v, qsizetype n, const char *readable);
    // The same for a value of seven bytes at most with eight bytes readable from its start, its
    // verdict remembered.
    bool seen_outside(int k, const char *v, qsizetype n);
    // Its second entry, or the value read and its verdict remembered, `key` at `place`.
    Q_DECL_COLD_FUNCTION bool seen_second(int k, const char *v, qsizetype n, quint64 key, quint64 *place);

    const Lines &lines_;
    const Channels &channels_;
    const std::vector<Row> &accepted_;
    std::mutex *const accepted_lock_;
    // What each channel's values were found to be, by their bytes: a controller writes the same
    // few values again and again, so each value is read once. An entry holds a value of up to
    // seven bytes, its length in the top byte and in the top bit whether it lies outside; an
    // entry never written has a top byte no length gives.
    static constexpr int seen_bits = 11;
    static constexpr quint64 outside_bit = quint64(1) << 63;
    // On the heap: 128 kilobytes are too many for a thread's stack.
    using Seen = std::array<std::array<quint64, std::size_t(1) << seen_bits>, iks_rows::channel_count>;
    const std::unique_ptr<Seen> seen_ = std::make_unique_for_overwrite<Seen>();
    // Bit k - 1: channel k has a parameter.
    unsigned parameters_ = 0;
    QByteArray name_;
    // The name's bytes for a copy of fixed size, when it is no longer.
    char name16_[16] = {};
    bool usable_ = false;
    qint64 remaining_ = 0;
    // The end of the file's bytes.
    const char *end_ = nullptr;
    Row::Block *block_ = nullptr;
    qsizetype used_ = 0;
    int year_ = std::numeric_limits<int>::min();
    char year_text_[12] = {};
    int year_size_ = 0;
    // The accepted rows of the date looked at last: a controller writes a day's measurements
    // one after the other. Their times as bytes; a time with a character past ASCII never
    // equals a time of the bytes and is left empty, marked by `ascii_` false.
    QByteArray last_date_;
    std::size_t last_lo_ = 0, last_hi_ = 0;
    bool last_known_ = false;
    std::vector<QByteArray> times_;
    std::vector<char> ascii_;
    // The times of eight bytes among them, each as one word, in the words' order: a controller
    // writes "HH:MM:SS", and a day may have many accepted times.
    std::vector<quint64> eight_;
    // The row made before, for the order: its key while it was made from the bytes.
    const Row *previous_ = nullptr;
    Key previous_date_time_;
    bool previous_key_ = false;
    bool in_order_ = true;

public:
    bool usable() const {
        return usable_;
    }
};

void ByteImport::close_block() {
    if (!block_) return;
    Row::release(block_);
    block_ = nullptr;
}

char *ByteImport::room(qsizetype need) {
    // A row's place in its block is 32 bits: a larger import goes on in another block.
    constexpr qsizetype most = qsizetype(std::numeric_limits<quint32>::max()) - 2 * slack;
    if (block_ && used_ + need + slack <= block_->bytes.size()) return block_->bytes.data() + used_;
    close_block();
    block_ = new Row::Block;
    const qsizetype size = qsizetype(std::min<qint64>(std::max<qint64>(remaining_, need), most)) + slack;
    block_->bytes.resize(size);
    large_pages::prefer(block_->bytes.data(), std::size_t(size));
    used_ = 0;
    return block_->bytes.data();
}

void ByteImport::year_digits(int year) {
    year_ = year;
    char digits[12];
    int n = 0;
    long long y = year;
    const bool negative = y < 0;
    if (negative) y = -y;
    do {
        digits[n++] = char('0' + y % 10);
        y /= 10;
    } while (y > 0 && n < 11);
    year_size_ = 0;
    if (negative) year_text_[year_size_++] = '-';
    while (n > 0)
        year_text_[year_size_++] = digits[--n];
}

bool ByteImport::duplicate(QByteArrayView date, QByteArrayView time, bool same_date) {
    if (!same_date && (!last_known_ || compare_bytes(QByteArrayView(last_date_), date) != 0)) {
        const auto hold = hold_if(accepted_lock_);
        const QLatin1StringView d(date.data(), date.size());
        last_lo_ = static_cast<std::size_t>(
            std::lower_bound(accepted_.begin(), accepted_.end(), d,
                             [](const Row &a, QLatin1StringView k) {
                                 return a.view(iks_rows::date_field).compare(k, Qt::CaseSensitive) < 0;
                             }) -
            accepted_.begin());
        last_hi_ = last_lo_;
        while (last_hi_ < accepted_.size() && accepted_[last_hi_].view(iks_rows::date_field) == d)
            ++last_hi_;
        last_date_ = date.toByteArray();
        last_known_ = true;
        const std::size_t n = last_hi_ - last_lo_;
        times_.resize(n);
        ascii_.assign(n, true);
        eight_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const QStringView t = accepted_[last_lo_ + i].view(iks_rows::time_field);
            times_[i].resize(t.size());
            for (qsizetype c = 0; c < t.size(); ++c) {
                if (t[c].unicode() >= 0x80) ascii_[i] = false;
                times_[i][c] = char(t[c].unicode());
            }
            if (ascii_[i] && t.size() == 8) eight_.push_back(qFromUnaligned<quint64>(times_[i].constData()));
        }
        std::sort(eight_.begin(), eight_.end());
    }
    if (time.size() == 8) {
        const quint64 word = qFromUnaligned<quint64>(time.data());
        if (eight_.size() > 4) return std::binary_search(eight_.begin(), eight_.end(), word);
        for (const quint64 w : eight_)
            if (w == word) return true;
        return false;
    }
    for (std::size_t i = 0; i < times_.size(); ++i)
        if (ascii_[i] && same_bytes(QByteArrayView(times_[i]), time)) return true;
    return false;
}

bool ByteImport::outside_limits(int k, const char *v, qsizetype n, const char *readable) {
    if constexpr (std::endian::native == std::endian::little) {
        if (n <= 7 && readable - v >= 8) return seen_outside(k, v, n);
    }
    return outside(v, n, channels_[k]);
}

inline bool ByteImport::seen_outside(int k, const char *v, qsizetype n) {
    quint64 word;
    std::memcpy(&word, v, sizeof word);
    static constexpr quint64 low_bytes[8] = {0,          0xFF,         0xFFFF,         0xFFFFFF,
                                             0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};
    // The value's bytes alone, and its length: "2" and "2" followed by a NUL differ.
    const quint64 key = (word & low_bytes[n]) | quint64(n) << 56;
    // The top bits of one product depend on every bit of the key: the few low bits in which
    // values differ still spread them over the table. Two entries a place: two values falling on
    // one place do not keep taking it in turns.
    const quint64 h = key * 0x9E3779B97F4A7C15u;
    quint64 *const place = &(*seen_)[std::size_t(k)][(h >> (64 - seen_bits)) & ~quint64(1)];
    const quint64 first = place[0];
    // Equal but for the verdict bit.
    if (((first ^ key) << 1) == 0) return first >> 63;
    return seen_second(k, v, n, key, place);
}

bool ByteImport::seen_second(int k, const char *v, qsizetype n, quint64 key, quint64 *place) {
    const quint64 first = place[0], second = place[1];
    if (((second ^ key) << 1) == 0) return second >> 63;
    const bool out = outside(v, n, channels_[k]);
    place[1] = first;
    place[0] = key | (out ? outside_bit : 0);
    return out;
}

Marks ByteImport::marks_at(const char *base, const char *readable, const Key &key,
                           const qsizetype (&tab)[iks_rows::channel_count + 1], bool same_date) {
    Marks marks;
    if (!accepted_.empty()) marks.duplicate = duplicate(key.date, key.time, same_date);
    unsigned red = 0;
    // Eight bytes may be read from every value's start when they may from the eighth's end.
    if (std::endian::native == std::endian::little && readable - (base + tab[iks_rows::channel_count]) >= 8) {
        // Every channel in turn, each with its own table at a fixed place; most settings give
        // every channel a parameter, which then needs no look.
        auto one = [&](int k) {
            const char *const v = base + tab[k] + 1;
            const qsizetype n = tab[k + 1] - tab[k] - 1;
            const bool out = n <= 7 ? seen_outside(k, v, n) : outside(v, n, channels_[k]);
            red |= unsigned(out) << k;
        };
        if (parameters_ == 0xFF) {
#pragma GCC unroll 8
            for (int k = 0; k < iks_rows::channel_count; ++k)
                one(k);
        } else {
#pragma GCC unroll 8
            for (int k = 0; k < iks_rows::channel_count; ++k)
                if ((parameters_ >> k) & 1) one(k);
        }
    } else {
        for (int k = 0; k < iks_rows::channel_count; ++k) {
            if (!channels_[k].has_parameter) continue;
            red |= unsigned(outside_limits(k, base + tab[k] + 1, tab[k + 1] - tab[k] - 1, readable)) << k;
        }
    }
    marks.red = quint8(red);
    marks.ticked = marks.duplicate || marks.red != 0;
    return marks;
}

Marks ByteImport::marks_of(const char *o, qsizetype size) {
    // The line's fields: date, time, eight values, the source name, each but the last ended by a
    // TAB. A TAB missing is taken to lie at the line's end.
    qsizetype tab[10];
    int found = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i w_tab = _mm_set1_epi8('\t');
    for (; i + 16 <= size && found < 10; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(o + i));
        for (unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, w_tab))); m != 0 && found < 10;
             m &= m - 1)
            tab[found++] = i + std::countr_zero(m);
    }
#endif
    for (; i < size && found < 10; ++i)
        if (o[i] == '\t') tab[found++] = i;
    for (; found < 10; ++found)
        tab[found] = size;
    const Key key{QByteArrayView(o, tab[0]), QByteArrayView(o + tab[0] + 1, tab[1] - tab[0] - 1)};
    const bool same_date = last_known_ && last_date_.size() == key.date.size() &&
                           std::memcmp(last_date_.constData(), key.date.data(), size_t(key.date.size())) == 0;
    // The TABs around the values, from the one after the time.
    qsizetype around[iks_rows::channel_count + 1];
    for (int k = 0; k <= iks_rows::channel_count; ++k)
        around[k] = tab[k + 1];
    return marks_at(o, o + size, key, around, same_date);
}

bool ByteImport::row(const char *d, qsizetype n, YearCounter &counter, Row &row, Marks &marks) {
    // One look at every byte: printable ASCII and TAB only, where the TABs are, whether a comma
    // is among them.
    qsizetype p, first, last;
    qsizetype tab[iks_rows::channel_count + 1];
    bool comma = false, dotted = false;
#if defined(__SSE2__)
    if (n <= 64 && end_ - d >= 64) {
        // A line as a controller writes it fits in 64 bytes, and the file goes on past it: its
        // blanks, TABs, commas, points and bytes out of place are found four chunks at once.
        const __m128i w_tab = _mm_set1_epi8('\t'), w_comma = _mm_set1_epi8(','),
                      w_space = _mm_set1_epi8(0x20), w_del = _mm_set1_epi8(0x7F),
                      w_point = _mm_set1_epi8('.');
        quint64 tabs = 0, bad = 0, commas = 0, blanks = 0, points = 0;
        for (int c = 0; c < 4; ++c) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + 16 * c));
            const __m128i is_tab = _mm_cmpeq_epi8(x, w_tab);
            // Below a blank (signed: the bytes above ASCII too) and not a TAB, or DEL.
            const __m128i low = _mm_andnot_si128(is_tab, _mm_cmplt_epi8(x, w_space));
            const int shift = 16 * c;
            tabs |= quint64(quint16(_mm_movemask_epi8(is_tab))) << shift;
            bad |= quint64(quint16(_mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi8(x, w_del))))) << shift;
            commas |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(x, w_comma)))) << shift;
            blanks |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(x, w_space)))) << shift;
            points |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(x, w_point)))) << shift;
        }
        const quint64 in_line = n == 64 ? ~quint64(0) : (quint64(1) << n) - 1;
        blanks &= in_line;
        if (blanks == 0 || (bad & in_line) != 0) return false;
        p = std::countr_zero(blanks);
        const quint64 before_blank = (quint64(1) << p) - 1;
        tabs &= in_line;
        // A TAB in the date, or other than eight after it: the splitter's forms.
        if ((tabs & before_blank) != 0) return false;
        for (int t = 0; t < 8; ++t, tabs &= tabs - 1) {
            if (tabs == 0) return false;
            tab[t] = std::countr_zero(tabs);
        }
        if (tabs != 0) return false;
        // Not empty: the TABs lie among these bytes.
        const quint64 words = ~blanks & in_line & ~before_blank;
        first = std::countr_zero(words);
        last = 64 - std::countl_zero(words);
        comma = (commas & in_line & ~before_blank) != 0;
        dotted = (points & before_blank) != 0;
    } else
#endif
    {
        const void *b = std::memchr(d, ' ', static_cast<size_t>(n));
        if (!b) return false;
        p = static_cast<const char *>(b) - d;
        first = p;
        while (first < n && d[first] == ' ')
            ++first;
        last = n;
        while (last > first && d[last - 1] == ' ')
            --last;
        int tabs = 0;
        unsigned bad = 0;
        for (qsizetype i = 0; i < p; ++i) {
            const unsigned char c = static_cast<unsigned char>(d[i]);
            bad |= unsigned(c < 0x20 || c >= 0x7F);
        }
        qsizetype i = first;
#if defined(__SSE2__)
        const __m128i w_tab = _mm_set1_epi8('\t'), w_comma = _mm_set1_epi8(','),
                      w_space = _mm_set1_epi8(0x20), w_del = _mm_set1_epi8(0x7F);
        for (; i + 16 <= last; i += 16) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
            const __m128i is_tab = _mm_cmpeq_epi8(c, w_tab);
            // Below a blank (signed: the bytes above ASCII too) and not a TAB, or DEL.
            const __m128i low = _mm_andnot_si128(is_tab, _mm_cmplt_epi8(c, w_space));
            bad |= unsigned(_mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi8(c, w_del))));
            comma = comma || _mm_movemask_epi8(_mm_cmpeq_epi8(c, w_comma)) != 0;
            for (unsigned m = unsigned(_mm_movemask_epi8(is_tab)); m != 0; m &= m - 1) {
                if (tabs == 8) return false;
                tab[tabs++] = i + std::countr_zero(m);
            }
        }
#endif
        for (; i < last; ++i) {
            const unsigned char c = static_cast<unsigned char>(d[i]);
            if (c == '\t') {
                if (tabs == 8) return false;
                tab[tabs++] = i;
            } else {
                bad |= unsigned(c < 0x20 || c >= 0x7F);
                comma = comma || c == ',';
            }
        }
        // The eighth value keeps any further TAB, which a row's line cannot hold.
        if (bad != 0 || tabs != 8) return false;
        dotted = std::memchr(d, '.', static_cast<size_t>(p)) != nullptr;
    }
    return build(d, n, p, first, last, tab, comma, dotted, counter, row, marks);
}

bool ByteImport::build(const char *d, qsizetype n, qsizetype p, qsizetype first, qsizetype last,
                       qsizetype (&tab)[iks_rows::channel_count + 1], bool comma, bool dotted,
                       YearCounter &counter, Row &row, Marks &marks) {
    int month = 0;
    if (dotted) {
        if (p < 5) return false;
        const unsigned m0 = static_cast<unsigned char>(d[3]) - '0',
                       m1 = static_cast<unsigned char>(d[4]) - '0';
        if (m0 > 9 || m1 > 9) return false;
        month = int(m0 * 10 + m1);
    }
    char *o = room(n + room_per_line + name_.size());
    qsizetype w = 0;
    if (dotted) {
        if (month < counter.mois_précédent) ++counter.année_iks;
        counter.mois_précédent = month;
        if (counter.année_iks != year_) year_digits(counter.année_iks);
        // The room holds more than the year's longest text.
        std::memcpy(o, year_text_, sizeof year_text_);
        w = year_size_;
        o[w++] = '/';
        o[w++] = d[3];
        o[w++] = d[4];
        o[w++] = '/';
        o[w++] = d[0];
        o[w++] = d[1];
    } else {
        std::memcpy(o, d, size_t(p));
        w = p;
    }
    const qsizetype date_end = w;
    o[w++] = '\t';
    const qsizetype time_at = w;
    const qsizetype values_at = time_at + (tab[0] - first) + 1;
#if defined(__SSE2__)
    if (last - first <= 64 && end_ - (d + first) >= 64) {
        // Time and values of 64 bytes at most, copied as four whole chunks (the room past the row
        // holds them, and the rest of the row then writes over what lies past its values), the
        // commas in the values read as points on the way.
        const char *const from = d + first;
        char *const to = o + w;
        if (!comma) {
            for (int c = 0; c < 4; ++c)
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 16 * c),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16 * c)));
        } else {
            // Each byte's place from the time's start, against the place of the TAB after it.
            alignas(16) static constexpr char places[64] = {
                0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
            const __m128i w_comma = _mm_set1_epi8(','), w_point = _mm_set1_epi8('.'),
                          time_tab = _mm_set1_epi8(char(tab[0] - first));
            for (int c = 0; c < 4; ++c) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16 * c));
                // A comma after the time's TAB: the time keeps its own.
                const __m128i at = _mm_load_si128(reinterpret_cast<const __m128i *>(places + 16 * c));
                const __m128i swap = _mm_and_si128(_mm_cmpeq_epi8(x, w_comma), _mm_cmpgt_epi8(at, time_tab));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 16 * c),
                                 _mm_or_si128(_mm_andnot_si128(swap, x), _mm_and_si128(swap, w_point)));
            }
        }
        w += last - first;
        comma = false;
    } else
#endif
    {
        std::memcpy(o + w, d + first, size_t(last - first));
        w += last - first;
    }
    if (comma) {
        // "," in the values becomes ".": the time keeps its own. The chunks may reach into the
        // room past the values, which the rest of the row then writes over.
        qsizetype k = values_at;
#if defined(__SSE2__)
        const __m128i w_comma = _mm_set1_epi8(','), w_point = _mm_set1_epi8('.');
        for (; k < w; k += 16) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(o + k));
            const __m128i is_comma = _mm_cmpeq_epi8(c, w_comma);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o + k),
                             _mm_or_si128(_mm_andnot_si128(is_comma, c), _mm_and_si128(is_comma, w_point)));
        }
#endif
        for (; k < w; ++k)
            if (o[k] == ',') o[k] = '.';
    }
    o[w++] = '\t';
    if (name_.size() <= qsizetype(sizeof name16_))
        std::memcpy(o + w, name16_, sizeof name16_);
    else
        std::memcpy(o + w, name_.constData(), size_t(name_.size()));
    w += name_.size();

    Key key{QByteArrayView(o, date_end), QByteArrayView(o + time_at, tab[0] - first)};
    key.read_clock();
    // The order of the accepted set, against the row before: most files are in it already.
    bool same_date = false;
    if (previous_key_) {
        const int d = compare_bytes(key.date, previous_date_time_.date);
        same_date = d == 0;
        if (in_order_ && (d < 0 || (same_date && time_before(key, previous_date_time_)))) in_order_ = false;
    }
    // The values' TABs lie in the row as in the line, the time's start at `time_at`; the eighth
    // value ends where the line's last word does.
    tab[iks_rows::channel_count] = last;
    marks = marks_at(o + time_at - first, o + w + slack, key, tab, same_date && last_known_);
    // Each row holds the block at once: a row compared with one made apart may be decoded,
    // which lets go of its hold.
    row = Row::from_bytes(block_, static_cast<quint32>(used_), static_cast<quint32>(used_ + w));
    if (previous_ && !previous_key_ && in_order_ && iks_rows::before(row, *previous_)) in_order_ = false;
    previous_ = &row;
    previous_date_time_ = key;
    previous_key_ = true;
    used_ += w;
    remaining_ -= n + room_per_line + name_.size();
    return true;
}

} // namespace

std::vector<Marks> check_again(const std::vector<Row> &rows, const Channels &channels,
                               const std::vector<Row> &accepted, qsizetype *ticked) {
    static const Lines none;
    std::vector<Marks> marks(rows.size());
    const qsizetype count = qsizetype(rows.size());
    const int pieces = pieces_for(count, rows_per_piece);
    std::vector<qsizetype> counted(static_cast<std::size_t>(pieces));
    std::mutex accepted_lock;
    std::mutex *const lock = pieces > 1 ? &accepted_lock : nullptr;
    side_by_side(pieces, [&](int p) {
        ByteImport bytes(none, channels, accepted, QString(), 4, 4, lock);
        qsizetype n = 0;
        for (qsizetype i = count * p / pieces, to = count * (p + 1) / pieces; i < to; ++i) {
            const Row &row = rows[std::size_t(i)];
            Marks &m = marks[std::size_t(i)];
            // A row still undecoded holds its line as the import wrote it, plain ASCII.
            if (row.line()) {
                m = bytes.marks_of(row.line(), row.line_size());
            } else {
                const auto hold = hold_if(lock);
                m = check(row, channels, accepted);
            }
            n += m.ticked;
        }
        counted[std::size_t(p)] = n;
    });
    if (ticked) *ticked = std::accumulate(counted.begin(), counted.end(), qsizetype(0));
    return marks;
}

namespace {

// The rows and marks of kept lines [from, to) into `rows` and `marks`, the counter as it stands
// before line `from`.
struct Piece {
    qsizetype ticked = 0;
    bool in_order = true;
};
Piece import_piece(const Lines &lines, qsizetype from, qsizetype to, YearCounter counter,
                   const Channels &channels, const std::vector<Row> &accepted, const QString &nom_iks,
                   Row *rows, Marks *marks, std::mutex *accepted_lock) {
    Piece out;
    ByteImport bytes(lines, channels, accepted, nom_iks, from, to, accepted_lock);
    QString line;
    for (qsizetype i = from; i < to; ++i) {
        const KeptLine &k = lines.kept[static_cast<std::size_t>(i - 1)];
        const char *d = lines.bytes.constData() + k.start();
        Row &r = rows[i - from];
        Marks &m = marks[i - from];
        if (!bytes.usable() ||
            !(k.plain() ? bytes.row(d, k, counter, r, m) : bytes.row(d, k.length(), counter, r, m))) {
            text_file::decode_into(QByteArrayView(d, k.length()), line);
            r = split(line, counter, nom_iks);
            {
                const auto hold = hold_if(accepted_lock);
                m = check(r, channels, accepted);
            }
            bytes.made_apart(r);
        }
        out.ticked += m.ticked;
    }
    out.in_order = bytes.in_order();
    return out;
}

// The month a kept line gives the year counter, as `split` and the rows made from the bytes read
// it; -1 for a line whose date holds no point, which leaves the counter alone.
int counted_month(const Lines &lines, const KeptLine &k) {
    const char *d = lines.bytes.constData() + k.start();
    const qsizetype n = k.length();
    qsizetype p = n;
    if (k.plain()) {
        p = k.blank();
    } else if (const void *b = std::memchr(d, ' ', static_cast<size_t>(n))) {
        p = static_cast<const char *>(b) - d;
    }
    if (p == 0 || !std::memchr(d, '.', static_cast<size_t>(p))) return -1;
    if (n >= 5) {
        const unsigned m0 = static_cast<unsigned char>(d[3]) - unsigned('0'),
                       m1 = static_cast<unsigned char>(d[4]) - unsigned('0');
        if (m0 <= 9 && m1 <= 9) return int(m0 * 10 + m1);
    }
    return month_of(text_file::decode(QByteArrayView(d, n)));
}

// What the lines of one piece do to the year counter: the month of its first and last line
// that counts, and how often the month drops between them.
struct MonthRun {
    bool any = false;
    int first = 0, last = 0;
    int drops = 0;
};
MonthRun month_run(const Lines &lines, qsizetype from, qsizetype to) {
    MonthRun run;
    for (qsizetype i = from; i < to; ++i) {
        const int m = counted_month(lines, lines.kept[static_cast<std::size_t>(i - 1)]);
        if (m < 0) continue;
        if (!run.any) {
            run.any = true;
            run.first = m;
        } else if (m < run.last) {
            ++run.drops;
        }
        run.last = m;
    }
    return run;
}

} // namespace

Imported import_in_pieces(const Lines &lines, int year, const Channels &channels,
                          const std::vector<Row> &accepted, const QString &nom_iks, int pieces) {
    Imported out;
    if (lines.count() < 4) return out;
    const qsizetype n = lines.count(), count = n - 3;
    // A row and its marks for every measurement line, each piece filling its own.
    out.rows.reserve(static_cast<std::size_t>(count));
    out.marks.reserve(static_cast<std::size_t>(count));
    large_pages::prefer(out.rows.data(), out.rows.capacity() * sizeof(Row));
    large_pages::prefer(out.marks.data(), out.marks.capacity() * sizeof(Marks));
    out.rows.resize(static_cast<std::size_t>(count));
    out.marks.resize(static_cast<std::size_t>(count));
    const YearCounter first{year, month_of(lines.line(4))};
    pieces = int(std::clamp<qsizetype>(pieces, 1, count));
    if (pieces == 1) {
        const Piece p = import_piece(lines, 4, n + 1, first, channels, accepted, nom_iks, out.rows.data(),
                                     out.marks.data(), nullptr);
        out.nb_cochées = p.ticked;
        out.in_order = p.in_order;
        return out;
    }
    // Line i of piece p is among [bounds[p], bounds[p + 1]).
    std::vector<qsizetype> bounds(static_cast<std::size_t>(pieces) + 1);
    for (int p = 0; p <= pieces; ++p)
        bounds[std::size_t(p)] = 4 + count * p / pieces;
    // Each piece first reads what its lines do to the year counter; the counter each piece starts
    // from then follows from the pieces before it, as one pass over the lines would count it.
    std::vector<MonthRun> runs(static_cast<std::size_t>(pieces));
    side_by_side(pieces, [&](int p) {
        runs[std::size_t(p)] = month_run(lines, bounds[std::size_t(p)], bounds[std::size_t(p) + 1]);
    });
    std::vector<YearCounter> starts(static_cast<std::size_t>(pieces));
    YearCounter counter = first;
    for (int p = 0; p < pieces; ++p) {
        starts[std::size_t(p)] = counter;
        const MonthRun &r = runs[std::size_t(p)];
        if (!r.any) continue;
        if (r.first < counter.mois_précédent) ++counter.année_iks;
        counter.année_iks += r.drops;
        counter.mois_précédent = r.last;
    }
    std::mutex accepted_lock;
    std::vector<Piece> made(static_cast<std::size_t>(pieces));
    side_by_side(pieces, [&](int p) {
        const qsizetype from = bounds[std::size_t(p)], to = bounds[std::size_t(p) + 1];
        made[std::size_t(p)] =
            import_piece(lines, from, to, starts[std::size_t(p)], channels, accepted, nom_iks,
                         out.rows.data() + (from - 4), out.marks.data() + (from - 4), &accepted_lock);
    });
    for (int p = 0; p < pieces; ++p) {
        out.nb_cochées += made[std::size_t(p)].ticked;
        out.in_order = out.in_order && made[std::size_t(p)].in_order;
        // Where two pieces meet, the first row of the later one against the last of the earlier.
        if (p > 0 && out.in_order) {
            const std::size_t at = std::size_t(bounds[std::size_t(p)] - 4);
            // Copies: a row compared is decoded, and the rows themselves stay as the bytes made them.
            const Row later = out.rows[at], earlier = out.rows[at - 1];
            if (iks_rows::before(later, earlier)) out.in_order = false;
        }
    }
    return out;
}

Imported import(const Lines &lines, int year, const Channels &channels, const std::vector<Row> &accepted,
                const QString &nom_iks) {
    return import_in_pieces(lines, year, channels, accepted, nom_iks,
                            pieces_for(lines.count() - 3, rows_per_piece));
}

void put_in_order(Imported &imported) {
    if (imported.in_order) return;
    const std::vector<std::size_t> order = iks_rows::sorted_order(imported.rows);
    iks_rows::apply_order(imported.rows, order);
    iks_rows::apply_order(imported.marks, order);
    imported.in_order = true;
}

} // namespace iks_file
