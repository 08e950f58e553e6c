#pragma once

#include <QByteArray>
#include <QString>

// A test of what an installation without the program's modules and helper programs does runs
// again in a copy of its own executable, alone in a folder with no lib/ beside or above it.

// Whether this run is that copy.
bool running_without_modules();

// Runs the test function `function` in such a copy and gives back its output; `passed` tells
// whether the copy ended normally with that function passed.
QByteArray rerun_without_modules(const char *function, bool *passed);
