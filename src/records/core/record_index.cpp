#include "records/core/record_index.h"

#include <QByteArrayView>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "platform/core/address_space.h"
#include "platform/core/text_file.h"
#include "records/core/pond_names.h"
#include "records/core/record_layout.h"
#include "records/core/record_table.h"

namespace {

const RecordFirsts none;

} // namespace

namespace {

// The kind and pond texts of a build, each given a number the first time it is met. A line still
// in the file's bytes is compared as those bytes, without decoding it; a changed line as its text.
class Names {
public:
    // Texts longer than `most` characters are taken cut there (a byte of the file is one).
    explicit Names(qsizetype most = -1) : most_(most) {}

    int id(const RecordTable &table, qsizetype line) {
        QByteArrayView bytes;
        if (table.file_bytes(line, bytes)) {
            if (most_ >= 0 && bytes.size() > most_) bytes = bytes.first(most_);
            // The same few texts come back record after record: the ones met last are compared
            // before any hashing, by their length, first and last bytes, so that texts of a
            // few bytes are told apart without a call.
            const quint64 head = head_of(bytes), tail = tail_of(bytes);
            auto same = [&](const Recent &r) {
                return r.id >= 0 && r.head == head && r.tail == tail && r.bytes.size() == bytes.size() &&
                       (bytes.size() <= 16 ||
                        std::memcmp(r.bytes.data() + 8, bytes.data() + 8, size_t(bytes.size() - 16)) == 0);
            };
            // Records of one pond often follow one another: the text met last is tried first.
            if (same(recent_[last_hit_])) return recent_[last_hit_].id;
            for (std::size_t k = 0; k < recent_.size(); ++k) {
                if (same(recent_[k])) {
                    last_hit_ = k;
                    return recent_[k].id;
                }
            }
            const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
            auto at = by_bytes_.find(key);
            if (at == by_bytes_.end()) {
                const QString text = text_file::decode(bytes);
                at = by_bytes_.emplace(key, of_text(most_ >= 0 ? pond_names::shown_name(text) : text)).first;
            }
            recent_[next_recent_] = Recent{bytes, head, tail, at->second};
            last_hit_ = next_recent_;
            next_recent_ = (next_recent_ + 1) % recent_.size();
            return at->second;
        }
        return of_text(most_ >= 0 ? pond_names::shown_name(table, line) : table.text(line));
    }
    const QString &text(int id) const { return texts_.at(id); }
    int count() const { return int(texts_.size()); }
    int of_text(const QString &text) {
        auto at = by_text_.find(text);
        if (at == by_text_.end()) {
            at = by_text_.emplace(text, int(texts_.size())).first;
            texts_.append(text);
        }
        return at->second;
    }

private:
    // The first eight bytes, zeros past the end; and the last eight of a longer text. With the
    // length they tell a text of up to 16 bytes whole.
    static quint64 head_of(QByteArrayView bytes) {
        quint64 head = 0;
        if (!bytes.isEmpty()) std::memcpy(&head, bytes.data(), size_t(std::min<qsizetype>(bytes.size(), 8)));
        return head;
    }
    static quint64 tail_of(QByteArrayView bytes) {
        quint64 tail = 0;
        if (bytes.size() > 8) std::memcpy(&tail, bytes.data() + bytes.size() - 8, 8);
        return tail;
    }
    // Keys over the table's bytes: they live as long as the table, longer than a build.
    std::unordered_map<QByteArray, int> by_bytes_;
    std::unordered_map<QString, int> by_text_;
    QStringList texts_;
    struct Recent {
        QByteArrayView bytes;
        quint64 head = 0, tail = 0;
        int id = -1;
    };
    std::array<Recent, 8> recent_;
    std::size_t next_recent_ = 0, last_hit_ = 0;
    qsizetype most_;
};

} // namespace

