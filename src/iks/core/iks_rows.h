#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The controller list row: one measurement of an aquarium controller as eleven texts (date
// "YYYY/MM/DD", time, the values of channels 1 to 8, the name of the file it came from), the row
// of both lists of the IKS window and of its data file. The texts share one string, cut by
// offsets: a million rows stay a million strings, not eleven million.
namespace iks_rows {

inline constexpr int field_count = 11;
inline constexpr int channel_count = 8;
// Field numbers, from 0.
inline constexpr int date_field = 0;
inline constexpr int time_field = 1;
inline constexpr int first_value_field = 2; // channel k (1 to 8) is field k + 1
inline constexpr int source_field = 10;

class Row {
public:
    // Where each field starts and ends, from the start of `text()`: field f is [cut[f], cut[f+1]).
    using Cuts = std::array<quint32, field_count + 1>;
    // The bytes of a data file, shared by its rows until each of them is decoded.
    // Counted without atomics: rows are copied and decoded in the window's thread only, and a
    // million rows loaded and dropped would otherwise pay a locked count each.
    struct Block {
        mutable qsizetype refs = 1;
        QByteArray bytes;
    };
    static void release(const Block *block) {
        if (block && --block->refs == 0) destroy(block);
    }

    Row() = default;
    explicit Row(const std::array<QString, field_count> &fields);
    // A row of a data file as read, the line [start, end) of the block without the TAB that ends
    // its last field: it is decoded when a field is first looked at, so a file of a million rows
    // loads without a million strings.
    static Row from_bytes(const Block *block, quint32 start, quint32 end) {
        ++block->refs;
        return adopt_bytes(block, start, end);
    }
    // As `from_bytes`, for a reader that counts its rows' holds on the block in one go.
    static Row adopt_bytes(const Block *block, quint32 start, quint32 end) {
        Row r;
        r.rep_ = reinterpret_cast<quintptr>(block);
        r.start_ = start;
        r.end_ = end;
        return r;
    }
    Row(const Row &o) : rep_(o.rep_), start_(o.start_), end_(o.end_) { hold(); }
    Row(Row &&o) noexcept : rep_(o.rep_), start_(o.start_), end_(o.end_) { o.rep_ = 0; }
    Row &operator=(Row o) noexcept {
        swap(o);
        return *this;
    }
    ~Row() { drop(); }
    void swap(Row &o) noexcept {
        std::swap(rep_, o.rep_);
        std::swap(start_, o.start_);
        std::swap(end_, o.end_);
    }

    QStringView view(int field) const {
        const QString &t = decoded();
        if (t.isEmpty()) return {};
        const quint32 from = cut(t, field);
        return QStringView(t).mid(from, cut(t, field + 1) - from);
    }
    // Every field one after the other, as `cuts()` divide them.
    QStringView text() const {
        const QString &t = decoded();
        if (t.isEmpty()) return {};
        return QStringView(t).mid(cut(t, 0), cut(t, field_count) - cut(t, 0));
    }
    Cuts cuts() const;
    // The row's line in its data file while it is not decoded yet (its fields separated by
    // TABs), else null.
    const char *line() const {
        const Block *b = block();
        return b ? b->bytes.constData() + start_ : nullptr;
    }
    qsizetype line_size() const { return end_ - start_; }
    QString field(int field) const { return view(field).toString(); }
    void set_field(int field, const QString &value);
    std::array<QString, field_count> fields() const;
    bool operator==(const Row &o) const { return fields() == o.fields(); }

    // Builds a row field after field, without a string per field.
    class Builder {
    public:
        explicit Builder(qsizetype room = 96);
        void append(QStringView piece) { text_.append(piece); }
        void append(QChar c) { text_.append(c); }
        // Ends the field being appended.
        void end_field() { cut_[++n_] = static_cast<quint32>(text_.size()); }
        // The row's text so far, positions as `end_field` counts them.
        QString &text() { return text_; }
        Row take();

    private:
        QString text_;
        Cuts cut_{};
        int n_ = 0;
    };

private:
    // A decoded row's text starts with its cuts, two UTF-16 units each: a row stays one string.
    static constexpr qsizetype cut_room = 2 * (field_count + 1);
    static quint32 cut(const QString &t, int i) {
        quint32 v;
        std::memcpy(&v, t.constData() + 2 * i, sizeof v);
        return v;
    }
    // A decoded row's string, shared by the copies of the row.
    struct Text {
        qsizetype refs = 1;
        QString text;
    };
    // One word says what the row holds: a decoded text (its lowest bit set), the block its line
    // lies in, or nothing. A million loaded rows are then 16 bytes each.
    static constexpr quintptr text_tag = 1;
    const Block *block() const { return (rep_ & text_tag) ? nullptr : reinterpret_cast<const Block *>(rep_); }
    Text *text_rep() const {
        return (rep_ & text_tag) ? reinterpret_cast<Text *>(rep_ & ~text_tag) : nullptr;
    }
    void hold() const {
        if (Text *t = text_rep())
            ++t->refs;
        else if (const Block *b = block())
            ++b->refs;
    }
    void drop() noexcept {
        if (Text *t = text_rep()) {
            if (--t->refs == 0) delete t;
        } else {
            release(block());
        }
        rep_ = 0;
    }
    static void destroy(const Block *block);
    static Row of_text(QString &&text);
    const QString &decoded() const {
        if (Text *t = text_rep()) return t->text;
        return decode();
    }
    const QString &decode() const;

    // Changes at the first look at a byte row: the window's lists are used from one thread.
    mutable quintptr rep_ = 0;
    quint32 start_ = 0, end_ = 0;
};

// A set of rows handed to another part as it stands: shared, never changed through the handle,
// so the receiver reads the very rows the owner holds without a copy.
using SharedRows = std::shared_ptr<const std::vector<Row>>;

// The accepted set as the measurement graphs chart it: its rows, and the names of its eight
// channels (the titles of the value columns).
struct AcceptedSet {
    SharedRows rows;
    std::array<QString, channel_count> channels;
};

// A time text as the order of the accepted set reads it: seconds since midnight for a text of
// the form H:MM or H:MM:SS (hours 0 to 23), -1 for any other text.
int time_seconds(QStringView time);
// The same over the bytes of a time that holds only ASCII.
int time_seconds(QByteArrayView time);
// Whether row a goes before row b: by date text, then, within a date, the times that read as
// H:MM[:SS] in time order before the other time texts in text order.
bool before(const Row &a, const Row &b);
// The order of the accepted set as positions into `rows`; rows that compare equal keep their
// order.
std::vector<std::size_t> sorted_order(const std::vector<Row> &rows);
// The rows put in that order.
void sort(std::vector<Row> &rows);
// Puts `items` in `order` (as sorted_order gives it).
template <typename T> void apply_order(std::vector<T> &items, const std::vector<std::size_t> &order) {
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != i;
    if (!moved) return;
    std::vector<T> out;
    out.reserve(items.size());
    for (std::size_t i : order)
        out.push_back(std::move(items[i]));
    items = std::move(out);
}

// "," becomes "." (the window's decimal separator is always ".").
void check_séparateur(QString &value);
// A control character (codes 0 to 31, 127 to 159) is shown and stored as a blank: a TAB, CR or
// LF inside a field would otherwise shift the fields of the data file when it is read back.
inline bool is_control(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}
QString without_controls(QStringView text);

} // namespace iks_rows
