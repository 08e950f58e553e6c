#include "iks/core/iks_rows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>

#include "platform/core/text_file_decode.h"

namespace iks_rows {

Row::Row(const std::array<QString, field_count> &fields) {
    Builder b;
    for (const QString &f : fields) {
        b.append(f);
        b.end_field();
    }
    *this = b.take();
}

Row Row::Builder::take() {
    Row r;
    r.text_ = std::move(text_);
    r.cut_ = cut_;
    text_ = QString();
    cut_ = {};
    n_ = 0;
    return r;
}

Row Row::from_bytes(std::shared_ptr<const QByteArray> bytes, const Cuts &cuts) {
    Row r;
    r.bytes_ = std::move(bytes);
    r.cut_ = cuts;
    return r;
}

void Row::decode() const {
    const Cuts at = cut_;
    text_file::decode_into(QByteArrayView(bytes_->constData() + at[0], at[field_count] - at[0]), text_);
    // Single-byte text: a byte position is a character position. The TABs between the fields go.
    QChar *d = text_.data();
    quint32 to = 0;
    for (int f = 0; f < field_count; ++f) {
        const quint32 from = at[f] - at[0];
        const quint32 end = (f + 1 < field_count ? at[f + 1] - 1 : at[field_count]) - at[0];
        if (to != from) std::memmove(d + to, d + from, (end - from) * sizeof(QChar));
        cut_[f] = to;
        to += end - from;
    }
    cut_[field_count] = to;
    text_.truncate(to);
    bytes_.reset();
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

// A field of a byte row when it holds only ASCII, whose bytes order as its characters do.
bool ascii_field(const Row &r, int field, QByteArrayView &out) {
    const Row::Cuts &c = r.cuts();
    const char *p = r.bytes()->constData() + c[field];
    const qsizetype n = (field + 1 < field_count ? c[field + 1] - 1 : c[field_count]) - c[field];
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    out = QByteArrayView(p, n);
    return true;
}

int bytes_time_seconds(QByteArrayView t) {
    return seconds_of(t);
}

int compare_bytes(QByteArrayView a, QByteArrayView b) {
    const int c = std::memcmp(a.data(), b.data(), static_cast<size_t>(std::min(a.size(), b.size())));
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The same order as `before` over rows of a data file still undecoded, so that checking the order
// of a freshly loaded set decodes nothing; -1 when a field is not plain ASCII.
int before_bytes(const Row &a, const Row &b) {
    QByteArrayView da, db, ta, tb;
    if (!ascii_field(a, date_field, da) || !ascii_field(b, date_field, db) ||
        !ascii_field(a, time_field, ta) || !ascii_field(b, time_field, tb))
        return -1;
    const int d = compare_bytes(da, db);
    if (d != 0) return d < 0;
    if (ta == tb) return 0;
    const int sa = bytes_time_seconds(ta), sb = bytes_time_seconds(tb);
    if (sa >= 0 && sb >= 0) return sa < sb;
    if (sa >= 0 || sb >= 0) return sa >= 0;
    return compare_bytes(ta, tb) < 0;
}

} // namespace

bool before(const Row &a, const Row &b) {
    if (a.bytes() && b.bytes()) {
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
    bool in_order = true;
    for (std::size_t i = 1; i < rows.size() && in_order; ++i)
        in_order = !before(rows[i], rows[i - 1]);
    if (in_order) return order;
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
