#pragma once

// Record tables for the kind pages' tests, laid out as earlier versions of the program wrote
// their data files.
#include <QStringList>
#include <QTemporaryDir>

#include "records/core/data_file.h"
#include "records/record_fixtures.h"

namespace kind_fixtures {

// Language texts that name themselves: text n reads "[n]", so an expected text shows which
// language text stands where.
inline QStringList numbered_texts() {
    QStringList texts;
    texts.reserve(324);
    texts.append(QString());
    for (int n = 1; n <= 323; ++n)
        texts.append(QStringLiteral("[%1]").arg(n));
    return texts;
}

// The record lines written into a data file as earlier versions wrote it (Windows-1252, CR LF)
// and read back: every entry of the table is then text, as after opening a file.
inline data_file::Contents load(const QStringList &record_lines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.qvr"));
    fixtures::write_file(path, fixtures::data_file_bytes(record_lines));
    data_file::Contents c = data_file::read(path, 20);
    if (c.status != data_file::Status::ok) qFatal("fixture data file not read");
    return c;
}

inline qsizetype end_of(const data_file::Contents &c) {
    return qsizetype(c.nb_fiches) * 20;
}

} // namespace kind_fixtures
