// The graph window over the accepted IKS measurements: 10,000 rows drifting with noise, one value
// in ten out of its band, 16 series shown with their tolerance dots. Timed in the real window as
// the user meets it, each step followed by the paint of what it changed: the window opened and
// shown, a keystroke in a tolerance box, both graphs and one graph redrawn, a left press (two
// redraws and the read-out), a mouse move, and both graphs over full-height noise. The steps run
// interleaved, round after round, each figure the median of the rounds. Then the engine alone:
// the rows parsed, one series computed and drawn, both pictures drawn without the window.
//
// graphs_bench [rows] [runs]         wall times (default 10000 rows, 21 rounds)
// graphs_bench --callgrind [rows]    the instructions of each step, counted by callgrind on this
//                                    program run again under valgrind
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <time.h>
#include <vector>

#include "graphs/core/controller_graph_rows.h"
#include "graphs/core/graph_plot.h"
#include "graphs/core/graph_settings.h"
#include "graphs/frm_graph2.h"
#include "graphs/graph_picture.h"
#include "graphs/graphs.h"
#include "iks/core/iks_data_file.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/prompts.h"
#include "support/callgrind.h"
#include "support/timing.h"
#include "window/frm_merovandilstek.h"

namespace {

const QStringList titles = {"Datum", "Zeit", "Temp", "pH", "Redox",  "Leitw",
                            "O2",    "KH",   "Ca",   "Mg", "Fichier"};

void fail(const char *what) {
    std::fprintf(stderr, "graphs_bench: %s\n", what);
    std::exit(1);
}

// `rows` measurements every five minutes; channel c drifts around 10 × c with noise, and one
// value in ten lies out of its band [5c, 15c]. `full_height` spreads every value over the
// whole band and beyond instead.
iks_rows::AcceptedSet generate(int rows, bool full_height) {
    std::mt19937 random(42);
    std::normal_distribution<double> noise(0.0, 0.3);
    std::uniform_real_distribution<double> anywhere(0.0, 200.0);
    iks_rows::AcceptedSet set;
    for (int k = 0; k < iks_rows::channel_count; ++k)
        set.channels[k] = titles[k + 2];
    auto out = std::make_shared<std::vector<iks_rows::Row>>();
    out->reserve(std::size_t(rows));
    std::array<double, 8> level{};
    for (int c = 0; c < 8; ++c)
        level[c] = 10.0 * (c + 1);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
    std::array<QString, iks_rows::field_count> f;
    for (int r = 0; r < rows; ++r) {
        const QDateTime at = start.addSecs(qint64(r) * 300);
        f[0] = at.date().toString(QStringLiteral("yyyy/MM/dd"));
        f[1] = at.time().toString(QStringLiteral("HH:mm:ss"));
        for (int c = 0; c < 8; ++c) {
            level[c] += noise(random) * 0.1;
            double v = full_height ? anywhere(random) : level[c] + noise(random);
            if (!full_height && r % 10 == c % 10) v = 20.0 * (c + 1);
            f[2 + c] = QString::number(v, 'f', 2);
        }
        f[10] = QStringLiteral("export.iks");
        out->push_back(iks_rows::Row(f));
    }
    // As the window holds them: the rows of the data file they were loaded from.
    iks_data_file::Titles t;
    std::copy(titles.begin(), titles.end(), t.begin());
    QByteArray bytes;
    if (!iks_data_file::bytes(t, *out, bytes, nullptr, QString())) fail("the rows were not written");
    iks_data_file::ReadResult loaded = iks_data_file::parse(bytes, QStringLiteral("set.da1"));
    set.rows = std::make_shared<const std::vector<iks_rows::Row>>(std::move(loaded.contents.rows));
    return set;
}

// The settings file of the IKS mode with both graphs showing the eight channels, series s of
// channel c with the band [5c, 15c], tolerance dots on.
void write_settings(const QString &path) {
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
    if (!graph_settings::write(path, l)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

double ms(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The processor time this thread spent, in milliseconds: on a machine busy with other work the
// wall time also counts the waits for a processor, this does not.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename T> T *child(QWidget *w, const char *name) {
    T *c = w->findChild<T *>(QString::fromUtf8(name));
    if (!c) fail(name);
    return c;
}

void key(QWidget *w, int code, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, int x, int y = 100) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The steps, in the order each round runs them.
enum Step {
    form_load,
    keystroke,
    keystroke_again,
    both_redrawn,
    one_redrawn,
    left_press,
    mouse_move,
    noise,
    step_count
};
const char *const step_names[step_count] = {"form_load",   "keystroke",  "keystroke_again", "both_redrawn",
                                            "one_redrawn", "left_press", "mouse_move",      "noise"};
const char *const step_titles[step_count] = {"Form_Load (opened to first paint)",
                                             "tolerance keystroke (both redrawn)",
                                             "the next keystroke (erasing it)",
                                             "both graphs redrawn",
                                             "one graph redrawn",
                                             "left press (two redraws, read-out)",
                                             "mouse move (one of 1000)",
                                             "both graphs, full-height noise"};
constexpr int moves = 1000;

// The main window the graphs hang on, with its texts, and the two data lists.
struct Bench {
    frm_merovandilstek w;
    iks_rows::AcceptedSet drift, full;

    explicit Bench(int rows) {
        w.texts().set_texts(language_file::read(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) +
                                                QStringLiteral("/Français.lng"))
                                .texts);
        drift = generate(rows, false);
        full = generate(rows, true);
    }

    frm_graph2 *window() const { return w.graphs().window(); }

    void open(const iks_rows::AcceptedSet &set) {
        w.graphs().open_controller(set, nullptr);
        if (!window()) fail("the window did not open");
        window()->repaint();
    }
    void close() {
        window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window()) fail("the window stayed");
    }
    // The user picks the first series again, so that the tolerance boxes edit it.
    void choose_series() {
        QComboBox *c = child<QComboBox>(window(), "cbo_g1_a1");
        c->setCurrentIndex(2);
        c->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    void repaint_graphs() {
        child<QWidget>(window(), "pct_g1")->repaint();
        child<QWidget>(window(), "pct_g2")->repaint();
    }
    void type_in_maximum(int code, const QString &text, const char *expected) {
        QLineEdit *t = child<QLineEdit>(window(), "txt_g1_max");
        key(t, code, text);
        // The series' list shows its limits in its tool tip.
        if (!child<QComboBox>(window(), "cbo_g1_a1")
                 ->toolTip()
                 .endsWith(QLatin1Char(' ') + QLatin1String(expected)))
            fail("the keystroke did not reach the tolerance");
        repaint_graphs();
        t->repaint();
    }
    void redraw_both() {
        window()->redraw(1);
        window()->redraw(2);
        repaint_graphs();
    }
    void redraw_one() {
        window()->redraw(1);
        child<QWidget>(window(), "pct_g1")->repaint();
    }
    void left_press() {
        QWidget *pct = child<QWidget>(window(), "pct_g1");
        mouse(pct, QEvent::MouseButtonPress, Qt::LeftButton, 420);
        mouse(pct, QEvent::MouseButtonRelease, Qt::LeftButton, 420);
        if (child<QLineEdit>(window(), "txt_g1_date")->text() == w.texts().at(277) ||
            child<QLineEdit>(window(), "txt_g1_a1")->text().isEmpty())
            fail("the press showed no read-out");
        pct->repaint();
        child<QWidget>(window(), "fra_g1_valeurs")->repaint();
    }
    void move_mouse() {
        QWidget *pct = child<QWidget>(window(), "pct_g1");
        for (int k = 0; k < moves; ++k)
            mouse(pct, QEvent::MouseMove, Qt::NoButton,
                  graph_plot::marge_gauche + k % graph_plot::plot_width);
        if (pct->toolTip().isEmpty()) fail("the mouse move showed no time");
    }
};

// One round of every step, each measured by `measure` (wall time or callgrind).
void one_round(Bench &b, const std::function<void(Step, const std::function<void()> &)> &measure) {
    measure(form_load, [&] { b.open(b.drift); });
    b.choose_series();
    measure(keystroke, [&] { b.type_in_maximum(Qt::Key_0, QStringLiteral("0"), "150"); });
    measure(keystroke_again, [&] { b.type_in_maximum(Qt::Key_Backspace, QString(), "15"); });
    measure(both_redrawn, [&] { b.redraw_both(); });
    measure(one_redrawn, [&] { b.redraw_one(); });
    measure(left_press, [&] { b.left_press(); });
    measure(mouse_move, [&] { b.move_mouse(); });
    b.close();
    b.open(b.full);
    measure(noise, [&] { b.redraw_both(); });
    b.close();
}

// ---------------------------------------------------------------- the engine alone

struct Data {
    graph_plot::Rows rows;
    iks_rows::AcceptedSet set;
};

void parse(Data &d) {
    d.rows = controller_graph_rows::build(d.set.rows);
}

graph_plot::SeriesRequest request(const graph_plot::Rows &rows, int k) {
    graph_plot::SeriesRequest q;
    q.marker = QStringLiteral("xxxx");
    const int n = rows.count();
    q.range = {rows.day[1], rows.day[n], 0, 86399};
    q.échelle =
        graph_plot::plot_width / graph_plot::span_seconds(QDate::fromJulianDay(rows.day[1]),
                                                          QDate::fromJulianDay(rows.day[n]), 0, 86399);
    q.tolerance_on = true;
    q.value_column = k + 1;
    q.minimum = QString::number(5 * k);
    q.maximum = QString::number(15 * k);
    return q;
}

void engine(int rows) {
    Data d;
    d.set = generate(rows, false);
    const double parse_ms = median_ms(21, [&] { parse(d); });
    std::array<QImage, 2> image{graph_picture::blank(), graph_picture::blank()};
    graph_plot::TableX table;
    const double pictures_ms = median_ms(21, [&] {
        for (QImage &i : image) {
            graph_picture::clear_with_axes(i);
            table.clear();
            for (int k = 1; k <= 8; ++k) {
                const graph_plot::Series s = graph_plot::series(d.rows, request(d.rows, k));
                table.mark(s);
                graph_picture::draw_series(i, s, 255);
            }
        }
    });
    const graph_plot::SeriesRequest q = request(d.rows, 2);
    graph_plot::Series one;
    const double series_ms = median_ms(21, [&] { one = graph_plot::series(d.rows, q); });
    QImage scratch = graph_picture::blank();
    const double draw_ms = median_ms(21, [&] { graph_picture::draw_series(scratch, one, 255); });
    std::printf("engine alone, median of 21 runs\n");
    std::printf("  rows read from the accepted rows   %8.2f ms\n", parse_ms);
    std::printf("  one series computed                %8.2f ms\n", series_ms);
    std::printf("  one series drawn                   %8.2f ms\n", draw_ms);
    std::printf("  both pictures, 16 series           %8.2f ms\n", pictures_ms);
}

// ---------------------------------------------------------------- callgrind

// Runs this program again under callgrind, counting only the measured steps of its second round
// (the first warms the caches and the lazily made parts), and reads each step's dump.
int count_instructions(const QString &self, int rows) {
    // MEROVANDILSTEK_BENCH_KEEP names a folder where the dumps stay, for callgrind_annotate.
    QTemporaryDir scratch;
    const QString keep = qEnvironmentVariable("MEROVANDILSTEK_BENCH_KEEP");
    const QDir dir(keep.isEmpty() ? scratch.path() : keep);
    const QString out = dir.filePath(QStringLiteral("graphs.callgrind"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
             QStringLiteral("--callgrind-out-file=") + out, self, QStringLiteral("--steps-once"),
             QString::number(rows)});
    if (!p.waitForStarted(10000)) fail("valgrind did not start");
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) fail("the run under callgrind failed");
    std::map<std::string, double> counts;
    for (const QString &name : dir.entryList({QStringLiteral("graphs.callgrind*")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QByteArray step;
        double total = 0;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine().trimmed();
            if (line.startsWith("desc: Trigger: Client Request: "))
                step = line.mid(int(std::strlen("desc: Trigger: Client Request: ")));
            else if (line.startsWith("summary:") || line.startsWith("totals:"))
                total = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble();
        }
        if (!step.isEmpty()) counts[step.toStdString()] = total;
    }
    std::printf("instructions, callgrind, %d rows, 16 series with dots\n", rows);
    for (int s = 0; s < step_count; ++s) {
        const auto it = counts.find(step_names[s]);
        if (it == counts.end()) fail("a step's count is missing");
        const double n = s == mouse_move ? it->second / moves : it->second;
        std::printf("  %-38s %14.0f\n", step_titles[s], n);
    }
    const double move = counts[step_names[mouse_move]] / moves;
    std::printf("  mouse move / one graph redrawn      %13.4f %%\n",
                100.0 * move / counts[step_names[one_redrawn]]);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    int arg = 1;
    enum { wall, callgrind, steps_once } mode = wall;
    if (argc > 1 && std::strcmp(argv[1], "--callgrind") == 0) mode = callgrind;
    if (argc > 1 && std::strcmp(argv[1], "--steps-once") == 0) mode = steps_once;
    if (mode != wall) arg = 2;
    const int rows = argc > arg ? std::max(QString::fromLocal8Bit(argv[arg]).toInt(), 2) : 10000;
    const int runs = argc > arg + 1 ? std::max(QString::fromLocal8Bit(argv[arg + 1]).toInt(), 1) : 21;
    if (mode == callgrind) return count_instructions(QCoreApplication::applicationFilePath(), rows);

    write_settings(home.filePath(graph_settings::iks_file));
    Bench b(rows);
    if (mode == steps_once) {
        one_round(b, [](Step, const std::function<void()> &work) { work(); });
        one_round(b, [](Step s, const std::function<void()> &work) {
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
            work();
            CALLGRIND_DUMP_STATS_AT(step_names[s]);
            CALLGRIND_STOP_INSTRUMENTATION;
        });
        return 0;
    }
    std::array<std::vector<double>, step_count> t, cpu;
    one_round(b, [](Step, const std::function<void()> &work) { work(); });
    for (int k = 0; k < runs; ++k)
        one_round(b, [&](Step s, const std::function<void()> &work) {
            const double before = thread_ms();
            t[s].push_back(ms(work));
            cpu[s].push_back(thread_ms() - before);
        });
    std::printf("graph window, IKS mode, %d rows, 16 series with dots, %d rounds (ms)\n", rows, runs);
    std::printf("  %-38s %10s %10s %10s\n", "", "wall", "least", "processor");
    for (int s = 0; s < step_count; ++s) {
        const double per = s == mouse_move ? moves : 1;
        std::printf("  %-38s %10.4f %10.4f %10.4f\n", step_titles[s], median(t[s]) / per,
                    *std::min_element(t[s].begin(), t[s].end()) / per, median(cpu[s]) / per);
    }
    std::printf("  (wall and processor: medians; least: the fastest round)\n");
    engine(rows);
    return 0;
}
