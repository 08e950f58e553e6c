#include "output/core/search_rows.h"

#include "platform/core/text_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_table.h"

namespace search_rows {

namespace {

constexpr std::array<const char16_t *, kind_count> words = {u"POISSON", u"PLANTE", u"MATERIEL", u"ANALYSE",
                                                            u"LOGBOOK", u"ETANG",  u"MALADIE"};
constexpr std::array<int, kind_count> kind_texts = {159, 160, 161, 162, 163, 164, 201};
// The line holding each kind's date.
constexpr std::array<int, kind_count> date_lines = {4, 4, 4, 15, 1, 5, 1};

// The file's single-byte characters turned to lower case, byte for byte: a character whose
// lower case the file cannot hold stays as it is.
struct ByteFold {
    std::array<unsigned char, 256> to{};
    ByteFold() {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const QString lower = text_file::decode(QByteArrayView(&c, 1)).toLower();
            QByteArray encoded;
            to[static_cast<std::size_t>(b)] = static_cast<unsigned char>(
                lower.size() == 1 && text_file::encode(lower, encoded) && encoded.size() == 1 ? encoded[0]
                                                                                              : c);
        }
    }
};
const ByteFold &fold() {
    static const ByteFold f;
    return f;
}

// The search text, ready for both kinds of entries: lower-case bytes for the entries still in
// the file's bytes, the text itself for the others.
struct Needle {
    QString text;
    QByteArray bytes;
    bool bytes_ok = false;
    explicit Needle(const QString &t) : text(t) {
        bytes_ok = text_file::encode(t.toLower(), bytes);
        for (char &c : bytes)
            c = static_cast<char>(fold().to[static_cast<unsigned char>(c)]);
    }
};

bool bytes_contain(QByteArrayView line, const QByteArray &needle) {
    const auto &to = fold().to;
    const qsizetype n = line.size(), m = needle.size();
    if (m == 0) return true;
    const auto *p = reinterpret_cast<const unsigned char *>(line.data());
    const auto *q = reinterpret_cast<const unsigned char *>(needle.data());
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (to[p[i]] != q[0]) continue;
        qsizetype k = 1;
        while (k < m && to[p[i + k]] == q[k])
            ++k;
        if (k == m) return true;
    }
    return false;
}

bool text_matches(const RecordTable &table, qsizetype first, const Needle &needle) {
    for (int k = 1; k <= 18; ++k) {
        QByteArrayView bytes;
        if (needle.bytes_ok && table.file_bytes(first + k, bytes)) {
            if (!bytes.isEmpty() && bytes_contain(bytes, needle.bytes)) return true;
            continue;
        }
        const QString line = table.text(first + k);
        if (!line.isEmpty() && line.toLower().contains(needle.text.toLower())) return true;
    }
    return false;
}

} // namespace

int kind_of(const RecordTable &table, qsizetype first) {
    for (int k = 0; k < kind_count; ++k) {
        if (table.text_is(first, words[static_cast<std::size_t>(k)])) return k;
    }
    return -1;
}

bool is_gone(const RecordTable &table, qsizetype first) {
    const int kind = kind_of(table, first);
    if (kind == fish || kind == plant) {
        // The flag as the editor writes it is read without decoding the line.
        if (table.text_is(first + 9, u"0") || table.text_is(first + 9, u"")) return false;
        if (table.text_is(first + 9, u"1")) return true;
        return table.value(first + 9).to_number() == 1;
    }
    if (kind == equipment) return table.text(first + 9).startsWith(QChar('1'));
    return false;
}

QVector<qsizetype> hits(const RecordTable &table, qsizetype end, int lines_per_record, const Filter &filter) {
    QVector<qsizetype> out;
    const Needle needle(filter.text);
    for (qsizetype first = 1; first <= end; first += lines_per_record) {
        const int kind = kind_of(table, first);
        if (kind >= 0 && !filter.kinds[static_cast<std::size_t>(kind)]) continue;
        if (!filter.all_ponds && !table.text_is(first + 19, filter.pond)) continue;
        if (!filter.show_all && is_gone(table, first)) continue;
        if (text_matches(table, first, needle)) out.append(first);
    }
    return out;
}

QString kind_text(const RecordTable &table, qsizetype first, const output::TextOf &text) {
    const int kind = kind_of(table, first);
    return kind >= 0 ? text(kind_texts[static_cast<std::size_t>(kind)]) : table.text(first);
}

QString date_cell(const RecordTable &table, qsizetype first) {
    const int kind = kind_of(table, first);
    if (kind < 0) return {};
    QString line = table.text(first + date_lines[static_cast<std::size_t>(kind)]);
    // Equipment keeps its start and end dates in one line: the start date comes first.
    if (kind == equipment) line = record_codecs::split_dates(line).start;
    const QDate d = RecordValue(line).to_date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : line;
}

QString remarks_cell(const RecordTable &table, qsizetype first) {
    const QString line = table.text(first + 18);
    return line.contains(record_codecs::chr253) ? line.mid(record_codecs::header_length) : line;
}

} // namespace search_rows
