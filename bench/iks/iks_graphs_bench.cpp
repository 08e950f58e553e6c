// The measurement graphs opened from the controller window over its accepted set, as the user
// opens them: the accepted set loaded from its data file through the window's menu, then the
// graph button clicked, timed until the graph window has painted; then closed with its close box.
// The process's resident memory is read before the click, at its peak while the graphs open and
// after the close, so that what the graphs take and what they give back shows.
//
// iks_graphs_bench [rows] [rounds]      default 1,000,000 accepted rows, 3 rounds
//
// The first opening in a new process, as the keeper meets it:
// iks_graphs_bench --first [rows] [rounds]      default 105,120 rows (a year), 11 rounds
// A data file of a year of measurements every five minutes, written by the benchmark in the
// controller's data file form, and graph settings showing the eight channels in both graphs with
// their tolerance dots. Each round starts the benchmark again as a new process, which opens the
// controller window, loads the file through its menu and clicks the graph button (on a display
// through the display server, as a mouse does), then opens the graphs twice more. Timed from the
// release: the window's first paint (mapped), both graphs painted (their curves on the screen)
// and the last paint once nothing more was painted for 300 ms.
// To count the first opening's instructions: "iks_graphs_bench --write FOLDER [rows]" writes the
// files there, then MEROVANDILSTEK_HOME=FOLDER valgrind --tool=callgrind --instr-atstart=no
// iks_graphs_bench --child FOLDER/year.da1
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "graphs/core/graph_plot.h"
#include "graphs/core/graph_settings.h"
#include "graphs/frm_graph2.h"
#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/iks.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/prompts.h"
#include "support/callgrind.h"
#include "support/display_input.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

// A controller log: a measurement every five minutes, eight channels.
QByteArray generate(int lines) {
    QByteArray b = "IKS Aquastar\r\nDatum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tKH\tCa\tMg\r\n---\r\n";
    b.reserve(qsizetype(lines) * 62);
    QDateTime t(QDate(2010, 1, 1), QTime(0, 0));
    char line[128];
    for (int i = 0; i < lines; ++i) {
        const QDate d = t.date();
        const QTime h = t.time();
        int n = std::snprintf(line, sizeof line, "%02d.%02d. %02d:%02d:00", d.day(), d.month(), h.hour(),
                              h.minute());
        for (int k = 0; k < 8; ++k) {
            const int v = (i * 7 + k * 13) % 100;
            n += std::snprintf(line + n, sizeof line - n, "\t%d,%d", v / 10, v % 10);
        }
        b.append(line, n);
        b.append("\r\n");
        t = t.addSecs(300);
    }
    return b;
}

// Resident memory of the process in MB: now, and the peak since the last reset.
double rss_mb(const char *field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(field))
            return l.mid(int(std::strlen(field))).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}
void reset_peak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

QString load_average() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

[[noreturn]] void fail(const char *why) {
    std::fprintf(stderr, "iks_graphs_bench: %s\n", why);
    std::exit(1);
}

template <typename T> T *named(QWidget *root, const char *name) {
    T *c = root->findChild<T *>(QString::fromUtf8(name));
    if (!c) fail(name);
    return c;
}

// The graph window, when one is shown.
QWidget *graph_window() {
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == QStringLiteral("frm_graph2") && t->isVisible()) return t;
    return nullptr;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A year of a controller's measurements every five minutes as its data file holds them: the row
