#include "iks/core/iks_rows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/text_file_decode.h"

namespace iks_rows {

// A loaded file's rows are as many as its lines: each stays one word and its line's place.
static_assert(sizeof(Row) == sizeof(quintptr) + 2 * sizeof(quint32));

Row::Row(const std::array<QString, field_count> &fields) {
    Builder b;
    for (const QString &f : fields) {
        b.append(f);
        b.end_field();
    }
    *this = b.take();
}

Row::Builder::Builder(qsizetype room) {
    text_.reserve(room + cut_room);
    text_.resize(cut_room);
    cut_[0] = static_cast<quint32>(cut_room);
}

Row Row::Builder::take() {
    while (n_ < field_count)
        end_field();
    std::memcpy(static_cast<void *>(text_.data()), cut_.data(), sizeof cut_);
    Row r = of_text(std::move(text_));
    text_ = QString();
    text_.resize(cut_room);
    cut_ = {};
    cut_[0] = static_cast<quint32>(cut_room);
    n_ = 0;
    return r;
}

void Row::destroy(const Block *block) {
    delete block;
}

Row Row::of_text(QString &&text) {
    Row r;
    auto *t = new Text;
    t->text = std::move(text);
    r.rep_ = reinterpret_cast<quintptr>(t) | text_tag;
    return r;
}

const QString &Row::decode() const {
    static const QString nothing;
    const Block *block = this->block();
    if (!block) return nothing;
    thread_local QString line;
    text_file::decode_into(QByteArrayView(block->bytes.constData() + start_, end_ - start_), line);
    // Single-byte text: a byte position is a character position. The ten TABs between the
    // fields go; any later one belongs to the last field.
    Cuts c{};
    QString t;
    t.resize(cut_room + line.size());
    QChar *d = t.data() + cut_room;
    qsizetype to = 0;
    int field = 0;
    for (QChar ch : std::as_const(line)) {
        if (ch == u'\t' && field < field_count - 1) {
            c[++field] = static_cast<quint32>(to);
            continue;
        }
        d[to++] = ch;
    }
    while (field < field_count)
        c[++field] = static_cast<quint32>(to);
    for (quint32 &x : c)
        x += cut_room;
    t.truncate(cut_room + to);
    std::memcpy(static_cast<void *>(t.data()), c.data(), sizeof c);
    auto *text = new Text;
    text->text = std::move(t);
    release(block);
    rep_ = reinterpret_cast<quintptr>(text) | text_tag;
    return text->text;
}

Row::Cuts Row::cuts() const {
    Cuts c{};
    const QString &t = decoded();
    if (t.isEmpty()) return c;
    for (int i = 0; i <= field_count; ++i)
        c[i] = cut(t, i) - cut(t, 0);
    return c;
}

void Row::set_field(int field, const QString &value) {
    std::array<QString, field_count> f = fields();
    f[field] = value;
    *this = Row(f);
}

std::array<QString, field_count> Row::fields() const {
    std::array<QString, field_count> f;
    for (int i = 0; i < field_count; ++i)
        f[i] = field(i);
    return f;
}

namespace {

char16_t unit(QChar c) {
    return c.unicode();
}
char16_t unit(char c) {
    return static_cast<unsigned char>(c);
}

// Over UTF-16 text and over the ASCII bytes of an undecoded row alike.
template <typename Text> int seconds_of(Text t) {
    auto digit = [&](qsizetype i) { return i < t.size() && unit(t[i]) >= u'0' && unit(t[i]) <= u'9'; };
    auto two = [&](qsizetype i) { return (unit(t[i]) - u'0') * 10 + (unit(t[i + 1]) - u'0'); };
    qsizetype p = 0;
    int h = 0;
    if (!digit(0)) return -1;
    if (digit(1)) {
        h = two(0);
        p = 2;
    } else {
        h = unit(t[0]) - u'0';
        p = 1;
    }
    if (h > 23 || p >= t.size() || unit(t[p]) != u':' || !digit(p + 1) || !digit(p + 2)) return -1;
    const int m = two(p + 1);
    if (m > 59) return -1;
    p += 3;
    int s = 0;
    if (p < t.size()) {
        if (unit(t[p]) != u':' || !digit(p + 1) || !digit(p + 2) || p + 3 != t.size()) return -1;
        s = two(p + 1);
        if (s > 59) return -1;
    }
    return h * 3600 + m * 60 + s;
}

} // namespace

int time_seconds(QStringView t) {
    return seconds_of(t);
}

namespace {

// The date and time fields of a byte row when both hold only ASCII, whose bytes order as its
// characters do.
bool ascii_keys(const Row &r, QByteArrayView &date, QByteArrayView &time) {
    const char *p = r.line();
    const qsizetype n = r.line_size();
#if defined(__SSE2__)
    // A usual row has both keys in its first 32 bytes: its TABs and its bytes above ASCII are
    // then found at once.
    if (n >= 32) {
        const __m128i tab = _mm_set1_epi8('\t');
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
        const quint32 tabs = static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(lo, tab))) |
                             static_cast<quint32>(_mm_movemask_epi8(_mm_cmpeq_epi8(hi, tab))) << 16;
        const quint32 high =
            static_cast<quint32>(_mm_movemask_epi8(lo)) | static_cast<quint32>(_mm_movemask_epi8(hi)) << 16;
        const quint32 second = tabs & (tabs - 1);
        if (second != 0) {
            const int t1 = std::countr_zero(tabs), t2 = std::countr_zero(second);
            if ((high & ((quint32(1) << t2) - 1)) != 0) return false;
            date = QByteArrayView(p, t1);
            time = QByteArrayView(p + t1 + 1, t2 - t1 - 1);
            return true;
        }
    }
#endif
    const void *t1 = std::memchr(p, '\t', static_cast<size_t>(n));
    if (!t1) return false;
    const qsizetype d_end = static_cast<const char *>(t1) - p;
    const void *t2 = std::memchr(p + d_end + 1, '\t', static_cast<size_t>(n - d_end - 1));
    const qsizetype t_end = t2 ? static_cast<const char *>(t2) - p : n;
    unsigned char high = 0;
    for (qsizetype i = 0; i < t_end; ++i)
        high |= static_cast<unsigned char>(p[i]);
    if (high >= 0x80) return false;
    date = QByteArrayView(p, d_end);
    time = QByteArrayView(p + d_end + 1, t_end - d_end - 1);
    return true;
}

} // namespace

