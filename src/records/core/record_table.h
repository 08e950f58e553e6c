#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

#include "platform/core/file_bytes.h"
#include "platform/core/large_pages.h"
#include "records/core/record_value.h"

// The record-line table: entries 0 to last(), entry 0 never used; a record is a block of
// consecutive lines addressed by the index of its first line.
//
// A loaded data file can hold hundreds of thousands of records. Its entries keep pointing into
// the file's bytes until they are changed, and are decoded only when looked at, so opening and
// saving a file cost little more than reading and writing its bytes. A changed entry holds its
// own value.
//
// A loaded table keeps one byte offset for every block of twenty entries, not one for every
// entry: the lines of a block follow one another in the file's bytes, so an entry is found from
// its block's first line, and the table costs little more memory than the file. A block looked
// at is cut into its lines in one go, 64 bytes at a time, and kept until another block is looked
// at: the lines of one record are mostly read together. A block with a changed entry keeps a
// place for each of its entries; an edit the blocks cannot follow (lines removed out of step with
// the blocks, a table dimensioned anew) gives every entry its place.
class RecordTable {
public:
    RecordTable();

    // The highest index.
    qsizetype last() const { return blocked_ ? last_ : static_cast<qsizetype>(slots_.size()) - 1; }
    // A fresh dimensioning from 0 to `last`: every entry empty.
    void dimension(qsizetype last);
    // Grows or shrinks to 0..`last`, keeping the entries that remain; new entries are empty.
    void resize(qsizetype last);

    // Outside the table: an empty text.
    RecordValue value(qsizetype i) const;
    RecordValue operator[](qsizetype i) const { return value(i); }
    QString text(qsizetype i) const;
    bool is_empty(qsizetype i) const;
    // The same, for a pass that looks at one line near the start of every record: a record not
    // at hand is cut only as far as that line, not whole.
    bool is_empty_alone(qsizetype i) const;
    // Whether entry `i` reads exactly `s`, without decoding it when it can be avoided.
    bool text_is(qsizetype i, QStringView s) const;
    // The bytes of the file that entry `i` still stands for, so a scan over many entries need
    // not decode them; false for an entry that holds a value of its own. Outside the table and
    // for an empty entry: true with no bytes.
    bool file_bytes(qsizetype i, QByteArrayView &bytes) const;
    // Entry `i` will be read soon: a pass over many records asks the memory for each one's bytes
    // some records ahead, so that it does not wait for them record after record. Only a hint.
    // The lines of its block from `i` on, or (`ends`) only the block's first and last line, as
    // a pass over the kinds and owners reads them.
    void will_read(qsizetype i, bool ends = false) const;
    // The bytes of the file from the start of entry `first` to the end of entry `last`, when
    // every entry between still stands for its line of the file and they follow one another
    // there, as the lines of one untouched record do: a scan over them then need not visit them
    // one by one. False otherwise.
    bool file_span(qsizetype first, qsizetype last, QByteArrayView &bytes) const;
    // Outside the table nothing is stored.
    void set(qsizetype i, const RecordValue &v);
    // Removes `count` entries from `first` on; the following entries move up.
    void remove(qsizetype first, qsizetype count);
    // A number that changes with every change of the entries (no two tables share one), so that a
    // reader may keep what it worked out from them until the next one.
    quint64 changes() const { return changes_; }

    // A number for each block of a loaded file, filled as the file is cut.
    using Offsets = std::vector<quint32, large_pages::Allocator<quint32>>;

    // The entries of one block: entries b × 20 + 1 to b × 20 + 20 make block b.
    static constexpr qsizetype lines_per_block = 20;

    // Numbers for the texts of lines met as a file's bytes pass, each text numbered when first
    // met. The same few texts come back block after block: a text is first looked for among the
    // ones met lately, by its length and first and last eight bytes, before any hashing. Offsets,
    // not pointers, name the bytes met, so the buffer may move between two calls as long as it
    // holds the same bytes.
    class LineNames {
    public:
        LineNames() = default;
        // The number of bytes [start, start + length) of `d` (`size` bytes there); -1 once
        // `most` texts are numbered, and for a line longer than any name the program shows.
        int id(const char *d, qsizetype start, qsizetype length, qsizetype size, int most);
        // The texts by number.
        QStringList texts();
        // The number of texts numbered, and the text of number `id`.
        int count() const { return int(bytes_.size()); }
        const QByteArray &bytes(int id) const { return bytes_[std::size_t(id)]; }

    private:
        // `hash`: text_hash() of the text, from the first and last bytes id() has already taken.
        int look_up(const char *d, qsizetype start, qsizetype length, int most, quint32 hash);
        // The places made `count` (a power of two), every text where its hash puts it.
        void rehash(std::size_t count);
        struct Recent {
            qsizetype start = 0, length = -1;
            quint64 head = 0, tail = 0;
            int id = -1;
        };
        // Texts met lately, each in the place its length and first and last bytes choose.
        std::array<Recent, 64> recent_{};
        // The texts numbered, by a hash of their length and first and last eight bytes, each
        // with its number (-1: a free place): looked up in a probe or two, without the copy or
        // the allocation a hash of byte arrays takes. Twice as many places as texts at least.
        struct Place {
            quint32 hash = 0;
            int id = -1;
        };
        std::vector<Place> places_;
        std::vector<QByteArray> bytes_;
    };

