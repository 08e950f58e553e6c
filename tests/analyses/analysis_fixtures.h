#pragma once

// Record tables for the list tests, made as a data file of an earlier version holds them: the
// records are written to a file byte by byte and read back, so every entry is text, as after a
// load.
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include "../records/record_fixtures.h"
#include "records/core/data_file.h"

namespace analysis_fixtures {

struct Loaded {
    RecordTable table;
    qsizetype end = 0; // the last record line
};

inline Loaded load(const QStringList &record_lines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.qvr"));
    fixtures::write_file(path, fixtures::data_file_bytes(record_lines));
    data_file::Contents c = data_file::read(path, 20);
    if (c.status != data_file::Status::ok) qFatal("fixture data file not read");
    return Loaded{std::move(c.table), qsizetype(c.nb_fiches) * 20};
}

// An analysis: date, time, sampling point, owning pond, then the parameters by record line.
inline QStringList analysis(const QString &date, const QString &time, const QString &point,
                            const QString &pond, const QMap<int, QString> &params = {},
                            const QString &free_field = QStringLiteral("Kit")) {
    QMap<int, QString> lines = params;
    lines[14] = time;
    lines[15] = date;
    lines[16] = free_field;
    lines[17] = point;
    lines[18] = fixtures::header() + QStringLiteral("Eau claire");
    lines[19] = pond;
    return fixtures::record(record_layout::analysis, lines);
}

inline QStringList logbook(const QString &date, const QString &category, const QString &subject,
                           const QString &pond, const QString &amount = QString(),
                           const QString &remarks_line = fixtures::header() + QStringLiteral("Fait")) {
    return fixtures::record(
        record_layout::logbook,
        {{1, date}, {2, category}, {3, subject}, {5, amount}, {18, remarks_line}, {19, pond}});
}

inline QStringList disease(const QString &date, const QString &fish, const QString &line3,
                           const QString &line4, const QString &pond,
                           const QString &ticks = QStringLiteral("0")) {
    return fixtures::record(
        record_layout::disease,
        {{1, date}, {2, fish}, {3, line3}, {4, line4}, {14, ticks}, {18, fixtures::header()}, {19, pond}});
}

// The first line of record n (counted from 1).
inline qsizetype first_line(int n) {
    return qsizetype(n - 1) * 20 + 1;
}

} // namespace analysis_fixtures
