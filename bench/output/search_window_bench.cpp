// The search in the main window on a generated data file of 100,000 records in 20 ponds: the
// search dialog opened from its menu entry, a text typed into it, and the click on its OK button
// timed until the window has painted the search list, sorted by date, newest first. Fish, logbook
// entries, analyses, equipment and diseases in the proportions of a kept pond: "cascade" is in a
// third of the logbook entries and half of the equipment, "Ichthyo" in half of the diseases, and
// "eau", as common as a common word is, in the remarks of 45 records in 100 of every kind.
// Every figure is the median of the runs, given as wall time and as the processor time of the
// window's thread. Runs offscreen in a program folder of its own:
//   search_window_bench [runs] [records] [ponds]            (default 21, 100,000, 20)
//   valgrind --tool=callgrind --instr-atstart=no search_window_bench --callgrind [records]
// The second form counts the instructions of one search of each text, from the click to the
// painted frame, in a dump of its own.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/record_layout.h"
#include "settings/core/settings_lines.h"
#include "support/callgrind.h"
#include "support/generated_records.h"
#include "support/start_up.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

int record_count = 100000;
int pond_count = 20;

QString date_of(int r, int from_year) {
    return QStringLiteral("%1/%2/20%3")
        .arg(1 + r % 28, 2, 10, QChar('0'))
        .arg(1 + (r / 7) % 12, 2, 10, QChar('0'))
        .arg(from_year + r % 9);
}

// Ponds first, then of every 20 records 14 fish, 2 logbook entries, 2 analyses, 1 equipment
// and 1 disease, spread over every pond.
QByteArray generate() {
    QByteArray out = generated_records::file_head(record_count);
    for (int r = 0; r < record_count; ++r) {
        QStringList l(20);
        const int pond = r < pond_count ? r : (r + r / 20) % pond_count;
        const int share = r % 20;
        if (r < pond_count) {
            generated_records::fill_pond(l, pond);
        } else if (share < 14) {
            generated_records::fill_fish(l, r);
        } else if (share < 16) {
            l[0] = record_layout::logbook;
            l[1] = date_of(r, 12);
            l[2] = QStringLiteral("t118");
            l[3] =
                r % 3 == 0 ? QStringLiteral("Nettoyage de la cascade") : QStringLiteral("Vidange partielle");
        } else if (share < 18) {
            l[0] = record_layout::analysis;
            for (int k = 1; k <= 12; ++k)
                l[k] = QString::number((r + k) % 40);
            l[14] = QStringLiteral("18:00:00");
            l[15] = date_of(r, 14);
        } else if (share < 19) {
            l[0] = record_layout::equipment;
            l[1] = (r / 20) % 2 ? QStringLiteral("Pompe de cascade") : QStringLiteral("Filtre");
            l[2] = QStringLiteral("Oase");
            l[4] = date_of(r, 11) + QStringLiteral(" ") + date_of(r + 3, 18);
            l[9] = QStringLiteral("0 1");
        } else {
            l[0] = record_layout::disease;
            l[1] = date_of(r, 13);
            l[2] = QStringLiteral("Koi %1").arg(r % 500);
            l[3] = QStringLiteral("Points blancs");
            l[4] = (r / 20) % 2 ? QStringLiteral("Ichthyo") : QStringLiteral("Pourriture");
            l[9] = QStringLiteral("Sel");
        }
        // A common word: "eau" is in the remarks of 45 records in 100, of every kind.
        generated_records::append(
            out, l, r, pond,
            (r * 37) % 100 < 45 ? QStringLiteral("Eau claire, poissons actifs %1").arg(r) : QString());
    }
    return out;
}

// The processor time of this thread: it leaves out the waits for a processor on a busy machine.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Timing {
    double wall = 0, processor = 0;
};

// The search of `text` as the user makes it: the menu entry, the text typed into the dialog, and
// the click on OK, timed from the click to the painted search list.
Timing search_for(frm_merovandilstek &w, const QString &text, bool count_instructions) {
    Timing ms;
    QTimer::singleShot(0, &w, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d) return;
        auto *box = d->findChild<QPlainTextEdit *>(QStringLiteral("txt_texte"));
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("OKButton"));
        if (!box || !ok) return;
        box->selectAll();
        box->insertPlainText(text);
        user_action::until_painted();
        if (count_instructions) {
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
        }
        QElapsedTimer timer;
        timer.start();
        const double processor = thread_ms();
        user_action::click(ok);
        // The dialog closes; the list is made when its loop has returned, and painted after.
        QTimer::singleShot(0, &w, [&, timer, processor] {
            user_action::until_painted();
            ms = {double(timer.nsecsElapsed()) / 1e6, thread_ms() - processor};
            if (count_instructions) {
                CALLGRIND_STOP_INSTRUMENTATION;
                CALLGRIND_DUMP_STATS_AT(qPrintable(QStringLiteral("search for ") + text));
            }
        });
    });
    w.findChild<QAction *>(QStringLiteral("mnu_rechercher"))->trigger();
    while (ms.wall == 0)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    qputenv("MEROVANDILSTEK_MODULES", MEROVANDILSTEK_BUILD_MODULES);
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const bool callgrind = argc > 1 && std::strcmp(argv[1], "--callgrind") == 0;
    int arg = callgrind ? 2 : 1;
    const int runs = callgrind ? 1 : argc > arg ? std::max(1, atoi(argv[arg++])) : 21;
    if (argc > arg) record_count = std::max(1000, atoi(argv[arg++]));
    if (argc > arg) pond_count = std::max(2, atoi(argv[arg++]));

    const QString qvr = home.filePath(QStringLiteral("bench.qvr"));
    {
        QFile f(qvr);
        const QByteArray bytes = generate();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    }
    if (!start_up::write_settings(home.path(), QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES), qvr))
        return 1;

    frm_merovandilstek w;
    w.show();
    QApplication::processEvents();
    if (!w.Form_Load()) return 1;
    start_up::let_end(w);
    user_action::until_painted();
    auto *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
    std::printf("records loaded: %d in %d ponds\n", record_count, pond_count);
    auto *selector = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    for (const bool every_pond : {false, true}) {
        if (every_pond) {
            // The selector's first entry, as the user chooses it: every pond.
            selector->setCurrentIndex(0);
            emit selector->activated(0);
            user_action::until_painted();
        }
        const char *ponds = every_pond ? "every pond" : "one pond";
        for (const QString &text :
             {QStringLiteral("cascade"), QStringLiteral("Ichthyo"), QStringLiteral("eau")}) {
            // A first search of its own, not counted: the dialog and the list's caches are made.
            search_for(w, text, false);
            if (callgrind) {
                search_for(w, text, true);
                std::printf("search for \"%s\" in %s: %d rows (instructions in the dump)\n", qPrintable(text),
                            ponds, view->model()->rowCount());
                continue;
            }
            std::vector<double> wall, processor;
            for (int k = 0; k < runs; ++k) {
                const Timing t = search_for(w, text, false);
                wall.push_back(t.wall);
                processor.push_back(t.processor);
            }
            std::printf("search for \"%s\" in %s, %d rows: %.2f ms (fastest %.2f, slowest %.2f), processor "
                        "time %.2f ms\n",
                        qPrintable(text), ponds, view->model()->rowCount(), user_action::median(wall),
                        *std::min_element(wall.begin(), wall.end()),
                        *std::max_element(wall.begin(), wall.end()), user_action::median(processor));
        }
    }
    return 0;
}
