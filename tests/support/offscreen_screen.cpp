#include "support/offscreen_screen.h"

#include <QFile>
#include <QTemporaryDir>

// Writes a one-screen JSON description for Qt's offscreen platform and points QT_QPA_PLATFORM at
// it, so the platform reads it when the application starts; false only when the file cannot be
// opened.
bool use_offscreen_screen(QTemporaryDir &folder, int width, int height, const char *name) {
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QStringLiteral(R"({"screens": [{"name": "%1", "x": 0, "y": 0, "width": %2, "height": %3,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(QString::fromUtf8(name))
                .arg(width)
                .arg(height)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    return true;
}
