#include "records/core/record_index.h"

#include <algorithm>

#include "records/core/record_layout.h"
#include "records/core/record_table.h"

namespace {

const std::vector<qsizetype> none;

void insert_in_order(std::vector<qsizetype> &records, qsizetype first) {
    records.insert(std::lower_bound(records.begin(), records.end(), first), first);
}

void erase(std::vector<qsizetype> &records, qsizetype first) {
    const auto at = std::lower_bound(records.begin(), records.end(), first);
    if (at != records.end() && *at == first) records.erase(at);
}

} // namespace

void RecordIndex::build(const RecordTable &table, qsizetype end) {
    kinds_.clear();
    const qsizetype step = record_layout::lines_per_record;
    // The kind and pond texts repeat from record to record: the last ones met are compared
    // before any text is decoded and hashed again.
    Kind *kind = nullptr;
    QString kind_word;
    std::vector<qsizetype> *pond = nullptr;
    QString pond_name;
    for (qsizetype first = 1; first <= end; first += step) {
        if (!kind || !table.text_is(first + record_layout::kind_line, kind_word)) {
            kind_word = table.text(first + record_layout::kind_line);
            kind = &kinds_[kind_word];
            pond = nullptr;
        }
        kind->all.push_back(first);
        if (!pond || !table.text_is(first + record_layout::pond_line, pond_name)) {
            pond_name = table.text(first + record_layout::pond_line);
            pond = &kind->by_pond[pond_name];
        }
        pond->push_back(first);
    }
}

const std::vector<qsizetype> &RecordIndex::of_kind(const QString &kind_word) const {
    const auto k = kinds_.constFind(kind_word);
    return k == kinds_.constEnd() ? none : k->all;
}

const std::vector<qsizetype> &RecordIndex::of_pond(const QString &kind_word, const QString &pond) const {
    const auto k = kinds_.constFind(kind_word);
    if (k == kinds_.constEnd()) return none;
    const auto p = k->by_pond.constFind(pond);
    return p == k->by_pond.constEnd() ? none : *p;
}

bool RecordIndex::owns_some(const QString &pond) const {
    for (const Kind &k : kinds_) {
        const auto p = k.by_pond.constFind(pond);
        if (p != k.by_pond.constEnd() && !p->empty()) return true;
    }
    return false;
}

void RecordIndex::appended(qsizetype first, const QString &kind_word, const QString &pond) {
    Kind &k = kinds_[kind_word];
    insert_in_order(k.all, first);
    insert_in_order(k.by_pond[pond], first);
}

void RecordIndex::moved(qsizetype first, const QString &kind_before, const QString &pond_before,
                        const QString &kind_word, const QString &pond) {
    if (kind_before == kind_word && pond_before == pond) return;
    Kind &before = kinds_[kind_before];
    erase(before.all, first);
    erase(before.by_pond[pond_before], first);
    appended(first, kind_word, pond);
}

void RecordIndex::removed(qsizetype first, const QString &kind_word, const QString &pond, int lines) {
    Kind &k = kinds_[kind_word];
    erase(k.all, first);
    erase(k.by_pond[pond], first);
    auto renumber = [first, lines](std::vector<qsizetype> &records) {
        for (auto at = std::upper_bound(records.begin(), records.end(), first); at != records.end(); ++at)
            *at -= lines;
    };
    for (Kind &kind : kinds_) {
        renumber(kind.all);
        for (std::vector<qsizetype> &p : kind.by_pond)
            renumber(p);
    }
}
