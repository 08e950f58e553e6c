#include "records/core/record_table.h"

#include "platform/core/text_file.h"

RecordTable::RecordTable() : slots_(1) {}

void RecordTable::dimension(qsizetype last) {
    raw_.clear();
    owned_.clear();
    slots_.assign(static_cast<size_t>(std::max<qsizetype>(last, 0) + 1), Slot{});
}

void RecordTable::resize(qsizetype last) {
    slots_.resize(static_cast<size_t>(std::max<qsizetype>(last, 0) + 1));
}

const RecordTable::Slot *RecordTable::slot(qsizetype i) const {
    if (i < 0 || i > last()) return nullptr;
    return &slots_[static_cast<size_t>(i)];
}

RecordValue RecordTable::value(qsizetype i) const {
    const Slot *s = slot(i);
    if (!s) return {};
    if (s->length < 0) return owned_[s->start];
    if (s->length == 0) return {};
    return RecordValue(text_file::decode(QByteArrayView(raw_.constData() + s->start, s->length)));
}

QString RecordTable::text(qsizetype i) const {
    const Slot *s = slot(i);
    if (s && s->length < 0) return owned_[s->start].text();
    return value(i).text();
}

bool RecordTable::is_empty(qsizetype i) const {
    const Slot *s = slot(i);
    if (!s || s->length == 0) return true;
    return s->length < 0 && owned_[s->start].is_empty();
}

bool RecordTable::file_bytes(qsizetype i, QByteArrayView &bytes) const {
    const Slot *s = slot(i);
    if (s && s->length < 0) return false;
    bytes = s && s->length > 0 ? QByteArrayView(raw_.constData() + s->start, s->length) : QByteArrayView();
    return true;
}

bool RecordTable::text_is(qsizetype i, QStringView wanted) const {
    const Slot *s = slot(i);
    if (!s || s->length == 0) return wanted.isEmpty();
    if (s->length < 0) return owned_[s->start].text() == wanted;
    // One byte a character: a different length never matches.
    if (s->length != wanted.size()) return false;
    const char *p = raw_.constData() + s->start;
    for (qsizetype k = 0; k < s->length; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        if (b >= 0x80) return text_file::decode(QByteArrayView(p, s->length)) == wanted;
        if (b != wanted[k].unicode()) return false;
    }
    return true;
}

void RecordTable::set(qsizetype i, const RecordValue &v) {
    if (i < 0 || i > last()) return;
    Slot &s = slots_[static_cast<size_t>(i)];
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
    if (first < 1 || count <= 0 || first > last()) return;
    const qsizetype end = std::min(first + count, last() + 1);
    slots_.erase(slots_.begin() + first, slots_.begin() + end);
}

void RecordTable::adopt(const QByteArray &bytes, qsizetype expected_lines) {
    raw_ = bytes;
    owned_.clear();
    slots_.assign(1, Slot{});
    if (expected_lines > 0) slots_.reserve(static_cast<size_t>(expected_lines) + 1);
}

bool RecordTable::write_lines(LineSink &out, qsizetype first, qsizetype last_line, qsizetype *bad) const {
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
    for (qsizetype i = first; i <= last_line; ++i) {
        const Slot *s = slot(i);
        if (s && s->length >= 0 && s->start != no_bytes) {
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
        if (s && s->length < 0) {
            const RecordValue &v = owned_[s->start];
            const bool number = v.kind() == RecordValue::Kind::number;
            if (!text_file::encode(v.text(), encoded)) {
                if (bad) *bad = i;
                return false;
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
                              qsizetype *bad) const {
    ByteSink sink(out, backup);
    return write_lines(sink, first, last_line, bad);
}

qsizetype RecordTable::size_hint() const {
    return raw_.size() + static_cast<qsizetype>(owned_.size()) * 16 +
           static_cast<qsizetype>(slots_.size()) * 2;
}
