#include "records/core/record_table.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/text_file.h"

namespace {
// Every change of any table has a number of its own: a table put in another's place never
// repeats the number a reader noted of the other.
quint64 next_change() {
    static std::atomic<quint64> last{0};
    return ++last;
}
} // namespace

RecordTable::RecordTable() : slots_(1) {}

namespace {
qsizetype blocks_for(qsizetype last, qsizetype lines) {
    return last <= 0 ? 0 : (last - 1) / lines + 1;
}
} // namespace

void RecordTable::dimension(qsizetype last) {
    changes_ = next_change();
    cached_block_ = -1;
    crlf_only_ = -1;
    forget_notes();
    raw_.clear();
    owned_.clear();
    blocked_ = false;
    blocks_ = {};
    changed_.clear();
    slots_.assign(static_cast<size_t>(std::max<qsizetype>(last, 0) + 1), Slot{});
}

void RecordTable::resize(qsizetype last) {
    changes_ = next_change();
    cached_block_ = -1;
    last = std::max<qsizetype>(last, 0);
    if (!blocked_) {
        slots_.resize(static_cast<size_t>(last + 1));
        return;
    }
    if (last < last_) {
        // Entries past the new end are gone: grown again, they are empty.
        from_file_ = std::min(from_file_, last);
        const qsizetype b = last / block_lines;
        if (last % block_lines != 0) {
            const auto c = changed_.find(b);
            if (c != changed_.end())
                for (qsizetype o = last % block_lines; o < block_lines; ++o)
                    (*c)[size_t(o)] = Slot{};
        }
        for (auto c = changed_.begin(); c != changed_.end();)
            c = c.key() >= blocks_for(last, block_lines) ? changed_.erase(c) : std::next(c);
    }
    blocks_.resize(size_t(blocks_for(last, block_lines)), no_bytes);
    last_ = last;
}

RecordTable::Slot RecordTable::line_at(qsizetype start) const {
    const qsizetype n = raw_.size();
    if (start >= n) return Slot{static_cast<quint32>(start), 0};
    const char *d = raw_.constData();
    // Most lines are a few characters: looked through byte by byte, a long one by memchr.
    const qsizetype near = std::min(n, start + 48);
    qsizetype end = start;
    while (end < near && d[end] != '\r')
        ++end;
    if (end == near && end < n) {
        const void *cr = std::memchr(d + end, '\r', size_t(n - end));
        end = cr ? static_cast<const char *>(cr) - d : n;
    }
    return Slot{static_cast<quint32>(start), static_cast<qint32>(end - start)};
}

RecordTable::Slot RecordTable::line_after(const Slot &s) const {
    qsizetype next = qsizetype(s.start) + s.length + 1;
    if (next < raw_.size() && raw_.constData()[next] == '\n') ++next;
    return line_at(next);
}

void RecordTable::cut_lines(qsizetype start, qsizetype count, Slot *out) const {
    const char *d = raw_.constData();
    const qsizetype n = raw_.size();
    qsizetype k = 0, at = start;
    auto line_ends = [&](qsizetype cr) {
        out[k++] = Slot{static_cast<quint32>(start), static_cast<qint32>(cr - start)};
        start = cr + 1;
        if (start < n && d[start] == '\n') ++start;
    };
    // The CR of 64 bytes at a time; a CR before `start` cannot be among them, since `at` never
    // passes a CR not yet taken.
    for (; k < count && at + 64 <= n; at += 64) {
        for (quint64 bits = text_file::detail::separator_bits(d + at, '\r'); bits != 0 && k < count;
             bits &= bits - 1)
            line_ends(at + std::countr_zero(bits));
    }
    for (; k < count && at < n; ++at) {
        if (d[at] == '\r') line_ends(at);
    }
    // A last line without its end.
    if (k < count && start < n) out[k++] = Slot{static_cast<quint32>(start), static_cast<qint32>(n - start)};
}

