#pragma once

#include <QFunctionPointer>
#include <QString>

// The program's own modules: parts with heavy libraries behind them, loaded at their first use
// rather than at every start.
namespace modules {

// The module file `file_name`: in MEROVANDILSTEK_MODULES, else in "lib" beside the executable or
// one folder up (the build tree, for the program and its tests), else in "../lib/merovandilstek"
// from the executable (installed). Empty when none is found.
QString module_path(const QString &file_name);

// The entry `symbol` of the module `file_name`, which then stays loaded for the rest of the run:
// the code behind the entry lives in it. Null when the module is missing or does not load, with
// `error` telling why.
QFunctionPointer resolve(const QString &file_name, const char *symbol, QString &error);

} // namespace modules
