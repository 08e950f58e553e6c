#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "platform/core/own_messages.h"

// The graph window's settings file (graph2_0.ini for the analyses, graph2_1.ini for the IKS
// measurements): 150 lines of Windows-1252 text with CR LF, read whole when the window opens and
// written whole when it closes. Line k of the file is `lignes_graph_ini` element k; element 0
// stays empty so that the line numbers the window uses are the file's own.
namespace graph_settings {

inline constexpr int nb_lignes_graph_ini = 150;
inline constexpr qint64 max_file_size = 1 << 20;
inline const QString analyses_file = QStringLiteral("graph2_0.ini");
inline const QString iks_file = QStringLiteral("graph2_1.ini");

// The lines of a new file, 1 to 150 (list index k - 1 is line k). The colour lines 75 to 82 are
// in the print form (" 255 "), as files of earlier versions hold them.
QStringList default_lines();

// Series s (1-16): its parameter line, maximum, minimum, scale, visibility and colour line.
constexpr int parameter_line(int s) {
    return 11 + 4 * (s - 1);
}
constexpr int maximum_line(int s) {
    return 12 + 4 * (s - 1);
}
constexpr int minimum_line(int s) {
    return 13 + 4 * (s - 1);
}
constexpr int scale_line(int s) {
    return 14 + 4 * (s - 1);
}
constexpr int visibility_line(int s) {
    return 82 + s;
}
constexpr int colour_line(int s) {
    return 75 + (s - 1) % 8;
}

struct Loaded {
    QStringList lines;             // 151 elements: element 0 empty, lines 1-150
    bool created = false;          // the file was missing and a default file was written
    bool completed = false;        // the file was short and took default lines at its end
    own_messages::Message message; // a file that could not be read or a default not written
};

// Reads the file at `path`. A missing file is first written with the defaults, then read. A
// short file is completed with the default lines it lacks, lines past 150 are dropped, and a
// file that cannot be read gives the defaults in memory with its message (the file stays).
Loaded read(const QString &path);
// The lines of a file of these bytes, completed and cut as `read` does (`created` and `message`
// stay unset).
Loaded parse(QByteArrayView bytes);

// Writes lines 1-150 of `lines` (element 0 skipped) through a temporary file renamed over the
// old one, so a failed write keeps the old file. Returns false with the reason in `error`.
bool write(const QString &path, const QStringList &lines, own_messages::Message *error = nullptr);

// The bytes a file of `lines` holds (for tests and the fuzz target's round trip); false when a
// line holds a character Windows-1252 cannot store.
bool encode(const QStringList &lines, QByteArray &out);

// A colour line as a colour number (blue × 65536 + green × 256 + red), blanks ignored.
quint32 colour(const QString &line);

} // namespace graph_settings