bool RecordTable::last_line_of(qsizetype b, Slot &out) const {
    const qsizetype next = b + 1;
    if (!blocks_follow_ || next >= qsizetype(blocks_.size()) || blocks_[size_t(next)] == no_bytes ||
        next * block_lines >= from_file_)
        return false;
    const char *d = raw_.constData();
    const qsizetype from = blocks_[size_t(b)], end = blocks_[size_t(next)];
    // The line end before the next block: CR, or CR LF.
    qsizetype cr = end - 1;
    if (cr > from && d[cr] == '\n' && d[cr - 1] == '\r') --cr;
    if (cr <= from || d[cr] != '\r') return false;
    qsizetype before = cr - 1;
    while (before >= from && d[before] != '\r')
        --before;
    if (before < from) return false;
    qsizetype start = before + 1;
    if (start < cr && d[start] == '\n') ++start;
    out = Slot{static_cast<quint32>(start), static_cast<qint32>(cr - start)};
    return true;
}

void RecordTable::read_block(qsizetype b, Block &out) const {
    out.fill(Slot{});
    if (b < 0 || b >= qsizetype(blocks_.size()) || blocks_[size_t(b)] == no_bytes) return;
    const qsizetype lines = std::min(block_lines, from_file_ - b * block_lines);
    if (lines > 0) cut_lines(blocks_[size_t(b)], lines, out.data());
}

RecordTable::Slot RecordTable::slot(qsizetype i) const {
    if (i < 0 || i > last()) return Slot{};
    if (!blocked_) return slots_[static_cast<size_t>(i)];
    if (i == 0) return entry0_;
    const qsizetype b = (i - 1) / block_lines, o = (i - 1) % block_lines;
    const auto c = changed_.constFind(b);
    if (c != changed_.constEnd()) return (*c)[size_t(o)];
    if (i > from_file_ || blocks_[size_t(b)] == no_bytes) return Slot{};
    if (b != cached_block_) {
        // The kind line and the owner line are looked at record after record, alone: they are
        // found without cutting the rest of the record.
        Slot one;
        if (o == 0) {
            cut_lines(blocks_[size_t(b)], 1, &one);
            return one;
        }
        if (o == block_lines - 1 && last_line_of(b, one)) return one;
        read_block(b, cache_);
        cached_block_ = b;
    }
    return cache_[size_t(o)];
}

void RecordTable::forget_notes() {
    notes_ = {};
    first_texts_.clear();
    last_texts_.clear();
    watched_ = -1;
}

namespace {
// A text's place in the table of texts numbered, from its length and first and last eight bytes
// (those past a shorter text cleared), mixed so that the low bits, which choose the place, depend
// on every byte taken.
quint32 text_hash(quint64 head, quint64 tail, qsizetype length) {
    quint64 h = head * 0x9E3779B97F4A7C15ull ^ tail * 0xC2B2AE3D27D4EB4Full ^ quint64(length);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return quint32(h ^ h >> 32);
}
// The longest line noted: what a line edit holds.
constexpr qsizetype most_noted = 32767;
} // namespace

int RecordTable::LineNames::id(const char *d, qsizetype start, qsizetype length, qsizetype size, int most) {
    // A line longer than a box of the program holds (only a damaged or foreign file has one) is
    // not noted: copied and decoded whole here, a name line of a gigabyte held the load for
    // seconds. Its block is read where it is needed, as far as needed. A name longer than a pond's
    // name keeps (an earlier version kept a long one whole in line 19) is noted whole; the pond
    // lists cut it where they compare it.
    if (length > most_noted) return -1;
    quint64 head = 0, tail = 0;
    if (std::endian::native == std::endian::little && start + 8 <= size) {
        // Eight bytes in one load, those past a shorter text cleared.
        std::memcpy(&head, d + start, 8);
        if (length < 8) head &= length == 0 ? 0 : ~quint64(0) >> (64 - 8 * length);
    } else {
        std::memcpy(&head, d + start, size_t(std::min<qsizetype>(length, 8)));
    }
    if (length > 8) std::memcpy(&tail, d + start + length - 8, 8);
    const std::size_t place = std::size_t(((head ^ tail) * 0x9E3779B97F4A7C15ull + quint64(length)) >> 58);
    const Recent &r = recent_[place];
    // With the length, the first and last eight bytes tell a text of up to 16 bytes whole.
    if (r.length == length && r.head == head && r.tail == tail &&
        (length <= 16 || std::memcmp(d + r.start + 8, d + start + 8, size_t(length - 16)) == 0))
        return r.id;
    const int id = look_up(d, start, length, most, text_hash(head, tail, length));
    if (id >= 0) recent_[place] = Recent{start, length, head, tail, id};
    return id;
}

