// The measurement graphs opened from the controller window over its accepted set, as the user
// opens them: the accepted set loaded from its data file through the window's menu, then the
// graph button clicked, timed until the graph window has painted; then closed with its close box.
// The process's resident memory is read before the click, at its peak while the graphs open and
// after the close, so that what the graphs take and what they give back shows.
//
// iks_graphs_bench [rows] [rounds]      default 1,000,000 accepted rows, 3 rounds
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/iks.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/prompts.h"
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

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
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
