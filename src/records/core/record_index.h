#pragma once

#include <QHash>
#include <QString>
#include <vector>

class RecordTable;

// Which records are of which kind and belong to which pond: the first lines of every kind's
// records, and of every kind's records of one pond (the owner in line 19), in table order. The
// pages list, count and suggest from these instead of passing over the whole table, so what
// they cost follows the records they show, not the file.
class RecordIndex {
public:
    // Reads every record of the table: `end` is the last line of the last record.
    void build(const RecordTable &table, qsizetype end);

    // The records of the kind whose first line reads `kind_word`.
    const std::vector<qsizetype> &of_kind(const QString &kind_word) const;
    // The records of that kind whose line 19 reads `pond` exactly.
    const std::vector<qsizetype> &of_pond(const QString &kind_word, const QString &pond) const;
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
    struct Kind {
        std::vector<qsizetype> all;
        QHash<QString, std::vector<qsizetype>> by_pond;
    };
    QHash<QString, Kind> kinds_;
};
