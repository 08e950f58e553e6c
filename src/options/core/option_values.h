#pragma once

#include <QString>
#include <QStringList>
#include <array>

class Settings;

// What the options dialog holds for the rest of the program, without its controls: the proxy
// fields and the connection chosen, the eleven search switches of settings line 19, the idle
// delay, the CO2 and full-screen boxes, the twelve parameter names and the captions of the four
// word boxes. The start-up fills and reads them though the dialog is not made; the dialog takes
// them over when it is first asked for and holds them from then on.
namespace option_values {

// The entries of the two proxy lists, in their order.
QStringList access_types();
QStringList protocols();

// A list entry's number is its leading number; a typed text is kept when it starts with a whole
// number from 0 to `highest`, so every entry of the list stands as it is.
bool acceptable_entry(const QString &text, int highest);

// The state of a box as settings lines keep it: 0 unticked, 1 ticked, 2 greyed. Any other number
// is a state no box has; it counts as ticked, which is what a value that is not 0 meant to every
// reader of the line.
enum Box { unticked = 0, ticked = 1, greyed = 2 };
Box box_of(double value);
QString digit_of(Box box);

inline constexpr int switch_count = 11;
inline constexpr int word_count = 4;
inline constexpr int name_count = 12;
// The longest parameter name a name box keeps.
inline constexpr int name_length = 8;

enum class Connection { none, direct, proxy };

// The dialog as it stands once made, before anything is shown in it.
struct Values {
    QString access_type = access_types().first();
    QString password;
    QString protocol = protocols().first();
    QString proxy;
    QString port = QStringLiteral("80");
    QString user;
    Connection connection = Connection::none;
    // Settings line 19's order: the four word boxes, then fish, plant, equipment, analysis,
    // logbook, pond, disease.
    std::array<Box, switch_count> switches{};
    QString idle_delay;
    bool co2 = false;
    Box full_screen = unticked;
    bool full_screen_allowed = true;
    // names[1] .. names[12]; names[0] unused.
    std::array<QString, name_count + 1> names;
    std::array<QString, word_count> word_captions = {
        QStringLiteral(" Select Word 1"), QStringLiteral(" Select Word 2"), QStringLiteral(" Select Word 3"),
        QStringLiteral(" Select Word 4")};
};

// Whether showing the option lines of `settings` in the dialog runs no handling of its controls
// beyond the word boxes' ticks: both proxy entries stand in their lists, the idle delay lies
// between 0 and 10 minutes, the CO2 box stays unticked and every text fits its box.
bool shown_plainly(const Settings &settings, const Values &now);
// Whether a name box takes `name` as it stands (the CO2 box unticked).
bool name_taken_plainly(const QString &name);

// Settings line 19 from the eleven boxes; settings line 28 from the twelve names.
QString switches_line(const Values &v);
QString names_line(const Values &v);

} // namespace option_values
