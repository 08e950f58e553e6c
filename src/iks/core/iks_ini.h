#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "platform/core/own_messages.h"

// "iks.ini", the settings of the controller import window: 50 lines. Line 1 is the current
// data file; channel k keeps its upper limit in line 4k - 2, its lower limit in 4k - 1, its
// parameter (0 none, 1 to 12 the analysis parameters) in 4k and a reserved line in 4k + 1;
// lines 34 to 50 are reserved. Reserved lines go back as they were read.
namespace iks_ini {

inline constexpr int nb_lignes_iks_ini = 50;
inline constexpr qint64 max_bytes = 1024 * 1024;

inline constexpr int max_line(int channel) {
    return 4 * channel - 2;
}
inline constexpr int min_line(int channel) {
    return 4 * channel - 1;
}
inline constexpr int parameter_line(int channel) {
    return 4 * channel;
}

// The 50 lines of a new file.
QStringList new_file();

struct ReadResult {
    QStringList lines;             // always 50
    bool created = false;          // the file was missing and has been written
    own_messages::Message message; // a file that could not be read or created; empty when fine
};
// A missing file is written as a new file first; a short file is completed with the new-file
// values of the lines it lacks; a file that cannot be read gives the new-file lines and a message.
ReadResult read(const QString &path);
// The 50 lines a file of these bytes gives: a short file completed, lines past the 50th dropped.
QStringList parse(QByteArrayView bytes);

// The bytes `write` writes.
bool encode(const QStringList &lines, QByteArray &out);

// Writes the 50 lines, CR LF each, through a temporary file renamed over the old one.
bool write(const QString &path, const QStringList &lines, own_messages::Message *error);

// The parameter a line names: its leading number rounded to the nearest whole number; 0 (no
// parameter) for a text that is no number or a number outside 0 to 12.
int parameter_index(const QString &line);
// A parameter index as the window stores it: one blank before and one after the digits.
QString index_text(int index);

} // namespace iks_ini