int RecordTable::LineNames::look_up(const char *d, qsizetype start, qsizetype length, int most,
                                    quint32 hash) {
    const char *text = d + start;
    if (places_.empty()) places_.resize(64);
    std::size_t mask = places_.size() - 1, at = std::size_t(hash) & mask;
    for (; places_[at].id >= 0; at = (at + 1) & mask) {
        const Place &p = places_[at];
        if (p.hash != hash) continue;
        const QByteArray &b = bytes_[std::size_t(p.id)];
        if (b.size() == length && std::memcmp(b.constData(), text, size_t(length)) == 0) return p.id;
    }
    if (qsizetype(bytes_.size()) >= most) return -1;
    const int id = int(bytes_.size());
    bytes_.emplace_back(d + start, length);
    places_[at] = Place{hash, id};
    if (bytes_.size() * 2 > places_.size()) rehash(places_.size() * 2);
    return id;
}

void RecordTable::LineNames::rehash(std::size_t count) {
    std::vector<Place> more(count);
    const std::size_t mask = count - 1;
    for (const Place &p : places_) {
        if (p.id < 0) continue;
        std::size_t to = std::size_t(p.hash) & mask;
        while (more[to].id >= 0)
            to = (to + 1) & mask;
        more[to] = p;
    }
    places_ = std::move(more);
}

QStringList RecordTable::LineNames::texts() {
    QStringList decoded;
    decoded.reserve(qsizetype(bytes_.size()));
    for (const QByteArray &b : bytes_)
        decoded.append(text_file::decode(b));
    return decoded;
}

void RecordTable::unblock() {
    cached_block_ = -1;
    forget_notes();
    if (!blocked_) return;
    std::vector<Slot> places(size_t(last_ + 1));
    places[0] = entry0_;
    Block block;
    for (qsizetype b = 0; b < qsizetype(blocks_.size()); ++b) {
        const auto c = changed_.constFind(b);
        if (c != changed_.constEnd())
            block = *c;
        else
            read_block(b, block);
        for (qsizetype o = 0; o < block_lines && b * block_lines + o + 1 <= last_; ++o)
            places[size_t(b * block_lines + o + 1)] = block[size_t(o)];
    }
    slots_ = std::move(places);
    blocked_ = false;
    blocks_ = {};
    changed_.clear();
}

RecordValue RecordTable::value(qsizetype i) const {
    const Slot s = slot(i);
    if (s.length < 0) return owned_[s.start];
    if (s.length == 0) return {};
    return RecordValue(text_file::decode(QByteArrayView(raw_.constData() + s.start, s.length)));
}

QString RecordTable::text(qsizetype i) const {
    const Slot s = slot(i);
    if (s.length < 0) return owned_[s.start].text();
    return value(i).text();
}

bool RecordTable::is_empty(qsizetype i) const {
    const Slot s = slot(i);
    if (s.length == 0) return true;
    return s.length < 0 && owned_[s.start].is_empty();
}

bool RecordTable::is_empty_alone(qsizetype i) const {
    if (!blocked_ || i < 1 || i > from_file_) return is_empty(i);
    const qsizetype b = (i - 1) / block_lines, o = (i - 1) % block_lines;
    if (b == cached_block_ || blocks_[size_t(b)] == no_bytes || (!changed_.isEmpty() && changed_.contains(b)))
        return is_empty(i);
    // Line o starts after the block's o-th CR (and the LF after it): the CRs before it are only
    // counted, 64 bytes at a time, none of the lines cut.
    const char *d = raw_.constData();
    const qsizetype n = raw_.size();
    qsizetype at = blocks_[size_t(b)], start = at;
    qsizetype to_pass = o;
    for (; to_pass > 0 && at + 64 <= n; at += 64) {
        quint64 bits = text_file::detail::separator_bits(d + at, '\r');
        const int crs = std::popcount(bits);
        if (crs < to_pass) {
            to_pass -= crs;
            continue;
        }
        for (; to_pass > 1; --to_pass)
            bits &= bits - 1;
        start = at + std::countr_zero(bits) + 1;
        to_pass = 0;
    }
    for (; to_pass > 0 && at < n; ++at) {
        if (d[at] == '\r' && --to_pass == 0) start = at + 1;
    }
    // The file ends before line o: it has no bytes.
    if (to_pass > 0) return true;
    if (start < n && d[start] == '\n' && o > 0) ++start;
    return start >= n || d[start] == '\r';
}

