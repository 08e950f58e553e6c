#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The twelve analysis parameters: where their values lie in a record, which language texts
// carry their names, and which names mark the pH and KH columns of the CO2 computation.
namespace parameter_names {

inline constexpr int count = 12;

// The language texts that name parameters 1 to 12 (the user's names replace them in memory).
inline constexpr std::array<int, count> language_texts = {86, 87, 88, 89, 90, 91, 92, 93, 95, 148, 149, 150};

// The record line of parameter k (1 to 12): lines 1 to 11, then line 13 (line 12 is the link).
int record_line(int k);

// The names the options dialog's Reset writes; the twelfth names the CO2 column while the
// switch is off.
QStringList reset_names();

// The parameters (1 to 11) whose names carry the pH marker "ph*" and the KH marker "kh*", in any
// letter case and anywhere in the name; 0 when no name carries it. When several names carry a
// marker the last one counts; the twelfth name is the CO2 column itself and is never searched.
struct Markers {
    int ph = 0;
    int kh = 0;
    bool complete() const { return ph != 0 && kh != 0; }
};
Markers find_markers(const QStringList &names);

} // namespace parameter_names