// count, the eleven titles, then one line a row, each field followed by a TAB, CR LF at the end,
// the values with "." and two decimals; each channel drifts with noise around its level, and one
// value in ten of each channel lies out of its band.
QByteArray year_of_measurements(int rows) {
    std::mt19937 random(2026);
    std::normal_distribution<double> noise(0.0, 0.3);
    QByteArray b = " " + QByteArray::number(rows) + " \r\n";
    b += "Datum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tKH\tCa\tMg\tFichier\t\r\n";
    b.reserve(qsizetype(rows) * 80);
    double level[8];
    for (int c = 0; c < 8; ++c)
        level[c] = 10.0 * (c + 1);
    QDateTime t(QDate(2025, 1, 1), QTime(0, 0));
    char line[160];
    for (int r = 0; r < rows; ++r) {
        const QDate d = t.date();
        const QTime h = t.time();
        int n = std::snprintf(line, sizeof line, "%04d/%02d/%02d\t%02d:%02d:00\t", d.year(), d.month(),
                              d.day(), h.hour(), h.minute());
        for (int c = 0; c < 8; ++c) {
            level[c] += noise(random) * 0.1;
            const double v = r % 10 == c ? 20.0 * (c + 1) : level[c] + noise(random);
            n += std::snprintf(line + n, sizeof line - n, "%.2f\t", v);
        }
        n += std::snprintf(line + n, sizeof line - n, "export_%d.iks\t\r\n", d.month());
        b.append(line, n);
        t = t.addSecs(300);
    }
    return b;
}

// The graph settings of a keeper who follows every channel: both graphs show the eight channels,
// series s of channel c within [5c, 15c], tolerance dots on.
void write_graph_settings(const QString &path) {
    QStringList l = graph_settings::default_lines();
    l.prepend(QString());
    l[5] = l[6] = QStringLiteral("1");
    for (int s = 1; s <= 16; ++s) {
        const int c = (s - 1) % 8 + 1;
        l[graph_settings::parameter_line(s)] = QString::number(c);
        l[graph_settings::maximum_line(s)] = QString::number(15 * c);
        l[graph_settings::minimum_line(s)] = QString::number(5 * c);
        l[graph_settings::visibility_line(s)] = QStringLiteral("1");
    }
    if (!graph_settings::write(path, l)) fail("the graph settings were not written");
}

// What an opening of the graphs showed, in ms from the release of the click.
struct Opening {
    double mapped = 0, curves = 0, settled = 0, cpu = 0;
};

// Notes when the graph window first paints and when both graphs have been painted.
class OpeningWatch : public QObject {
public:
    explicit OpeningWatch(const QElapsedTimer &clock) : clock_(clock) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~OpeningWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    double mapped = -1;
    bool g1 = false, g2 = false;
    bool both() const { return g1 && g2; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint) return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w->window()->objectName() != QStringLiteral("frm_graph2")) return false;
        if (mapped < 0) mapped = double(clock_.nsecsElapsed()) / 1e6;
        // The paint runs after the filter: the graph counts as painted at the next quiet round.
        if (w->objectName() == QStringLiteral("pct_g1")) g1 = true;
        if (w->objectName() == QStringLiteral("pct_g2")) g2 = true;
        return false;
    }

private:
    const QElapsedTimer &clock_;
};