bool RecordTable::file_bytes(qsizetype i, QByteArrayView &bytes) const {
    const Slot s = slot(i);
    if (s.length < 0) return false;
    bytes = s.length > 0 ? QByteArrayView(raw_.constData() + s.start, s.length) : QByteArrayView();
    return true;
}

void RecordTable::will_read(qsizetype i, bool ends) const {
    if (!blocked_ || i < 1 || i > from_file_) return;
    const qsizetype b = (i - 1) / block_lines;
    const qsizetype at = blocks_[size_t(b)];
    if (at == no_bytes) return;
    const char *d = raw_.constData();
    // The block ends where the next one starts, after its last line.
    qsizetype to = raw_.size();
    if (size_t(b + 1) < blocks_.size() && blocks_[size_t(b + 1)] != no_bytes && blocks_[size_t(b + 1)] > at)
        to = blocks_[size_t(b + 1)];
    __builtin_prefetch(d + at);
    if (to > at) __builtin_prefetch(d + to - 1);
    if (ends) return;
    // A long record (remarks, many photos) only as far as its usual lines reach.
    to = std::min<qsizetype>(to, at + 1024);
    for (qsizetype p = at + 64; p < to; p += 64)
        __builtin_prefetch(d + p);
}

bool RecordTable::file_span(qsizetype first, qsizetype last, QByteArrayView &bytes) const {
    if (!blocked_ || first < 1 || last < first || last > from_file_) return false;
    const qsizetype b = (first - 1) / block_lines;
    if ((last - 1) / block_lines != b || blocks_[size_t(b)] == no_bytes || changed_.contains(b)) return false;
    const Slot from = slot(first), to = slot(last);
    if (from.length < 0 || to.length < 0) return false;
    bytes = QByteArrayView(raw_.constData() + from.start, qsizetype(to.start) + to.length - from.start);
    return true;
}

bool RecordTable::text_is(qsizetype i, QStringView wanted) const {
    // The first line of an untouched block, the kind line that passes over the records look at
    // record after record, is compared where the block starts, without looking for its end
    // first. Bytes of one character each; a byte past ASCII leaves it to the decoding below.
    if (blocked_ && i >= 1 && i <= from_file_ && (i - 1) % block_lines == 0) {
        const qsizetype b = (i - 1) / block_lines;
        const qsizetype at = blocks_[size_t(b)];
        if (at != no_bytes && (changed_.isEmpty() || !changed_.contains(b))) {
            const char *d = raw_.constData();
            const qsizetype n = raw_.size(), size = wanted.size();
            qsizetype k = 0;
            for (; k < size && at + k < n; ++k) {
                const auto c = static_cast<unsigned char>(d[at + k]);
                if (c == '\r' || c >= 0x80 || c != wanted[k].unicode()) break;
            }
            if (k == size) return at + k == n || d[at + k] == '\r';
            if (at + k == n || d[at + k] == '\r' || static_cast<unsigned char>(d[at + k]) < 0x80)
                return false;
        }
    }
    const Slot s = slot(i);
    if (s.length == 0) return wanted.isEmpty();
    if (s.length < 0) return owned_[s.start].text() == wanted;
    // One byte a character: a different length never matches.
    if (s.length != wanted.size()) return false;
    const char *p = raw_.constData() + s.start;
    for (qsizetype k = 0; k < s.length; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        if (b >= 0x80) return text_file::decode(QByteArrayView(p, s.length)) == wanted;
        if (b != wanted[k].unicode()) return false;
    }
    return true;
}

qsizetype RecordTable::next_noted_empty(qsizetype first, const std::vector<char> &wanted) const {
    Noted note;
    while (noted(first, note) &&
           !(note.watched_empty && size_t(note.first) < wanted.size() && wanted[size_t(note.first)]))
        first += block_lines;
    return first;
}

