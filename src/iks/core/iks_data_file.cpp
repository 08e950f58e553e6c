#include "iks/core/iks_data_file.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "platform/core/kept_files.h"
#include "platform/core/large_pages.h"
#include "platform/core/read_alongside.h"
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
    const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
    const __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32));
    const __m128i c3 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 48));
    auto bits = [&](__m128i w) {
        auto part = [&](__m128i chunk) {
            return static_cast<quint64>(static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, w))));
        };
        return part(c0) | part(c1) << 16 | part(c2) << 32 | part(c3) << 48;
    };
    ma = bits(wa);
    mb = bits(wb);
    // Commas are rare in a data file: their bits are gathered only when the block holds one.
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c0, wc), _mm_cmpeq_epi8(c1, wc)),
                                     _mm_or_si128(_mm_cmpeq_epi8(c2, wc), _mm_cmpeq_epi8(c3, wc)));
    mc = _mm_movemask_epi8(any) ? bits(wc) : 0;
#else
    ma = text_file::detail::separator_bits(p, a);
    mb = text_file::detail::separator_bits(p, b);
    mc = text_file::detail::separator_bits(p, c);
#endif
}

// The pass over a data file counts bits at every line: where the processor has its own
// instruction for that (nearly every one made since 2008) the pass is built a second time to use
// it, and the system picks the build when the program starts.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define IKS_BIT_COUNT_BUILDS __attribute__((target_clones("popcnt", "default")))
#else
#define IKS_BIT_COUNT_BUILDS
#endif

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
//
// The pass follows the reading: it is told of the bytes as they arrive, and for a large file
// goes over them on a second thread while the system copies the next pieces (`ReadAlongside`). Until
// a CR has been seen, lines are taken to end at LF (a file without any CR); a CR found later
// starts the pass again from the top, which is why commas become points in place only once a CR
// has settled the line ends, and at the end otherwise.
class Reader {
public:
    Reader(Row::Block *block, const QString &name) : shared_(block), name_(name) {}

    // The first `got` bytes are there; more may follow.
    void read_so_far(qsizetype got) { go(got, false); }
    // Every byte is there.
    ReadResult finish();

private:
    QByteArray &bytes() { return shared_->bytes; }
    // The pass over the bytes up to `got`; on a thread beside the reading too, where nothing may
    // be thrown: memory that cannot be had refuses the file.
    void go(qsizetype got, bool last);
    void go_on(qsizetype got, bool last);
    void start_over();
    // The count and title lines; false while they are not all there yet, or refused.
    bool head(qsizetype got, bool last);
    void points(qsizetype from, qsizetype to);

    Row::Block *shared_;
    const QString &name_;
    const char *d_ = nullptr;
    char sep_ = '\n';
    bool sep_known_ = false;
    qsizetype cr_looked_to_ = 0;
    bool head_done_ = false;
    bool refused_ = false;
    ReadResult r_;
    double announced_ = 0;
    qint64 limit_ = 0;
    // The next byte to look at, and where the line being read starts.
    qsizetype at_ = 0, start_ = 0;
    // What the line being read holds so far: its TABs, and whether a comma is among its bytes.
    qint64 tabs_ = 0;
    bool comma_ = false;
    bool short_line_ = false;
    bool no_memory_ = false;
    bool more_ = true;
    // Rows whose commas wait for the line ends to be settled.
    std::vector<quint32> comma_rows_;
    // The rows written so far, at the start of `r_.contents.rows`.
    std::size_t count_ = 0;
};

void Reader::start_over() {
    r_ = ReadResult();
    refused_ = false;
    comma_rows_.clear();
    count_ = 0;
    head_done_ = false;
    at_ = start_ = 0;
    tabs_ = 0;
    comma_ = short_line_ = false;
    more_ = true;
}

