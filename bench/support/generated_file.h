#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "records/core/data_file.h"

// Opens generated data-file bytes the way the program opens a data file: written to disk, then
// read, so every entry is a range of the file's bytes as after a real load. The status is not
// ok when the bytes could not be written or read.
inline data_file::Contents open_generated(const QByteArray &bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qvr"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    f.close();
    return data_file::read(path, 20);
}