void RecordTable::set(qsizetype i, const RecordValue &v) {
    changes_ = next_change();
    if (i < 0 || i > last()) return;
    Slot *place = nullptr;
    if (!blocked_) {
        place = &slots_[static_cast<size_t>(i)];
    } else if (i == 0) {
        place = &entry0_;
    } else {
        const qsizetype b = (i - 1) / block_lines;
        auto c = changed_.find(b);
        if (c == changed_.end()) {
            Block block;
            read_block(b, block);
            c = changed_.insert(b, block);
        }
        place = &(*c)[size_t((i - 1) % block_lines)];
    }
    Slot &s = *place;
    if (v.is_empty()) {
        s = Slot{};
        return;
    }
    if (s.length < 0) {
        owned_[s.start] = v;
        return;
    }
    owned_.push_back(v);
    s.start = static_cast<quint32>(owned_.size() - 1);
    s.length = -1;
}

void RecordTable::remove(qsizetype first, qsizetype count) {
    changes_ = next_change();
    cached_block_ = -1;
    if (first < 1 || count <= 0 || first > last()) return;
    const qsizetype end = std::min(first + count, last() + 1);
    if (blocked_ && (first - 1) % block_lines == 0 && (end - first) % block_lines == 0) {
        // Whole blocks go: the later ones move up.
        const qsizetype b = (first - 1) / block_lines, gone = (end - first) / block_lines;
        blocks_follow_ = false;
        blocks_.erase(blocks_.begin() + b, blocks_.begin() + b + gone);
        if (size_t(b) < notes_.size())
            notes_.erase(notes_.begin() + b, notes_.begin() + std::min(b + gone, qsizetype(notes_.size())));
        QHash<qsizetype, Block> changed;
        for (auto c = changed_.cbegin(); c != changed_.cend(); ++c) {
            if (c.key() < b)
                changed.insert(c.key(), c.value());
            else if (c.key() >= b + gone)
                changed.insert(c.key() - gone, c.value());
        }
        changed_ = std::move(changed);
        if (from_file_ >= end)
            from_file_ -= end - first;
        else if (from_file_ >= first)
            from_file_ = first - 1;
        last_ -= end - first;
        return;
    }
    unblock();
    slots_.erase(slots_.begin() + first, slots_.begin() + end);
}

RecordTable::Cutter::Cutter(qsizetype from, qsizetype expected_lines, int watched)
    : from_(from), at_(from), to_next_(block_lines), watched_(watched), block_at_(from) {
    blocks_.reserve(size_t(blocks_for(expected_lines, block_lines) + 1));
    notes_.reserve(size_t(blocks_for(expected_lines, block_lines)));
    // The first block starts with the first line; dropped at the end when there is none.
    blocks_.push_back(static_cast<quint32>(from));
    set_marks();
}

void RecordTable::Cutter::set_marks() {
    // The CR after a block's first line, after its last line, and the one before its last line.
    marks_ = 1u << 0 | 1u << 1 | 1u << (block_lines - 1);
    if (watched_ >= 0 && watched_ < block_lines) {
        if (watched_ > 0) watched_start_ = block_lines - watched_;
        watched_end_ = block_lines - 1 - watched_;
        if (watched_start_ >= 0) marks_ |= 1u << watched_start_;
        marks_ |= 1u << watched_end_;
    } else {
        watched_ = -1;
    }
    for (qsizetype k = block_lines - 1; k >= 0; --k)
        if (marks_ >> k & 1u) marked_[size_t(marked_count_++)] = k;
    watched_at_ = from_;
}

void RecordTable::Cutter::block_ends(const char *d, qsizetype cr, qsizetype next, qsizetype size) {
    const int first = firsts_.id(d, block_at_, first_end_ - block_at_, size, most_firsts);
    const int last = lasts_.id(d, last_at_, cr - last_at_, size, most_lasts);
    const quint32 note = first < 0 || last < 0
                             ? not_noted
                             : quint32(first) | quint32(watched_empty_ ? 1 : 0) << 7 | quint32(last) << 8;
    notes_.push_back(note);
    blocks_.push_back(static_cast<quint32>(next));
    block_at_ = next;
    if (watched_ == 0) watched_at_ = next;
}

