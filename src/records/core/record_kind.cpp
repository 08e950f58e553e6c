#include "records/core/record_kind.h"

#include "records/core/record_layout.h"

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
    return {};
}
