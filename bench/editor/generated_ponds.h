#pragma once

// The editor benchmarks' data file: 100,000 records in 20 ponds, every record carrying its
// upload header, at most 500 distinct values a suggestion line.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "records/core/record_layout.h"
#include "support/generated_records.h"

namespace generated_ponds {

constexpr int record_count = 100000;
constexpr int pond_count = 20;

using generated_records::pond_name;

// 20 ponds, then records of the six other kinds in turn, spread over the ponds.
inline QByteArray generate() {
    static const QString kinds[] = {record_layout::fish,     record_layout::plant,   record_layout::equipment,
                                    record_layout::analysis, record_layout::logbook, record_layout::disease};
    QByteArray out = generated_records::file_head(record_count);
    for (int r = 0; r < record_count; ++r) {
        const QString kind = r < pond_count ? record_layout::pond : kinds[r % 6];
        // Ponds and values by different steps, so that every pond holds every kind and a line of
        // one kind reaches its 500 values.
        const int pond = r < pond_count ? r : (r / 7) % pond_count;
        const int value = (r / 6) % 500;
        QStringList l(20);
        l[0] = kind;
        if (kind == record_layout::pond) {
            l[1] = pond_name(pond);
            l[3] = QStringLiteral("Type %1").arg(pond % 3);
            l[10] = QStringLiteral("Bretagne");
        } else {
            for (int k : {1, 2, 3, 6, 10, 11, 13, 14, 15, 16})
                l[k] = QStringLiteral("Valeur %1 %2").arg(k).arg(value);
            l[4] = QStringLiteral("%1/%2/20%3")
                       .arg(1 + r % 28, 2, 10, QChar('0'))
                       .arg(1 + r % 12, 2, 10, QChar('0'))
                       .arg(10 + r % 14);
            l[5] = QStringLiteral("%1.5").arg(r % 300);
            l[17] = QString::number(5 + r % 60);
        }
        generated_records::append(out, l, r, pond);
    }
    return out;
}

} // namespace generated_ponds