inline void RecordTable::Cutter::mark(const char *d, qsizetype cr, qsizetype &to_next, qsizetype size) {
    qsizetype next = cr + 1;
    if (next < size && d[next] == '\n') ++next;
    if (to_next == watched_end_) watched_empty_ = cr == watched_at_;
    if (to_next == 0) {
        block_ends(d, cr, next, size);
        to_next = block_lines;
        return;
    }
    if (to_next == block_lines - 1) first_end_ = cr;
    if (to_next == watched_start_) watched_at_ = next;
    if (to_next == 1) last_at_ = next;
}

void RecordTable::Cutter::feed(const char *d, qsizetype got) {
    // A piece is taken only with the byte after it there: the LF that may follow a CR at its end.
    // The counts stay in registers through the pass; the line ends are counted from the blocks
    // started and the lines still wanted for the next one. Most CR only count down: the few that
    // end or start a line noted are looked at.
    // The lines still wanted for the next block are the next marked count plus the CR until it.
    if (marked_count_ == 0) return;
    qsizetype at = at_;
    const qsizetype blocks_before = qsizetype(blocks_.size()), to_next_before = to_next_;
    int stage = 0;
    while (marked_[size_t(stage)] >= to_next_)
        ++stage;
    qsizetype until = to_next_ - marked_[size_t(stage)];
    // A CR whose next byte is no LF, gathered without a branch: the byte after the piece is there.
    quint64 lone = 0;
    for (; at + 64 < got; at += 64) {
        quint64 bits = text_file::detail::separator_bits(d + at, '\r');
        lone |= bits & ~text_file::detail::separator_bits(d + at + 1, '\n');
        for (; bits != 0; bits &= bits - 1) {
            if (--until != 0) [[likely]]
                continue;
            qsizetype to_next = marked_[size_t(stage)];
            mark(d, at + std::countr_zero(bits), to_next, got);
            stage = to_next == block_lines ? 0 : stage + 1;
            until = to_next - marked_[size_t(stage)];
        }
    }
    const qsizetype to_next = marked_[size_t(stage)] + until;
    ends_ += (qsizetype(blocks_.size()) - blocks_before) * block_lines + to_next_before - to_next;
    lone_cr_ = lone_cr_ || lone != 0;
    at_ = at;
    to_next_ = to_next;
}

void RecordTable::Cutter::finish(const char *d, qsizetype n) {
    feed(d, n);
    for (qsizetype at = at_; at < n; ++at) {
        if (d[at] != '\r') continue;
        if (at + 1 == n || d[at + 1] != '\n') lone_cr_ = true;
        ++ends_;
        --to_next_;
        if (((marks_ >> to_next_) & 1u) == 0) continue;
        mark(d, at, to_next_, n);
    }
    at_ = n;
    // Where the last line end stops: bytes after it are a last line without its end.
    qsizetype last_cr = n - 1;
    while (last_cr >= from_ && d[last_cr] != '\r')
        --last_cr;
    qsizetype after = from_;
    if (last_cr >= from_) {
        after = last_cr + 1;
        if (after < n && d[after] == '\n') ++after;
    }
    const bool open_end = after < n;
    lines_ = ends_ + (open_end ? 1 : 0);
    blocks_.resize(size_t(blocks_for(lines_, block_lines)));
    // Empty lines at the end, counted back from the last line end: a line is empty when the line
    // end before it, CR or CR LF, touches it, or when it is the first.
    last_filled_ = lines_;
    if (!open_end) {
        qsizetype p = last_cr;
        while (last_filled_ > 0) {
            qsizetype before = -1;
            if (p == from_)
                before = p;
            else if (d[p - 1] == '\r')
                before = p - 1;
            else if (p - 2 >= from_ && d[p - 1] == '\n' && d[p - 2] == '\r')
                before = p - 2;
            if (before < 0) break;
            --last_filled_;
            p = before;
        }
    }
}