    // What the load noted of a block while its bytes passed: its first and last lines' texts, as
    // numbers into first_texts() and last_texts(), and whether its watched line (watched(),
    // counted from the block's first line) is empty.
    struct Noted {
        int first = -1, last = -1;
        bool watched_empty = false;
    };
    // For the block whose first entry is `first`, while every one of its entries still stands
    // for its line of the loaded file; false otherwise, and for a block the load did not note
    // (one the file ends inside, or more different texts than the notes number).
    bool noted(qsizetype first, Noted &out) const {
        if (!blocked_ || first < 1 || (first - 1) % block_lines != 0 || first + block_lines - 1 > from_file_)
            return false;
        const qsizetype b = (first - 1) / block_lines;
        if (size_t(b) >= notes_.size() || notes_[size_t(b)] == not_noted) return false;
        if (!changed_.isEmpty() && changed_.contains(b)) return false;
        const quint32 note = notes_[size_t(b)];
        out.first = int(note & 0x7Fu);
        out.watched_empty = (note >> 7 & 1u) != 0;
        out.last = int(note >> 8);
        return true;
    }
    // From the block whose first entry is `first` on, the first entry of the first block that
    // noted() does not tell of, or tells of with its watched line empty and a first text whose
    // number k has `wanted[k]` set; `first` itself for an entry that starts no block. A pass
    // with nothing to do for the other blocks goes on from there, without a look at each.
    qsizetype next_noted_empty(qsizetype first, const std::vector<char> &wanted) const;
    const QStringList &first_texts() const { return first_texts_; }
    const QStringList &last_texts() const { return last_texts_; }
    // The line of each block the load watched; -1 for none.
    int watched() const { return watched_; }

    // Finds where the blocks of a file's lines start, from byte `from` on, as the bytes arrive:
    // one pass over them that looks only at their CR, 64 bytes at a time. A line ends at CR only,
    // an LF right after the CR belonging to the line end; a last line without its end counts.
    // The same pass tells whether a CR came without its LF (lone_cr()).
    // In the same pass, while a block's bytes are still in the processor's cache, it notes the
    // texts of the block's first and last lines and whether line `watched` of the block is empty
    // (noted()): a pass over the records' kinds and owners then need not visit their bytes again.
    class Cutter {
    public:
        Cutter() = default;
        explicit Cutter(qsizetype from, qsizetype expected_lines = 0, int watched = -1);
        // The first `got` bytes are there; more follow. They may be read from another buffer
        // each time, as long as it holds the same bytes.
        void feed(const char *data, qsizetype got);
        // Every byte is there: `size` of them.
        void finish(const char *data, qsizetype size);
        // The lines found, and the number of the last that is not empty (0 for none).
        qsizetype lines() const { return lines_; }
        qsizetype last_filled() const { return last_filled_; }
        // Whether a CR without an LF after it was met, at the very end too.
        bool lone_cr() const { return lone_cr_; }
        // Where the first block starts.
        qsizetype from() const { return from_; }

    private:
        friend class RecordTable;
        // The CR at `cr` of `d` (`size` bytes there) leaves `to_next` lines to the next block,
        // one of those that end or start a line noted; at a block's end `to_next` starts anew.
        void mark(const char *d, qsizetype cr, qsizetype &to_next, qsizetype size);
        // The CR at `cr` ends a block, `next` the start of the next one.
        void block_ends(const char *d, qsizetype cr, qsizetype next, qsizetype size);
        Offsets blocks_;
        qsizetype from_ = 0, at_ = 0;
        // CR seen, and how many more until the next block starts.
        qsizetype ends_ = 0, to_next_ = 0;
        qsizetype lines_ = 0, last_filled_ = 0;
        bool lone_cr_ = false;
        // Bit k: the CR that leaves k lines to the next block ends or starts a line noted; the
        // same counts from the highest down.
        quint32 marks_ = 0;
        std::array<qsizetype, 6> marked_{};
        int marked_count_ = 0;
        int watched_ = -1;
        // The CR before the watched line and the one after it, as the lines they leave to the
        // next block (-1: none).
        qsizetype watched_start_ = -1, watched_end_ = -1;
        // Where the current block starts, its first line ends, its watched line starts and its
        // last line starts.
        qsizetype block_at_ = 0, first_end_ = 0, watched_at_ = 0, last_at_ = 0;
        bool watched_empty_ = false;
        // One note a block: its first line's number, its last line's, the watched line empty.
        Offsets notes_;
        LineNames firsts_, lasts_;
        void set_marks();
    };
    // A table over the whole bytes of a file, entries 1 on the lines `cut` found.
    void adopt(const FileBytes &bytes, Cutter &&cut);