int time_seconds(QByteArrayView t) {
    // The form the program writes, "HH:MM:SS", read without the general rules' steps: its eight
    // bytes at once, the first in the lowest.
    if (t.size() == 8) {
        const quint64 w = qFromLittleEndian<quint64>(t.data());
        constexpr quint64 colons = 0x0000FF0000FF0000u, digits = ~colons;
        // Each digit less '0', and each digit plus 0x46: a byte below '0' or above '9' sets its
        // top bit in one of them. The lowest such byte is found whatever its neighbours carry.
        const quint64 less = w - (0x3030303030303030u & digits), more = w + (0x4646464646464646u & digits);
        if ((w & colons) == 0x00003A00003A0000u && ((less | more) & 0x8080808080808080u & digits) == 0) {
            auto two = [&](int at) {
                return int((less >> (8 * at)) & 0xFF) * 10 + int((less >> (8 * at + 8)) & 0xFF);
            };
            const int h = two(0), m = two(3), s = two(6);
            if (h > 23 || m > 59 || s > 59) return -1;
            return h * 3600 + m * 60 + s;
        }
    }
    return seconds_of(t);
}

namespace {

int compare_bytes(QByteArrayView a, QByteArrayView b) {
    const int c = std::memcmp(a.data(), b.data(), static_cast<size_t>(std::min(a.size(), b.size())));
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The date and time of a row of a data file still undecoded, its time read once.
struct ByteKey {
    QByteArrayView date, time;
    mutable int seconds = -2; // not read yet
    int time_seconds() const {
        if (seconds == -2) seconds = iks_rows::time_seconds(time);
        return seconds;
    }
};

// The same order as `before` over the keys of rows of a data file still undecoded, so that
// checking the order of a freshly loaded set decodes nothing.
bool before_keys(const ByteKey &a, const ByteKey &b) {
    const int d = compare_bytes(a.date, b.date);
    if (d != 0) return d < 0;
    const int sa = a.time_seconds(), sb = b.time_seconds();
    if (sa >= 0 && sb >= 0) return sa < sb;
    if (sa >= 0 || sb >= 0) return sa >= 0;
    return compare_bytes(a.time, b.time) < 0;
}

// -1 when a key is not plain ASCII.
int before_bytes(const Row &a, const Row &b) {
    ByteKey ka, kb;
    if (!ascii_keys(a, ka.date, ka.time) || !ascii_keys(b, kb.date, kb.time)) return -1;
    return before_keys(ka, kb) ? 1 : 0;
}

// Whether no row goes before the one above it; each row's keys are found and read once.
bool in_order(const std::vector<Row> &rows) {
    ByteKey previous;
    bool p_bytes = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ByteKey k;
        bool bytes = rows[i].line() && ascii_keys(rows[i], k.date, k.time);
        if (i > 0) {
            if (bytes && p_bytes) {
                if (before_keys(k, previous)) return false;
            } else {
                if (before(rows[i], rows[i - 1])) return false;
                // Comparing decodes the row: its line, and with it the block that k looks into,
                // may be gone now.
                bytes = bytes && rows[i].line();
            }
        }
        previous = k;
        p_bytes = bytes;
    }
    return true;
}

} // namespace

