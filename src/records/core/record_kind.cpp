#include "records/core/record_kind.h"

#include "records/core/record_layout.h"
#include "settings/core/settings.h"

QString kind_word(RecordKind kind) {
    switch (kind) {
    case RecordKind::pond:
        return record_layout::pond;
    case RecordKind::fish:
        return record_layout::fish;
    case RecordKind::plant:
        return record_layout::plant;
    case RecordKind::equipment:
        return record_layout::equipment;
    case RecordKind::analysis:
        return record_layout::analysis;
    case RecordKind::logbook:
        return record_layout::logbook;
    case RecordKind::disease:
        return record_layout::disease;
    }
    // Reached only when kind holds a value no case names, for example one cast from an int, and
    // gives an empty word.
    return {};
}

std::optional<SortedList> sorted_list(RecordKind kind) {
    switch (kind) {
    case RecordKind::fish:
        return SortedList::fish;
    case RecordKind::plant:
        return SortedList::plants;
    case RecordKind::equipment:
        return SortedList::equipment;
    case RecordKind::logbook:
        return SortedList::logbook;
    case RecordKind::pond:
        return SortedList::ponds;
    case RecordKind::disease:
        return SortedList::diseases;
    case RecordKind::analysis:
        return std::nullopt;
    }
    // The same fallback for a value outside the enumerators: no sorted list.
    return std::nullopt;
}
