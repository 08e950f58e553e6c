#include "iks/core/iks_data_file.h"

#include <QFileInfo>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/text_file.h"
#include "platform/core/text_file_decode.h"
#include "platform/core/value_text.h"

namespace iks_data_file {

using iks_rows::Row;

namespace {

// Cuts a line at its first ten TABs; false when it has fewer.
bool cut_line(QStringView line, Row &row) {
    Row::Builder b(line.size());
    qsizetype from = 0;
    for (int f = 0; f < 10; ++f) {
        const qsizetype tab = line.indexOf(u'\t', from);
        if (tab < 0) return false;
        const qsizetype start = b.text().size();
        b.append(line.mid(from, tab - from));
        if (f >= iks_rows::first_value_field) {
            QChar *d = b.text().data();
            for (qsizetype i = start; i < b.text().size(); ++i)
                if (d[i] == u',') d[i] = u'.';
        }
        b.end_field();
        from = tab + 1;
    }
    QStringView last = line.mid(from);
    if (last.endsWith(u'\t')) last.chop(1);
    b.append(last);
    b.end_field();
    row = b.take();
    return true;
}

// One bit for every byte of p[0..64) that equals a, b or c, in three masks from one load of the
// bytes.
inline void three_bits(const char *p, char a, char b, char c, quint64 &ma, quint64 &mb, quint64 &mc) {
#if defined(__SSE2__)
    const __m128i wa = _mm_set1_epi8(a), wb = _mm_set1_epi8(b), wc = _mm_set1_epi8(c);
    for (int k = 0; k < 4; ++k) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        auto mask = [&](__m128i w) {
            return static_cast<quint64>(static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, w))))
                   << (16 * k);
        };
        ma |= mask(wa);
        mb |= mask(wb);
        mc |= mask(wc);
    }
#else
    ma = text_file::detail::separator_bits(p, a);
    mb = text_file::detail::separator_bits(p, b);
    mc = text_file::detail::separator_bits(p, c);
#endif
}

// The bits set in `x`, inline: without a compiler flag for the processor's own count, the
// library's call would cost more than this at every line.
inline int bits_set(quint64 x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

ReadResult refused(own_messages::Message m) {
    ReadResult r;
    r.status = Status::refused;
    r.message = std::move(m);
    r.error = r.message.english();
    return r;
}

} // namespace

