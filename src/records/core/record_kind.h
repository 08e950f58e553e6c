#pragma once

#include <QString>

// The seven kinds of record, as the kind pages name them.
enum class RecordKind { pond, fish, plant, equipment, analysis, logbook, disease };

// The word record line 0 holds for `kind`.
QString kind_word(RecordKind kind);