bool Reader::head(qsizetype got, bool last) {
    qsizetype at = 0;
    // A line and its end, as far as the bytes there tell: false when it may go on further.
    auto next_line = [&](qsizetype &start, qsizetype &length) {
        if (at >= got) return false;
        const void *e = std::memchr(d_ + at, sep_, static_cast<size_t>(got - at));
        if (!e && !last) return false;
        const qsizetype end = e ? static_cast<const char *>(e) - d_ : got;
        start = at;
        length = end - at;
        at = e ? end + 1 : got;
        if (e && sep_ == '\r') {
            if (at >= got && !last) return false; // its LF may come next
            if (at < got && d_[at] == '\n') ++at;
        }
        return true;
    };
    qsizetype count_at = 0, count_length = 0, titles_at = 0, titles_length = 0;
    const bool both = next_line(count_at, count_length) && next_line(titles_at, titles_length);
    if (!both) {
        if (last) {
            r_ = refused({own_messages::iks_data_no_titles, {name_}});
            refused_ = true;
        }
        return false;
    }
    announced_ = value_text::val(text_file::decode(QByteArrayView(d_ + count_at, count_length)));
    Row titles;
    if (!cut_line(text_file::decode(QByteArrayView(d_ + titles_at, titles_length)), titles)) {
        r_ = refused({own_messages::iks_data_row_short, {name_, QStringLiteral("2")}});
        refused_ = true;
        return false;
    }
    for (int f = 0; f < iks_rows::field_count; ++f)
        r_.contents.titles[f] = titles.field(f);
    // Only the rows the count announces are read; the lines after them are not looked at.
    limit_ = 0;
    if (announced_ > 0)
        limit_ = announced_ >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(std::floor(announced_));
    more_ = limit_ > 0;
    // A row line holds at least ten TABs and its end; the file's size is known from the start.
    const qsizetype size = bytes().size();
    std::vector<Row> &rows = r_.contents.rows;
    // The rows are written in place and the vector cut to their number at the end: a call to
    // grow it at every row would cost more than the rest of the row's work.
    rows.reserve(static_cast<std::size_t>(std::min<qint64>(limit_, (size - at) / 11 + 1)));
    large_pages::prefer(rows.data(), rows.capacity() * sizeof(Row));
    rows.resize(rows.capacity());
    count_ = 0;
    at_ = start_ = at;
    head_done_ = true;
    return true;
}

// A channel value's comma becomes a point: the bytes are written to only then, so a buffer
// shared with the caller is copied only for a file that holds one.
void Reader::points(qsizetype from, qsizetype to) {
    char *w = bytes().data();
    d_ = w;
    int field = 0;
    for (qsizetype p = from; p < to; ++p) {
        if (w[p] == '\t')
            ++field;
        else if (w[p] == ',' && field >= iks_rows::first_value_field && field < iks_rows::source_field)
            w[p] = '.';
    }
}

void Reader::go(qsizetype got, bool last) {
    if (no_memory_) return;
    try {
        go_on(got, last);
    } catch (const std::bad_alloc &) {
        // The rows this pass wrote after `count_` hold the block without having counted it: they
        // count it now, so that letting go of every row leaves the block as it was.
        std::vector<Row> &rows = r_.contents.rows;
        for (std::size_t k = count_; k < rows.size(); ++k)
            if (rows[k].line()) ++shared_->refs;
        r_ = refused(text_file::no_memory(name_));
        no_memory_ = refused_ = sep_known_ = true;
    }
}