namespace {

// The rows of a data file straight from its bytes: one pass over them finds the line ends, the
// TABs and the commas of the channel values 64 bytes at a time, and each row keeps only where its
// line lies. The texts are decoded when a row is first looked at.
ReadResult parse_owned(QByteArray owned, const QString &name) {
    auto *shared = new Row::Block;
    shared->bytes = std::move(owned);
    // The rows hold the block; it goes with the last of them, or here when there is none.
    const std::unique_ptr<Row::Block, void (*)(Row::Block *)> held(shared, [](Row::Block *b) { Row::release(b); });
    QByteArray &bytes = shared->bytes;
    const qsizetype n = bytes.size();
    // Written to only where a channel value holds a comma, so a buffer shared with the caller is
    // copied only then.
    const char *d = bytes.constData();
    const char sep = text_file::detail::line_separator(QByteArrayView(bytes));
    qsizetype at = 0;
    auto next_line = [&](qsizetype &start, qsizetype &length) {
        if (at >= n) return false;
        const void *e = std::memchr(d + at, sep, static_cast<size_t>(n - at));
        const qsizetype end = e ? static_cast<const char *>(e) - d : n;
        start = at;
        length = end - at;
        at = e ? end + 1 : n;
        if (e && sep == '\r' && at < n && d[at] == '\n') ++at;
        return true;
    };
    qsizetype count_at = 0, count_length = 0, titles_at = 0, titles_length = 0;
    if (!next_line(count_at, count_length) || !next_line(titles_at, titles_length))
        return refused({own_messages::iks_data_no_titles, {name}});
    const double announced =
        value_text::val(text_file::decode(QByteArrayView(d + count_at, count_length)));
    Row titles;
    if (!cut_line(text_file::decode(QByteArrayView(d + titles_at, titles_length)), titles))
        return refused({own_messages::iks_data_row_short, {name, QStringLiteral("2")}});
    ReadResult r;
    for (int f = 0; f < iks_rows::field_count; ++f)
        r.contents.titles[f] = titles.field(f);

    // Only the rows the count announces are read; the lines after them are not looked at.
    qint64 limit = 0;
    if (announced > 0) limit = announced >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(std::floor(announced));
    std::vector<Row> &rows = r.contents.rows;
    // A row line holds at least ten TABs and its end.
    rows.reserve(static_cast<std::size_t>(std::min<qint64>(limit, (n - at) / 11 + 1)));
    qsizetype start = at;
    // What the line being read holds so far: its TABs, and whether a comma is among its bytes.
    qint64 tabs = 0;
    bool comma = false;
    bool short_line = false;
    // A channel value's comma becomes a point: the bytes are written to only then, so a buffer
    // shared with the caller is copied only for a file that holds one.
    auto points = [&](qsizetype from, qsizetype to) {
        char *w = bytes.data();
        d = w;
        int field = 0;
        for (qsizetype p = from; p < to; ++p) {
            if (w[p] == '\t')
                ++field;
            else if (w[p] == ',' && field >= iks_rows::first_value_field && field < iks_rows::source_field)
                w[p] = '.';
        }
    };
    // Ends the line that stops before `end`; false once no more lines are wanted.
    auto line_ends = [&](qsizetype end, qsizetype next) {
        if (tabs < iks_rows::field_count - 1) {
            short_line = true;
            return false;
        }
        if (comma) points(start, end);
        // Field 11 loses the TAB that ends it, and only that one: a TAB after the tenth.
        if (tabs > iks_rows::field_count - 1 && d[end - 1] == '\t') --end;
        rows.push_back(Row::from_bytes(shared, static_cast<quint32>(start), static_cast<quint32>(end)));
        start = next;
        if (sep == '\r' && start < n && d[start] == '\n') ++start;
        tabs = 0;
        comma = false;
        return qint64(rows.size()) < limit;
    };
    bool more = limit > 0;
    qsizetype block = at;
    // 64 bytes at a time, stopping only at the line ends: the TABs and commas of a line are
    // counted from the block's bits, not visited one by one.
    for (; more && block + 64 <= n; block += 64) {
        quint64 tab = 0, end = 0, cm = 0;
        three_bits(d + block, '\t', sep, ',', tab, end, cm);
        for (; end != 0 && more; end &= end - 1) {
            const int i = std::countr_zero(end);
            const quint64 before = (quint64(1) << i) - 1;
            tabs += bits_set(tab & before);
            comma = comma || (cm & before) != 0;
            tab &= ~before;
            cm &= ~before;
            more = line_ends(block + i, block + i + 1);
        }
        tabs += bits_set(tab);
        comma = comma || cm != 0;
    }
    for (; more && block < n; ++block) {
        const char c = d[block];
        if (c == '\t')
            ++tabs;
        else if (c == ',')
            comma = true;
        else if (c == sep)
            more = line_ends(block, block + 1);
    }
    if (short_line)
        return refused({own_messages::iks_data_row_short, {name, QString::number(qint64(rows.size()) + 3)}});
    // A last line without its end.
    if (more && start < n) {
        if (!line_ends(n, n) && short_line)
            return refused({own_messages::iks_data_row_short, {name, QString::number(qint64(rows.size()) + 3)}});
    }
    const qint64 found = static_cast<qint64>(rows.size());
    // Lines after the announced rows still count for the warning: there is one when the loop
    // stopped before the end of the file.
    const bool lines_after = found >= limit && start < n;
    if (announced > double(found) && !lines_after)
        r.message = {own_messages::iks_data_count_above,
                     {name, value_text::number(std::floor(announced)), QString::number(found)}};
    r.status = Status::ok;
    return r;
}

} // namespace

ReadResult parse(const QByteArray &bytes, const QString &name) {
    return parse_owned(bytes, name);
}

ReadResult read(const QString &path) {
    text_file::BytesResult b = text_file::read_bytes(path, max_bytes);
    if (!b.ok) {
        ReadResult r;
        r.status = b.missing ? Status::missing : Status::refused;
        r.error = b.error;
        r.message = b.message;
        return r;
    }
    return parse_owned(std::move(b.bytes), path);
}

