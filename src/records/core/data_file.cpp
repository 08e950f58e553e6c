#include "records/core/data_file.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/large_pages.h"
#include "platform/core/paths.h"
#include "platform/core/read_alongside.h"
#include "platform/core/side_by_side.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "records/core/photo_list.h"
#include "records/core/record_layout.h"

namespace data_file {
namespace {

QByteArray marker_bytes() {
    return marker.toLatin1();
}

QString base_name(const QString &path) {
    const QString name = paths::file_name_of(path);
    const qsizetype dot = name.lastIndexOf(QChar('.'));
    return dot >= 0 ? name.left(dot) : name;
}

QString folder_of(const QString &path) {
    return path.left(path.size() - paths::file_name_of(path).size());
}

} // namespace

namespace {

// What the marker and count lines at the start of a file's bytes say.
struct Head {
    enum class State { more_needed, refused, no_count, counted } state = State::more_needed;
    int announced = 0;
    // Where the record lines start.
    qsizetype records_from = -1;
};

// The first `got` bytes at `d`; `last` when no more follow.
Head head_of(const char *d, qsizetype got, bool last) {
    Head h;
    const QByteArray m = marker_bytes();
    const qsizetype ms = m.size();
    // The marker line must be the marker alone, ended by CR or by the end of the file.
    if (got <= ms && !last) return h;
    if (!(got >= ms && std::memcmp(d, m.constData(), size_t(ms)) == 0 && (got == ms || d[ms] == '\r'))) {
        h.state = Head::State::refused;
        return h;
    }
    qsizetype count_at = ms + 1;
    if (count_at >= got && !last) return h;
    if (count_at < got && d[count_at] == '\n') ++count_at;
    if (count_at >= got && last) {
        // No count line: no records.
        h.state = Head::State::no_count;
        return h;
    }
    const void *cr = std::memchr(d + count_at, '\r', size_t(got - count_at));
    if (!cr && !last) return h;
    const qsizetype count_end = cr ? static_cast<const char *>(cr) - d : got;
    qsizetype from = cr ? count_end + 1 : got;
    if (cr && from >= got && !last) return h; // its LF may come next
    if (from < got && d[from] == '\n') ++from;
    const double count = std::nearbyint(
        value_text::val(text_file::decode(QByteArrayView(d + count_at, count_end - count_at))));
    h.announced = count <= 0 ? 0 : static_cast<int>(std::min<double>(count, std::numeric_limits<int>::max()));
    h.records_from = from;
    h.state = Head::State::counted;
    return h;
}

// The marker and count lines, then where the record lines' blocks start, found piece by piece
// as the file is read, each piece while the reading has just brought it into the processor's
// cache: the load then costs little more than the reading.
class Load {
public:
    Load(const QByteArray &bytes, qint64 per_record) : bytes_(bytes), per_record_(per_record) {}

