/*
 * Reads and writes whole files for tests: a read that cannot open the file gives empty bytes, and
 * a failed write stops the program.
 */
#include "files.h"

#include <QFile>

QByteArray file_bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("fixture not written: %s", qPrintable(path));
}