IKS_BIT_COUNT_BUILDS void Reader::go_on(qsizetype got, bool last) {
    // A refusal holds once the line ends are settled; before, a CR found later may undo it.
    if (refused_ && sep_known_) return;
    d_ = bytes().constData();
    if (!sep_known_) {
        if (std::memchr(d_ + cr_looked_to_, '\r', static_cast<size_t>(got - cr_looked_to_))) {
            sep_ = '\r';
            sep_known_ = true;
            start_over();
        } else {
            cr_looked_to_ = got;
            sep_known_ = last;
        }
    }
    if (refused_) return;
    if (!head_done_ && !head(got, last)) return;
    // 64 bytes at a time, stopping only at the line ends: the TABs and commas of a line are
    // counted from the block's bits, not visited one by one. Before the last bytes, a block is
    // taken only with a byte after it, the LF a CR at its end may have. The state of the line
    // lives in locals while the bytes go by, where the compiler can keep it in registers.
    const char *d = d_;
    const char sep = sep_;
    qsizetype start = start_;
    qint64 tabs = tabs_;
    bool comma = comma_;
    bool more = more_;
    std::vector<Row> &rows = r_.contents.rows;
    std::size_t count = count_;
    Row *out = rows.data();
    std::size_t room = rows.size();
    const auto limit =
        static_cast<std::size_t>(std::min<qint64>(limit_, std::numeric_limits<qsizetype>::max()));
    // The rows written here hold the block, counted once when the pass stops.
    const std::size_t count_before = count;
    auto line_ends = [&](qsizetype end, qsizetype next) {
        if (tabs < iks_rows::field_count - 1) {
            short_line_ = true;
            return false;
        }
        if (comma) [[unlikely]] {
            if (sep_known_) {
                points(start, end);
                d = d_;
            } else {
                comma_rows_.push_back(static_cast<quint32>(count));
            }
        }
        // Field 11 loses the TAB that ends it, and only that one: a TAB after the tenth.
        if (tabs > iks_rows::field_count - 1 && d[end - 1] == '\t') --end;
        if (count == room) [[unlikely]] {
            rows.resize(2 * count + 16);
            out = rows.data();
            room = rows.size();
        }
        out[count++] = Row::adopt_bytes(shared_, static_cast<quint32>(start), static_cast<quint32>(end));
        start = next;
        if (sep == '\r' && start < got && d[start] == '\n') ++start;
        tabs = 0;
        comma = false;
        return count < limit;
    };
    qsizetype block = at_;
    for (; more && (last ? block + 64 <= got : block + 64 < got); block += 64) {
        quint64 tab = 0, end = 0, cm = 0;
        three_bits(d + block, '\t', sep, ',', tab, end, cm);
        for (; end != 0 && more; end &= end - 1) {
            const int i = std::countr_zero(end);
            const quint64 before = (quint64(1) << i) - 1;
            tabs += std::popcount(tab & before);
            comma = comma || (cm & before) != 0;
            tab &= ~before;
            cm &= ~before;
            more = line_ends(block + i, block + i + 1);
        }
        tabs += std::popcount(tab);
        comma = comma || cm != 0;
    }
    if (last) {
        for (; more && block < got; ++block) {
            const char c = d[block];
            if (c == '\t')
                ++tabs;
            else if (c == ',')
                comma = true;
            else if (c == sep)
                more = line_ends(block, block + 1);
        }
        // A last line without its end.
        if (more && start < got) more = line_ends(got, got);
    }
    shared_->refs += static_cast<qsizetype>(count - count_before);
    at_ = block;
    start_ = start;
    tabs_ = tabs;
    comma_ = comma;
    more_ = more;
    count_ = count;
}

ReadResult Reader::finish() {
    const qsizetype n = bytes().size();
    go(n, true);
    if (refused_) return std::move(r_);
    std::vector<Row> &rows = r_.contents.rows;
    rows.resize(count_);
    if (short_line_)
        return refused({own_messages::iks_data_row_short, {name_, QString::number(qint64(rows.size()) + 3)}});
    // The line ends are settled now: LF, as no CR was found.
    for (const quint32 k : comma_rows_) {
        const qsizetype from = rows[k].line() - d_;
        points(from, from + rows[k].line_size());
    }
    const qint64 found = static_cast<qint64>(rows.size());
    // Lines after the announced rows still count for the warning: there is one when the pass
    // stopped before the end of the file.
    const bool lines_after = found >= limit_ && start_ < n;
    if (announced_ > double(found) && !lines_after)
        r_.message = {own_messages::iks_data_count_above,
                      {name_, value_text::number(std::floor(announced_)), QString::number(found)}};
    // Lines after the announced rows that hold more than line ends were not loaded: a save of
    // the rows loaded would drop them.
    if (lines_after) {
        const char *d = bytes().constData();
        qsizetype k = start_;
        while (k < n && (d[k] == '\r' || d[k] == '\n'))
            ++k;
        if (k < n) {
            r_.partly_read = true;
            r_.message = {own_messages::iks_data_count_below, {name_, QString::number(found)}};
        }
    }
    r_.status = Status::ok;
    return std::move(r_);
}