void RecordIndex::build(const RecordTable &table, qsizetype end) {
    kinds_.clear();
    laid_ = {};
    const qsizetype step = record_layout::lines_per_record;
    // The records are filed by number first, each pair of kind and pond a list of its own, and
    // the lists are filled and named at the end, each at its size: a name is decoded and hashed
    // once, not at every record, and no list grows a step at a time.
    // The ponds go by their names as the selector shows them.
    Names kinds, ponds(pond_names::most_shown);
    struct List {
        int kind, pond;
        qsizetype size = 0;
    };
    std::vector<List> lists;
    // The list of each pair: the few kinds a file has looked up by place, a pond's row of them
    // made when the pond is first met; any further kind (a damaged kind line) through the hash.
    constexpr int direct_kinds = 8;
    std::vector<int> direct;
    std::unordered_map<quint64, int> list_of;
    auto list_for = [&](int kind, int pond) {
        if (kind >= direct_kinds) {
            const quint64 key = quint64(quint32(kind)) << 32 | quint32(pond);
            auto at = list_of.find(key);
            if (at == list_of.end()) {
                lists.push_back(List{kind, pond});
                at = list_of.emplace(key, int(lists.size()) - 1).first;
            }
            return at->second;
        }
        const size_t at = size_t(pond) * direct_kinds + size_t(kind);
        if (at >= direct.size()) direct.resize(std::max(at + direct_kinds, direct.size() * 2), -1);
        if (direct[at] < 0) {
            direct[at] = int(lists.size());
            lists.push_back(List{kind, pond});
        }
        return direct[at];
    };
    std::vector<quint32, large_pages::Allocator<quint32>> list_at;
    list_at.reserve(size_t(std::max<qsizetype>(end / step + 1, 0)));
    int last_kind = -1, last_pond = -1, last_list = -1;
    // A record the load noted gives its kind and owner as the numbers of its block's first and
    // last lines, each number named here once.
    static_assert(record_layout::lines_per_record == RecordTable::lines_per_block &&
                  record_layout::kind_line == 0 &&
                  record_layout::pond_line == RecordTable::lines_per_block - 1);
    std::vector<int> kind_of_first(size_t(table.first_texts().size()), -1),
        pond_of_last(size_t(table.last_texts().size()), -1);
    // Room for the lists the noted kinds and owners can make, no more than one a record: room
    // never filled costs no memory, where each growth copies the lists into memory never touched.
    const std::size_t records = size_t(std::max<qsizetype>(end / step + 1, 1));
    const std::size_t owners = std::min(size_t(table.last_texts().size()) + 1, records);
    direct.reserve(owners * direct_kinds);
    lists.reserve(std::min(owners * (size_t(table.first_texts().size()) + 1), records));
    // The records' bytes are scattered over the whole file: each record's are asked for while
    // the ones a few records before it are read.
    constexpr qsizetype ahead = 8 * record_layout::lines_per_record;
    for (qsizetype first = 1; first <= end; first += step) {
        int kind, pond;
        RecordTable::Noted note;
        if (table.noted(first, note)) {
            int &k = kind_of_first[size_t(note.first)];
            if (k < 0) k = kinds.of_text(table.first_texts().at(note.first));
            int &p = pond_of_last[size_t(note.last)];
            if (p < 0) p = ponds.of_text(pond_names::shown_name(table.last_texts().at(note.last)));
            kind = k;
            pond = p;
        } else {
            table.will_read(first + ahead, true);
            kind = kinds.id(table, first + record_layout::kind_line);
            pond = ponds.id(table, first + record_layout::pond_line);
        }
        if (kind != last_kind || pond != last_pond) {
            last_list = list_for(kind, pond);
            last_kind = kind;
            last_pond = pond;
        }
        ++lists[size_t(last_list)].size;
        list_at.push_back(quint32(last_list));
    }
    // Every kind's records, then every pond's of each kind, each list in record order and laid
    // out after the one before it: each list is then a stretch of one block, filed with one look
    // into its kind's hash, and the whole is let go of at once when the index is built again.
    const std::size_t count = list_at.size();
    std::vector<qsizetype> kind_at(size_t(kinds.count()) + 1, 0), list_place(lists.size() + 1, 0);
    std::vector<int> ponds_of(size_t(kinds.count()), 0), kind_of_list(lists.size());
    for (std::size_t l = 0; l < lists.size(); ++l) {
        kind_of_list[l] = lists[l].kind;
        kind_at[size_t(lists[l].kind) + 1] += lists[l].size;
        ++ponds_of[size_t(lists[l].kind)];
        list_place[l + 1] = list_place[l] + lists[l].size;
    }
    for (std::size_t k = 1; k < kind_at.size(); ++k)
        kind_at[k] += kind_at[k - 1];
    laid_.resize(2 * count);
    {
        std::vector<qsizetype> next_of_kind(kind_at.begin(), kind_at.end() - 1),
            next_of_list(list_place.begin(), list_place.end() - 1);
        qsizetype *const ponds_laid = laid_.data() + count;
        qsizetype first = 1;
        for (const quint32 l : list_at) {
            laid_[size_t(next_of_kind[size_t(kind_of_list[l])]++)] = first;
            ponds_laid[next_of_list[l]++] = first;
            first += step;
        }
    }
    // A kind stays where it is while others are added: each pond's list is filed under its kind
    // through the kind's place.
    std::vector<Kind *> kind_of(size_t(kinds.count()), nullptr);
    for (int k = 0; k < kinds.count(); ++k) {
        Kind &kind = kinds_[kinds.text(k)];
        kind.all.firsts = RecordFirsts(laid_.data() + kind_at[size_t(k)],
                                       size_t(kind_at[size_t(k) + 1] - kind_at[size_t(k)]));
        kind.by_pond.reserve(size_t(ponds_of[size_t(k)]));
        kind_of[size_t(k)] = &kind;
    }
    for (std::size_t l = 0; l < lists.size(); ++l) {
        RecordIndex::List list;
        list.firsts = RecordFirsts(laid_.data() + count + list_place[l], size_t(lists[l].size));
        kind_of[size_t(lists[l].kind)]->by_pond.emplace(ponds.text(lists[l].pond), std::move(list));
    }
}