namespace {

bool add(QByteArray &out, const QString &text, own_messages::Message *error, const QString &path) {
    thread_local QByteArray piece;
    if (text_file::encode(text, piece)) {
        out.append(piece);
        return true;
    }
    if (error) *error = {own_messages::character_not_storable, {path}};
    return false;
}

QString flat(QStringView field) {
    QString s = field.toString();
    for (QChar &c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return s;
}

} // namespace

namespace {

// The rows' bytes gather in a block that goes out whole, so a million rows make no million
// small writes and no copy of the whole file in memory.
class Blocks {
public:
    using Flush = std::function<bool(const char *, qsizetype)>;
    explicit Blocks(Flush flush) : flush_(std::move(flush)) { block_.resize(block_size); }
    // Room for `need` bytes and 32 more, which the fast copies below may overwrite.
    char *room(qsizetype need) {
        if (used_ + need + 32 > qsizetype(block_.size())) {
            if (!send()) return nullptr;
            if (need + 32 > qsizetype(block_.size())) block_.resize(static_cast<std::size_t>(need + 32));
        }
        return block_.data() + used_;
    }
    void advance(qsizetype n) { used_ += n; }
    bool failed() const { return failed_; }
    bool send() {
        if (used_ > 0 && !flush_(block_.data(), used_)) {
            failed_ = true;
            return false;
        }
        used_ = 0;
        return true;
    }

private:
    static constexpr qsizetype block_size = 1024 * 1024;
    Flush flush_;
    std::vector<char> block_;
    qsizetype used_ = 0;
    bool failed_ = false;
};

// A TAB, CR or LF inside a field becomes a blank, so the fields never shift when read back.
inline bool breaks_fields(char16_t c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// The Windows-1252 bytes of `n` characters into `to`; false at a character it cannot hold.
bool encode_flat(const QChar *from, qsizetype n, char *to) {
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight printable ASCII characters at a time: the whole of a usual row.
    const __m128i low = _mm_set1_epi16(0x20), high = _mm_set1_epi16(0x7E);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        // Units from 0x8000 up are negative here, below 0x20, and go the slow way too.
        const __m128i odd = _mm_or_si128(_mm_cmplt_epi16(v, low), _mm_cmpgt_epi16(v, high));
        if (_mm_movemask_epi8(odd) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i *>(to + i), _mm_packus_epi16(v, v));
            continue;
        }
        for (qsizetype k = i; k < i + 8; ++k) {
            const char16_t c = from[k].unicode();
            const int b = breaks_fields(c) ? ' ' : text_file::encode_unit(c);
            if (b < 0) return false;
            to[k] = static_cast<char>(b);
        }
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = from[i].unicode();
        int b = c;
        if (c < 0x20 || c > 0x7E) b = breaks_fields(c) ? ' ' : text_file::encode_unit(c);
        if (b < 0) return false;
        to[i] = static_cast<char>(b);
    }
    return true;
}

// Copies `n` bytes where 32 bytes may be written past the end and 16 read past it.
inline void copy_short(char *to, const char *from, qsizetype n) {
    if (n <= 16) {
        std::memcpy(to, from, 16);
        return;
    }
    std::memcpy(to, from, static_cast<size_t>(n));
}

// One row and its line end: every field followed by a TAB.
bool put_row(Blocks &out, const Row &r, std::vector<char> &scratch) {
    constexpr int last = iks_rows::field_count;
    if (const char *line = r.line()) {
        // Still the bytes of a data file: its TABs between the fields stay, any other TAB (in the
        // last field), CR or LF (inside a line ended by CR) becomes a blank.
        const qsizetype n = r.line_size();
        char *to = out.room(n + 3);
        if (!to) return false;
        std::memcpy(to, line, static_cast<size_t>(n));
        int tabs = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char ch = to[i];
            if (static_cast<unsigned char>(ch) > '\r') continue;
            if (ch == '\t' && tabs < last - 1)
                ++tabs;
            else if (ch == '\t' || ch == '\r' || ch == '\n')
                to[i] = ' ';
        }
        std::memcpy(to + n, "\t\r\n", 3);
        out.advance(n + 3);
        return true;
    }
    const Row::Cuts c = r.cuts();
    const QStringView text = r.text();
    const qsizetype n = text.size();
    if (qsizetype(scratch.size()) < n + 16) scratch.resize(static_cast<std::size_t>(n + 16));
    if (!encode_flat(text.data(), n, scratch.data())) return false;
    char *to = out.room(n + last + 2);
    if (!to) return false;
    char *p = to;
    for (int f = 0; f < last; ++f) {
        const qsizetype len = c[f + 1] - c[f];
        copy_short(p, scratch.data() + c[f], len);
        p[len] = '\t';
        p += len + 1;
    }
    p[0] = '\r';
    p[1] = '\n';
    out.advance(p + 2 - to);
    return true;
}