    // Starts a table over the bytes of a file (entry 0 only); append_line() then adds the
    // following entries as ranges of those bytes.
    void adopt(const FileBytes &bytes, qsizetype expected_lines = 0);
    // The next entry: bytes [start, start + length) of the adopted bytes, a line as the data
    // file's reader splits them (ended by CR, an LF after the CR skipped).
    void append_line(qsizetype start, qsizetype length);

    // Where write_lines() puts the lines: pieces the data file and its backup copy hold alike,
    // and pieces of one form only (a number: plain in the data file, in print form in the
    // backup). A sink returns false to stop the writing.
    class LineSink {
    public:
        virtual ~LineSink() = default;
        virtual bool both(const char *data, qsizetype size) = 0;
        virtual bool data_form(const char *data, qsizetype size) = 0;
        virtual bool backup_form(const char *data, qsizetype size) = 0;
    };
    // What a value of entry `i` holding a CR or an LF is written as. A line of the file ends at
    // its CR: a line end kept inside a value would split its line and shift every later one. The
    // data file's writers give record_layout::storable_entry.
    using Storable = QString (*)(const RecordTable &table, qsizetype i, const QString &text);
    // Hands entries `first` to `last`, each followed by CR LF, to `out`, every entry encoded
    // once, a value holding a line end as `storable` gives it (null: as it stands). An index past
    // the table gives an empty line. False when the sink stops or a value holds a character the
    // file cannot store (`bad` then receives its index).
    bool write_lines(LineSink &out, qsizetype first, qsizetype last, qsizetype *bad = nullptr,
                     Storable storable = nullptr) const;
    // The same lines appended to `out`; `backup` chooses the backup copy's form.
    bool write_lines(QByteArray &out, qsizetype first, qsizetype last, bool backup, qsizetype *bad = nullptr,
                     Storable storable = nullptr) const;
    // About how many bytes write_lines() gives for the whole table.
    qsizetype size_hint() const;

private:
    // length >= 0: bytes [start, start + length) of raw_ (an empty entry that came from no file
    // has no bytes at all); length < 0: owned_[start].
    static constexpr quint32 no_bytes = 0xFFFFFFFFu;
    struct Slot {
        quint32 start = no_bytes;
        qint32 length = 0;
    };
    static constexpr qsizetype block_lines = lines_per_block;
    // A note packs the first line's number (7 bits), the watched line's emptiness (1 bit) and
    // the last line's number (24 bits); all ones: not noted.
    static constexpr quint32 not_noted = 0xFFFFFFFFu;
    static constexpr int most_firsts = 127, most_lasts = (1 << 24) - 1;
    using Block = std::array<Slot, block_lines>;
    // Entry `i`; an empty slot outside the table.
    Slot slot(qsizetype i) const;
    // The slots of block `b` as the file's bytes give them.
    void read_block(qsizetype b, Block &out) const;
    // Up to `count` lines from byte `start` on.
    void cut_lines(qsizetype start, qsizetype count, Slot *out) const;
    // The last line of block `b`, found back from where block b + 1 starts: the owner line of a
    // record is read without cutting its other lines. False when the next block does not follow
    // it in the bytes.
    bool last_line_of(qsizetype b, Slot &out) const;
    // The line that follows the line `s` in the file's bytes.
    Slot line_after(const Slot &s) const;
    Slot line_at(qsizetype start) const;
    // Gives every entry its own place.
    void unblock();
    void forget_notes();
    // Whether every CR of the adopted bytes has its LF after it, as the writer ends every line:
    // an untouched block's bytes are then the writer's output as they stand. Worked out at the
    // first question, the bytes never change after their adoption.
    bool crlf_only() const;

    FileBytes raw_;
    std::vector<RecordValue> owned_;
    // Every entry's place, unless the table is blocked.
    std::vector<Slot> slots_;
    // The blocked form: entries 1 to last_, block b holding entries b × 20 + 1 to b × 20 + 20.
    bool blocked_ = false;
    qsizetype last_ = 0;
    // Entries up to here came from the file; a later entry of a block read from the file is empty.
    qsizetype from_file_ = 0;
    Slot entry0_;
    Offsets blocks_; // the offset of each block's first line; no_bytes: all empty
    // Each block starts where the one before it ends in the bytes (no block was removed since
    // the load).
    bool blocks_follow_ = false;
    QHash<qsizetype, Block> changed_; // the blocks with a changed entry, by block
    // The load's notes, block by block (see noted()).
    Offsets notes_;
    QStringList first_texts_, last_texts_;
    int watched_ = -1;
    Slot appended_; // the last line appended
    // The lines of block cached_block_ (-1: none), as slot() found them.
    mutable qsizetype cached_block_ = -1;
    mutable Block cache_;
    // crlf_only(): -1 not worked out yet, else 0 or 1.
    mutable int crlf_only_ = -1;
    quint64 changes_ = 0;
};