bool before(const Row &a, const Row &b) {
    if (a.line() && b.line()) {
        const int r = before_bytes(a, b);
        if (r >= 0) return r == 1;
    }
    const int d = a.view(date_field).compare(b.view(date_field), Qt::CaseSensitive);
    if (d != 0) return d < 0;
    const int ta = time_seconds(a.view(time_field)), tb = time_seconds(b.view(time_field));
    if (ta >= 0 && tb >= 0) return ta < tb;
    if (ta >= 0 || tb >= 0) return ta >= 0; // a readable time goes first
    return a.view(time_field).compare(b.view(time_field), Qt::CaseSensitive) < 0;
}

std::vector<std::size_t> sorted_order(const std::vector<Row> &rows) {
    // The keys are worked out once per row, not at every comparison.
    struct Key {
        QStringView date;
        int seconds;
        QStringView time;
        std::size_t index;
    };
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A controller writes its log in time order: most sets are in order already.
    if (in_order(rows)) return order;
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.push_back(
            {rows[i].view(date_field), time_seconds(rows[i].view(time_field)), rows[i].view(time_field), i});
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        const int d = a.date.compare(b.date, Qt::CaseSensitive);
        if (d != 0) return d < 0;
        if (a.seconds >= 0 && b.seconds >= 0) return a.seconds < b.seconds;
        if (a.seconds >= 0 || b.seconds >= 0) return a.seconds >= 0;
        return a.time.compare(b.time, Qt::CaseSensitive) < 0;
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].index;
    return order;
}

void sort(std::vector<Row> &rows) {
    const std::vector<std::size_t> order = sorted_order(rows);
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != i;
    if (moved) apply_order(rows, order);
}

void check_séparateur(QString &value) {
    if (!value.contains(u',')) return;
    value.replace(u',', u'.');
}

QString without_controls(QStringView text) {
    QString s = text.toString();
    for (QChar &c : s)
        if (is_control(c)) c = u' ';
    return s;
}

} // namespace iks_rows
