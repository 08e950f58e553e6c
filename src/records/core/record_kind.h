#pragma once

#include <QString>
#include <optional>

enum class SortedList : int;

// The seven kinds of record, as the kind pages name them.
enum class RecordKind { pond, fish, plant, equipment, analysis, logbook, disease };

// The word record line 0 holds for `kind`.
QString kind_word(RecordKind kind);

// The list of `kind` whose sort column and order the settings keep; the analyses have none, their
// list being always newest first.
std::optional<SortedList> sorted_list(RecordKind kind);
