/*
 * Builds sort keys from record values by column type and orders lists of item indexes by those
 * keys. Text columns rank each distinct folded text once and then order rows by that rank; the
 * other types compare numbers directly. Both ways use a stable sort, and items that have no key
 * are appended at the end in their original order.
 */
#include "records/core/sort_keys.h"

#include <QHash>

#include <algorithm>
#include <numeric>

#include "platform/core/value_text.h"
#include "records/core/record_value.h"

namespace sort_keys {

namespace {

// Marked none: compare() places it before every readable key when sorting ascending.
Key no_key() {
    Key k;
    k.none = true;
    return k;
}

bool ascii_digit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Decimal digits count only when they are below the base, and letters a–f only in base 16, so '8'
// fails for base 8.
bool base_digit(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0' < base;
    if (base != 16) return false;
    return (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

} // namespace

Key text_key(const QString &shown) {
    Key k;
    k.text = shown.toCaseFolded();
    return k;
}

bool has_number(const QString &text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    // A prefix needs a third character: "&H1F" counts by its '1', but "&O9" does not, because 9 is
    // not an octal digit.
    if (i + 2 < n && text[i] == '&') {
        const QChar p = text[i + 1].toUpper();
        if (p == 'H') return base_digit(text[i + 2], 16);
        if (p == 'O') return base_digit(text[i + 2], 8);
    }
    // After an optional sign, either a digit or a decimal separator followed by a digit: "-.5"
    // counts where '.' is the separator, but "+." does not.
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < n && ascii_digit(text[i])) return true;
    return i + 1 < n && value_text::decimal_separator(text[i]) && ascii_digit(text[i + 1]);
}

Key number_key(double value) {
    Key k;
    k.number = value;
    return k;
}

Key number_key(const RecordValue &v) {
    // Number values are used as they are, and texts only when has_number() finds a leading number;
    // every other value kind has no key.
    if (v.kind() == RecordValue::Kind::number) return number_key(v.to_number());
    if (v.kind() != RecordValue::Kind::text) return no_key();
    const QString t = v.text();
    if (!has_number(t)) return no_key();
    return number_key(value_text::kept_number(t));
}

Key date_key(const QDate &d) {
    if (!d.isValid()) return no_key();
    // A Julian day number lets dates compare as plain numbers.
    return number_key(static_cast<double>(d.toJulianDay()));
}

Key date_key(const RecordValue &v) {
    // Texts are trimmed and read in the data file's date form; other values are converted.
    if (v.kind() == RecordValue::Kind::text) return date_key(value_text::parse_date(v.text().trimmed()));
    return date_key(v.to_date());
}

Key time_key(const QTime &t) {
    if (!t.isValid()) return no_key();
    // Milliseconds since midnight, so 00:00:01 gives 1000.
    return number_key(static_cast<double>(t.msecsSinceStartOfDay()));
}

Key time_key(const RecordValue &v) {
    if (v.kind() == RecordValue::Kind::text) return time_key(value_text::parse_time(v.text().trimmed()));
    return time_key(v.to_time());
}

Key key(Type type, const RecordValue &v) {
    switch (type) {
    case Type::text:
        return text_key(v.text());
    case Type::number:
        return number_key(v);
    case Type::date:
        return date_key(v);
    case Type::time:
        return time_key(v);
    }
    return no_key();
}

int compare(const Key &a, const Key &b, Type type) {
    // Text keys compare only their folded texts; the none flag plays no part.
    if (type == Type::text) return a.text < b.text ? -1 : (b.text < a.text ? 1 : 0);
    // Two keyless cells compare equal, so the stable sort keeps their original order.
    if (a.none || b.none) return a.none == b.none ? 0 : (a.none ? -1 : 1);
    return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
}

QVector<qsizetype> sorted(const QVector<qsizetype> &items, std::vector<Key> keys, Type type,
                          bool descending) {
    return sorted_by(items, keys, type, descending);
}

QVector<qsizetype> sorted_by(const QVector<qsizetype> &items, const std::vector<Key> &keys, Type type,
                             bool descending) {
    // Only as many items as there are keys get sorted; any others follow unsorted.
    const size_t n = std::min(static_cast<size_t>(items.size()), keys.size());
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    if (type == Type::text) {
        // Lists repeat their texts (varieties, makes, places): each distinct text is compared
        // once, and the rows are then ordered by the rank of their text.
        QHash<QString, int> ids;
        std::vector<int> id(n);
        std::vector<size_t> first_of; // a row holding each distinct text
        for (size_t k = 0; k < n; ++k) {
            const auto it = ids.constFind(keys[k].text);
            if (it != ids.constEnd()) {
                id[k] = *it;
            } else {
                // Ids follow first appearance: the texts "b", "a", "b" get ids 0, 1, 0, and
                // first_of becomes {0, 1}.
                id[k] = int(first_of.size());
                ids.insert(keys[k].text, id[k]);
                first_of.push_back(k);
            }
        }
        std::vector<int> by_text(first_of.size());
        std::iota(by_text.begin(), by_text.end(), 0);
        std::sort(by_text.begin(), by_text.end(), [&](int a, int b) {
            return compare(keys[first_of[size_t(a)]], keys[first_of[size_t(b)]], type) < 0;
        });
        // For the example, by_text is [1, 0], so rank is [1, 0]; the rows then have ranks 1, 0, 1
        // and come out in the order 1, 0, 2.
        std::vector<int> rank(first_of.size());
        for (size_t r = 0; r < by_text.size(); ++r)
            rank[size_t(by_text[r])] = int(r);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int ra = rank[size_t(id[a])], rb = rank[size_t(id[b])];
            // Descending flips the rank test, but equal ranks still keep their original order
            // rather than being reversed.
            return descending ? ra > rb : ra < rb;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int r = compare(keys[a], keys[b], type);
            return descending ? r > 0 : r < 0;
        });
    }
    QVector<qsizetype> out;
    out.reserve(items.size());
    for (size_t k : order)
        out.append(items[static_cast<qsizetype>(k)]);
    // Items without a key stay behind, in their order.
    for (qsizetype k = static_cast<qsizetype>(n); k < items.size(); ++k)
        out.append(items[k]);
    return out;
}

} // namespace sort_keys
