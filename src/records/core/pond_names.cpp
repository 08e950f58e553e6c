#include "records/core/pond_names.h"

#include <QByteArrayView>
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

bool names(const RecordTable &table, qsizetype line, const QString &shown) {
    if (table.text_is(line, shown)) return true;
    // Only a line longer than a name or holding a line end differs from its form: the others
    // are told apart by the comparison above, without decoding them.
    QByteArrayView bytes;
    if (table.file_bytes(line, bytes) && bytes.size() <= most_shown && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return false;
    return shown_name(table, line) == shown;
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
        if (names(table, first + 1, shown) || names(table, first + rl::pond_line, shown)) return true;
    }
    return false;
}

Problem check(const RecordTable &table, qsizetype end, const QString &name, qsizetype own_first,
              const QString &all_ponds_text, const QString &no_pond_text) {
    if (name.trimmed().isEmpty()) return Problem::empty;
    if (is_all_ponds(name, all_ponds_text)) return Problem::all_ponds;
    if (name == no_pond_text) return Problem::no_pond;
    // Two names of one form would be one entry of the selector.
    const QString shown = shown_name(name);
    for (qsizetype first = 1; first <= end; first += rl::lines_per_record) {
        if (first == own_first || !table.text_is(first + rl::kind_line, rl::pond)) continue;
        // Line 1 is what the selector lists; an earlier version may have kept a longer name
        // whole in line 19.
        if (names(table, first + 1, shown) || names(table, first + rl::pond_line, shown))
            return Problem::taken;
    }
    return Problem::none;
}

int rename(RecordTable &table, qsizetype end, const QStringList &old_names, const QString &new_name) {
    // The owners are found as the lists find them, so every record listed under the pond follows
    // it, whatever form of the name an earlier build left in its line.
    QStringList old_forms;
    for (const QString &old : old_names)
        if (!old.isEmpty() && old != new_name && !old_forms.contains(shown_name(old)))
            old_forms.append(shown_name(old));
    int changed = 0;
    for (qsizetype first = 1; first <= end; first += rl::lines_per_record) {
        const qsizetype owner = first + rl::pond_line;
        if (table.text_is(owner, new_name)) continue;
        for (const QString &old : old_forms) {
            if (!names(table, owner, old)) continue;
            table.set(owner, new_name);
            ++changed;
            break;
        }
    }
    return changed;
}

} // namespace pond_names
