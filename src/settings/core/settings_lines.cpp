#include "settings/core/settings_lines.h"

#include "platform/core/hosts.h"
#include "platform/core/value_text.h"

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
    if (line == 10 || (line >= 12 && line <= 26)) return Repair::saved;
    if (line == 32 || line == 33 || line == 34 || line == 37 || line == 38 || line == 40)
        return Repair::in_memory;
    return Repair::none;
}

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

AdSetting parse_ad_setting(const QString &line) {
    AdSetting s;
    s.mode = static_cast<int>(value_text::val(line.mid(0, 3)));
    s.refresh = static_cast<int>(value_text::val(line.mid(3, 3)));
    s.address = line.mid(6);
    return s;
}

QString three_digits(long long value) {
    const QString t = QStringLiteral("000") + QString::number(value);
    return t.right(3);
}

QString format_ad_setting(const AdSetting &s) {
    return three_digits(s.mode) + three_digits(s.refresh) + s.address;
}

} // namespace settings_lines
