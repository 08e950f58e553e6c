#pragma once

#include <QtGlobal>
#include <span>

#include "records/core/record_layout.h"

// The first lines a pass over the records visits, in table order: every record up to the last
// line `end`, or only the records a caller already knows to be the ones that can count (those of
// one kind, or of one kind and pond, as the record index keeps them). A pass written over a
// range costs what its records cost, whichever of the two it is given.
class RecordRange {
public:
    explicit RecordRange(qsizetype end, const RecordFirsts *only = nullptr) : end_(end), only_(only) {}

    class iterator {
    public:
        iterator(const qsizetype *at, qsizetype first) : at_(at), first_(first) {}
        qsizetype operator*() const { return at_ ? *at_ : first_; }
        iterator &operator++() {
            if (at_)
                ++at_;
            else
                first_ += record_layout::lines_per_record;
            return *this;
        }
        bool operator!=(const iterator &o) const { return at_ != o.at_ || first_ != o.first_; }

    private:
        const qsizetype *at_;
        qsizetype first_;
    };

    iterator begin() const {
        if (only_) return {only_->data(), 0};
        return {nullptr, 1};
    }
    iterator end() const {
        if (only_) return {only_->data() + only_->size(), 0};
        // The first record past the last line.
        const qsizetype past =
            end_ < 1
                ? 1
                : ((end_ - 1) / record_layout::lines_per_record + 1) * record_layout::lines_per_record + 1;
        return {nullptr, past};
    }

private:
    qsizetype end_;
    const RecordFirsts *only_;
};

// The record a pass over a range will reach some records after the one it is at, so that it can
// ask for that record's bytes before it needs them (RecordTable::will_read): the records of one
// pond lie far apart in a large file, and a pass that waits for each one's bytes in turn costs
// more per record the larger the file. 0 once the pass nears the end.
class RecordsAhead {
public:
    explicit RecordsAhead(const RecordRange &range, int distance = 8)
        : at_(range.begin()), end_(range.end()) {
        for (int k = 0; k < distance && at_ != end_; ++k)
            ++at_;
    }
    // The record ahead of the pass's next step; called once a step.
    qsizetype next() {
        if (!(at_ != end_)) return 0;
        const qsizetype first = *at_;
        ++at_;
        return first;
    }

private:
    RecordRange::iterator at_, end_;
};
