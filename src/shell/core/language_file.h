#pragma once

#include <QString>
#include <QVector>

// A language file (".lng"): the marker line, the language key, then one numbered text per line
// (text k is file line k + 2 without its first five characters).
namespace language_file {

inline const QString marker = QStringLiteral("<torvalemnistro language file>");
inline constexpr int text_count = 323;

struct Contents {
    bool ok = false;      // read, and the marker matched
    bool missing = false; // the file does not exist
    bool wrong_marker = false;
    QString error;            // readable reason when !ok
    QString key;              // line 2
    QVector<QString> texts;   // texts from 1 (index 0 unused); size - 1 = number of texts
    QVector<int> short_lines; // text numbers whose line had fewer than five characters
};

// Reads a whole file. With `check_marker` false the first line is not tested.
Contents read(const QString &path, bool check_marker = true);
// Only the first line: whether `path` is a language file at all.
bool has_marker(const QString &path);

} // namespace language_file
