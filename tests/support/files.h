#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes as the disk holds them; empty when it cannot be read.
QByteArray file_bytes(const QString &path);

// Writes a fixture's bytes over `path`; a fixture that cannot be written ends the test program.
void write_file(const QString &path, const QByteArray &bytes);
