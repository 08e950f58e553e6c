#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

#include "records/core/record_value.h"

// The record-line table: entries 0 to last(), entry 0 never used; a record is a block of
// consecutive lines addressed by the index of its first line.
//
// A loaded data file can hold hundreds of thousands of records. Its entries keep pointing into
// the file's bytes until they are changed, and are decoded only when looked at, so opening and
// saving a file cost little more than reading and writing its bytes. A changed entry holds its
// own value.
class RecordTable {
public:
    RecordTable();

    // The highest index.
    qsizetype last() const { return static_cast<qsizetype>(slots_.size()) - 1; }
    // A fresh dimensioning from 0 to `last`: every entry empty.
    void dimension(qsizetype last);
    // Grows or shrinks to 0..`last`, keeping the entries that remain; new entries are empty.
    void resize(qsizetype last);

    // Outside the table: an empty text.
    RecordValue value(qsizetype i) const;
    RecordValue operator[](qsizetype i) const { return value(i); }
    QString text(qsizetype i) const;
    bool is_empty(qsizetype i) const;
    // Whether entry `i` reads exactly `s`, without decoding it when it can be avoided.
    bool text_is(qsizetype i, QStringView s) const;
    // The bytes of the file that entry `i` still stands for, so a scan over many entries need
    // not decode them; false for an entry that holds a value of its own. Outside the table and
    // for an empty entry: true with no bytes.
    bool file_bytes(qsizetype i, QByteArrayView &bytes) const;
    // Outside the table nothing is stored.
    void set(qsizetype i, const RecordValue &v);
    // Removes `count` entries from `first` on; the following entries move up.
    void remove(qsizetype first, qsizetype count);

    // Starts a table over the bytes of a file (entry 0 only); append_line() then adds the
    // following entries as ranges of those bytes.
    void adopt(const QByteArray &bytes, qsizetype expected_lines = 0);
    void append_line(qsizetype start, qsizetype length) {
        slots_.push_back(Slot{static_cast<quint32>(start), static_cast<qint32>(length)});
    }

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
    // Hands entries `first` to `last`, each followed by CR LF, to `out`, every entry encoded
    // once. An index past the table gives an empty line. False when the sink stops or a value
    // holds a character the file cannot store (`bad` then receives its index).
    bool write_lines(LineSink &out, qsizetype first, qsizetype last, qsizetype *bad = nullptr) const;
    // The same lines appended to `out`; `backup` chooses the backup copy's form.
    bool write_lines(QByteArray &out, qsizetype first, qsizetype last, bool backup,
                     qsizetype *bad = nullptr) const;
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
    const Slot *slot(qsizetype i) const;

    QByteArray raw_;
    std::vector<Slot> slots_;
    std::vector<RecordValue> owned_;
};
