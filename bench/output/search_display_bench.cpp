// The search as the user gets it on a display: the search dialog's OK button pressed and released
// through the display server (a real input event, sent by another client as a mouse would), timed
// from the release to what the server shows: when the dialog is gone from the screen, when the
// search list is on it, and when the frame has settled. The data file is a keeper's logbook of
// 100,000 records in 20 ponds, entered over fifteen years, many records a day, with dates as the
// date pickers write them ("dd/mm/yyyy"): the day of the entry for most, a fish's purchase or an
// analysis taken days or years before it was typed, so the dates are spread and not in order.
// "eau" is in the remarks of 45 records in 100, of every kind (45,000 hits over every pond).
// Runs on the display named by DISPLAY, for example a private Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/output/search_display_bench [runs]
//   search_display_bench --order [runs]     the hits' date order alone (keys and sort), offscreen
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "output/core/search_rows.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "settings/core/settings_lines.h"
#include "support/display_input.h"
#include "support/generated_records.h"
#include "support/start_up.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

constexpr int record_count = 100000;
constexpr int pond_count = 20;

QString picker_date(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The records in the order a keeper typed them over fifteen years: the day of typing moves on
// evenly (about eighteen records a day); of every 20 records 14 fish, 2 logbook entries, 2
// analyses, 1 equipment and 1 disease. A fish carries its purchase date (up to two months
// before, one in ten bought years before and typed late), a logbook entry the day of the work (up
// to ten days before), an analysis the day it was taken (the controller's imports: a day's 24
// rows typed together), equipment its start and end, a disease the day it was seen.
QByteArray generate() {
    std::mt19937 random(64);
    QByteArray out = generated_records::file_head(record_count);
    const QDate last = QDate::currentDate();
    const QDate start = last.addYears(-15);
    const qint64 span = start.daysTo(last);
    for (int r = 0; r < record_count; ++r) {
        QStringList l(20);
        const int pond = r < pond_count ? r : int(random() % pond_count);
        const int share = r % 20;
        const QDate typed = start.addDays(span * r / record_count);
        if (r < pond_count) {
            generated_records::fill_pond(l, pond);
            l[10] = QStringLiteral("Bretagne");
        } else if (share < 14) {
            generated_records::fill_fish(l, r);
            const int back = random() % 10 == 0 ? int(random() % 3000) : int(random() % 60);
            l[4] = picker_date(typed.addDays(-back));
        } else if (share < 16) {
            l[0] = record_layout::logbook;
            l[1] = picker_date(typed.addDays(-int(random() % 10)));
            l[2] = QStringLiteral("t118");
            l[3] =
                r % 3 == 0 ? QStringLiteral("Nettoyage de la cascade") : QStringLiteral("Vidange partielle");
        } else if (share < 18) {
            l[0] = record_layout::analysis;
            for (int k = 1; k <= 12; ++k)
                l[k] = QString::number((r + k) % 40);
            // The controller's rows of one day, or an analysis by hand some days back.
            const bool imported = (r / 20) % 3 == 0;
            l[14] = imported ? QStringLiteral("%1:00:00").arg(r % 24, 2, 10, QChar('0'))
                             : QStringLiteral("18:30:00");
            l[15] =
                picker_date(imported ? typed.addDays(-((r / 480) % 7)) : typed.addDays(-int(random() % 5)));
        } else if (share < 19) {
            l[0] = record_layout::equipment;
            l[1] = (r / 20) % 2 ? QStringLiteral("Pompe de cascade") : QStringLiteral("Filtre");
            l[2] = QStringLiteral("Oase");
            const QDate from = typed.addDays(-int(random() % 400));
            l[4] = picker_date(from) + QStringLiteral(" ") + picker_date(from.addYears(2));
            l[9] = QStringLiteral("0 1");
        } else {
            l[0] = record_layout::disease;
            l[1] = picker_date(typed.addDays(-int(random() % 20)));
            l[2] = QStringLiteral("Koi %1").arg(r % 500);
            l[3] = QStringLiteral("Points blancs");
            l[4] = (r / 20) % 2 ? QStringLiteral("Ichthyo") : QStringLiteral("Pourriture");
            l[9] = QStringLiteral("Sel");
        }
        generated_records::append(
            out, l, r, pond,
            (r * 37) % 100 < 45 ? QStringLiteral("Eau claire, poissons actifs %1").arg(r) : QString());
    }
    return out;
}

using Clock = std::chrono::steady_clock;

struct Sample {
    double ms; // since the release
    quint64 dialog, list;
};

struct Seen {
    double gone = -1, list = -1, settled = -1;
};

// The click on OK through the server and the screen read back until told to stop: the dialog's
// left margin (its background only, whatever its buttons show) and the top rows of the list.
class Watcher {
public:
    Watcher(QRect dialog_margin, QRect list_rows, QPoint ok)
        : dialog_(dialog_margin), list_(list_rows), ok_(ok) {}
    void start() {
        thread_ = std::thread([this] { run(); });
    }
    Seen finish() {
        stop_ = true;
        thread_.join();
        Seen s;
        if (samples_.empty()) return s;
        const Sample &last = samples_.back();
        for (const Sample &x : samples_) {
            if (s.gone < 0 && x.dialog != shown_) s.gone = x.ms;
        }
        // The list is on screen from the sample after the last one that differed from the end.
        for (size_t k = samples_.size(); k-- > 0;) {
            if (samples_[k].list != last.list && s.list < 0) s.list = samples_[k + 1].ms;
            if ((samples_[k].list != last.list || samples_[k].dialog != last.dialog) && s.settled < 0)
                s.settled = samples_[k + 1].ms;
        }
        if (s.list < 0) s.list = samples_.front().ms;
        if (s.settled < 0) s.settled = samples_.front().ms;
        return s;
    }
    bool ok() const { return display_.ok(); }

private:
    void run() {
        display_.input(6, 0, ok_.x(), ok_.y());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        display_.input(4, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        shown_ = display_.digest(dialog_);
        const Clock::time_point released = Clock::now();
        display_.input(5, 1);
        // Read until told to stop, then twice more: the last samples are the settled frame.
        for (int after_stop = 0; after_stop < 2;) {
            if (stop_) ++after_stop;
            const quint64 d = display_.digest(dialog_);
            const quint64 l = display_.digest(list_);
            samples_.push_back(
                {std::chrono::duration<double, std::milli>(Clock::now() - released).count(), d, l});
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    XServer display_;
    QRect dialog_, list_;
    QPoint ok_;
    quint64 shown_ = 0;
    std::vector<Sample> samples_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// One search for `text` as the user makes it: the menu entry, the text typed, the click on OK
// through the server, until the window has painted the search list and the server drawn it.
Seen search_for(frm_merovandilstek &w, const QString &text) {
    std::unique_ptr<Watcher> watcher;
    QTimer::singleShot(0, &w, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d) return;
        auto *box = d->findChild<QPlainTextEdit *>(QStringLiteral("txt_texte"));
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("OKButton"));
        auto *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
        if (!box || !ok || !view) return;
        box->selectAll();
        box->insertPlainText(text);
        user_action::until_painted();
        const QPoint corner = d->mapToGlobal(QPoint(0, 0));
        const QRect margin(corner + QPoint(2, 2), QSize(4, d->height() - 4));
        QWidget *rows = view->viewport();
        const QRect list(rows->mapToGlobal(QPoint(0, 0)), QSize(rows->width(), std::min(rows->height(), 80)));
        watcher = std::make_unique<Watcher>(margin, list, ok->mapToGlobal(ok->rect().center()));
        watcher->start();
    });
    w.findChild<QAction *>(QStringLiteral("mnu_rechercher"))->trigger();
    auto *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
    user_action::until_painted([&] {
        return view->model()->rowCount() > 0 &&
               view->model()->headerData(2, Qt::Horizontal).toString().endsWith(text);
    });
    return watcher ? watcher->finish() : Seen{};
}

// The date order's numbers of the hits alone, as the search list asks for them: one a hit,
// read from the records' bytes. The processor time of the thread, so a busy machine's waits
// for a processor are left out.
void time_order(frm_merovandilstek &w, int runs) {
    const RecordStore &store = w.records();
    search_rows::Filter f;
    f.text = QStringLiteral("eau");
    f.all_ponds = true;
    const QVector<qsizetype> hits =
        search_rows::hits(store.table_fiches(), store.end(), store.lines_per_record(), f);
    std::vector<double> ms;
    for (int k = 0; k < runs + 1; ++k) {
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        std::vector<quint64> numbers;
        search_rows::date_orders(store.table_fiches(), hits, numbers);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        if (k > 0) ms.push_back(double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6);
    }
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf(
        "date order's numbers of %lld hits: %.2f ms processor time (median of %d, load average %.2f)\n",
        static_cast<long long>(hits.size()), user_action::median(ms), runs, load[0]);
}

} // namespace

int main(int argc, char **argv) {
    const bool order = argc > 1 && std::strcmp(argv[1], "--order") == 0;
    if (order)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    qputenv("MEROVANDILSTEK_MODULES", MEROVANDILSTEK_BUILD_MODULES);
    qputenv("MEROVANDILSTEK_SERVER", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const int arg = order ? 2 : 1;
    const int runs = argc > arg ? std::max(1, atoi(argv[arg])) : 21;

    const QString qvr = home.filePath(QStringLiteral("bench.qvr"));
    {
        QFile f(qvr);
        const QByteArray bytes = generate();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    }
    if (!start_up::write_settings(home.path(), QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES), qvr))
        return 1;

    frm_merovandilstek w;
    if (!w.Form_Load()) return 1;
    start_up::let_end(w);
    user_action::until_painted();
    if (order) {
        time_order(w, runs);
        return 0;
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "no display: run under xvfb-run (see the head of this file)\n");
        return 1;
    }
    {
        XServer probe;
        if (!probe.ok()) {
            std::fprintf(stderr, "the display server has no test extension for the click\n");
            return 1;
        }
    }
    // Every pond, as the user chooses it in the selector.
    auto *selector = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    selector->setCurrentIndex(0);
    emit selector->activated(0);
    user_action::until_painted();
    auto *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
    search_for(w, QStringLiteral("eau")); // the dialog and the list's caches are made: not counted
    std::vector<double> gone, list, settled;
    for (int k = 0; k < runs; ++k) {
        const Seen s = search_for(w, QStringLiteral("eau"));
        gone.push_back(s.gone);
        list.push_back(s.list);
        settled.push_back(s.settled);
    }
    auto quartiles = [](std::vector<double> t) {
        std::sort(t.begin(), t.end());
        return QStringLiteral("%1 ms (p25-p75 %2-%3)")
            .arg(t[t.size() / 2], 0, 'f', 1)
            .arg(t[t.size() / 4], 0, 'f', 1)
            .arg(t[t.size() * 3 / 4], 0, 'f', 1);
    };
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("search for \"eau\" in every pond, %d rows, %d runs, load average %.2f:\n",
                view->model()->rowCount(), runs, load[0]);
    std::printf("  release -> dialog gone from the screen  %s\n", qPrintable(quartiles(gone)));
    std::printf("  release -> search list on the screen    %s (goal <= 50 ms)\n",
                qPrintable(quartiles(list)));
    std::printf("  release -> settled frame                %s\n", qPrintable(quartiles(settled)));
    return 0;
}