    static void told(void *context, qsizetype got) { static_cast<Load *>(context)->on(got); }
    // For text_file::read_bytes_in_parts().
    static void part_read(void *context, const char *d, int k, qsizetype from, qsizetype to) {
        static_cast<Load *>(context)->on_part(d, k, from, to);
    }
    static void parts_after(void *context, const char *d, const std::atomic<int> &reading) {
        static_cast<Load *>(context)->help(d, reading);
    }
    static void parts_before(void *context) { static_cast<Load *>(context)->make_lists(); }
    // The file's first bytes `start` (`whole`: the file ends there) tell how many lines the lists
    // every part's cut puts its blocks into will hold (make_lists()).
    void lists_from(QByteArrayView start, bool whole) {
        const Head h = head_of(start.data(), start.size(), whole);
        if (h.state == Head::State::counted)
            lists_lines_ = std::min<qint64>(qint64(h.announced) * per_record_, parts_size_);
    }
    // The file, `size` bytes as it was looked at, is read in parts of `part_size` bytes, each
    // part counted by the thread that read it (part_read()), and cut, once the parts before it are
    // counted, by whichever thread finds it ready; with `readers_cut` false, by the threads that
    // do not read, as long as parts are left to read.
    void cut_in_parts(qsizetype size, qsizetype part_size, bool readers_cut) {
        readers_cut_ = readers_cut;
        parts_count_ = int((size + part_size - 1) / part_size);
        parts_size_ = size;
        parts_ = std::make_unique<Parts>(std::size_t(parts_count_));
        for (int k = 0; k < parts_count_; ++k) {
            part(k).from = qsizetype(k) * part_size;
            part(k).to = std::min(size, part(k).from + part_size);
        }
    }
    // Every byte is there, to be cut in `pieces` pieces side by side; a file too large for the
    // table's offsets is left to be refused.
    void cut_side_by_side(int pieces) {
        const qsizetype n = bytes_.size();
        if (n >= qsizetype(0xFFFFFFFFll) || head_done_) return;
        // The pieces' cut takes the place of the one cut after the other: none is made for it.
        side_by_side_ = true;
        if (!head(n, true) || records_from_ < 0) return;
        cutter_ = RecordTable::Cutter::side_by_side(bytes_.constData(), n, records_from_,
                                                    static_cast<qsizetype>(std::min<qint64>(wanted, n)),
                                                    record_layout::time_line, pieces);
    }
    // Every byte is there.
    void finish() {
        const qsizetype n = bytes_.size();
        if (parts_) {
            const bool joined = join_parts(n);
            parts_.reset();
            if (joined) return;
            // The parts' cuts cannot be put together (a part not read whole, the file changed
            // meanwhile): the bytes read are cut anew, one after the other.
            if (head_done_ && records_from_ >= 0) cutter_ = one_cut(records_from_);
        }
        if (!head_done_) head(n, true);
        if (records_from_ >= 0) cutter_.finish(bytes_.constData(), n);
    }

    bool marker_line = false;
    int announced = 0;
    qint64 wanted = 0;
    // Where the record lines start; -1 when the file has no count line.
    qsizetype records_from_ = -1;
    RecordTable::Cutter cutter_;

private:
    // A part of the file read by one thread. Its line ends are counted as soon as it is read, so
    // that the parts after it know the number of their first line; then it is cut from the first
    // block that starts in it on, by whichever thread finds it ready first. The blocks that run
    // on into the next part are ended once every part is there (join_parts()).
    struct Part {
        qsizetype from = 0, to = 0;
        // Its CR (for the first part, from the record lines' start on); -1 until counted.
        std::atomic<qint64> ends{-1};
        std::atomic<bool> taken{false}, cut_done{false};
        // The first block starting in it, when the part alone tells where one starts.
        bool has_range = false;
        qsizetype first_block = 0;
        // Made by the thread that cuts the part: made here for every part, the cuts' room would
        // be written on this thread before any reading starts.
        std::unique_ptr<RecordTable::Cutter> cut;
    };

    Part &part(int k) const { return (*parts_)[std::size_t(k)]; }

    RecordTable::Cutter one_cut(qsizetype from) const {
        return RecordTable::Cutter(from, static_cast<qsizetype>(std::min<qint64>(wanted, bytes_.size())),
                                   record_layout::time_line);
    }

