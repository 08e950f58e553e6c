#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/large_pages.h"
#include "records/core/record_range.h"

class RecordTable;

// Which records are of which kind and belong to which pond: the first lines of every kind's
// records, and of every kind's records of one pond (the owner in line 19), in table order. The
// pages list, count and suggest from these instead of passing over the whole table, so what
// they cost follows the records they show, not the file.
class RecordIndex {
public:
    RecordIndex() = default;
    // The lists point into the index's own storage: a copy would share it. A move takes the
    // storage along, where the lists still find it.
    RecordIndex(const RecordIndex &) = delete;
    RecordIndex &operator=(const RecordIndex &) = delete;
    RecordIndex(RecordIndex &&) = default;
    RecordIndex &operator=(RecordIndex &&) = default;

    // Reads every record of the table: `end` is the last line of the last record.
    void build(const RecordTable &table, qsizetype end);

    // The records of the kind whose first line reads `kind_word`. The list stays as it is until
    // the index is built again or changed.
    const RecordFirsts &of_kind(const QString &kind_word) const;
    // The records of that kind whose line 19 reads `pond` exactly; a name longer than the
    // selector shows goes by what it shows (pond_names::most_shown).
    const RecordFirsts &of_pond(const QString &kind_word, const QString &pond) const;
    // Whether some record, of any kind, has `pond` as its owner.
    bool owns_some(const QString &pond) const;

    // A record appended at `first`, the last of the table.
    void appended(qsizetype first, const QString &kind_word, const QString &pond);
    // The record at `first` changed its kind or its owner.
    void moved(qsizetype first, const QString &kind_before, const QString &pond_before,
               const QString &kind_word, const QString &pond);
    // The record at `first` is gone and the later ones moved up by `lines`.
    void removed(qsizetype first, const QString &kind_word, const QString &pond, int lines);

private:
    // A list as the build laid it out, a stretch of `laid_`; once changed, a list of its own.
    struct List {
        RecordFirsts firsts;
        std::vector<qsizetype> own;
        bool owned = false;
    };
    // The standard maps, not Qt's: Qt's hash makes room for an entry inside a function that may
    // not throw, so memory that runs out while a load builds the index would end the program
    // where the load is to be refused.
    struct Kind {
        List all;
        std::unordered_map<QString, List> by_pond;
    };
    // The list made a list of its own, its records copied out of the block once.
    static std::vector<qsizetype> &own(List &list);
    // A record put into a list in its place, or taken out; the list becomes one of its own.
    static void insert_into(List &list, qsizetype first);
    static void erase_from(List &list, qsizetype first);
    std::unordered_map<QString, Kind> kinds_;
    // Every list of a build, one after another: the kinds' lists, then the ponds'. A file with
    // thousands of ponds has a list for every pair of kind and pond, and one block for all of
    // them is made and let go of at once.
    std::vector<qsizetype, large_pages::Allocator<qsizetype>> laid_;
};

// The index of a table just loaded, up to line `end`, when its memory can be had and the window
// still keeps its reserve after it (address_space); none otherwise, nothing of it kept.
std::optional<RecordIndex> index_within_reserve(const RecordTable &table, qsizetype end);