void RecordTable::adopt(const FileBytes &bytes, Cutter &&cut) {
    changes_ = next_change();
    cached_block_ = -1;
    crlf_only_ = -1;
    raw_ = bytes;
    owned_.clear();
    slots_ = {};
    blocked_ = true;
    last_ = from_file_ = cut.lines_;
    entry0_ = Slot{};
    blocks_ = std::move(cut.blocks_);
    notes_ = std::move(cut.notes_);
    first_texts_ = cut.firsts_.texts();
    last_texts_ = cut.lasts_.texts();
    watched_ = cut.watched_;
    blocks_follow_ = true;
    changed_.clear();
    appended_ = Slot{};
}

void RecordTable::adopt(const FileBytes &bytes, qsizetype expected_lines) {
    changes_ = next_change();
    cached_block_ = -1;
    crlf_only_ = -1;
    forget_notes();
    raw_ = bytes;
    owned_.clear();
    slots_ = {};
    blocked_ = true;
    last_ = 0;
    from_file_ = 0;
    entry0_ = Slot{};
    blocks_ = {};
    blocks_follow_ = true;
    changed_.clear();
    appended_ = Slot{};
    if (expected_lines > 0) blocks_.reserve(size_t(blocks_for(expected_lines, block_lines)));
}

void RecordTable::append_line(qsizetype start, qsizetype length) {
    cached_block_ = -1;
    const Slot line{static_cast<quint32>(start), static_cast<qint32>(length)};
    if (blocked_ && from_file_ == last_) {
        const qsizetype i = last_ + 1;
        // A block is found from its first line only when its lines follow one another as the
        // reader splits them.
        const bool first_of_block = (i - 1) % block_lines == 0;
        const Slot expected = first_of_block ? line_at(start) : line_after(appended_);
        if (expected.start == line.start && expected.length == line.length) {
            if (first_of_block) blocks_.push_back(line.start);
            last_ = from_file_ = i;
            appended_ = line;
            return;
        }
    }
    unblock();
    slots_.push_back(line);
    appended_ = line;
}

bool RecordTable::crlf_only() const {
    if (crlf_only_ >= 0) return crlf_only_ == 1;
    const char *d = raw_.constData();
    const qsizetype n = raw_.size();
    bool ok = true;
    qsizetype at = 0;
#if defined(__SSE2__)
    // 64 bytes at a time: a CR whose next byte is no LF leaves a mark; one test for the four.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    auto lone = [&](qsizetype p) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + p + 1));
        return _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
    };
    for (; at + 65 <= n; at += 64) {
        const __m128i marks =
            _mm_or_si128(_mm_or_si128(lone(at), lone(at + 16)), _mm_or_si128(lone(at + 32), lone(at + 48)));
        if (_mm_movemask_epi8(marks) != 0) {
            ok = false;
            break;
        }
    }
#endif
    for (; ok && at < n; ++at)
        if (d[at] == '\r') ok = at + 1 < n && d[at + 1] == '\n';
    crlf_only_ = ok ? 1 : 0;
    return ok;
}

