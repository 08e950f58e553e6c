#include "iks/core/iks_rows.h"

#include <algorithm>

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

int time_seconds(QStringView t) {
    auto digit = [&](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    auto two = [&](qsizetype i) { return (t[i].unicode() - u'0') * 10 + (t[i + 1].unicode() - u'0'); };
    qsizetype p = 0;
    int h = 0;
    if (!digit(0)) return -1;
    if (digit(1)) {
        h = two(0);
        p = 2;
    } else {
        h = t[0].unicode() - u'0';
        p = 1;
    }
    if (h > 23 || p >= t.size() || t[p] != u':' || !digit(p + 1) || !digit(p + 2)) return -1;
    const int m = two(p + 1);
    if (m > 59) return -1;
    p += 3;
    int s = 0;
    if (p < t.size()) {
        if (t[p] != u':' || !digit(p + 1) || !digit(p + 2) || p + 3 != t.size()) return -1;
        s = two(p + 1);
        if (s > 59) return -1;
    }
    return h * 3600 + m * 60 + s;
}

bool before(const Row &a, const Row &b) {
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
