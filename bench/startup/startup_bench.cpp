// Process start to the first paint of the main window opening a data file of 2,000 records,
// against a Qt main window showing one label and one with a menu bar, a list and a status bar.
// Each is started as a fresh process so that loading the libraries counts:
// bench_startup [records] (default 2000; 0 for no data file).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/text_file.h"
#include "settings/core/settings_lines.h"
#include "support/generated_records.h"

namespace {

// One run of `program` as a fresh process, in milliseconds; negative when it failed.
double run_ms(const QString &program, const QProcessEnvironment &env) {
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Instructions executed by `program` up to its exit, counted by callgrind; 0 when valgrind is
// missing or the run failed.
double instructions(const QString &program, const QProcessEnvironment &env, const QString &scratch) {
    // MEROVANDILSTEK_BENCH_KEEP names a folder where the counts stay, for callgrind_annotate.
    const QString keep = qEnvironmentVariable("MEROVANDILSTEK_BENCH_KEEP");
    const QString out = (keep.isEmpty() ? scratch : keep) + QStringLiteral("/callgrind.") +
                        QFileInfo(program).fileName() + QChar('.') +
                        env.value(QStringLiteral("QT_QPA_PLATFORM"));
    QFile::remove(out);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out, program});
    if (!p.waitForStarted(10000) || !p.waitForFinished(600000) || p.exitCode() != 0) return 0;
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const int records = argc > 1 ? std::max(0, atoi(argv[1])) : 2000;
    QTemporaryDir home;
    // With MEROVANDILSTEK_BENCH_KEEP the program folder stays too, for a run of one start by hand
    // (MEROVANDILSTEK_HOME and MEROVANDILSTEK_RESOURCES as below, under strace or perf).
    if (qEnvironmentVariableIsSet("MEROVANDILSTEK_BENCH_KEEP")) {
        home.setAutoRemove(false);
        std::printf("program folder kept: %s\n", qPrintable(home.path()));
    }
    // A complete settings file, so the start-up runs as on every day after the first, and the
    // data file it opens.
    QStringList lines = settings_lines::new_file();
    lines[1] =
        QDir(QStringLiteral(MEROVANDILSTEK_RESOURCES_DIR)).absoluteFilePath(QStringLiteral("Français.lng"));
    lines[8] = QStringLiteral("France");
    lines[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    lines[28] = QStringLiteral("73");
    lines[29] = QStringLiteral("1");
    if (records > 0) {
        const QString data = home.filePath(QStringLiteral("bassins.qvr"));
        QByteArray bytes = generated_records::file_head(records);
        for (int r = 0; r < records; ++r) {
            QStringList l(20);
            const int pond = r % 20;
            if (r < 20) {
                generated_records::fill_pond(l, pond);
                // Every pond has its region, as on every day after the first: a pond without one
                // is reported by a message at each start, and the first paint would be counted
                // behind that message.
                l[10] = QStringLiteral("Bretagne");
            } else {
                generated_records::fill_fish(l, r);
            }
            generated_records::append(bytes, l, r, pond);
        }
        QFile f(data);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
        lines[3] = data;
    }
    text_file::write_lines(home.filePath(settings_lines::file_name), lines);

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("MEROVANDILSTEK_HOME"), home.path());
    base.insert(QStringLiteral("MEROVANDILSTEK_RESOURCES"),
                QDir(QStringLiteral(MEROVANDILSTEK_RESOURCES_DIR)).absolutePath());
    base.insert(QStringLiteral("MEROVANDILSTEK_SERVER"), QStringLiteral("http://127.0.0.1:9"));
    // Offscreen always; on the display as well when there is one (DISPLAY set, for example under
    // xvfb-run): what a display costs at start-up (its connection, its OpenGL, its fonts) is what
    // the user waits for, and offscreen never sees it.
    QStringList platforms{QStringLiteral("offscreen")};
    if (!base.value(QStringLiteral("DISPLAY")).isEmpty()) platforms << QStringLiteral("xcb");
    std::printf("data file: %d records\n", records);

    const int runs = 21;
    const QString anchor = dir + QStringLiteral("/bench_empty_window");
    const QString menu_window = dir + QStringLiteral("/bench_menu_window");
    const QString program = dir + QStringLiteral("/bench_shown_window");
    for (const QString &platform : platforms) {
        QProcessEnvironment env = base;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // Warm the caches, then alternate the three so that a change in the machine's load falls
        // on each.
        for (int i = 0; i < 3; ++i) {
            run_ms(anchor, env);
            run_ms(menu_window, env);
            run_ms(program, env);
        }
        std::vector<double> anchor_ms, menu_ms, program_ms;
        for (int i = 0; i < runs; ++i) {
            anchor_ms.push_back(run_ms(anchor, env));
            menu_ms.push_back(run_ms(menu_window, env));
            program_ms.push_back(run_ms(program, env));
        }
        if (*std::min_element(anchor_ms.begin(), anchor_ms.end()) < 0 ||
            *std::min_element(menu_ms.begin(), menu_ms.end()) < 0 ||
            *std::min_element(program_ms.begin(), program_ms.end()) < 0)
            return 1;
        const double a = median(anchor_ms), b = median(menu_ms), m = median(program_ms);
        // The goals are the user's start on a display; offscreen the one-label window skips the
        // window system's work, so the same program gives a higher ratio there.
        const bool on_display = platform != QStringLiteral("offscreen");
        std::printf(
            "%s: start-up to the first paint, wall time (median of %d, interleaved): one-label window "
            "%.1f ms, window with a menu, a list and a status bar %.1f ms, merovandilstek %.1f ms; "
            "ratio %.2f to the one-label window%s, %.2f to the menu window\n",
            qPrintable(platform), runs, a, b, m, m / a, on_display ? " (goal <= 1.5)" : "", m / b);
        std::fflush(stdout);

        if (qEnvironmentVariableIsSet("MEROVANDILSTEK_BENCH_NO_CALLGRIND")) continue;
        const double ai = instructions(anchor, env, home.path());
        const double mi = instructions(program, env, home.path());
        if (ai > 0 && mi > 0)
            std::printf("%s: start-up to the first paint, instructions (callgrind): one-label window %.1f M, "
                        "merovandilstek %.1f M, ratio %.2f%s\n",
                        qPrintable(platform), ai / 1e6, mi / 1e6, mi / ai,
                        on_display ? " (goal <= 2.25)" : "");
        else
            std::printf("%s: instructions not counted: valgrind is missing or its run failed\n",
                        qPrintable(platform));
        std::fflush(stdout);
    }
    if (platforms.size() == 1)
        std::printf("no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24 -noreset\" for the "
                    "figures on one\n");
    return 0;
}