// The block goes with the last row that holds it, or here when no row does.
struct HeldBlock {
    Row::Block *block = new Row::Block;
    HeldBlock() = default;
    HeldBlock(const HeldBlock &) = delete;
    HeldBlock &operator=(const HeldBlock &) = delete;
    ~HeldBlock() { Row::release(block); }
};

} // namespace

ReadResult parse(const QByteArray &bytes, const QString &name) {
    HeldBlock held;
    held.block->bytes = bytes;
    return Reader(held.block, name).finish();
}

ReadResult parse_in_pieces(const QByteArray &bytes, const QString &name, qsizetype piece) {
    HeldBlock held;
    QByteArray &to = held.block->bytes;
    Reader reader(held.block, name);
    to.reserve(bytes.size());
    for (qsizetype got = 0; got < bytes.size();) {
        const qsizetype n = std::min(std::max<qsizetype>(piece, 1), bytes.size() - got);
        to.append(bytes.constData() + got, n);
        got += n;
        reader.read_so_far(got);
    }
    return reader.finish();
}

namespace {
ReadResult read_whole(const QString &path) {
    HeldBlock held;
    Reader reader(held.block, path);
    text_file::ReadResult b;
    {
        ReadAlongside alongside([](void *r, qsizetype got) { static_cast<Reader *>(r)->read_so_far(got); },
                                &reader, held.block->bytes, 2 * 1024 * 1024);
        b = text_file::read_bytes_into(path, max_bytes, held.block->bytes,
                                       {&decltype(alongside)::told, &alongside});
    }
    if (!b.ok) {
        ReadResult r;
        r.status = b.missing ? Status::missing : Status::refused;
        r.error = b.error;
        r.message = b.message;
        return r;
    }
    ReadResult r = reader.finish();
    r.stamp = b.stamp;
    return r;
}
} // namespace

ReadResult read(const QString &path) {
    try {
        return read_whole(path);
    } catch (const std::bad_alloc &) {
        // The file's bytes, or the rows cut from them, find no room: nothing of them is kept.
        return refused(text_file::no_memory(path));
    }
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
    // Sends the first `used` bytes of a full block; it may hand back another block in its place,
    // of at least `block_size` bytes.
    using Flush = std::function<bool(std::vector<char> &, qsizetype used)>;
    static constexpr qsizetype block_size = 1024 * 1024;
    explicit Blocks(Flush flush, qsizetype first_size = block_size) : flush_(std::move(flush)) {
        block_.resize(static_cast<std::size_t>(first_size));
    }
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
        if (used_ > 0 && !flush_(block_, used_)) {
            failed_ = true;
            return false;
        }
        used_ = 0;
        return true;
    }

private:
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
    // The bytes stay in memory: a block the size of a few rows is enough, and a few rows cost no
    // megabyte of memory to clear.
    Blocks blocks(
        [&](std::vector<char> &block, qsizetype n) {
            out.append(block.data(), n);
            return true;
        },
        4096);
    bool unstorable = false;
    if (put_all(blocks, titles, rows, unstorable)) return true;
    if (error) *error = {own_messages::character_not_storable, {path}};
    return false;
}

