#pragma once

// The editor benchmarks' data file: 100,000 records in 20 ponds, every record carrying its
// upload header, at most 500 distinct values a suggestion line.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"

namespace generated_ponds {

constexpr int record_count = 100000;
constexpr int pond_count = 20;

inline QString pond_name(int p) {
    return QStringLiteral("Bassin %1").arg(p + 1);
}

// 20 ponds, then records of the six other kinds in turn, spread over the ponds.
inline QByteArray generate() {
    static const QString kinds[] = {record_layout::fish,     record_layout::plant,   record_layout::equipment,
                                    record_layout::analysis, record_layout::logbook, record_layout::disease};
    QByteArray out = "<torvalemnistro>\r\n" + QByteArray::number(record_count) + "\r\n";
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
        l[18] = record_codecs::make_header({guid::create(), record_codecs::no_flag, record_codecs::no_flag}) +
                QStringLiteral("Remarque de la fiche %1").arg(r);
        l[19] = pond_name(pond);
        for (const QString &s : l) {
            QByteArray b;
            text_file::encode(s, b);
            out += b + "\r\n";
        }
    }
    return out;
}

} // namespace generated_ponds
