#include "records/core/record_index.h"

#include <QByteArrayView>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/text_file.h"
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

namespace {

// The kind and pond texts of a build, each given a number the first time it is met. A line still
// in the file's bytes is compared as those bytes, without decoding it; a changed line as its text.
class Names {
public:
    int id(const RecordTable &table, qsizetype line) {
        QByteArrayView bytes;
        if (table.file_bytes(line, bytes)) {
            // The same few texts come back record after record: the ones met last are compared
            // before any hashing.
            for (const Recent &r : recent_) {
                if (r.id >= 0 && r.bytes.size() == bytes.size() &&
                    (bytes.isEmpty() || std::memcmp(r.bytes.data(), bytes.data(), size_t(bytes.size())) == 0))
                    return r.id;
            }
            const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
            auto at = by_bytes_.constFind(key);
            if (at == by_bytes_.constEnd()) at = by_bytes_.insert(key, of_text(text_file::decode(bytes)));
            recent_[next_recent_] = Recent{bytes, *at};
            next_recent_ = (next_recent_ + 1) % recent_.size();
            return *at;
        }
        return of_text(table.text(line));
    }
    const QString &text(int id) const { return texts_.at(id); }

private:
    int of_text(const QString &text) {
        auto at = by_text_.constFind(text);
        if (at == by_text_.constEnd()) {
            at = by_text_.insert(text, int(texts_.size()));
            texts_.append(text);
        }
        return *at;
    }
    // Keys over the table's bytes: they live as long as the table, longer than a build.
    QHash<QByteArray, int> by_bytes_;
    QHash<QString, int> by_text_;
    QStringList texts_;
    struct Recent {
        QByteArrayView bytes;
        int id = -1;
    };
    std::array<Recent, 8> recent_;
    std::size_t next_recent_ = 0;
};

} // namespace

void RecordIndex::build(const RecordTable &table, qsizetype end) {
    kinds_.clear();
    const qsizetype step = record_layout::lines_per_record;
    // The records are filed by number first, each pair of kind and pond a list of its own, and
    // the lists are filled and named at the end, each at its size: a name is decoded and hashed
    // once, not at every record, and no list grows a step at a time.
    Names kinds, ponds;
    struct List {
        int kind, pond;
        qsizetype size = 0;
    };
    std::vector<List> lists;
    QHash<quint64, int> list_of;
    std::vector<quint32> list_at;
    list_at.reserve(size_t(std::max<qsizetype>(end / step + 1, 0)));
    int last_kind = -1, last_pond = -1, last_list = -1;
    for (qsizetype first = 1; first <= end; first += step) {
        const int kind = kinds.id(table, first + record_layout::kind_line);
        const int pond = ponds.id(table, first + record_layout::pond_line);
        if (kind != last_kind || pond != last_pond) {
            const quint64 key = quint64(quint32(kind)) << 32 | quint32(pond);
            auto at = list_of.constFind(key);
            if (at == list_of.constEnd()) {
                at = list_of.insert(key, int(lists.size()));
                lists.push_back(List{kind, pond});
            }
            last_list = *at;
            last_kind = kind;
            last_pond = pond;
        }
        ++lists[size_t(last_list)].size;
        list_at.push_back(quint32(last_list));
    }
    // Every list is made before any is held by its place: a hash may move its entries while it
    // grows.
    std::vector<qsizetype> kind_size;
    for (const List &l : lists) {
        kinds_[kinds.text(l.kind)].by_pond[ponds.text(l.pond)];
        if (l.kind >= int(kind_size.size())) kind_size.resize(size_t(l.kind) + 1, 0);
        kind_size[size_t(l.kind)] += l.size;
    }
    std::vector<std::vector<qsizetype> *> kind_lists, pond_lists;
    for (const List &l : lists) {
        Kind &k = kinds_[kinds.text(l.kind)];
        std::vector<qsizetype> &p = k.by_pond[ponds.text(l.pond)];
        p.reserve(size_t(l.size));
        k.all.reserve(size_t(kind_size[size_t(l.kind)]));
        kind_lists.push_back(&k.all);
        pond_lists.push_back(&p);
    }
    qsizetype first = 1;
    for (const quint32 l : list_at) {
        kind_lists[l]->push_back(first);
        pond_lists[l]->push_back(first);
        first += step;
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
