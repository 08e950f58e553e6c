// The controller import at the sizes of a controller's log, from ten thousand measurement lines to
// a million (ten years): every channel with a parameter, limits that mark about one value in ten,
// and 500 accepted rows spread over the file's dates. Each figure against its floor:
//
// - the core import (read, split into rows, checked, put in order) against a plain line split:
//   read() into a buffer the process already holds, then the lines found with memchr;
// - the user's actions on the window, each timed from its input event (the click on the add
//   button, a key typed into a limit box) until the list it changed has been painted;
// - the data file of the same rows loaded and saved against plain reading (into a buffer already
//   held) and writing (with fdatasync, as every save syncs).
//
// The sides run interleaved, round after round, each figure the median of the rounds.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/core/iks_ini.h"
#include "iks/frm_iks.h"
#include "iks/iks.h"
#include "iks/iks_list_model.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "support/first_run.h"
#include "window/frm_merovandilstek.h"

namespace {

template <typename T> T *named(QWidget *root, const QString &name) {
    T *c = root->findChild<T *>(name);
    if (!c) {
        std::fprintf(stderr, "iks_bench: no %s\n", qPrintable(name));
        std::exit(1);
    }
    return c;
}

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

iks_file::Channels channels() {
    iks_file::Channels c{};
    for (iks_file::Channel &ch : c)
        ch = {true, 9.4, 0.5};
    return c;
}

std::vector<iks_rows::Row> accepted_rows(const iks_file::Lines &lines) {
    const iks_file::Imported all = iks_file::import(lines, 2010, {}, {}, QStringLiteral("log.iks"));
    std::vector<iks_rows::Row> a;
    const std::size_t step = std::max<std::size_t>(1, all.rows.size() / 500);
    for (std::size_t i = 0; i < all.rows.size() && a.size() < 500; i += step)
        a.push_back(iks_rows::Row(all.rows[i].fields()));
    iks_rows::sort(a);
    return a;
}

void write_file(const QString &path, const QByteArray &b) {
    FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::fwrite(b.constData(), 1, size_t(b.size()), f);
    std::fclose(f);
}

// A file read with read() into a buffer this process holds already, its pages mapped: what no
// reader of the file can go below.
class Held {
public:
    qsizetype read(const QString &path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0) return 0;
        qsizetype got = 0;
        for (;;) {
            if (qsizetype(buffer_.size()) - got < 65536) buffer_.resize(buffer_.size() * 2 + 65536);
            const ssize_t n = ::read(fd, buffer_.data() + got, buffer_.size() - size_t(got));
            if (n <= 0) break;
            got += n;
        }
        ::close(fd);
        size_ = got;
        return got;
    }
    // The lines of the bytes read, found with memchr.
    qsizetype lines() const {
        qsizetype count = 0;
        const char *p = buffer_.data(), *end = p + size_;
        while (p < end) {
            const void *e = std::memchr(p, '\n', size_t(end - p));
            ++count;
            if (!e) break;
            p = static_cast<const char *>(e) + 1;
        }
        return count;
    }

private:
    std::vector<char> buffer_;
    qsizetype size_ = 0;
};

void plain_write(const QString &path, const std::vector<char> &bytes) {
    FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    fdatasync(fileno(f));
    std::fclose(f);
}

std::vector<char> file_bytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::vector<char>(b.begin(), b.end());
}

