#include "settings/core/settings.h"

#include <algorithm>

#include "settings/core/settings_lines.h"

Settings::Settings(QObject *parent) : QObject(parent) {}

void Settings::store(int line, const QString &text) {
    if (line < 1 || line > line_count) return;
    // Unchanged text announces nothing, but `set` still marks the settings unsaved afterwards.
    if (lines_[line] == text) return;
    lines_[line] = text;
    emit line_changed(line);
}

void Settings::set(SettingsLine line, const QString &text) {
    set(int(line), text);
}

void Settings::set(int line, const QString &text) {
    store(line, text);
    set_saved(false);
}

void Settings::set_keeping_saved_state(SettingsLine line, const QString &text) {
    store(int(line), text);
}

void Settings::set_keeping_saved_state(int line, const QString &text) {
    store(line, text);
}

QStringList Settings::lines() const {
    QStringList out;
    out.reserve(line_count);
    for (int i = 1; i <= line_count; ++i)
        out.append(lines_[i]);
    return out;
}

// `value` gives empty text for a missing entry, and entries past the fiftieth are ignored; the
// saved state is left as it was.
void Settings::replace_all(const QStringList &lines) {
    for (int i = 1; i <= line_count; ++i)
        store(i, lines.value(i - 1));
}

void Settings::set_saved(bool saved) {
    if (saved_ == saved) return;
    saved_ = saved;
    emit saved_changed(saved);
}

// ------------------------------------------------------------------------------------- search switches

int Settings::search_switch(SearchSwitch box) const {
    const QString line = get(SettingsLine::search_switches);
    // Boxes are numbered from 1, so `fish` (5) reads character 4 of the line.
    const int at = int(box) - 1;
    if (at >= line.size() || !line[at].isDigit()) return -1;
    return line[at].digitValue();
}

void Settings::set_search_switch(SearchSwitch box, int state) {
    QString line = get(SettingsLine::search_switches);
    const int at = int(box) - 1;
    // A short line is padded with unticked digits: "111" given `agenda` (9) becomes "11100000"
    // plus the new digit.
    while (line.size() <= at)
        line += QChar('0');
    // State is clamped to one digit, so 12 is stored as '9'.
    line[at] = QChar('0' + std::clamp(state, 0, 9));
    set(SettingsLine::search_switches, line);
}

// ------------------------------------------------------------------------------------- sort pairs

SortPair Settings::sort_pair(SortedList list) const {
    const QString line = get(SettingsLine::sort_keys);
    // List k's pair sits at characters 2(k-1) and 2(k-1)+1: `logbook` (5) reads "0D" at 8 and 9,
    // giving column 0, descending.
    const int at = (int(list) - 1) * 2;
    SortPair p;
    if (at < line.size() && line[at].isDigit()) p.column = line[at].digitValue();
    // Any character other than 'D', or none at all, reads as ascending.
    p.descending = at + 1 < line.size() && line[at + 1] == QChar('D');
    return p;
}

void Settings::set_sort_pair(SortedList list, const SortPair &pair) {
    QString line = get(SettingsLine::sort_keys);
    const int at = (int(list) - 1) * 2;
    // The line is padded with "0A" pairs; the twenty-character default already holds pair 7,
    // ending at index 13.
    while (line.size() < at + 2)
        line += QStringLiteral("0A");
    // The line has room for one character of the column.
    line[at] = QString::number(pair.column).at(0);
    line[at + 1] = pair.descending ? QChar('D') : QChar('A');
    set(SettingsLine::sort_keys, line);
}

// ------------------------------------------------------------------------------------- sampling points

SamplingPoint Settings::sampling_point(int point) const {
    const QString line = get(sampling_point_line(point));
    // "1*" reads as ticked with caption "*"; an empty line reads as unticked with an empty
    // caption.
    return SamplingPoint{line.startsWith(QChar('1')), line.mid(1)};
}

void Settings::set_sampling_point(int point, const SamplingPoint &value) {
    // Points outside 1 to 5 would name lines of other settings, so they are ignored.
    if (point < 1 || point > 5) return;
    set(sampling_point_line(point),
        (value.ticked ? QStringLiteral("1") : QStringLiteral("0")) + value.caption);
}

// ------------------------------------------------------------------------------------- parameter names

QStringList Settings::parameter_names() const {
    const QString line = get(SettingsLine::parameter_names);
    if (line.isEmpty() || line == settings_lines::unset) return {};
    // Tabs separate names, so "a\t\tb" gives three names with an empty one in the middle.
    return line.split(QChar('\t'));
}

QString Settings::parameter_name(int k) const {
    // `value` gives empty text for k below 1 or beyond the names held.
    return parameter_names().value(k - 1);
}

void Settings::set_parameter_names(const QStringList &names) {
    set(SettingsLine::parameter_names, names.join(QChar('\t')));
}

// ------------------------------------------------------------------------------------- country

CountryText Settings::country() const {
    return parse_country(get(SettingsLine::country));
}

CountryText Settings::parse_country(const QString &text) {
    CountryText c;
    const qsizetype close = text.indexOf(QStringLiteral(") "));
    if (!text.startsWith(QChar('(')) || close < 0) {
        c.name = text;
        return c;
    }
    bool ok = false;
    // "( 16) Belgium" gives " 16", trimmed to 16, and the name "Belgium".
    const int index = text.mid(1, close - 1).trimmed().toInt(&ok);
    // A bracket holding no number, as in "(x) Foo", keeps the whole text as the name with index
    // -1.
    if (!ok) {
        c.name = text;
        return c;
    }
    c.index = index;
    c.name = text.mid(close + 2);
    return c;
}

QString Settings::format_country(int index, const QString &name, bool sign_blank) {
    // The blank is added only for indexes of 0 or more, so (16, "Belgium", true) gives "( 16)
    // Belgium" and -1 gives "(-1) name".
    return QStringLiteral("(") + (sign_blank && index >= 0 ? QStringLiteral(" ") : QString()) +
           QString::number(index) + QStringLiteral(") ") + name;
}