    void on_part(const char *d, int k, qsizetype from, qsizetype to) {
        // The file changed its size between the look that chose the parts and the reading.
        if (k >= parts_count_ || part(k).from != from || part(k).to != to) {
            off_.store(true);
            counted();
            return;
        }
        parts_data_.store(d);
        Part &p = part(k);
        qint64 ends = 0;
        if (k == 0) {
            // A marker or count line that does not end inside the first part leaves the cut to
            // after the reading.
            if (!head(to, false) || records_from_ < 0 || records_from_ > to) {
                off_.store(true);
                p.ends.store(0);
                counted();
                return;
            }
            ends = text_file::detail::count_of(d + records_from_, to - records_from_, '\r');
            // Made by now, or nearly, unless the file has changed since its first bytes were read.
            lists_made_.wait(false);
            size_lists(std::min<qint64>(wanted, parts_size_));
        } else {
            ends = text_file::detail::count_of(d + from, to - from, '\r');
        }
        p.ends.store(ends);
        counted();
        if (readers_cut_) cut_ready(d);
    }
    // The lists made on the calling thread while the others read the first parts: made before
    // the reading, they would hold up every thread; made by the first part's reader, the cut of
    // every part. The first part waits for them and checks them.
    void make_lists() {
        struct Made {
            std::atomic<bool> &made;
            ~Made() {
                made.store(true);
                made.notify_all();
            }
        } made{lists_made_};
        if (lists_lines_ >= 0) size_lists(lists_lines_);
    }
    // The lists for `lines` lines, as many as the count line announces; a file with more lines is
    // cut anew after the reading.
    void size_lists(qint64 lines) {
        const qint64 blocks = (lines + RecordTable::lines_per_block - 1) / RecordTable::lines_per_block;
        blocks_.resize(std::size_t(blocks + 1));
        notes_.resize(std::size_t(blocks));
    }
    // A part's line ends are counted: the parts after it may be ready to cut.
    void counted() {
        {
            const std::lock_guard<std::mutex> hold(counted_lock_);
            ++counted_;
        }
        counted_changed_.notify_all();
    }
    // A thread with no part left to read, or one that reads none, cuts the parts that the
    // readers' counts make ready, as long as parts are still to come: a part read late would
    // otherwise leave the cut of every part after it to the thread that read it, one part after
    // the other.
    void help(const char *d, const std::atomic<int> &reading) {
        int seen = -1;
        while (!off_.load() && cut_taken_.load() < parts_count_) {
            {
                std::unique_lock<std::mutex> hold(counted_lock_);
                if (counted_ == seen) {
                    if (reading.load() == 0) return;
                    // The reading threads do not wake this one when they end: it looks again
                    // now and then.
                    counted_changed_.wait_for(hold, std::chrono::microseconds(200),
                                              [&] { return counted_ != seen; });
                }
                seen = counted_;
            }
            cut_ready(d);
        }
    }
    // Cuts every part whose first line's number is known and that no thread has taken, earliest
    // first, until none is left.
    void cut_ready(const char *d) {
        while (!off_.load()) {
            qint64 before = 0;
            int found = -1;
            for (int j = 0; j < parts_count_; ++j) {
                const qint64 ends = part(j).ends.load();
                if (ends < 0) break;
                if (!part(j).taken.load()) {
                    found = j;
                    break;
                }
                before += ends;
            }
            if (found < 0) return;
            if (part(found).taken.exchange(true)) continue;
            cut_taken_.fetch_add(1);
            cut_part(d, found, before);
            part(found).cut_done.store(true);
            absorb_ready(d);
        }
    }
    // Takes every cut part, earliest first, into the first part's cut (RecordTable::Cutter::
    // absorb()) as soon as the part after it is cut too (its blocks end there), so that the
    // numbering of the notes' texts is not left until every part is read. One thread at a time
    // takes them; a part cut meanwhile by another thread is then taken by this one.
    void absorb_ready(const char *d) {
        while (!off_.load() && !absorbing_off_.load()) {
            if (absorbing_.exchange(true)) return;
            int k = next_absorbed_, next = 0;
            while ((next = next_range(k)) > 0 && absorb_part(d, k, next))
                k = next;
            next_absorbed_ = k;
            absorbing_.store(false);
            if (next_range(k) < 0) return;
        }
    }
    // Where the range of part k ends: the next part with a range of its own, once part k and
    // every part up to that one are cut; -1 before. The last range is left to the join: the file
    // may end otherwise than it was looked at.
    int next_range(int k) const {
        if (k >= parts_count_ || !part(k).cut_done.load() || !part(k).has_range) return -1;
        for (int j = k + 1; j < parts_count_; ++j) {
            const Part &p = part(j);
            if (!p.cut_done.load()) return -1;
            if (p.has_range) return j;
        }
        return -1;
    }
    bool absorb_part(const char *d, int k, int next) {
        Part &p = part(k);
        p.cut->finish(d, part(next).cut->from());
        RecordTable::Cutter &first = *part(0).cut;
        // The first part's texts tell how many the others may bring, room for them made once,
        // and a file holds no more of them than blocks.
        if (k == 0)
            first.reserve_texts(parts_count_,
                                int(std::min<std::size_t>(notes_.size(), std::numeric_limits<int>::max())));
        if (k > 0 && !first.absorb(*p.cut)) {
            // The join finds the same and cuts the bytes anew.
            absorbing_off_.store(true);
            return false;
        }
        first.decode_texts();
        ++ranges_absorbed_;
        return true;
    }
    // `before`: the line ends before part k, from the record lines' start on.
    void cut_part(const char *d, int k, qint64 before) {
        Part &p = part(k);
        constexpr qsizetype block = RecordTable::lines_per_block;
        qsizetype at = records_from_;
        if (k > 0) {
            // The line after the part's first CR is the first the part alone knows to start in
            // it: an LF after a CR at the part's end is not there yet.
            auto line_after = [&](qsizetype from) -> qsizetype {
                const void *cr = std::memchr(d + from, '\r', std::size_t(p.to - from));
                if (!cr) return -1;
                qsizetype next = static_cast<const char *>(cr) - d + 1;
                if (next < p.to && d[next] == '\n') ++next;
                return next < p.to ? next : -1;
            };
            at = line_after(p.from);
            const qint64 line = before + 1;
            p.first_block = (line + block - 1) / block;
            for (qint64 skip = p.first_block * block - line; at >= 0 && skip > 0; --skip)
                at = line_after(at);
            if (at < 0) return;
        }
        p.has_range = true;
        p.cut = std::make_unique<RecordTable::Cutter>(at, record_layout::time_line, blocks_, notes_,
                                                      p.first_block);
        p.cut->feed(d, p.to);
    }
    // Every part is read: their cuts put together as one cut over the bytes; false when they
    // cannot be.
    bool join_parts(qsizetype n) {
        if (off_.load() || !head_done_ || records_from_ < 0 || n < parts_size_) return false;
        // The parts' cuts keep views of the bytes they were given: bytes moved since (more of
        // them came after the parts) leave the cuts of no use.
        if (parts_data_.load() != bytes_.constData()) return false;
        for (int k = 0; k < parts_count_; ++k)
            if (!part(k).cut_done.load()) return false;
        // The ranges taken while the reading went on, the first ones of `cut`.
        const std::size_t absorbed = ranges_absorbed_;
        const char *d = bytes_.constData();
        std::vector<RecordTable::Cutter *> cut;
        std::vector<qsizetype> starts, first_blocks;
        for (int k = 0; k < parts_count_; ++k) {
            Part &p = part(k);
            if (!p.has_range) continue;
            starts.push_back(p.cut->from());
            first_blocks.push_back(p.first_block);
            cut.push_back(p.cut.get());
        }
        if (cut.empty()) return false;
        starts.push_back(n);
        for (std::size_t r = absorbed; r < cut.size(); ++r)
            cut[r]->finish(d, starts[r + 1]);
        if (RecordTable::Cutter::join_in_place(cut, first_blocks, std::move(blocks_), std::move(notes_), d, n,
                                               cutter_, absorbed))
            return true;
        // More lines than the count line announces, or more different texts than the notes
        // number: one cut over the whole bytes.
        cutter_ = one_cut(records_from_);
        cutter_.finish(d, n);
        return true;
    }

