#pragma once

#include <QDir>

// The threads this process has now, as the system lists them.
inline int threads_of_process() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