bool RecordTable::write_lines(LineSink &out, qsizetype first, qsizetype last_line, qsizetype *bad,
                              Storable storable) const {
    const char *raw = raw_.constData();
    // Untouched neighbouring lines of a loaded file lie one after the other in its bytes, CR LF
    // between them: they go out as one block, straight from those bytes.
    qsizetype run_start = -1, run_end = -1;
    auto flush = [&] {
        if (run_start < 0) return true;
        // The CR LF of the run's last line follows it in the bytes too, unless the file ended
        // without one.
        const bool own_end = run_end + 2 <= raw_.size() && raw[run_end] == '\r' && raw[run_end + 1] == '\n';
        const qsizetype start = run_start;
        run_start = -1;
        if (own_end) return out.both(raw + start, run_end + 2 - start);
        return out.both(raw + start, run_end - start) && out.both("\r\n", 2);
    };
    QByteArray encoded;
    // The slots of a blocked table are read a block at a time.
    Block block;
    qsizetype block_read = -1;
    auto slot_of = [&](qsizetype i) {
        if (!blocked_ || i < 1 || i > last_) return slot(i);
        const qsizetype b = (i - 1) / block_lines;
        if (b != block_read) {
            const auto c = changed_.constFind(b);
            if (c != changed_.constEnd())
                block = *c;
            else
                read_block(b, block);
            block_read = b;
        }
        return block[size_t((i - 1) % block_lines)];
    };
    // A whole untouched block of a loaded file, with the block after it where the file put it,
    // is the bytes between the two blocks' starts: it joins the run without being cut into lines.
    // A line read from the file goes out as it was read, whatever bytes it holds (an LF of its
    // own, a control byte): what the keeper did not change is never written otherwise.
    const bool whole_blocks = blocked_ && blocks_follow_ && crlf_only();
    for (qsizetype i = first; i <= last_line; ++i) {
        if (whole_blocks && (i - 1) % block_lines == 0 &&
            i + block_lines - 1 <= std::min(last_line, from_file_)) {
            const qsizetype b = (i - 1) / block_lines;
            if (size_t(b + 1) < blocks_.size() && blocks_[size_t(b)] != no_bytes &&
                blocks_[size_t(b + 1)] != no_bytes && !changed_.contains(b)) {
                const qsizetype start = blocks_[size_t(b)], end = qsizetype(blocks_[size_t(b + 1)]) - 2;
                if (end >= start && raw[end] == '\r' && raw[end + 1] == '\n') {
                    if (run_start >= 0 && start == run_end + 2 && raw[run_end] == '\r' &&
                        raw[run_end + 1] == '\n') {
                        run_end = end;
                    } else {
                        if (!flush()) return false;
                        run_start = start;
                        run_end = end;
                    }
                    i += block_lines - 1;
                    continue;
                }
            }
        }
        const Slot slot_i = slot_of(i);
        const Slot *s = &slot_i;
        if (s->length >= 0 && s->start != no_bytes) {
            const qsizetype start = s->start;
            if (run_start >= 0 && start == run_end + 2 && raw[run_end] == '\r' && raw[run_end + 1] == '\n') {
                run_end = start + s->length;
                continue;
            }
            if (!flush()) return false;
            run_start = start;
            run_end = start + s->length;
            continue;
        }
        if (!flush()) return false;
        if (s->length < 0) {
            const RecordValue &v = owned_[s->start];
            const bool number = v.kind() == RecordValue::Kind::number;
            if (!text_file::encode(v.text(), encoded)) {
                if (bad) *bad = i;
                return false;
            }
            // The bytes of a line end are those of CR and LF: the text is looked at again only
            // when one of them is there.
            if (storable && !number && (encoded.contains('\r') || encoded.contains('\n'))) {
                const QString text = v.text(), written = storable(*this, i, text);
                if (written != text && !text_file::encode(written, encoded)) {
                    if (bad) *bad = i;
                    return false;
                }
            }
            encoded.append("\r\n", 2);
            if (!number) {
                if (!out.both(encoded.constData(), encoded.size())) return false;
                continue;
            }
            if (!out.data_form(encoded.constData(), encoded.size())) return false;
            // Print form: digits, signs, blanks and the decimal point only.
            QByteArray print = v.backup_text().toLatin1();
            print.append("\r\n", 2);
            if (!out.backup_form(print.constData(), print.size())) return false;
            continue;
        }
        if (!out.both("\r\n", 2)) return false;
    }
    return flush();
}

namespace {
// Gathers one form of the lines in memory.
class ByteSink final : public RecordTable::LineSink {
public:
    ByteSink(QByteArray &out, bool backup) : out_(out), backup_(backup) {}
    bool both(const char *data, qsizetype size) override {
        out_.append(data, size);
        return true;
    }
    bool data_form(const char *data, qsizetype size) override {
        if (!backup_) out_.append(data, size);
        return true;
    }
    bool backup_form(const char *data, qsizetype size) override {
        if (backup_) out_.append(data, size);
        return true;
    }

private:
    QByteArray &out_;
    bool backup_;
};
} // namespace

bool RecordTable::write_lines(QByteArray &out, qsizetype first, qsizetype last_line, bool backup,
                              qsizetype *bad, Storable storable) const {
    ByteSink sink(out, backup);
    return write_lines(sink, first, last_line, bad, storable);
}

qsizetype RecordTable::size_hint() const {
    return raw_.size() + static_cast<qsizetype>(owned_.size()) * 16 + (last() + 1) * 2;
}
