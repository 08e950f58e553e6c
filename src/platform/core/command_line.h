#pragma once

#include <QString>

// The two switches of the command line, read once at start-up. Before the start-up reads them
// both are off.
struct CommandLine {
    // The tooltips show what the program stores.
    bool debug = false;
    // The community's own services are reached.
    bool z_h = false;

    // Everything after the program name. Case-sensitive and anywhere in the line, so
    // "--debug_on" counts too.
    static CommandLine read(const QString &line) {
        return {line.contains(QStringLiteral("debug_on")), line.contains(QStringLiteral("zuvelahof_on"))};
    }
};