double ms(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString load_average() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Counts the paints of a list.
class Paints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

struct Window {
    frm_merovandilstek w;
    QString iks_path;
    Paints paints1, paints2;
    explicit Window(const QString &path) : iks_path(path) {
        w.texts().set_texts(language_file::read(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) +
                                                QStringLiteral("/Français.lng"))
                                .texts);
        w.iks().mnu_iks_Click();
        frm_iks *f = w.iks().window();
        for (int k = 1; k <= 8; ++k)
            named<QComboBox>(f, QStringLiteral("cbo_iks%1").arg(k))->setCurrentIndex(k);
        for (int k = 1; k <= 8; ++k) {
            named<QLineEdit>(f, QStringLiteral("txt_iks%1_max").arg(k))->setText(QStringLiteral("9.4"));
            named<QLineEdit>(f, QStringLiteral("txt_iks%1_min").arg(k))->setText(QStringLiteral("0.5"));
        }
        named<QTreeView>(f, QStringLiteral("ListView1"))->viewport()->installEventFilter(&paints1);
        named<QTreeView>(f, QStringLiteral("ListView2"))->viewport()->installEventFilter(&paints2);
        settle();
    }
    // Everything the window has to do is done: its updates painted.
    static void settle() {
        for (int k = 0; k < 3; ++k)
            QCoreApplication::processEvents();
    }
    // `input` (an input event sent to the window) and the events it sets off, until `paints`
    // counted the list's next paint.
    static void until_painted(Paints &paints, const std::function<void()> &input) {
        const int before = paints.count;
        input();
        QElapsedTimer t;
        t.start();
        while (paints.count == before && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    // The import of the controller file added to the accepted set (a data file loaded just
    // before through the window's menu), from the click on the add button.
    void import() {
        frm_iks *f = w.iks().window();
        // The status refresh the window runs once a second enables the button.
        f->check_status();
        settle();
        prompts::Queued file, year;
        file.text = iks_path;
        year.text = QStringLiteral("2010");
        prompts::queue(file);
        prompts::queue(year);
        until_painted(paints1, [&] {
            QTest::mouseClick(named<QPushButton>(f, QStringLiteral("cmd_ajouter")), Qt::LeftButton);
        });
    }
    // The data file opened through the window's command until its list is painted.
    void load(const QString &da1) {
        frm_iks *f = w.iks().window();
        settle();
        prompts::Queued file;
        file.text = da1;
        prompts::queue(file);
        until_painted(paints2, [&] { f->menu(QStringLiteral("mnu_charger"))->trigger(); });
    }
    // A key typed at the end of the first upper limit ("5", then the backspace that erases it):
    // the import list checked again and painted.
    void keystroke(int k) {
        frm_iks *f = w.iks().window();
        settle();
        QLineEdit *box = named<QLineEdit>(f, QStringLiteral("txt_iks1_max"));
        box->setFocus();
        box->end(false);
        until_painted(paints1, [&] { QTest::keyClick(box, k % 2 ? Qt::Key_Backspace : Qt::Key_5); });
    }
};

void run_size(int lines, int runs, const QString &folder) {
    const QString path = folder + QStringLiteral("/log.iks");
    write_file(path, generate(lines));
    const iks_file::ReadResult first = iks_file::read(path);
    const std::vector<iks_rows::Row> accepted = accepted_rows(first.lines);
    const iks_file::Channels ch = channels();
    Held held;
    auto floor_split = [&] {
        held.read(path);
        return held.lines();
    };
    auto core_import = [&] {
        iks_file::ReadResult r = iks_file::read(path);
        iks_file::Imported im = iks_file::import(r.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
        iks_file::put_in_order(im);
        return im.nb_cochées;
    };
    const iks_file::Imported all =
        iks_file::import(first.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
    const iks_data_file::Titles titles = {"Datum", "Zeit", "Temp", "pH", "Redox",  "Leitw",
                                          "O2",    "KH",   "Ca",   "Mg", "Fichier"};
    const QString da1 = folder + QStringLiteral("/set.da1");
    const QString plain = folder + QStringLiteral("/plain.da1");
    iks_data_file::write(da1, titles, all.rows, nullptr);
    const std::vector<char> da1_bytes = file_bytes(da1);
    const QString accepted_da1 = folder + QStringLiteral("/accepted.da1");
    iks_data_file::write(accepted_da1, titles, accepted, nullptr);

    const QString before = load_average();
    Window win(path);
    std::vector<double> t_floor, t_core, t_window, t_key, t_read, t_load, t_wload, t_write, t_save;
    qsizetype marked = 0;
    // A first round warms the caches and is not counted.
    for (int k = -1; k < runs; ++k) {
        const double floor = ms([&] { floor_split(); });
        const double core = ms([&] { marked = core_import(); });
        win.load(accepted_da1);
        const double window = ms([&] { win.import(); });
        const double key = ms([&] { win.keystroke(k); });
        const double read = ms([&] { held.read(da1); });
        const double load = ms([&] { iks_data_file::read(da1); });
        const double wload = ms([&] { win.load(da1); });
        const double write = ms([&] { plain_write(plain, da1_bytes); });
        const double save = ms([&] { iks_data_file::write(da1, titles, all.rows, nullptr); });
        if (k < 0) continue;
        t_floor.push_back(floor);
        t_core.push_back(core);
        t_window.push_back(window);
        t_key.push_back(key);
        t_read.push_back(read);
        t_load.push_back(load);
        t_wload.push_back(wload);
        t_write.push_back(write);
        t_save.push_back(save);
    }
    const double floor = median(t_floor), core = median(t_core), window = median(t_window);
    std::printf("controller import of %d measurement lines (%lld rows ticked), median of %d rounds, load "
                "average %s / %s\n",
                lines, (long long)marked, runs, qPrintable(before), qPrintable(load_average()));
    std::printf("  read() + memchr line split %8.1f ms   core import   %8.1f ms   ratio %.2f\n", floor, core,
                core / floor);
    std::printf("  add button clicked until the list is painted  %8.1f ms   ratio %.2f\n", window,
                window / floor);
    std::printf("  limit key typed until the list is painted     %8.1f ms\n", median(t_key));
    std::printf("data file of %zu rows\n", all.rows.size());
    std::printf("  read() into a held buffer %8.1f ms   load          %8.1f ms   ratio %.2f\n",
                median(t_read), median(t_load), median(t_load) / median(t_read));
    std::printf("  load through the window until its list is painted %8.1f ms   ratio %.2f\n",
                median(t_wload), median(t_wload) / median(t_read));
    std::printf("  plain write+sync    %8.1f ms   save          %8.1f ms   ratio %.2f\n", median(t_write),
                median(t_save), median(t_save) / median(t_write));
    std::fflush(stdout);
}

// One measurement line as a plain parse gives it: the date, the time and the eight values.
struct Parsed {
    qint32 date = 0, seconds = 0;
    double values[8] = {};
};

// A decimal number with "," or "." before its fraction, from `p` up to a TAB, CR or LF.
inline double decimal(const char *&p, const char *end) {
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    long long whole = 0, fraction = 0, scale = 1;
    while (p < end && unsigned(*p - '0') < 10)
        whole = whole * 10 + (*p++ - '0');
    if (p < end && (*p == ',' || *p == '.')) {
        ++p;
        while (p < end && unsigned(*p - '0') < 10) {
            fraction = fraction * 10 + (*p++ - '0');
            scale *= 10;
        }
    }
    const double v = double(whole) + double(fraction) / double(scale);
    return negative ? -v : v;
}

// The floor of a first import, in a child process of its own: the file read() into new memory
// the fastest way, then its measurement lines parsed one after the other on one thread into new
// memory. Prints the ms of the whole, the lines parsed, the parse's ms, its last value and the
// processor ms of the whole (the one-thread read's).
int parse_floor_child(const char *path) {
    char *d = nullptr;
    std::size_t n = 0;
    // Three ways of reading are timed; the floor takes the fastest as its read.
    const std::vector<double> reads = first_run::fresh_read(path, &d, &n);
    const double parse_start = first_run::now_ms(), parse_cpu_start = first_run::cpu_ms();
    const char *p = d, *const end = d + n;
    // No line is shorter than 20 bytes: room for every line, of which only the pages written are
    // given (large pages, a fault each 2 MiB).
    Parsed *out =
        reinterpret_cast<Parsed *>(first_run::fresh_memory(n / 20 * sizeof(Parsed) + sizeof(Parsed), 0));
    std::size_t count = 0;
    for (int skip = 0; skip < 3 && p < end; ++skip) {
        const void *e = std::memchr(p, '\n', std::size_t(end - p));
        p = e ? static_cast<const char *>(e) + 1 : end;
    }
    while (p + 15 < end) {
        Parsed &o = out[count++];
        o.date = (p[3] - '0') * 1000 + (p[4] - '0') * 100 + (p[0] - '0') * 10 + (p[1] - '0');
        p += 7;
        o.seconds = ((p[0] - '0') * 10 + (p[1] - '0')) * 3600 + ((p[3] - '0') * 10 + (p[4] - '0')) * 60 +
                    (p[6] - '0') * 10 + (p[7] - '0');
        p += 8;
        for (double &v : o.values) {
            ++p; // the TAB
            v = decimal(p, end);
        }
        while (p < end && *p != '\n')
            ++p;
        ++p;
    }
    const double parse = first_run::now_ms() - parse_start, parse_cpu = first_run::cpu_ms() - parse_cpu_start;
    // The last value read, so that no parse is left out as unused.
    std::printf("%.3f %zu %.3f %.1f %.3f\n", reads[0] + parse, count, parse,
                count ? out[count - 1].values[7] : 0.0, reads[3] + parse_cpu);
    return 0;
}

// In a child process of its own, the core import (read, split into rows, checked, put in order)
// of the file at `path` against the accepted set of the data file `accepted_da1`, first once and
// then `warm` times more. Prints the first import's ms and page faults, then the median ms and
// page faults of the later ones, the rows ticked, and the first import's processor time (every
// thread's, in ms).
int first_import_child(const QString &path, const QString &accepted_da1, int warm) {
    const std::vector<iks_rows::Row> accepted = iks_data_file::read(accepted_da1).contents.rows;
    const iks_file::Channels ch = channels();
    // What an import leaves, kept past its timing as the window keeps it: its release is not timed.
    struct Made {
        iks_file::ReadResult read;
        iks_file::Imported imported;
    };
    auto core_import = [&](Made &m) {
        m.read = iks_file::read(path);
        m.imported = iks_file::import(m.read.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
        iks_file::put_in_order(m.imported);
    };
    Made made;
    long f0 = first_run::faults();
    const double c0 = first_run::cpu_ms();
    double t0 = first_run::now_ms();
    core_import(made);
    const double first = first_run::now_ms() - t0;
    const double first_cpu = first_run::cpu_ms() - c0;
    const long first_faults = first_run::faults() - f0;
    const qsizetype ticked = made.imported.nb_cochées;
    std::vector<double> again, again_faults;
    for (int k = 0; k < warm; ++k) {
        made = Made();
        f0 = first_run::faults();
        t0 = first_run::now_ms();
        core_import(made);
        again.push_back(first_run::now_ms() - t0);
        again_faults.push_back(double(first_run::faults() - f0));
    }
    std::printf("%.3f %ld %.3f %.0f %lld %.3f\n", first, first_faults, first_run::median(again),
                first_run::median(again_faults), (long long)ticked, first_cpu);
    return 0;
}

// The first core import in a new process against the floor (a plain parse into new memory), each
// in a child process of its own, interleaved round after round.
void first_imports(int lines, int rounds, const QString &folder, const QByteArray &other) {
    const QString path = folder + QStringLiteral("/first.iks");
    write_file(path, generate(lines));
    const iks_file::ReadResult read = iks_file::read(path);
    const iks_data_file::Titles titles = {"Datum", "Zeit", "Temp", "pH", "Redox",  "Leitw",
                                          "O2",    "KH",   "Ca",   "Mg", "Fichier"};
    const QString accepted_da1 = folder + QStringLiteral("/first_accepted.da1");
    iks_data_file::write(accepted_da1, titles, accepted_rows(read.lines), nullptr);
    const QString before = first_run::load_average();
    std::vector<double> floor, parse, first, faults, warm, warm_faults, ratio, warm_ratio;
    std::vector<double> other_first, other_faults, other_ratio, other_warm, other_cpu_ratio;
    std::vector<double> floor_cpu, first_cpu, cpu_ratio;
    for (int r = 0; r < rounds; ++r) {
        const std::vector<double> f = first_run::child({QStringLiteral("--child-parse"), path});
        if (!other.isEmpty()) {
            const std::vector<double> o =
                first_run::child({QStringLiteral("--child-import"), path, accepted_da1}, other);
            other_first.push_back(o[0]);
            other_faults.push_back(o[1]);
            other_ratio.push_back(o[0] / f[0]);
            other_warm.push_back(o[2]);
            other_cpu_ratio.push_back(o.size() > 5 ? o[5] / f[4] : 0);
        }
        const std::vector<double> i =
            first_run::child({QStringLiteral("--child-import"), path, accepted_da1});
        floor.push_back(f[0]);
        parse.push_back(f[2]);
        first.push_back(i[0]);
        faults.push_back(i[1]);
        warm.push_back(i[2]);
        warm_faults.push_back(i[3]);
        ratio.push_back(i[0] / f[0]);
        warm_ratio.push_back(i[2] / f[0]);
        floor_cpu.push_back(f[4]);
        first_cpu.push_back(i[5]);
        cpu_ratio.push_back(i[5] / f[4]);
    }
    std::printf(
        "first controller import of %d lines, %d rounds, each side a new process; load average %s / %s\n",
        lines, rounds, qPrintable(before), qPrintable(first_run::load_average()));
    std::printf("  floor: read() and plain parse into new memory, one thread   %s ms (the parse %s)\n",
                first_run::spread(floor).constData(), first_run::spread(parse).constData());
    std::printf("  first core import (read, check, rows, order)                %s ms, %s page faults\n",
                first_run::spread(first).constData(), first_run::spread(faults, 0).constData());
    std::printf("    ratio to the floor of its round                           %s\n",
                first_run::spread(ratio, 2).constData());
    std::printf("  processor time: floor %s ms, first import %s ms (every thread), ratio %s\n",
                first_run::spread(floor_cpu).constData(), first_run::spread(first_cpu).constData(),
                first_run::spread(cpu_ratio, 2).constData());
    std::printf(
        "  warm: later imports in the same process                     %s ms, %s page faults; / floor %s\n",
        first_run::spread(warm).constData(), first_run::spread(warm_faults, 0).constData(),
        first_run::spread(warm_ratio, 2).constData());
    if (other.isEmpty()) return;
    std::printf(
        "  the other build's first import                              %s ms, %s page faults; / floor %s; "
        "warm %s ms\n",
        first_run::spread(other_first).constData(), first_run::spread(other_faults, 0).constData(),
        first_run::spread(other_ratio, 2).constData(), first_run::spread(other_warm).constData());
    std::printf("    its processor time / the floor's                          %s\n",
                first_run::spread(other_cpu_ratio, 2).constData());
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child-parse") == 0) return parse_floor_child(argv[2]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    if (argc == 4 && std::strcmp(argv[1], "--child-import") == 0)
        return first_import_child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 5);
    if (argc >= 2 && std::strcmp(argv[1], "--first") == 0) {
        int a = 2;
        QByteArray other;
        if (argc > a + 1 && std::strcmp(argv[a], "--against") == 0) {
            other = argv[a + 1];
            a += 2;
        }
        const int lines = argc > a ? std::max(4, atoi(argv[a])) : 1000000;
        first_imports(lines, argc > a + 1 ? std::max(1, atoi(argv[a + 1])) : 11, home.path(), other);
        return 0;
    }
    int arg = 1;
    if (argc > arg && std::strcmp(argv[arg], "--warm-allocator") == 0) {
        // Freed memory stays in the process and is handed out again, already mapped: on a virtual
        // machine whose first touch of a page is slow, the figures otherwise mostly tell which
        // side happened to get fresh pages.
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        ++arg;
    }
    QString once;
    if (argc > arg + 1 && std::strcmp(argv[arg], "--once") == 0) {
        once = QString::fromLatin1(argv[arg + 1]);
        arg += 2;
    }
    const int runs = argc > arg + 1 ? std::max(1, atoi(argv[arg + 1])) : 11;

    if (once.isEmpty()) {
        const std::vector<int> sizes = argc > arg ? std::vector<int>{std::max(4, atoi(argv[arg]))}
                                                  : std::vector<int>{10000, 100000, 1000000};
        for (int lines : sizes)
            run_size(lines, runs, home.path());
        return 0;
    }

    // One step once, for callgrind.
    const int lines = argc > arg ? std::max(4, atoi(argv[arg])) : 1000000;
    const QString path = home.filePath(QStringLiteral("log.iks"));
    write_file(path, generate(lines));
    const iks_file::ReadResult first = iks_file::read(path);
    const std::vector<iks_rows::Row> accepted = accepted_rows(first.lines);
    const iks_file::Channels ch = channels();
    const iks_file::Imported all =
        iks_file::import(first.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
    const iks_data_file::Titles titles = {"Datum", "Zeit", "Temp", "pH", "Redox",  "Leitw",
                                          "O2",    "KH",   "Ca",   "Mg", "Fichier"};
    const QString da1 = home.filePath(QStringLiteral("set.da1"));
    iks_data_file::write(da1, titles, all.rows, nullptr);
    const QString accepted_da1 = home.filePath(QStringLiteral("accepted.da1"));
    iks_data_file::write(accepted_da1, titles, accepted, nullptr);
    Held held;
    if (once == QStringLiteral("floor")) {
        held.read(path);
        std::printf("%lld\n", (long long)held.lines());
    } else if (once == QStringLiteral("phases")) {
        for (int k = 0; k < 5; ++k) {
            QElapsedTimer t;
            t.start();
            text_file::BytesResult rb = text_file::read_bytes(path, iks_file::max_bytes);
            const double a0 = t.nsecsElapsed() / 1e6;
            iks_file::ReadResult r = iks_file::parse(std::move(rb.bytes), path);
            const double a = t.nsecsElapsed() / 1e6;
            std::printf("bytes %.1f parse %.1f ", a0, a - a0);
            iks_file::Imported im = iks_file::import(r.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
            const double b = t.nsecsElapsed() / 1e6;
            iks_file::put_in_order(im);
            const double c = t.nsecsElapsed() / 1e6;
            im = {};
            r = {};
            const double e = t.nsecsElapsed() / 1e6;
            held.read(path);
            held.lines();
            const double f = t.nsecsElapsed() / 1e6;
            std::printf("read %.1f import %.1f order %.1f free %.1f floor %.1f\n", a, b - a, c - b, e - c,
                        f - e);
        }
    } else if (once == QStringLiteral("core")) {
        iks_file::ReadResult r = iks_file::read(path);
        iks_file::Imported im = iks_file::import(r.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
        iks_file::put_in_order(im);
        std::printf("%lld\n", (long long)im.nb_cochées);
    } else if (once == QStringLiteral("window")) {
        Window win(path);
        win.load(accepted_da1);
        win.import();
    } else if (once == QStringLiteral("keystroke")) {
        Window win(path);
        win.load(accepted_da1);
        win.import();
        win.keystroke(0);
    } else if (once == QStringLiteral("load")) {
        std::printf("%zu\n", iks_data_file::read(da1).contents.rows.size());
    } else if (once == QStringLiteral("plain_read")) {
        std::printf("%lld\n", (long long)held.read(da1));
    } else if (once == QStringLiteral("window_load")) {
        Window win(path);
        win.load(da1);
    }
    // "none": the set-up alone, whose instructions the other steps' counts include.
    return 0;
}
