#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The 50-line settings file "merovandilstek.ini": what a new file holds, what an unset line
// is repaired to, and the three fields of the advertisement line.
namespace settings_lines {

inline constexpr int line_count = 50;
inline const QString unset = QStringLiteral("Réservé Status");
inline const QString file_name = QStringLiteral("merovandilstek.ini");
// Fifty short lines: a larger file is not a settings file, and is not read into memory.
inline constexpr qint64 max_file_size = 1 << 20;

// Lines 1 to `count` of a newly created file.
QStringList new_file(int count = line_count);

enum class Repair { none, saved, in_memory };
// What reading the file does with `line` when it holds exactly the unset marker.
Repair repair_kind(int line);
QString repair_text(int line);

// Lines that hold a whole number the program cannot run without; a line that is not one is
// set back to its new-file value.
bool must_be_integer(int line);

struct AdSetting {
    int mode = 0;    // 255: no advertisements
    int refresh = 0; // minutes
    QString address; // download counter
};
AdSetting parse_ad_setting(const QString &line);
QString format_ad_setting(const AdSetting &s);
// Three digits: the last three of "000" followed by the number.
QString three_digits(long long value);

} // namespace settings_lines
