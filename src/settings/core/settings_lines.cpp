/*
 * Builds, checks and completes the settings lines. `new_file` gives the defaults. `read` pads a
 * short file and sends lines that do not parse as their readers need back to those defaults.
 * `complete` rewrites the advertisement line, fills unset lines and gives the installation a GUID.
 * `repair` runs both in order and merges their results. Each result keeps `file`, the lines to
 * write to disk, apart from `lines`, the lines used in memory, which may also hold in-memory-only
 * repairs. `reset` lists the lines whose values were thrown away, for `reset_note` to report.
 */
#include "settings/core/settings_lines.h"

#include "platform/core/hosts.h"
#include "platform/core/value_text.h"

#include <algorithm>
#include <optional>

namespace settings_lines {

QStringList new_file(int count) {
    QStringList l = {
        QStringLiteral("20"),                                // 1 lines per record
        QString(),                                           // 2 language file
        QStringLiteral("0.15"),                              // 3 price of a kWh
        QString(),                                           // 4 data file
        QStringLiteral("1"),                                 // 5 show all
        QStringLiteral("360"),                               // 6 logbook period
        QStringLiteral("0"),                                 // 7 logbook category
        QStringLiteral("000010") + hosts::counter_address(), // 8 advertisement setting
        QStringLiteral("Non défini"),                        // 9 country
        QStringLiteral("0A0A0A0A0A0A0A0A0A0A"),              // 10 sort keys
        unset,                                               // 11 background
        QStringLiteral("0"),                                 // 12 use a proxy
        QStringLiteral("0-icUseDefault"),                    // 13 access type
        QString(),                                           // 14 proxy password
        QStringLiteral("1-icDefault"),                       // 15 protocol
        QString(),                                           // 16 proxy address
        QStringLiteral("80"),                                // 17 proxy port
        QString(),                                           // 18 proxy user
        QStringLiteral("11111111111"),                       // 19 search switches
        QStringLiteral("0"),                                 // 20 idle delay
        QStringLiteral("0"),                                 // 21 analysis period
        QStringLiteral("1*"),
        QStringLiteral("1*"),
        QStringLiteral("1*"),
        QStringLiteral("1*"),
        QStringLiteral("1*"), // 22-26 sampling points
        QString(),            // 27 installation GUID
        unset,                // 28 parameter names
        QString(),
        QString(),
        QString(), // 29-31
        QString(),
        QString(),
        QString(), // 32-34 community
        QStringLiteral("0"),
        QStringLiteral("0"),        // 35-36 programmes announced
        QStringLiteral("0"),        // 37 compute CO2
        QStringLiteral("&HEADFD7"), // 38 ambience colour
        QStringLiteral("0"),        // 39 full screen
        QString(),                  // 40 last news title
    };
    while (l.size() > count)
        l.removeLast();
    while (l.size() < count)
        l.append(unset);
    return l;
}

Repair repair_kind(int line) {
    // `saved` lines are written back to disk once repaired; `in_memory` lines are filled only in
    // memory and stay unset in the file.
    if (line == 10 || (line >= 12 && line <= 26)) return Repair::saved;
    if (line == 32 || line == 33 || line == 34 || line == 37 || line == 38 || line == 40)
        return Repair::in_memory;
    return Repair::none;
}

// Sampling points come back as "0*" (unticked), unlike the "1*" of a new file; lines without a
// case get empty text.
QString repair_text(int line) {
    switch (line) {
    case 10:
        return QStringLiteral("0A0A0A0A0A0A0A0A0A0A");
    case 12:
        return QStringLiteral("0");
    case 13:
        return QStringLiteral("0-icUseDefault");
    case 14:
        return QStringLiteral("Password");
    case 15:
        return QStringLiteral("1-icDefault");
    case 16:
        return QStringLiteral("IP Proxy");
    case 17:
        return QStringLiteral("80");
    case 18:
        return QStringLiteral("User Name");
    case 19:
        return QStringLiteral("11111111111");
    case 20:
    case 21:
    case 34:
    case 37:
        return QStringLiteral("0");
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return QStringLiteral("0*");
    case 38:
        return QStringLiteral("&HEADFD7");
    default:
        return QString();
    }
}

bool must_be_integer(int line) {
    return line == 1 || line == 6 || line == 7;
}

namespace {

// Lines read as a number into an integer of the program before anything can repair them: the
// country index and the language code (16 bits) and the list colour (32 bits). Lines 1, 6 and
// 7 are whole-number lines; the advertisement line has its own fields.
bool fits_its_reader(int line, const QString &text) {
    const double v = value_text::val(text);
    switch (line) {
    case 1:
    case 6:
    case 7:
    case 29:
    case 30:
        return value_text::integer<qint16>(v).has_value();
    case 38:
        return value_text::integer<qint32>(v).has_value();
    default:
        return true;
    }
}

// Lines and file come from the later pass, since it worked on the earlier pass's lines; reset
// lines are united and sorted, so {3} and {8} give {3, 8}.
void merge(Repaired &into, const Repaired &later) {
    into.lines = later.lines;
    into.file = later.file;
    into.save = into.save || later.save;
    for (int line : later.reset) {
        if (!into.reset.contains(line)) into.reset.append(line);
    }
    std::sort(into.reset.begin(), into.reset.end());
}

} // namespace

Repaired read(const QStringList &file_lines, int count) {
    Repaired r;
    // Lines beyond `count` are dropped.
    r.lines = file_lines.mid(0, count);
    const QStringList fresh = new_file(count);
    if (r.lines.size() < count) {
        // A line every version wrote is missing because the file was cut or emptied: the unset
        // marker would stand for a value there (the data file's path) and be taken for one.
        while (r.lines.size() < count)
            r.lines.append(r.lines.size() < oldest_line_count ? fresh[r.lines.size()] : unset);
        r.save = true;
    }
    for (int i = 1; i <= count; ++i) {
        QString &text = r.lines[i - 1];
        const bool fits = fits_its_reader(i, text);
        bool back_to_new = !fits;
        if (must_be_integer(i)) {
            const std::optional<long long> v = value_text::to_integer(text);
            back_to_new = !v || (i == 1 && *v < 1);
        }
        if (!back_to_new) continue;
        text = fresh[i - 1];
        r.save = true;
        // Only a value its reader could not take is listed for the note; other returns to the
        // default only ask for a save.
        if (!fits) r.reset.append(i);
    }
    r.file = r.lines;
    return r;
}

Repaired complete(const QStringList &lines, const QString &new_guid) {
    Repaired r;
    r.lines = lines;
    const int count = static_cast<int>(r.lines.size());
    auto line = [&](int i) -> QString & { return r.lines[i - 1]; };

    if (count >= 5) line(5) = line(5).trimmed();

    if (count >= 8) {
        // Mode and refresh fields that did not fit are reported and replaced by the parser's
        // values; a refresh of 0 becomes 10, and an address without "pds-download" is replaced, so
        // "000000x" becomes "000010" plus the counter address.
        AdSetting ad = parse_ad_setting(line(8));
        bool changed = ad.mode_reset || ad.refresh_reset;
        if (ad.mode_reset || ad.refresh_reset) r.reset.append(8);
        if (ad.refresh == 0) {
            ad.refresh = 10;
            changed = true;
        }
        if (!ad.address.contains(QStringLiteral("pds-download"))) {
            ad.address = hosts::counter_address();
            changed = true;
        }
        if (changed) {
            line(8) = format_ad_setting(ad);
            r.save = true;
        }
    }

    for (int i = 1; i <= count; ++i) {
        // Only the unset marker is replaced; an empty line stays empty.
        if (repair_kind(i) == Repair::saved && line(i) == unset) {
            line(i) = repair_text(i);
            r.save = true;
        }
    }
    // The GUID is filled in whether the line is unset or empty.
    if (count >= 27 && (line(27) == unset || line(27).isEmpty())) {
        line(27) = new_guid;
        r.save = true;
    }
    // The lines to write are taken before the in-memory repairs below, so those repairs never
    // reach the file.
    r.file = r.lines;

    for (int i = 1; i <= count; ++i) {
        if (repair_kind(i) == Repair::in_memory && line(i) == unset) line(i) = repair_text(i);
    }
    return r;
}

Repaired repair(const QStringList &file_lines, const QString &new_guid, int count) {
    Repaired r = read(file_lines, count);
    merge(r, complete(r.lines, new_guid));
    return r;
}

// No lines give an empty message and one line gives the singular one; [8, 29, 38] gives "8, 29"
// and "38" for the plural one.
own_messages::Message reset_note(const QString &path, const QList<int> &lines) {
    QStringList numbers;
    for (int line : lines)
        numbers.append(QString::number(line));
    if (numbers.isEmpty()) return {};
    if (numbers.size() == 1) return {own_messages::settings_number_reset, {path, numbers.first()}};
    const QString last = numbers.takeLast();
    return {own_messages::settings_numbers_reset, {path, numbers.join(QStringLiteral(", ")), last}};
}

AdSetting parse_ad_setting(const QString &line) {
    AdSetting s;
    // The first three characters hold the mode, the next three the refresh, and the rest the
    // address: "000010abc" gives 0, 10 and "abc".
    const std::optional<qint16> mode = value_text::integer<qint16>(value_text::val(line.mid(0, 3)));
    const std::optional<qint16> refresh = value_text::integer<qint16>(value_text::val(line.mid(3, 3)));
    // A field that does not fit 16 bits falls back to 0 for the mode or 10 for the refresh, and is
    // flagged for the note.
    s.mode = mode.value_or(0);
    s.mode_reset = !mode;
    s.refresh = refresh.value_or(10);
    s.refresh_reset = !refresh;
    s.address = line.mid(6);
    return s;
}

QString three_digits(long long value) {
    // Zeros are put in front and the last three characters kept, so 10 gives "010" and 1234 gives
    // "234".
    const QString t = QStringLiteral("000") + QString::number(value);
    return t.right(3);
}

QString format_ad_setting(const AdSetting &s) {
    return three_digits(s.mode) + three_digits(s.refresh) + s.address;
}

} // namespace settings_lines