std::vector<qsizetype> &RecordIndex::own(List &list) {
    if (!list.owned) {
        list.own.assign(list.firsts.begin(), list.firsts.end());
        list.owned = true;
    }
    return list.own;
}

void RecordIndex::insert_into(List &list, qsizetype first) {
    own(list);
    list.own.insert(std::lower_bound(list.own.begin(), list.own.end(), first), first);
    list.firsts = list.own;
}

void RecordIndex::erase_from(List &list, qsizetype first) {
    const auto at = std::lower_bound(list.firsts.begin(), list.firsts.end(), first);
    if (at == list.firsts.end() || *at != first) return;
    const auto place = at - list.firsts.begin();
    own(list);
    list.own.erase(list.own.begin() + place);
    list.firsts = list.own;
}

const RecordFirsts &RecordIndex::of_kind(const QString &kind_word) const {
    const auto k = kinds_.find(kind_word);
    return k == kinds_.end() ? none : k->second.all.firsts;
}

const RecordFirsts &RecordIndex::of_pond(const QString &kind_word, const QString &pond) const {
    const auto k = kinds_.find(kind_word);
    if (k == kinds_.end()) return none;
    const auto p = k->second.by_pond.find(pond_names::shown_name(pond));
    return p == k->second.by_pond.end() ? none : p->second.firsts;
}

bool RecordIndex::owns_some(const QString &pond) const {
    const QString key = pond_names::shown_name(pond);
    for (const auto &[word, k] : kinds_) {
        const auto p = k.by_pond.find(key);
        if (p != k.by_pond.end() && !p->second.firsts.empty()) return true;
    }
    return false;
}

void RecordIndex::appended(qsizetype first, const QString &kind_word, const QString &pond) {
    Kind &k = kinds_[kind_word];
    insert_into(k.all, first);
    insert_into(k.by_pond[pond_names::shown_name(pond)], first);
}

void RecordIndex::moved(qsizetype first, const QString &kind_before, const QString &pond_before,
                        const QString &kind_word, const QString &pond) {
    if (kind_before == kind_word && pond_before == pond) return;
    Kind &before = kinds_[kind_before];
    erase_from(before.all, first);
    erase_from(before.by_pond[pond_names::shown_name(pond_before)], first);
    appended(first, kind_word, pond);
}

void RecordIndex::removed(qsizetype first, const QString &kind_word, const QString &pond, int lines) {
    Kind &k = kinds_[kind_word];
    erase_from(k.all, first);
    erase_from(k.by_pond[pond_names::shown_name(pond)], first);
    // The lists still laid out by the build are renumbered in their block at once; a stretch
    // no list points at any more changes with them, unread.
    for (qsizetype &laid : laid_)
        if (laid > first) laid -= lines;
    auto renumber = [first, lines](List &list) {
        if (!list.owned) return;
        for (auto at = std::upper_bound(list.own.begin(), list.own.end(), first); at != list.own.end(); ++at)
            *at -= lines;
    };
    for (auto &[word, kind] : kinds_) {
        renumber(kind.all);
        for (auto &[name, p] : kind.by_pond)
            renumber(p);
    }
}

std::optional<RecordIndex> index_within_reserve(const RecordTable &table, qsizetype end) {
    std::optional<RecordIndex> index(std::in_place);
    try {
        index->build(table, end);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    if (!address_space::leaves_reserve()) return std::nullopt;
    return index;
}