bool put_all(Blocks &out, const Titles &titles, const std::vector<Row> &rows, bool &unstorable) {
    unstorable = false;
    QString head = value_text::print_form(double(rows.size())) + QStringLiteral("\r\n");
    for (const QString &t : titles)
        head += flat(t) + u'\t';
    head += QStringLiteral("\r\n");
    QByteArray encoded;
    if (!text_file::encode(head, encoded)) {
        unstorable = true;
        return false;
    }
    char *to = out.room(encoded.size());
    if (!to) return false;
    std::memcpy(to, encoded.constData(), static_cast<size_t>(encoded.size()));
    out.advance(encoded.size());
    std::vector<char> scratch(256);
    for (const Row &r : rows) {
        // Only a decoded row can hold a character Windows-1252 has no byte for.
        const bool decoded = !r.line();
        if (!put_row(out, r, scratch)) {
            unstorable = decoded && !out.failed();
            return false;
        }
    }
    return out.send();
}

} // namespace

bool bytes(const Titles &titles, const std::vector<Row> &rows, QByteArray &out, own_messages::Message *error,
           const QString &path) {
    out.clear();
    Blocks blocks([&](const char *p, qsizetype n) {
        out.append(p, n);
        return true;
    });
    bool unstorable = false;
    if (put_all(blocks, titles, rows, unstorable)) return true;
    if (error) *error = {own_messages::character_not_storable, {path}};
    return false;
}

bool write(const QString &path, const Titles &titles, const std::vector<Row> &rows,
           own_messages::Message *error) {
    text_file::AtomicFile f(path);
    if (f.open()) {
        Blocks blocks([&](const char *p, qsizetype n) { return f.write(p, n); });
        bool unstorable = false;
        if (!put_all(blocks, titles, rows, unstorable) && unstorable)
            f.cancel({own_messages::character_not_storable, {path}});
        if (f.commit()) return true;
    }
    if (error) *error = f.message();
    return false;
}

namespace {

QString quoted(QStringView s) {
    QString q = s.toString();
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString csv_field(QStringView s) {
    for (QChar c : s)
        if (c == u';' || c == u'"' || c == u'\r' || c == u'\n') return quoted(s);
    return s.toString();
}

} // namespace

bool csv_bytes(const Titles &titles, const std::vector<Row> &rows, QByteArray &out,
               own_messages::Message *error, const QString &path) {
    out.clear();
    QString line;
    for (const QString &t : titles)
        line += quoted(t) + u';';
    line += QStringLiteral("\r\n");
    if (!add(out, line, error, path)) return false;
    for (const Row &r : rows) {
        line =
            csv_field(r.view(iks_rows::date_field)) + u';' + csv_field(r.view(iks_rows::time_field)) + u';';
        for (int k = 0; k < iks_rows::channel_count; ++k) {
            QString v = r.field(iks_rows::first_value_field + k);
            v.replace(u'.', u',');
            line += csv_field(v) + u';';
        }
        line += quoted(r.view(iks_rows::source_field)) + QStringLiteral("\r\n");
        if (!add(out, line, error, path)) return false;
    }
    return true;
}

bool write_csv(const QString &path, const Titles &titles, const std::vector<Row> &rows,
               own_messages::Message *error) {
    QByteArray b;
    if (!csv_bytes(titles, rows, b, error, path)) return false;
    return text_file::write_bytes(path, b, error);
}

QString display_name(const QString &path) {
    if (path.isEmpty()) return QString();
    return QStringLiteral(" \"") + QFileInfo(path).completeBaseName() + QStringLiteral(" \"");
}

} // namespace iks_data_file
