#include "output/core/search_rows.h"

#include <bit>
#include <cstring>
#include <optional>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // Neither CR nor LF in it: a match within the bytes of several neighbouring lines lies in one
    // of them, so those lines can be searched as one piece.
    bool one_line = false;
    // The bytes whose lower case is the first byte, when there are one or two of them.
    int firsts = 0;
    char first[2] = {0, 0};
    explicit Needle(const QString &t) : text(t) {
        bytes_ok = text_file::encode(t.toLower(), bytes);
        for (char &c : bytes)
            c = static_cast<char>(fold().to[static_cast<unsigned char>(c)]);
        one_line = bytes_ok && !bytes.isEmpty() && !bytes.contains('\r') && !bytes.contains('\n');
        if (!one_line) return;
        for (int b = 0; b < 256; ++b) {
            if (fold().to[static_cast<std::size_t>(b)] != static_cast<unsigned char>(bytes[0])) continue;
            if (firsts == 2) {
                firsts = 3;
                break;
            }
            first[firsts++] = static_cast<char>(b);
        }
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

// Whether `needle` (one or two first bytes) is in `hay`: the places where its first byte may stand
// are found 16 bytes at a time, the rest compared there.
bool span_contains(QByteArrayView hay, const Needle &needle) {
    const auto &to = fold().to;
    const qsizetype n = hay.size(), m = needle.bytes.size();
    const auto *p = reinterpret_cast<const unsigned char *>(hay.data());
    const auto *q = reinterpret_cast<const unsigned char *>(needle.bytes.constData());
    auto here = [&](qsizetype i) {
        qsizetype k = 1;
        while (k < m && to[p[i + k]] == q[k])
            ++k;
        return k == m;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    if (needle.firsts <= 2) {
        const __m128i a = _mm_set1_epi8(needle.first[0]);
        const __m128i b = _mm_set1_epi8(needle.firsts == 2 ? needle.first[1] : needle.first[0]);
        for (; i + 16 <= n - m + 1; i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            auto bits = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, a), _mm_cmpeq_epi8(chunk, b))));
            for (; bits != 0; bits &= bits - 1) {
                if (here(i + std::countr_zero(bits))) return true;
            }
        }
    }
#endif
    for (; i + m <= n; ++i) {
        if (to[p[i]] == q[0] && here(i)) return true;
    }
    return false;
}

// The bytes of an untouched record of 20 lines, from its kind line to its owner line: the
// table finds those two ends without cutting the lines between, so a search that reads the record
// as one piece never has them cut.
bool record_bytes(const RecordTable &table, qsizetype first, int lines_per_record, QByteArrayView &bytes) {
    return lines_per_record == 20 && table.file_span(first, first + 19, bytes);
}

int kind_of_bytes(QByteArrayView bytes) {
    // The words are plain ASCII, so a line of another length or another first letter is none of
    // them without a comparison.
    static constexpr std::array<std::string_view, kind_count> ascii = {
        "POISSON", "PLANTE", "MATERIEL", "ANALYSE", "LOGBOOK", "ETANG", "MALADIE"};
    for (int k = 0; k < kind_count; ++k) {
        const std::string_view w = ascii[static_cast<std::size_t>(k)];
        if (qsizetype(w.size()) == bytes.size() && w[0] == bytes[0] &&
            std::memcmp(w.data(), bytes.data(), w.size()) == 0)
            return k;
    }
    return -1;
}

// Whether a line's bytes read exactly `s`, as the table's own comparison has it: plain ASCII
// compared as it stands, anything else decoded first.
bool bytes_read(QByteArrayView b, const QString &s) {
    for (const char c : b) {
        if (static_cast<unsigned char>(c) >= 0x80) return text_file::decode(b) == s;
    }
    if (b.size() != s.size()) return false;
    for (qsizetype k = 0; k < b.size(); ++k) {
        if (QChar(static_cast<unsigned char>(b[k])) != s[k]) return false;
    }
    return true;
}