namespace {

// A large set is encoded on a second thread while this one hands the blocks already made to the
// system: the save then takes about as long as writing the bytes alone. Two blocks go back and
// forth between the threads.
class EncodedAlongside {
public:
    // False when the rows could not all be written; `unstorable` then says whether a text was the
    // reason (not the file).
    bool run(text_file::AtomicFile &f, const Titles &titles, const std::vector<Row> &rows, bool &unstorable) {
        spare_.resize(Blocks::block_size);
        bool put = false;
        std::thread encoder([&] {
            try {
                Blocks blocks(
                    [this](std::vector<char> &block, qsizetype used) { return hand_over(block, used); });
                put = put_all(blocks, titles, rows, unstorable);
            } catch (const std::bad_alloc &) {
                // Told to the writing thread as rows not all put; the file is then not written.
                short_of_memory_ = true;
            }
            std::lock_guard lock(m_);
            encoded_ = true;
            changed_.notify_all();
        });
        bool written = true;
        std::unique_lock lock(m_);
        for (;;) {
            changed_.wait(lock, [&] { return full_used_ > 0 || encoded_; });
            if (full_used_ == 0) break;
            std::vector<char> block = std::move(full_);
            const qsizetype used = std::exchange(full_used_, 0);
            lock.unlock();
            if (written) written = f.write(block.data(), used);
            lock.lock();
            spare_ = std::move(block);
            stop_ = !written;
            changed_.notify_all();
        }
        lock.unlock();
        encoder.join();
        return put && written;
    }
    // Whether the encoder ran out of memory; read after run().
    bool short_of_memory() const { return short_of_memory_; }

private:
    // On the encoder's thread: the full block goes, the spare one comes back once written.
    bool hand_over(std::vector<char> &block, qsizetype used) {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return stop_ || (full_used_ == 0 && !spare_.empty()); });
        if (stop_) return false;
        full_ = std::move(block);
        full_used_ = used;
        block = std::move(spare_);
        spare_.clear();
        if (block.size() < static_cast<std::size_t>(Blocks::block_size)) block.resize(Blocks::block_size);
        changed_.notify_all();
        return true;
    }

    std::mutex m_;
    std::condition_variable changed_;
    std::vector<char> full_, spare_;
    qsizetype full_used_ = 0;
    bool encoded_ = false;
    bool stop_ = false;
    bool short_of_memory_ = false; // written by the encoder before it ends, read after the join
};

// Below this many rows a second thread costs more than it saves.
constexpr std::size_t rows_worth_a_thread = 20000;

} // namespace

namespace {

bool write_file(const QString &path, const Titles &titles, const std::vector<Row> &rows, bool replace,
                own_messages::Message *error, FileStamp *stamp) {
    text_file::AtomicFile f(path);
    if (f.open()) {
        bool unstorable = false;
        bool put = false;
        bool short_of_memory = false;
        bool alongside = rows.size() >= rows_worth_a_thread;
        if (alongside) {
            try {
                EncodedAlongside encoding;
                put = encoding.run(f, titles, rows, unstorable);
                short_of_memory = encoding.short_of_memory();
            } catch (const std::exception &) {
                // No thread to be had, nor memory for one (nothing was written yet): encoded here
                // instead.
                alongside = false;
            }
        }
        if (!alongside) {
            try {
                Blocks blocks(
                    [&](std::vector<char> &block, qsizetype n) { return f.write(block.data(), n); });
                put = put_all(blocks, titles, rows, unstorable);
            } catch (const std::bad_alloc &) {
                put = false;
                short_of_memory = true;
            }
        }
        if (!put && unstorable)
            f.cancel({own_messages::character_not_storable, {path}});
        else if (short_of_memory)
            f.cancel(
                {own_messages::file_not_written_kept, {path, QString::fromLocal8Bit(std::strerror(ENOMEM))}});
        if (replace ? f.commit() : f.commit_new()) {
            if (stamp) *stamp = f.stamp();
            return true;
        }
    }
    if (error) *error = f.message();
    return false;
}

} // namespace

bool write(const QString &path, const Titles &titles, const std::vector<Row> &rows,
           own_messages::Message *error, FileStamp *stamp) {
    return write_file(path, titles, rows, true, error, stamp);
}

bool write_new(const QString &path, const Titles &titles, const std::vector<Row> &rows,
               own_messages::Message *error) {
    return write_file(path, titles, rows, false, error, nullptr);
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

QString as_read_copy_path(const QString &path, int try_number) {
    const QFileInfo fi(path);
    const QString tail = try_number > 1 ? QStringLiteral("_%1").arg(try_number) : QString();
    return path.left(path.size() - fi.fileName().size()) + fi.completeBaseName() +
           QStringLiteral("_as_read") + tail + QStringLiteral(".da1");
}

QString kept_path(const QString &folder, const QString &path, int try_number) {
    return kept_files::kept_path(folder, QFileInfo(path).completeBaseName(), try_number,
                                 QStringLiteral("da1"));
}

QString display_name(const QString &path) {
    if (path.isEmpty()) return QString();
    return QStringLiteral(" \"") + QFileInfo(path).completeBaseName() + QStringLiteral(" \"");
}

} // namespace iks_data_file
