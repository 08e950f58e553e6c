/*
 * Finds the program's module files and takes one entry from a module. module_path() searches its
 * folders in order and stops at the first that holds the file; resolve() loads the module found
 * there and looks up the symbol.
 */
#include "platform/modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace modules {

QString module_path(const QString &file_name) {
    QStringList folders;
    const QString env = qEnvironmentVariable("MEROVANDILSTEK_MODULES");
    if (!env.isEmpty()) folders << env;
    const QString app = QCoreApplication::applicationDirPath();
    folders << app + QStringLiteral("/lib") << app + QStringLiteral("/../lib")
            << app + QStringLiteral("/../lib/merovandilstek");
    // The first match wins: a file in MEROVANDILSTEK_MODULES hides one of the same name beside the
    // executable.
    for (const QString &f : folders) {
        const QFileInfo file(f + QChar('/') + file_name);
        if (file.isFile()) return file.canonicalFilePath();
    }
    return {};
}

QFunctionPointer resolve(const QString &file_name, const char *symbol, QString &error) {
    const QString path = module_path(file_name);
    if (path.isEmpty()) {
        error = QStringLiteral("was not found");
        return nullptr;
    }
    // Never unloaded: the library object going out of scope leaves the module in place.
    QLibrary library(path);
    const QFunctionPointer entry = library.resolve(symbol);
    // On success `error` is left as it was, so callers check the returned pointer and not the
    // string.
    if (!entry) error = library.errorString();
    return entry;
}

} // namespace modules