    void on(qsizetype got) {
        // The bytes are let go of: nothing here points at them, only at places in them.
        if (got < 0 || refused_) return;
        if (!head_done_ && !head(got, false)) return;
        if (records_from_ >= 0) cutter_.feed(bytes_.constData(), got);
    }
    // False while the bytes there do not tell yet.
    bool head(qsizetype got, bool last) {
        const Head h = head_of(bytes_.constData(), got, last);
        if (h.state == Head::State::more_needed) return false;
        marker_line = h.state != Head::State::refused;
        if (!marker_line) {
            head_done_ = refused_ = true;
            return false;
        }
        if (h.state == Head::State::no_count) {
            head_done_ = true;
            return true;
        }
        const qsizetype from = h.records_from;
        announced = h.announced;
        wanted = static_cast<qint64>(announced) * per_record_;
        records_from_ = from;
        // A line is at least its CR: the file cannot hold more lines than bytes.
        // The pass notes each record's kind and owner (its block's first and last lines) and
        // whether an analysis's time is missing, while the bytes are in the cache. A file read in
        // parts has a cut of each part instead.
        if (!side_by_side_ && !parts_) cutter_ = one_cut(from);
        head_done_ = true;
        return true;
    }

    const QByteArray &bytes_;
    const qint64 per_record_;
    bool head_done_ = false;
    bool refused_ = false;
    bool side_by_side_ = false;
    // Their memory given at once (large_pages::Allocator): each part is looked at by several
    // threads, and on some virtual machines each small page costs again at each processor's first
    // look at it.
    using Parts = std::vector<Part, large_pages::Allocator<Part>>;
    std::unique_ptr<Parts> parts_;
    int parts_count_ = 0;
    qsizetype parts_size_ = 0;
    bool readers_cut_ = true;
    // The parts are not cut: the bytes are cut after the reading.
    std::atomic<bool> off_{false};
    // Where the parts were read to.
    std::atomic<const char *> parts_data_{nullptr};
    // The parts taken to be cut, and how many parts are counted, as help() waits for more.
    std::atomic<int> cut_taken_{0};
    std::mutex counted_lock_;
    std::condition_variable counted_changed_;
    int counted_ = 0;
    // Set while a thread takes parts into the first part's cut, and once one cannot be.
    std::atomic<bool> absorbing_{false}, absorbing_off_{false};
    // The parts before this one are in the first part's cut, as so many ranges; only the thread
    // that takes them looks at these.
    int next_absorbed_ = 0;
    std::size_t ranges_absorbed_ = 0;
    // The parts' block starts and notes, put there as each part is cut.
    RecordTable::Offsets blocks_, notes_;
    // The lines the count line of the file's first bytes announces; -1: they did not tell.
    qint64 lists_lines_ = -1;
    std::atomic<bool> lists_made_{false};
};

} // namespace

namespace {

// What the marker, count and record lines of a file's bytes make, once the pass over them has
// seen every byte.
Contents finish(const QByteArray &bytes, Load &load, const QString &path, qint64 per_record, Contents c) {
    if (bytes.isEmpty()) {
        c.status = Status::empty;
        c.message = {own_messages::file_empty, {path}};
        c.error = c.message.english();
        return c;
    }
    // Entries keep 32-bit offsets into the file's bytes.
    if (static_cast<quint64>(bytes.size()) >= 0xFFFFFFFFull) {
        c.status = Status::too_large;
        c.message = {own_messages::data_file_too_large, {path}};
        c.error = c.message.english();
        return c;
    }
    load.finish();
    if (!load.marker_line) {
        c.status = Status::wrong_marker;
        return c;
    }
    c.announced = load.announced;
    const qint64 wanted = load.wanted;
    qint64 lines = 0, last_filled = 0;
    if (load.records_from_ >= 0) {
        lines = load.cutter_.lines();
        last_filled = load.cutter_.last_filled();
        c.table.adopt(bytes, std::move(load.cutter_));
    }
    c.lines = lines > wanted ? std::max(wanted, last_filled) : lines;

    qint64 records = c.announced;
    if (c.lines > wanted) {
        records = (c.lines + per_record - 1) / per_record;
        c.long_file = true;
    } else if (c.lines < wanted) {
        records = (c.lines + per_record - 1) / per_record;
        c.short_file = true;
    }
    if (records * per_record > std::numeric_limits<int>::max()) {
        c.status = Status::too_large;
        c.message = {own_messages::too_many_records, {path}};
        c.error = c.message.english();
        c.table = RecordTable();
        return c;
    }
    c.nb_fiches = static_cast<int>(records);
    c.table.resize(static_cast<qsizetype>(records * per_record));
    c.status = Status::ok;
    return c;
}

} // namespace

namespace {

// Bytes all there at once are cut in pieces side by side from this size on; fewer in one piece.
constexpr qint64 side_by_side_from = qint64(8) << 20;

int pieces_for(qint64 size) {
    if (size < side_by_side_from) return 1;
    return side_by_side_cores();
}

// A file read from this size on is read in regions side by side and then cut in pieces side by
// side.
constexpr qint64 read_side_by_side_from = qint64(128) << 20;

// From this size on, below the one above (where they were measured), a file is read in parts
// side by side, each thread cutting the parts it read while they are in the processor's cache: a
// file of 100,000 records (50 MB) loads in a tenth less time than on the one thread below at the
// first load, and a third less at a later one. A smaller file is cut on one thread as it is read,
// each piece while it is still in the processor's cache, with no memory made but the offsets:
// below about 16 MiB the threads' start and the parts' joining cost more than they save. Parts of
// 2 MiB did better than parts of a half, one or four.
constexpr qint64 read_in_parts_from = qint64(16) << 20;
constexpr qsizetype part_size = qsizetype(2) << 20;

// More threads than this read a file of a few tens of megabytes no sooner: they wait on one
// another for the system's memory. Where the cores allow, two more cut what they read, so that
// the readers only read and count; one alone would be left behind, and a third did no better.
constexpr int parts_readers = 4;
int parts_threads() {
    const int cores = side_by_side_cores();
    return cores >= parts_readers + 2 ? parts_readers + 2 : std::min(cores, parts_readers);
}

// A file of `size` bytes is read in parts.
bool read_in_parts_at(qint64 size) {
    return size >= read_in_parts_from && size < read_side_by_side_from;
}

} // namespace

namespace {

// What a read gave, its bytes gone over by `load`.
Contents read_contents(const text_file::ReadResult &b, const QByteArray &bytes, Load &load,
                       const QString &path, qint64 per_record) {
    Contents c;
    if (!b.ok) {
        c.status = b.missing ? Status::missing : Status::unreadable;
        c.error = b.error;
        c.message = b.message;
        return c;
    }
    c.stamp = b.stamp;
    return finish(bytes, load, path, per_record, std::move(c));
}

// The file, `looked_size` bytes when its size was looked at, read in parts side by side.
Contents read_parts_of(const QString &path, qint64 looked_size, int lines_per_record, qsizetype part,
                       int threads, int readers) {
    const qint64 per_record = std::max(lines_per_record, 1);
    // A file too large to be read is refused by the reading: no parts are laid out past the limit.
    const auto size = static_cast<qsizetype>(std::clamp<qint64>(looked_size, 0, max_file_size));
    // Each part keeps a cut of a few kilobytes until the parts are put together.
    constexpr qsizetype most_parts = 4096;
    part = std::max<qsizetype>({part, 1, size / most_parts + 1});
    QByteArray bytes;
    Load load(bytes, per_record);
    const text_file::ReadParts parts{&Load::part_read,    &load,  part, threads, &Load::parts_after,
                                     &Load::parts_before, readers};
    load.cut_in_parts(size, part, !parts.some_only_told());
    // The marker and count lines are a few bytes; a file that cannot be read is left to the reading
    // to report.
    constexpr qsizetype head_bytes = 4096;
    const text_file::BytesResult start = text_file::read_start(path, head_bytes, max_file_size);
    if (start.ok) load.lists_from(start.bytes, start.bytes.size() < head_bytes);
    const text_file::ReadResult b = text_file::read_bytes_in_parts(path, max_file_size, bytes, parts);
    return read_contents(b, bytes, load, path, per_record);
}

} // namespace

void prepare_reading(const QString &path) {
    if (read_in_parts_at(QFileInfo(path).size())) side_by_side_warm(parts_threads() - 1);
}

Contents read(const QString &path, int lines_per_record) {
    // Its size looked at first only chooses how the file is cut; what is read decides the rest.
    const qint64 size = QFileInfo(path).size();
    if (read_in_parts_at(size))
        return read_parts_of(path, size, lines_per_record, part_size, parts_threads(), parts_readers);
    const qint64 per_record = std::max(lines_per_record, 1);
    QByteArray bytes;
    Load load(bytes, per_record);
    text_file::ReadResult b;
    if (size >= read_side_by_side_from) {
        b = text_file::read_bytes_into(path, max_file_size, bytes, {});
        if (b.ok) load.cut_side_by_side(pieces_for(bytes.size()));
    } else {
        // From 8 MiB on the cut runs on a second thread, while this one waits for the system to
        // copy the next piece; whatever it has not reached when the last piece is read is cut by
        // Load::finish() on this thread. Below 8 MiB a second thread costs more than it saves.
        ReadAlongside alongside(&Load::told, &load, bytes, 8 * 1024 * 1024);
        b = text_file::read_bytes_into(path, max_file_size, bytes, {&ReadAlongside::told, &alongside});
    }
    return read_contents(b, bytes, load, path, per_record);
}

Contents read_in_parts(const QString &path, int lines_per_record, qsizetype part, int threads, int readers) {
    return read_parts_of(path, QFileInfo(path).size(), lines_per_record, part, threads, readers);
}

Contents parse(const QByteArray &bytes, const QString &path, int lines_per_record) {
    const qint64 per_record = std::max(lines_per_record, 1);
    Load load(bytes, per_record);
    // The same pass as a read, over bytes that are all there at once.
    const int pieces = pieces_for(bytes.size());
    if (pieces > 1)
        load.cut_side_by_side(pieces);
    else
        Load::told(&load, bytes.size());
    return finish(bytes, load, path, per_record, Contents());
}

Status check_marker(const QString &path, own_messages::Message *error) {
    const text_file::BytesResult head = text_file::read_start(path, marker.size() + 1, max_file_size);
    if (!head.ok) {
        if (error) *error = head.message;
        return head.missing ? Status::missing : Status::unreadable;
    }
    return check_marker_bytes(head.bytes, path, error);
}

Status check_marker_bytes(const QByteArray &bytes, const QString &path, own_messages::Message *error) {
    const QByteArray m = marker_bytes();
    if (bytes.isEmpty()) {
        if (error) *error = {own_messages::file_empty, {path}};
        return Status::empty;
    }
    // The whole first line must be the marker: it ends right after it, at CR. A lone LF does
    // not end a line of this file.
    const bool ok = bytes.startsWith(m) && (bytes.size() == m.size() || bytes[m.size()] == '\r');
    return ok ? Status::ok : Status::wrong_marker;
}

namespace {

own_messages::Message unstorable_error(const QString &path, qsizetype bad, int lines_per_record) {
    const qsizetype per = std::max(lines_per_record, 1);
    return {own_messages::record_character_not_storable,
            {path, QString::number((bad - 1) % per), QString::number((bad - 1) / per + 1)}};
}

QByteArray head_bytes(int nb_fiches, bool print_form) {
    QByteArray head = marker_bytes();
    head.append("\r\n", 2);
    head.append((print_form ? value_text::print_form(nb_fiches) : value_text::number(nb_fiches)).toLatin1());
    head.append("\r\n", 2);
    return head;
}

// Sends the lines to the data file, its backup copy or both. The writing stops only when the
// `main` file fails; the other one then merely stops receiving.
class FileSink final : public RecordTable::LineSink {
public:
    FileSink(text_file::AtomicFile *data, text_file::AtomicFile *backup, const text_file::AtomicFile &main)
        : data_(data), backup_(backup), main_(main) {}
    bool both(const char *p, qsizetype n) override {
        put(data_, p, n);
        put(backup_, p, n);
        return !main_.failed();
    }
    bool data_form(const char *p, qsizetype n) override {
        put(data_, p, n);
        return !main_.failed();
    }
    bool backup_form(const char *p, qsizetype n) override {
        put(backup_, p, n);
        return !main_.failed();
    }

private:
    static void put(text_file::AtomicFile *f, const char *p, qsizetype n) {
        if (f && !f->failed()) f->write(p, n);
    }
    text_file::AtomicFile *data_, *backup_;
    const text_file::AtomicFile &main_;
};

qsizetype last_line(int nb_fiches, int lines_per_record) {
    return static_cast<qsizetype>(nb_fiches) * std::max(lines_per_record, 1);
}

} // namespace

bool encode(const RecordTable &table, int nb_fiches, int lines_per_record, Form form, QByteArray &out,
            const QString &path, own_messages::Message *error) {
    out = head_bytes(nb_fiches, form != Form::data);
    out.reserve(table.size_hint() + 64);
    const qsizetype end = static_cast<qsizetype>(nb_fiches) * std::max(lines_per_record, 1);
    qsizetype bad = 0;
    if (!table.write_lines(out, 1, end, form == Form::backup, &bad)) {
        if (error) *error = unstorable_error(path, bad, lines_per_record);
        return false;
    }
    return true;
}

bool write(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record, Form form,
           own_messages::Message *error, FileStamp *stamp) {
    text_file::AtomicFile f(path);
    if (f.open()) {
        f.write(head_bytes(nb_fiches, form != Form::data));
        const bool backup = form == Form::backup;
        FileSink sink(backup ? nullptr : &f, backup ? &f : nullptr, f);
        qsizetype bad = 0;
        if (!table.write_lines(sink, 1, last_line(nb_fiches, lines_per_record), &bad) && bad > 0)
            f.cancel(unstorable_error(path, bad, lines_per_record));
        if (f.commit()) {
            if (stamp) *stamp = f.stamp();
            return true;
        }
    }
    if (error) *error = f.message();
    return false;
}

Saved write_with_backup(const QString &path, const RecordTable &table, int nb_fiches, int lines_per_record) {
    Saved saved;
    const QString backup_name = backup_path(path);
    text_file::AtomicFile data(path), backup(backup_name);
    if (!data.open()) {
        saved.data_error = data.message();
        return saved;
    }
    backup.open();
    data.write(head_bytes(nb_fiches, false));
    if (!backup.failed()) backup.write(head_bytes(nb_fiches, true));
    FileSink sink(&data, &backup, data);
    qsizetype bad = 0;
    if (!table.write_lines(sink, 1, last_line(nb_fiches, lines_per_record), &bad) && bad > 0)
        data.cancel(unstorable_error(path, bad, lines_per_record));
    saved.data = data.commit();
    if (!saved.data) {
        saved.data_error = data.message();
        backup.cancel();
        return saved;
    }
    saved.data_stamp = data.stamp();
    saved.backup = backup.commit();
    if (!saved.backup) saved.backup_error = backup.message();
    return saved;
}

QString backup_path(const QString &path) {
    return folder_of(path) + base_name(path) + QStringLiteral(".bak");
}

QString old_copy_path(const QString &path) {
    return folder_of(path) + base_name(path) + QStringLiteral("_old.qvr");
}

QString imported_path(const QString &export_path) {
    return folder_of(export_path) + base_name(export_path) + QStringLiteral(".qvr");
}

QString shown_name(const QString &path) {
    return base_name(path).toUpper();
}

ImportedPhotos rebuild_imported_photos(const QString &line, const QString &photo_folder) {
    ImportedPhotos r;
    const photo_list::Parsed parsed = photo_list::parse(line);
    r.dropped = parsed.dropped;
    QVector<PhotoEntry> kept;
    kept.reserve(parsed.entries.size());
    for (PhotoEntry e : parsed.entries) {
        if (e.is_free()) continue;
        if (e.path.contains(QChar('/')) || e.path.contains(QChar('\\')) || e.path == QStringLiteral(".") ||
            e.path == QStringLiteral("..")) {
            ++r.refused;
            continue;
        }
        e.path = photo_folder + QChar('/') + e.path;
        kept.append(e);
    }
    r.line = photo_list::format(kept);
    return r;
}

} // namespace data_file