// The child of one round: the controller window with the data file loaded, the graph button
// clicked three times (the first opening in this process, then two more), each window closed.
int child_round(const QString &da1) {
    frm_merovandilstek w;
    w.texts().set_texts(
        language_file::read(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng"))
            .texts);
    w.iks().mnu_iks_Click();
    QWidget *iks = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == QStringLiteral("frm_iks")) iks = t;
    if (!iks) fail("no controller window");
    prompts::Queued file;
    file.text = da1;
    prompts::queue(file);
    named<QAction>(iks, "mnu_charger")->trigger();
    QPushButton *graph = named<QPushButton>(iks, "cmd_graph");
    user_action::until_painted([&] { return graph->isEnabled(); });
    if (!graph->isEnabled()) fail("the graph button stays disabled");
    const bool display = QGuiApplication::platformName() == QLatin1String("xcb");
    XServer mouse;
    if (display && !mouse.ok()) fail("the display server has no test extension");
    for (int k = 0; k < 3; ++k) {
        user_action::until_painted();
        QElapsedTimer clock;
        std::unique_ptr<OpeningWatch> watch;
        const auto arrived = [&] { return graph_window() != nullptr && watch->both(); };
        double curves = -1;
        const auto shown = [&] {
            const bool done = arrived();
            if (done && curves < 0) {
                user_action::until_the_display_has_drawn();
                curves = double(clock.nsecsElapsed()) / 1e6;
            }
            return done;
        };
        user_action::Settled s;
        // Under callgrind (--instr-atstart=no) the first opening is counted, to its last paint.
        if (k == 0) CALLGRIND_START_INSTRUMENTATION;
        if (display) {
            const QPoint at = graph->mapToGlobal(graph->rect().center());
            mouse.input(6, 0, at.x(), at.y());
            mouse.input(4, 1);
            user_action::until_painted([&] { return graph->isDown(); });
            s = user_action::to_settled_frame(
                [&] {
                    clock.start();
                    watch = std::make_unique<OpeningWatch>(clock);
                    mouse.input(5, 1);
                },
                shown);
        } else {
            s = user_action::to_settled_frame(
                [&] {
                    clock.start();
                    watch = std::make_unique<OpeningWatch>(clock);
                    user_action::click(graph);
                },
                shown);
        }
        if (k == 0) {
            CALLGRIND_DUMP_STATS_AT("first opening");
            CALLGRIND_STOP_INSTRUMENTATION;
        }
        QWidget *g = graph_window();
        if (!g) fail("the graphs did not open");
        // Both graphs show curves: pixels of other colours than the black ground and the yellow
        // axes, in many columns.
        for (int n = 1; n <= 2; ++n) {
            const QImage &picture = static_cast<frm_graph2 *>(g)->picture(n);
            int columns = 0;
            for (int x = 0; x < picture.width(); ++x)
                for (int y = 0; y < picture.height(); ++y) {
                    const QRgb c = picture.pixel(x, y);
                    if (c != qRgb(0, 0, 0) && c != qRgb(255, 255, 0)) {
                        ++columns;
                        break;
                    }
                }
            if (columns < graph_plot::plot_width / 2) fail("a graph shows no curves");
        }
        std::printf("opening %d: %.3f %.3f %.3f %.3f\n", k + 1, watch->mapped, curves, s.last_paint_ms,
                    s.first_idle_cpu_ms);
        watch.reset();
        g->close();
        user_action::until_painted([] { return graph_window() == nullptr; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::fflush(stdout);
    // The accepted set is in its data file: the controller window closes without a question.
    return 0;
}

// The data file and the graph settings in `folder`; the data file's path.
QString write_year(const QString &folder, int rows) {
    const QString da1 = QDir(folder).filePath(QStringLiteral("year.da1"));
    {
        QFile f(da1);
        const QByteArray bytes = year_of_measurements(rows);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            fail("the data file was not written");
    }
    write_graph_settings(QDir(folder).filePath(graph_settings::iks_file));
    return da1;
}

// Rounds of new processes; the first round warms the system's caches and is not counted.
int first_openings(int rows, int rounds) {
    QTemporaryDir home;
    const QString da1 = write_year(home.path(), rows);
    std::map<int, std::vector<Opening>> seen;
    for (int round = 0; round <= rounds; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MEROVANDILSTEK_HOME"), home.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), da1});
        if (!child.waitForFinished(300000) || child.exitCode() != 0) fail("a round's process failed");
        if (round == 0) continue;
        for (const QByteArray &l : child.readAllStandardOutput().split('\n')) {
            if (!l.startsWith("opening ")) continue;
            const QList<QByteArray> f = l.mid(8).replace(':', ' ').simplified().split(' ');
            if (f.size() != 5) continue;
            seen[f[0].toInt()].push_back(
                {f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
    }
    std::printf("the graphs opened by the graph button over %d rows (%s), each round a new process; "
                "median of %d rounds from the release (load average %s)\n",
                rows, qPrintable(QGuiApplication::platformName()), rounds, qPrintable(load_average()));
    std::printf("  %-28s %12s %12s %12s %12s\n", "", "mapped", "curves", "last paint", "processor");
    for (const auto &[k, v] : seen) {
        auto med = [&](double Opening::*m) {
            std::vector<double> x;
            for (const Opening &o : v)
                x.push_back(o.*m);
            return median(x);
        };
        auto worst = [&](double Opening::*m) {
            double x = 0;
            for (const Opening &o : v)
                x = std::max(x, o.*m);
            return x;
        };
        std::printf("  %-28s %12.1f %12.1f %12.1f %12.1f\n",
                    k == 1   ? "first opening of the process"
                    : k == 2 ? "second opening"
                             : "third opening",
                    med(&Opening::mapped), med(&Opening::curves), med(&Opening::settled), med(&Opening::cpu));
        std::printf("  %-28s %12.1f %12.1f %12.1f\n", "  slowest", worst(&Opening::mapped),
                    worst(&Opening::curves), worst(&Opening::settled));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // A round's process works in the folder its parent made, where the graph settings lie.
    const bool child = argc > 2 && std::strcmp(argv[1], "--child") == 0;
    if (!child) qputenv("MEROVANDILSTEK_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    if (child) return child_round(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], "--write") == 0) {
        std::printf("%s\n", qPrintable(write_year(QString::fromLocal8Bit(argv[2]),
                                                  argc > 3 ? std::max(2, atoi(argv[3])) : 105120)));
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--first") == 0)
        return first_openings(argc > 2 ? std::max(2, atoi(argv[2])) : 105120,
                              argc > 3 ? std::max(1, atoi(argv[3])) : 11);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    // The accepted set's data file, written once.
    const QString da1 = home.filePath(QStringLiteral("set.da1"));
    {
        iks_file::ReadResult r = iks_file::parse(generate(rows), QStringLiteral("log.iks"));
        iks_file::Imported im = iks_file::import(r.lines, 2010, {}, {}, QStringLiteral("log.iks"));
        const iks_data_file::Titles titles = {"Datum", "Zeit", "Temp", "pH", "Redox",  "Leitw",
                                              "O2",    "KH",   "Ca",   "Mg", "Fichier"};
        if (!iks_data_file::write(da1, titles, im.rows, nullptr)) fail("the data file was not written");
    }

    frm_merovandilstek w;
    w.texts().set_texts(
        language_file::read(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng"))
            .texts);
    w.iks().mnu_iks_Click();
    QWidget *iks = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == QStringLiteral("frm_iks")) iks = t;
    if (!iks) fail("no controller window");
    prompts::Queued file;
    file.text = da1;
    prompts::queue(file);
    named<QAction>(iks, "mnu_charger")->trigger();
    QPushButton *graph = named<QPushButton>(iks, "cmd_graph");
    // The window's status refresh, once a second, enables the button.
    user_action::until_painted([&] { return graph->isEnabled(); });
    if (!graph->isEnabled()) fail("the graph button stays disabled");

    std::vector<double> t_open, added, peak, kept;
    const double start = rss_mb("VmRSS:");
    for (int k = 0; k < rounds; ++k) {
        user_action::until_painted();
        const double before = rss_mb("VmRSS:");
        reset_peak();
        QElapsedTimer t;
        t.start();
        user_action::click(graph);
        user_action::until_painted([] { return graph_window() != nullptr; });
        t_open.push_back(double(t.nsecsElapsed()) / 1e6);
        QWidget *g = graph_window();
        if (!g) fail("the graphs did not open");
        const double open = rss_mb("VmRSS:");
        peak.push_back(std::max(rss_mb("VmHWM:"), open) - before);
        added.push_back(open - before);
        g->close();
        user_action::until_painted([] { return graph_window() == nullptr; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kept.push_back(rss_mb("VmRSS:") - before);
        std::printf("round %d: open %.0f ms, added %.1f MB (peak +%.1f MB), after the close +%.1f MB\n",
                    k + 1, t_open.back(), added.back(), peak.back(), kept.back());
    }
    std::printf("graphs over %d accepted rows, median of %d rounds, load average %s\n", rows, rounds,
                qPrintable(load_average()));
    std::printf("  open until painted %8.0f ms\n", median(t_open));
    std::printf("  memory added while open %6.1f MB, peak +%.1f MB, still held after the close +%.1f MB "
                "(process %.0f MB before the first opening)\n",
                median(added), median(peak), median(kept), start);
    // The controller window waits for nothing more: its accepted set is written, so it closes.
    return 0;
}
