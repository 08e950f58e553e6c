/*
 * Checks and converts the values of the options window. acceptable_entry accepts a text only when
 * it is empty or a whole number from 0 to a bound. shown_plainly uses it, together with the box
 * size and the idle-delay range, to decide whether the stored settings can be shown as they are.
 * box_of and digit_of map three-state boxes to and from the digits 0, 1 and 2, which switches_line
 * joins into one line. names_line joins the names with tabs.
 */
#include "options/core/option_values.h"

#include <QChar>
#include <algorithm>

#include "platform/core/value_text.h"
#include "settings/core/settings.h"

namespace option_values {
namespace {

// What a line edit holds at most; a longer text would be cut by the box.
constexpr qsizetype box_capacity = 32767;

bool fits(const QString &text) {
    return text.size() <= box_capacity;
}

} // namespace

QStringList access_types() {
    return {QStringLiteral("0-icUseDefault"), QStringLiteral("1-icDirect"), QStringLiteral("2-icNamedProxy")};
}

QStringList protocols() {
    return {QStringLiteral("0-icUnknown"), QStringLiteral("1-icDefault"), QStringLiteral("2-icFTP"),
            QStringLiteral("3-icGopher"),  QStringLiteral("4-icHTTP"),    QStringLiteral("5-icHTTPS")};
}

bool acceptable_entry(const QString &text, int highest) {
    // Empty text is accepted. The first character must be a digit, so "-1" or " 2" is refused. The
    // value must then be a whole number no greater than `highest`: with highest 2, "3" and "2.5"
    // are both refused.
    if (text.isEmpty()) return true;
    if (text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9')) return false;
    const double v = value_text::val(text);
    const std::optional<int> n = value_text::integer<int>(v);
    return n && *n <= highest && *n == v;
}

Box box_of(double value) {
    // Any value other than 0 and 2 counts as ticked, for example 1 or 5.
    if (value == 0) return unticked;
    if (value == 2) return greyed;
    return ticked;
}

QString digit_of(Box box) {
    switch (box) {
    case unticked:
        return QStringLiteral("0");
    case greyed:
        return QStringLiteral("2");
    case ticked:
        break;
    }
    // A ticked box leaves the switch and gives "1".
    return QStringLiteral("1");
}

bool shown_plainly(const Settings &settings, const Values &now) {
    const QString access = settings.get(SettingsLine::access_type);
    const QString protocol = settings.get(SettingsLine::protocol);
    const QString delay = settings.get(SettingsLine::idle_delay);
    for (const QString &text :
         {access, protocol, delay, settings.get(SettingsLine::proxy_password),
          settings.get(SettingsLine::proxy_address), settings.get(SettingsLine::proxy_port),
          settings.get(SettingsLine::proxy_user)}) {
        // If any of the seven texts is longer than the box can hold, the settings cannot be shown
        // plainly.
        if (!fits(text)) return false;
    }
    // The idle delay must be between 0 and 10 minutes, and CO2 must be off both in the window now
    // and in the stored setting.
    const double minutes = value_text::kept_number(delay.trimmed());
    return acceptable_entry(access, 2) && acceptable_entry(protocol, 5) && minutes >= 0 && minutes <= 10 &&
           !now.co2 && value_text::val(settings.get(SettingsLine::compute_co2)) == 0;
}

bool name_taken_plainly(const QString &name) {
    return name.size() <= name_length;
}

QString switches_line(const Values &v) {
    QString line;
    for (Box b : v.switches)
        line += digit_of(b);
    return line;
}

QString names_line(const Values &v) {
    QStringList names;
    // The names are indexed from 1, so names[0] is left out. With three names "a", "b" and "c" the
    // line is "a", tab, "b", tab, "c".
    for (int k = 1; k <= name_count; ++k)
        names.append(v.names[k]);
    return names.join(QChar(9));
}

} // namespace option_values
