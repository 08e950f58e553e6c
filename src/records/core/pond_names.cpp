#include "records/core/pond_names.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>

#include "platform/core/text_file.h"
#include "platform/core/value_text.h"

#include "records/core/record_layout.h"
#include "records/core/record_table.h"

namespace pond_names {

namespace rl = record_layout;

QString stored_name(const QString &typed) {
    return typed.left(name_length);
}

QString shown_name(const QString &name) {
    return value_text::one_line(name.size() > most_shown ? name.left(most_shown) : name);
}

QString shown_name(const RecordTable &table, qsizetype line) {
    QByteArrayView bytes;
    // A byte of the file is one character.
    if (table.file_bytes(line, bytes))
        return shown_name(text_file::decode(bytes.first(std::min(bytes.size(), most_shown))));
    return shown_name(table.text(line));
}

QStringList entries(const QStringList &wholes) {
    QStringList out;
    out.reserve(wholes.size());
    QHash<QString, int> seen;
    for (const QString &whole : wholes) {
        out << shown_name(whole);
        ++seen[out.last()];
    }
    for (qsizetype k = 0; k < out.size(); ++k) {
        if (seen.value(out.at(k)) < 2) continue;
        // Ponds that the box would show alike: each line end shown by a mark, and a name longer
        // than the box by its start and its end.
        QString marked;
        const QString &whole = wholes.at(k);
        for (qsizetype i = 0; i < whole.size(); ++i) {
            const QChar c = whole.at(i);
            if (c == QChar('\n') && i > 0 && whole.at(i - 1) == QChar('\r')) continue;
            marked += c == QChar('\r') || c == QChar('\n') ? QChar(0xb6) : c;
        }
        if (marked.size() > most_shown) {
            const qsizetype head = (most_shown - 1) / 2;
            marked = marked.left(head) + QChar(0x2026) + marked.right(most_shown - 1 - head);
        }
        out[k] = marked;
    }
    return out;
}

QString whole_name(const RecordTable &table, qsizetype first) {
    const QString own = table.text(first + rl::pond_line);
    return own.isEmpty() ? table.text(first + 1) : own;
}

namespace {
// Whether a pond's whole name is `name`.
bool names_a_pond_whole(const RecordTable &table, const QString &name) {
    const qsizetype end = table.last();
    for (qsizetype first = 1; first + rl::pond_line <= end; first += rl::lines_per_record) {
        if (!table.text_is(first + rl::kind_line, rl::pond)) continue;
        if (table.text_is(first + rl::pond_line, name) ||
            (table.is_empty(first + rl::pond_line) && table.text_is(first + 1, name)))
            return true;
    }
    return false;
}
} // namespace

bool names(const RecordTable &table, qsizetype line, const QString &pond) {
    if (table.text_is(line, pond)) return true;
    // The form is made once for the many lines a list compares with one pond.
    thread_local QString last_pond, last_form;
    if (pond != last_pond) {
        last_form = shown_name(pond);
        last_pond = pond;
    }
    // A name in its own form has no other: the owner line is that name or another pond's.
    if (last_form == pond) return false;
    // An owner an earlier version wrote in the pond's shortened form (cut to 30 characters as the
    // selector showed it, a line end a blank) belongs to the pond, unless another pond is so
    // named whole.
    if (!table.text_is(line, last_form)) return false;
    // Worked out once for the many records a list finds filed so, until the table changes.
    thread_local const RecordTable *known_table = nullptr;
    thread_local quint64 known_changes = 0;
    thread_local QString known_form;
    thread_local bool known_whole = false;
    if (known_table != &table || known_changes != table.changes() || known_form != last_form) {
        known_table = &table;
        known_changes = table.changes();
        known_form = last_form;
        known_whole = names_a_pond_whole(table, last_form);
    }
    return !known_whole;
}

bool is_all_ponds(const QString &text, const QString &own_all_ponds_text) {
    static const QStringList all_ponds = {QStringLiteral("Tous les étangs"), QStringLiteral("All ponds"),
                                          QStringLiteral("Alle Teiche"), QStringLiteral("Alle vijvers"),
                                          QStringLiteral("Todos los estanques")};
    return all_ponds.contains(text) || (!own_all_ponds_text.isEmpty() && text == own_all_ponds_text);
}

bool names_a_pond(const RecordTable &table, qsizetype end, const QString &name) {
    const QString shown = shown_name(name);
    for (qsizetype first = 1; first <= end; first += rl::lines_per_record) {
        if (!table.text_is(first + rl::kind_line, rl::pond)) continue;
        if (table.text_is(first + 1, name) || table.text_is(first + rl::pond_line, name)) return true;
        if (shown_name(table, first + 1) == shown || shown_name(table, first + rl::pond_line) == shown)
            return true;
    }
    return false;
}

Problem check(const RecordTable &table, qsizetype end, const QString &name, qsizetype own_first,
              const QString &all_ponds_text, const QString &no_pond_text) {
    if (name.trimmed().isEmpty()) return Problem::empty;
    if (is_all_ponds(name, all_ponds_text)) return Problem::all_ponds;
    if (name == no_pond_text) return Problem::no_pond;
    // A pond is its whole name: two names that differ only past the box's characters, or by a
    // line end, are two ponds, as the records' owners hold them.
    for (qsizetype first = 1; first <= end; first += rl::lines_per_record) {
        if (first == own_first || !table.text_is(first + rl::kind_line, rl::pond)) continue;
        // Line 1 is what the selector lists; an earlier version may have kept a longer name
        // whole in line 19.
        if (table.text_is(first + 1, name) || table.text_is(first + rl::pond_line, name))
            return Problem::taken;
    }
    return Problem::none;
}

int rename(RecordTable &table, qsizetype end, const QStringList &old_names, const QString &new_name) {
    // A record belongs to the pond its owner line names whole: a pond whose name differs only
    // past the box's characters, or by a line end, keeps its own records.
    QStringList olds;
    for (const QString &old : old_names)
        if (!old.isEmpty() && old != new_name && !olds.contains(old)) olds.append(old);
    int changed = 0;
    for (qsizetype first = 1; first <= end; first += rl::lines_per_record) {
        const qsizetype owner = first + rl::pond_line;
        for (const QString &old : olds) {
            if (!table.text_is(owner, old)) continue;
            table.set(owner, new_name);
            ++changed;
            break;
        }
    }
    return changed;
}

} // namespace pond_names
