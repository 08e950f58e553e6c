// Process start to main window shown, against an empty Qt main window, same run. Both are
// started as fresh processes so that loading the libraries counts.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/text_file.h"
#include "settings/core/settings_lines.h"

namespace {
double median_ms(const QString &program, const QProcessEnvironment &env, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(program, {});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                         p.readAllStandardError().constData());
            return -1;
        }
        t.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    QTemporaryDir home;
    // A complete settings file, so the start-up runs as on every day after the first.
    QStringList lines = settings_lines::new_file();
    lines[1] =
        QDir(QStringLiteral(MEROVANDILSTEK_RESOURCES_DIR)).absoluteFilePath(QStringLiteral("Français.lng"));
    lines[8] = QStringLiteral("France");
    lines[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    lines[28] = QStringLiteral("73");
    lines[29] = QStringLiteral("1");
    text_file::write_lines(home.filePath(settings_lines::file_name), lines);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MEROVANDILSTEK_HOME"), home.path());
    env.insert(QStringLiteral("MEROVANDILSTEK_RESOURCES"),
               QDir(QStringLiteral(MEROVANDILSTEK_RESOURCES_DIR)).absolutePath());
    env.insert(QStringLiteral("MEROVANDILSTEK_SERVER"), QStringLiteral("http://127.0.0.1:9"));

    const int runs = 21;
    median_ms(dir + QStringLiteral("/bench_empty_window"), env, 3); // warm the caches
    median_ms(dir + QStringLiteral("/bench_shown_window"), env, 3);
    const double empty = median_ms(dir + QStringLiteral("/bench_empty_window"), env, runs);
    const double ours = median_ms(dir + QStringLiteral("/bench_shown_window"), env, runs);
    std::printf("start-up to window shown (median of %d): empty Qt window %.1f ms, merovandilstek %.1f ms, "
                "ratio %.2f (target <= 1.5)\n",
                runs, empty, ours, ours / empty);
    return 0;
}
