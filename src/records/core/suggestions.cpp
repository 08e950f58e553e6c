/*
 * Collects suggestion lists: the distinct, non-empty values, trimmed of surrounding blanks, that a
 * record line holds across records of one kind and pond, followed by a few language texts. build()
 * handles one line with an optional filter line. build_lines() handles several lines in a single
 * pass over the records, where repeated raw bytes in a line skip decoding.
 */
#include "records/core/suggestions.h"

#include <QSet>

#include "platform/core/value_text.h"
#include "records/core/pond_names.h"
#include "records/core/record_layout.h"
#include "records/core/record_range.h"
#include "records/core/record_table.h"

namespace suggestions {

namespace {

namespace rl = record_layout;

// A list under construction: each value once, in the order first met.
class Collector {
public:
    // Empty texts are skipped, and duplicates are caught by exact text, so values differing only
    // in letter case are both kept.
    void add(const QString &value) {
        if (value.isEmpty()) return;
        if (seen_.contains(value)) return;
        seen_.insert(value);
        list_.append(value);
    }
    QStringList take() { return std::move(list_); }

private:
    QSet<QString> seen_;
    QStringList list_;
};

// The kind line must read the kind word; unless every pond counts, the pond line must also match
// `pond` as pond_names::names() judges it.
bool counts(const RecordTable &table, qsizetype first, const QString &kind_word, const QString &pond,
            bool every_pond) {
    return table.text_is(first + rl::kind_line, kind_word) &&
           (every_pond || pond_names::names(table, first + rl::pond_line, pond));
}

} // namespace

QStringList built_in(const QString &kind_word, int line, int filter_line, const QStringList &texts) {
    auto lt = [&](std::initializer_list<int> ns) {
        QStringList out;
        // An index outside `texts` gives an empty string, which the collector then drops.
        for (int n : ns)
            out.append(n >= 0 && n < texts.size() ? texts.at(n) : QString());
        return out;
    };
    // A filtered list, such as the descriptors of one variety, gets no built-in texts.
    if (filter_line != 0) return {};
    if (kind_word == rl::equipment) {
        if (line == 1) return lt({70, 71, 72, 73, 81, 82, 183});
        if (line == 8) return lt({74});
    } else if (kind_word == rl::fish) {
        if (line == 1) return lt({237, 238, 239});
        if (line == 16) return lt({105, 106, 107, 108});
        if (line == 17) return {QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("1000")};
    } else if (kind_word == rl::plant) {
        if (line == 1) return lt({241, 242, 243, 244});
    }
    return {};
}

QStringList build(const RecordTable &table, qsizetype end, const Request &r, const QStringList &texts,
                  const RecordFirsts *only) {
    Collector c;
    // A line outside the record collects nothing from the records, leaving only its built-in
    // texts.
    if (r.line >= 0 && r.line < rl::lines_per_record) {
        const RecordRange range(end, only);
        RecordsAhead ahead(range);
        for (qsizetype first : range) {
            table.will_read(ahead.next());
            if (!counts(table, first, r.kind_word, r.pond, r.every_pond)) continue;
            if (r.filter_line != 0 && !table.text_is(first + r.filter_line, r.filter_text)) continue;
            // Values are trimmed, so " 10 " and "10" count as one suggestion.
            c.add(value_text::without_blanks_around(table.text(first + r.line)));
        }
    }
    // The built-in texts come after the records' values, so a value already taken from a record
    // keeps its earlier place and is not repeated.
    for (const QString &s : built_in(r.kind_word, r.line, r.filter_line, texts))
        c.add(s);
    return c.take();
}

QVector<QStringList> build_lines(const RecordTable &table, qsizetype end, const QString &kind_word,
                                 const QString &pond, bool every_pond, const QVector<int> &lines,
                                 const QStringList &texts, const RecordFirsts *only) {
    struct List {
        int line = 0;
        Collector values;
        // The file bytes met so far in the line: the same bytes give the same value, so most
        // records add nothing and need no decoding. The views point into the table's bytes,
        // which stay as they are during the pass.
        QSet<QByteArrayView> bytes_seen;
    };
    // One list per requested line, in the order of `lines`, which is also the order of the output.
    std::vector<List> lists(static_cast<size_t>(lines.size()));
    for (qsizetype k = 0; k < lines.size(); ++k)
        lists[static_cast<size_t>(k)].line = lines[k];
    const RecordRange range(end, only);
    RecordsAhead ahead(range);
    for (qsizetype first : range) {
        table.will_read(ahead.next());
        if (!counts(table, first, kind_word, pond, every_pond)) continue;
        for (List &l : lists) {
            // An out-of-range line is skipped here and ends with only its built-in texts.
            if (l.line < 0 || l.line >= rl::lines_per_record) continue;
            QByteArrayView bytes;
            // When the table gives the raw bytes, bytes already seen skip decoding. When it does
            // not, the text is decoded every time and the collector still drops repeats.
            if (table.file_bytes(first + l.line, bytes)) {
                if (l.bytes_seen.contains(bytes)) continue;
                l.bytes_seen.insert(bytes);
            }
            l.values.add(value_text::without_blanks_around(table.text(first + l.line)));
        }
    }
    QVector<QStringList> out;
    out.reserve(lines.size());
    for (List &l : lists) {
        // The same built-in texts build() adds for an unfiltered line.
        for (const QString &s : built_in(kind_word, l.line, 0, texts))
            l.values.add(s);
        out.append(l.values.take());
    }
    return out;
}

} // namespace suggestions
