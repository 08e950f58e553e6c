#pragma once

// Data files in the form earlier versions of the program wrote them, built byte by byte.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "platform/core/text_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"

namespace fixtures {

inline const QString s251(record_codecs::chr251), s252(record_codecs::chr252), s253(record_codecs::chr253),
    s254(record_codecs::chr254), s255(record_codecs::chr255);
inline const QString guid_a = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
inline const QString guid_b = QStringLiteral("11111111-2222-3333-4444-555555555555");

inline QString header(const QString &guid = guid_a, const QString &room = QStringLiteral("00"),
                      const QString &status = QStringLiteral("00")) {
    return record_codecs::make_header({guid, room, status});
}

// 20 lines of a record: the kind word, then the given lines.
inline QStringList record(const QString &kind, const QMap<int, QString> &lines) {
    QStringList r(20);
    r[0] = kind;
    for (auto it = lines.begin(); it != lines.end(); ++it)
        r[it.key()] = it.value();
    return r;
}

// Windows-1252 bytes, every line ended by CR LF.
inline QByteArray file_bytes(const QStringList &lines) {
    QByteArray out;
    for (const QString &l : lines) {
        QByteArray b;
        if (!text_file::encode(l, b)) qFatal("fixture text not in Windows-1252");
        out += b + "\r\n";
    }
    return out;
}

// A data file: the marker, the count, the record lines.
inline QByteArray data_file_bytes(const QStringList &record_lines, const QString &count = QString()) {
    return file_bytes(QStringList{QStringLiteral("<torvalemnistro>"),
                                  count.isNull() ? QString::number(record_lines.size() / 20) : count} +
                      record_lines);
}

inline void write_file(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write fixture");
}

inline QByteArray read_file(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line of two files' bytes that differs, for a readable failure: lines as the file ends
// them (CR LF), a line's own bytes shown percent-encoded; empty when they agree.
inline QString first_difference(const QByteArray &a, const QByteArray &b) {
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return QStringLiteral("line %1: \"%2\" written as \"%3\"")
                .arg(QString::number(i + 1), QString::fromLatin1(la.value(i).toPercentEncoding(" #")),
                     QString::fromLatin1(lb.value(i).toPercentEncoding(" #")));
    return QString();
}

// A pond whose remarks hold a line break, a euro sign and accented letters, and a fish with a
// current photo list whose caption holds the letter û (byte 251).
inline QStringList earlier_records() {
    QStringList lines = record(record_layout::pond, {{1, "Bassin du jardin"},
                                                     {2, "12000"},
                                                     {5, "14/05/2011"},
                                                     {10, "Bretagne"},
                                                     {12, "http://example.org#Notre site"},
                                                     {18, header() + "Pompe 250 €#\nfiltre été"},
                                                     {19, "Bassin du jardin"}});
    lines += record(record_layout::fish, {{1, "Koi"},
                                          {3, "3 Koi"},
                                          {4, "01/06/2012"},
                                          {5, "45.5"},
                                          {7, "[001]C:\\Photos\\koï.jpg" + s254 + "Größte Blüte û" + s255 +
                                                  guid_a + s253 + "00" + s252 + "01" + s251},
                                          {18, header()},
                                          {19, "Bassin du jardin"}});
    return lines;
}

// Two ponds of Brittany, each record of its own pond: "Bassin du jardin", "Mare aux grenouilles".
inline QStringList garden_and_frog_pond() {
    return record(record_layout::pond, {{1, QStringLiteral("Bassin du jardin")},
                                        {10, QStringLiteral("Bretagne")},
                                        {18, header()},
                                        {19, QStringLiteral("Bassin du jardin")}}) +
           record(record_layout::pond, {{1, QStringLiteral("Mare aux grenouilles")},
                                        {10, QStringLiteral("Bretagne")},
                                        {18, header()},
                                        {19, QStringLiteral("Mare aux grenouilles")}});
}

// A pond of Brittany and one record of each other kind, all of that pond.
constexpr int one_of_each_kind_records = 7;
inline QStringList one_of_each_kind(const QString &pond) {
    return record(record_layout::pond, {{1, pond}, {10, "Bretagne"}, {18, header()}, {19, pond}}) +
           record(record_layout::fish, {{1, "Kohaku"}, {3, "Hana"}, {18, header()}, {19, pond}}) +
           record(record_layout::plant, {{1, "Iris"}, {18, header()}, {19, pond}}) +
           record(record_layout::equipment, {{1, "Pompe"}, {18, header()}, {19, pond}}) +
           record(record_layout::analysis, {{1, "20"}, {18, header()}, {19, pond}}) +
           record(record_layout::logbook, {{2, "Nettoyage"}, {18, header()}, {19, pond}}) +
           record(record_layout::disease, {{2, "Kohaku"}, {18, header()}, {19, pond}});
}

} // namespace fixtures
