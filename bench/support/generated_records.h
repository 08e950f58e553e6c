#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"

// The records the benchmarks generate their data files from: 20-line records, at most 500
// distinct values a line so that suggestion lists stay as large as real ones get.
namespace generated_records {

inline QString pond_name(int p) {
    return QStringLiteral("Bassin %1").arg(p + 1);
}

// The start of a data file of `count` records.
inline QByteArray file_head(int count) {
    return "<torvalemnistro>\r\n" + QByteArray::number(count) + "\r\n";
}

// Pond number `p`.
inline void fill_pond(QStringList &l, int p) {
    l[0] = record_layout::pond;
    l[1] = pond_name(p);
    l[2] = QString::number(20000 + 1000 * p);
    l[5] = QStringLiteral("01/04/2015");
}

// A fish made from record number `r`: one in 17 gone, ten size classes.
inline void fill_fish(QStringList &l, int r) {
    static const QString sizes[] = {"0-10 cm",  "10-15 cm", "15-20 cm", "20-25 cm", "25-30 cm",
                                    "30-40 cm", "40-50 cm", "50-60 cm", "60-70 cm", "70-80 cm"};
    l[0] = record_layout::fish;
    l[1] = QStringLiteral("Koi %1").arg(r % 500);
    l[2] = QStringLiteral("Robe %1").arg(r % 500);
    l[3] = QStringLiteral("%1 Koi %2").arg(1 + r % 5).arg(r % 500);
    l[4] = QStringLiteral("%1/%2/20%3")
               .arg(1 + r % 28, 2, 10, QChar('0'))
               .arg(1 + r % 12, 2, 10, QChar('0'))
               .arg(10 + r % 14);
    l[5] = QStringLiteral("%1.5").arg(r % 300);
    l[6] = QStringLiteral("Jardinerie %1").arg(r % 50);
    l[9] = r % 17 == 0 ? QStringLiteral("1") : QStringLiteral("0");
    l[15] = sizes[r % 10];
    l[17] = QString::number(5 + r % 60);
}

// Appends record number `r`, owned by pond `pond`, with its upload header and remarks: `remark`
// when given, else a text naming the record.
inline void append(QByteArray &out, QStringList l, int r, int pond, const QString &remark = QString()) {
    l[18] = record_codecs::make_header({guid::create(), record_codecs::no_flag, record_codecs::no_flag}) +
            (remark.isEmpty() ? QStringLiteral("Remarque de la fiche %1").arg(r) : remark);
    l[19] = pond_name(pond);
    for (const QString &s : l) {
        QByteArray b;
        text_file::encode(s, b);
        out += b + "\r\n";
    }
}

} // namespace generated_records