// An untouched record's bytes in three pieces: the kind line, lines 1 to 18 with the line ends
// between them, and the owner line.
struct RecordPieces {
    QByteArrayView kind, searched, owner;
};
std::optional<RecordPieces> pieces_of(QByteArrayView record) {
    const char *d = record.data();
    const qsizetype n = record.size();
    const void *kind_end = std::memchr(d, '\r', size_t(n));
    qsizetype last_cr = n - 1;
    while (last_cr >= 0 && d[last_cr] != '\r')
        --last_cr;
    if (!kind_end || last_cr <= static_cast<const char *>(kind_end) - d) return std::nullopt;
    const qsizetype kind_length = static_cast<const char *>(kind_end) - d;
    qsizetype owner = last_cr + 1;
    if (owner < n && d[owner] == '\n') ++owner;
    return RecordPieces{QByteArrayView(d, kind_length),
                        QByteArrayView(d + kind_length + 1, last_cr - kind_length - 1),
                        QByteArrayView(d + owner, n - owner)};
}

// The sheets' date form "dd/mm/yyyy" in a line's bytes as the number yyyymmdd, read where it
// stands; nothing for any other text or a day that does not exist. Every hit of a search is
// ordered by it, so it makes no text and asks no calendar.
std::optional<quint32> picker_date(QByteArrayView b) {
    if (b.size() != 10 || b[2] != '/' || b[5] != '/') return std::nullopt;
    unsigned v[10];
    for (int k = 0; k < 10; ++k)
        v[k] = unsigned(static_cast<unsigned char>(b[k])) - unsigned('0');
    if (v[0] > 9 || v[1] > 9 || v[3] > 9 || v[4] > 9 || v[6] > 9 || v[7] > 9 || v[8] > 9 || v[9] > 9)
        return std::nullopt;
    const unsigned d = v[0] * 10 + v[1], m = v[3] * 10 + v[4],
                   y = ((v[6] * 10 + v[7]) * 10 + v[8]) * 10 + v[9];
    if (y < 1000 || m < 1 || m > 12 || d < 1) return std::nullopt;
    static constexpr std::array<unsigned, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > days[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    return quint32((y * 100 + m) * 100 + d);
}

// The same date turned around as "yyyy/mm/dd".
std::optional<QString> turned_date(QByteArrayView b) {
    if (!picker_date(b)) return std::nullopt;
    const char out[10] = {b[6], b[7], b[8], b[9], '/', b[3], b[4], '/', b[0], b[1]};
    return QString::fromLatin1(out, 10);
}

// An untouched record's kind and the bytes of its date line (an equipment's start date alone),
// found in one pass over the record's bytes from its start.
struct DateLine {
    int kind = -1;
    QByteArrayView bytes;
};
DateLine date_line_of(QByteArrayView record) {
    const char *d = record.data();
    const qsizetype n = record.size();
    const void *cr = std::memchr(d, '\r', size_t(n));
    DateLine out;
    qsizetype i = cr ? static_cast<const char *>(cr) - d : n;
    out.kind = kind_of_bytes(QByteArrayView(d, i));
    if (out.kind < 0 || !cr) return out;
    // The lines before the date line are short (numbers, names, dates): they are passed byte by
    // byte, the line ends cut as the table cuts them (an LF right after a CR belongs to the end).
    for (int k = date_lines[static_cast<std::size_t>(out.kind)];; --k) {
        ++i;
        if (i < n && d[i] == '\n') ++i;
        if (k == 1) break;
        while (i < n && d[i] != '\r')
            ++i;
        if (i >= n) return out;
    }
    qsizetype end = i;
    while (end < n && d[end] != '\r')
        ++end;
    QByteArrayView b(d + i, end - i);
    // Equipment keeps its start and end dates in one line: the start date comes first.
    if (out.kind == equipment && b.indexOf(' ') >= 0) b = b.first(b.indexOf(' '));
    out.bytes = b;
    return out;
}

bool text_matches(const RecordTable &table, qsizetype first, const Needle &needle) {
    QByteArrayView span;
    if (needle.one_line && table.file_span(first + 1, first + 18, span)) return span_contains(span, needle);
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
    // The words are plain ASCII: a line still in the file's bytes is compared as those bytes.
    QByteArrayView bytes;
    if (table.file_bytes(first, bytes)) return kind_of_bytes(bytes);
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
        // An untouched record is read as one piece of the file: its kind, its owner and its text
        // without its lines being cut one by one. The text holds no line end, so no match of it
        // straddles two lines.
        QByteArrayView record;
        if (needle.one_line && record_bytes(table, first, lines_per_record, record)) {
            if (const std::optional<RecordPieces> p = pieces_of(record)) {
                const int kind = kind_of_bytes(p->kind);
                if (kind >= 0 && !filter.kinds[static_cast<std::size_t>(kind)]) continue;
                if (!filter.all_ponds && !bytes_read(p->owner, filter.pond)) continue;
                if (!span_contains(p->searched, needle)) continue;
                // The gone flag needs the record's lines cut: only its hits pay for it.
                if (!filter.show_all && is_gone(table, first)) continue;
                out.append(first);
                continue;
            }
        }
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
    // Every hit is sorted by this cell when the list is shown: the form the sheets write, still
    // in the file's bytes, is turned around as it stands, without parsing a text.
    QByteArrayView record;
    if (record_bytes(table, first, 20, record)) {
        const DateLine date = date_line_of(record);
        if (date.kind < 0) return {};
        if (std::optional<QString> turned = turned_date(date.bytes)) return *turned;
    }
    const int kind = kind_of(table, first);
    if (kind < 0) return {};
    const qsizetype at = first + date_lines[static_cast<std::size_t>(kind)];
    QByteArrayView b;
    if (kind != equipment && table.file_bytes(at, b)) {
        if (std::optional<QString> turned = turned_date(b)) return *turned;
    }
    QString line = table.text(at);
    if (kind == equipment) line = record_codecs::split_dates(line).start;
    const QDate d = RecordValue(line).to_date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : line;
}

namespace {
// "yyyy/mm/dd" read as the number yyyymmdd, plus one: among texts of that form the order of the
// numbers is the order of the texts.
std::optional<quint64> dated_number(const QChar *c, qsizetype size) {
    if (size == 0) return 0;
    if (size != 10 || c[4] != QChar('/') || c[7] != QChar('/')) return std::nullopt;
    quint64 n = 0;
    for (const int k : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char16_t u = c[k].unicode();
        if (u < '0' || u > '9') return std::nullopt;
        n = n * 10 + (u - '0');
    }
    return n + 1;
}
} // namespace

std::optional<quint64> date_order(const RecordTable &table, qsizetype first) {
    // The sheets' form, still in the file's bytes, is read where it stands: the cell would be its
    // day, month and year turned around.
    QByteArrayView record;
    if (record_bytes(table, first, 20, record)) {
        const DateLine date = date_line_of(record);
        if (date.kind < 0) return 0;
        if (const std::optional<quint32> n = picker_date(date.bytes)) return quint64(*n) + 1;
    }
    const QString cell = date_cell(table, first);
    return dated_number(cell.constData(), cell.size());
}

bool date_orders(const RecordTable &table, const QVector<qsizetype> &records, std::vector<quint64> &out) {
    out.clear();
    out.reserve(size_t(records.size()));
    for (qsizetype first : records) {
        const std::optional<quint64> n = date_order(table, first);
        if (!n) return false;
        out.push_back(*n);
    }
    return true;
}

QString remarks_cell(const RecordTable &table, qsizetype first) {
    const QString line = table.text(first + 18);
    return line.contains(record_codecs::chr253) ? line.mid(record_codecs::header_length) : line;
}

} // namespace search_rows
