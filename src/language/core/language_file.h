#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/core/own_messages.h"

// A language file (".lng"): the marker line, the language key, then one numbered text per line
// (text k is file line k + 2 without its first five characters).
namespace language_file {

inline const QString marker = QStringLiteral("<torvalemnistro language file>");
inline constexpr int text_count = 323;
// A language file holds a few hundred short lines: anything above this is not one.
inline constexpr qint64 max_file_size = 1 << 20;

struct Contents {
    bool ok = false;      // read, and the marker matched
    bool missing = false; // the file does not exist
    bool wrong_marker = false;
    QString error;                 // readable reason when !ok, in English
    own_messages::Message message; // the same, to be shown in the user's language
    QString key;                   // line 2
    QVector<QString> texts;        // texts from 1 (index 0 unused); size - 1 = number of texts
    QVector<int> short_lines;      // text numbers whose line had fewer than five characters

    int number_of_texts() const { return texts.isEmpty() ? 0 : static_cast<int>(texts.size() - 1); }
    // Every text the program uses is there.
    bool complete() const { return number_of_texts() >= text_count; }
};

// Reads a whole file. With `check_marker` false the first line is not tested.
Contents read(const QString &path, bool check_marker = true);
// Only the first line: whether `path` is a language file at all.
bool has_marker(const QString &path);
// The same over a file's bytes; `path` is the file named in a refusal.
Contents parse(QByteArrayView bytes, const QString &path, bool check_marker = true);
bool has_marker_in(QByteArrayView bytes);

// What keeps a file that was read from being used as it stands, in words naming the file: too
// few texts, or text lines too short to hold their five-character number. Empty when none.
own_messages::Message incomplete_reason(const Contents &c, const QString &path);
own_messages::Message short_lines_reason(const Contents &c, const QString &path);

// The six languages the program ships, numbered as settings line 30 numbers them:
// 1 French, 2 English, 3 German, 4 Dutch, 5 Spanish, 6 Italian.
inline constexpr int language_count = 6;
// The shipped file's name before ".lng" ("Français", "English", "deutsche", "nederlands",
// "espanol", "Italiano"); the files are looked up ignoring case. Empty outside 1 to 6.
QString standard_file_name(int number);
// The text that tells the user the choice takes effect at the next start.
int restart_text(int number);
// The separator language `number` writes before decimals: "." in English, "," in the five
// others (and for a number outside 1 to 6, read as English as the own messages are).
QChar decimal_point(int number);

// The text numbers of the twelve default analysis-parameter names, in parameter order.
inline constexpr int parameter_texts[12] = {86, 87, 88, 89, 90, 91, 92, 93, 95, 148, 149, 150};
// The twelve default names of `texts`, joined by tab characters as settings line 28 holds them.
QString default_parameter_names(const QVector<QString> &texts);

} // namespace language_file
