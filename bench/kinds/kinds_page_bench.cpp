// The kind pages in the main window on a generated data file of 100,000 records in 20 ponds:
// the fish page of one pond and the choice of another pond, the first sort of its list, the
// Down key to the next fish, the list after an Accept; switching to the fish page of every
// pond, whose list holds nearly every record, sorting it by a column header, clicking a row;
// the pond summary of a pond of 10,000 fish as the pond sheet shows it; and the resident memory
// the loaded file adds. Every fish has a 12-megapixel photo, so a fish shown shows its photo.
// Each user action is timed from its key or click sent to the window to the painted window.
// Every figure is the median of the runs. Runs offscreen in a program folder of its own:
// kinds_page_bench [runs] [records] [ponds] (default 21, 100,000, 20).
// Under valgrind --tool=callgrind --instr-atstart=no, "kinds_page_bench --callgrind [records]
// [ponds]" writes one dump per action, each from its click or key to the painted window: the fish
// page of one pond, ten Down keys on its list, the fish page of every pond.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <cstdio>
#include <cstring>

#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/photo_list.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings_lines.h"
#include "support/callgrind.h"
#include "support/generated_photo.h"
#include "support/generated_records.h"
#include "support/start_up.h"
#include "support/timing.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

int record_count = 100000;
int pond_count = 20;
// The first pond's own fish: 10,000, or half the fish of a smaller file, so that the other
// ponds have fish of their own at every size.
int big_pond_fish = 10000;
QStringList photo_lines;

// The resident memory of the process, in kB.
long resident_kb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

using generated_records::pond_name;

// 20 ponds, then fish: the first 10,000 in the first pond, the others spread over every pond.
QByteArray generate() {
    QByteArray out = generated_records::file_head(record_count);
    for (int r = 0; r < record_count; ++r) {
        QStringList l(20);
        int pond = 0;
        if (r < pond_count) {
            pond = r;
            generated_records::fill_pond(l, pond);
            l[10] = QStringLiteral("Bretagne");
        } else {
            pond = r < pond_count + big_pond_fish ? 0 : r % pond_count;
            generated_records::fill_fish(l, r);
            l[record_layout::photos_line] = photo_lines[r % photo_lines.size()];
        }
        generated_records::append(out, l, r, pond);
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    // The benchmark lives in its own folder of the build tree, away from the modules.
    qputenv("MEROVANDILSTEK_MODULES", MEROVANDILSTEK_BUILD_MODULES);
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const bool callgrind = argc > 1 && std::strcmp(argv[1], "--callgrind") == 0;
    int arg = callgrind ? 2 : 1;
    const int runs = callgrind ? 1 : argc > arg ? std::max(1, atoi(argv[arg++])) : 21;
    if (argc > arg) record_count = std::max(1000, atoi(argv[arg++]));
    if (argc > arg) pond_count = std::max(2, atoi(argv[arg++]));
    big_pond_fish = std::min(10000, (record_count - pond_count) / 2);
    for (int k = 0; k < 4; ++k) {
        const QString path = home.filePath(QStringLiteral("koi%1.jpg").arg(k + 1));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        if (!writer.write(generated_photo(QSize(4000, 3000), k))) return 1;
        photo_lines << photo_list::format({PhotoEntry{path, QStringLiteral("Koi %1").arg(k + 1),
                                                      QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"),
                                                      QStringLiteral("00"), QStringLiteral("00")}});
    }

    const QString qvr = home.filePath(QStringLiteral("bench.qvr"));
    qint64 file_size = 0;
    {
        QFile f(qvr);
        const QByteArray bytes = generate();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
        file_size = bytes.size();
    }
    if (!start_up::write_settings(home.path(), QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES), qvr))
        return 1;

    frm_merovandilstek w;
    w.show();
    QApplication::processEvents();
    const long empty_kb = resident_kb();
    if (!w.Form_Load()) return 1;
    start_up::let_end(w);
    std::printf("records loaded: %d in %d ponds, file %.1f MB\n", w.records().nb_fiches(), pond_count,
                double(file_size) / 1e6);
    QTreeView *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
    QComboBox *selector = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    auto choose = [&](int pond) {
        const int entry = selector->findText(pond_name(pond));
        selector->setCurrentIndex(entry);
        emit selector->activated(entry);
        user_action::until_painted();
    };
    using user_action::median_to_frame_ms;
    auto click_button = [](QPushButton *b) { return [b] { user_action::click(b); }; };
    // A click on the header of `column`, as the user sorts.
    auto header_click = [view](int column) {
        return [view, column] {
            QHeaderView *h = view->header();
            user_action::click(
                h->viewport(),
                QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
        };
    };
    // A click on the row `k` rows below the top of the view, as the user picks a row in sight.
    auto row_click = [view](int k) {
        const QModelIndex top = view->indexAt(QPoint(4, 4));
        const int row = std::min(top.row() + k, view->model()->rowCount() - 1);
        user_action::click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
    };

    if (callgrind) {
        // Each action once before it is counted, so that what is made at first use is not.
        auto count = [](const char *name, const std::function<void()> &send) {
            user_action::to_frame_ms(send);
            user_action::until_painted();
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
            send();
            user_action::until_painted();
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT(name);
        };
        choose(3);
        count("fish page of one pond",
              click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
        std::printf("fish page of one pond: %d rows\n", w.list().row_count());
        if (w.list().row_count() > 0) {
            user_action::to_frame_ms([&] { row_click(0); });
            view->setFocus();
            count("ten Down keys", [&] {
                for (int k = 0; k < 10; ++k) {
                    user_action::key(view, Qt::Key_Down);
                    user_action::until_painted();
                }
            });
        }
        selector->setCurrentIndex(0);
        w.pond_selector().check_étang();
        count("fish page of every pond",
              click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
        std::printf("fish page of every pond: %d rows (instructions in the dumps)\n", w.list().row_count());
        return 0;
    }

    // One pond: the page switch, the pond choice, the first sort, the Down key, an Accept.
    choose(3);
    const double one_page =
        median_to_frame_ms(runs, click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
    std::printf("fish page of one pond, %d rows: %.2f ms\n", w.list().row_count(), one_page);
    // The next pond and back, with the keyboard on the selector.
    int turn = 0;
    selector->setFocus();
    const double pond_choice =
        median_to_frame_ms(runs, [&] { user_action::key(selector, ++turn % 2 ? Qt::Key_Down : Qt::Key_Up); });
    std::printf("choice of another pond: %.2f ms\n", pond_choice);
    choose(3);
    std::vector<double> sorts;
    for (int k = 0; k < runs; ++k) {
        user_action::to_frame_ms(click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
        sorts.push_back(user_action::to_frame_ms(header_click(3)));
    }
    std::printf("  first sort of its list (date): %.2f ms\n", user_action::median(sorts));
    if (w.list().row_count() > 0) {
        user_action::to_frame_ms([&] { row_click(0); });
        view->setFocus();
        // Down to the end of the list, then up again: each key shows the next fish and its photo.
        bool up = false;
        auto next_key = [&] {
            const int row = view->currentIndex().row();
            if (row + 1 >= w.list().row_count()) up = true;
            if (row <= 0) up = false;
            user_action::key(view, up ? Qt::Key_Up : Qt::Key_Down);
        };
        double slowest = 0;
        const double down = median_to_frame_ms(std::max(runs, 50), next_key, {}, &slowest);
        std::printf(
            "  Down key to the next fish with its photo, keys one after another: %.2f ms (slowest %.2f)\n",
            down, slowest);
        // A user reading each fish: the keys 150 ms apart, the window idle between them.
        std::vector<double> paced;
        for (int k = 0; k < std::max(runs, 50); ++k) {
            QElapsedTimer idle;
            idle.start();
            while (idle.elapsed() < 150) {
                QApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(5);
            }
            paced.push_back(user_action::to_frame_ms(next_key));
        }
        std::printf(
            "  Down key, keys 150 ms apart: %.2f ms (slowest %.2f), record shown at line %d, photo %s\n",
            user_action::median(paced), *std::max_element(paced.begin(), paced.end()),
            w.shown().index_fiche(),
            qPrintable(w.findChild<QLineEdit *>(QStringLiteral("txt_photo"))->text()));
        std::vector<double> accepts;
        for (int k = 0; k < runs; ++k) {
            w.list().ListView1_ItemClick(k % std::max(1, w.list().row_count()));
            user_action::to_frame_ms(
                click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_modifier"))));
            w.findChild<QComboBox *>(QStringLiteral("cbo_tab1_3"))
                ->setCurrentText(QStringLiteral("Nom %1").arg(k));
            accepts.push_back(user_action::to_frame_ms(
                click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_accepter")))));
        }
        std::printf("  Accept of a modified fish, the list repainted: %.2f ms\n",
                    user_action::median(accepts));
    }
    std::printf("resident memory added by the file: %.1f MB, %.2f times the file\n",
                double(resident_kb() - empty_kb) / 1e3,
                double(resident_kb() - empty_kb) * 1e3 / double(file_size));

    // The fish page of every pond, show-all on: every fish is a row.
    selector->setCurrentIndex(0);
    w.pond_selector().check_étang();
    const double page =
        median_to_frame_ms(runs, click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
    std::printf("fish page of every pond, %d rows: %.2f ms\n", w.list().row_count(), page);
    for (int column : {0, 3, 4}) {
        const double sort = median_to_frame_ms(runs, header_click(column));
        std::printf("  sort by column %d: %.2f ms\n", column + 1, sort);
    }
    int row = 0;
    const double click = median_to_frame_ms(runs, [&] { row_click(row = (row + 7) % 20); });
    std::printf("  row click (fish display, information text): %.2f ms, record shown at line %d\n", click,
                w.shown().index_fiche());

    // The pond summary of the first pond, the one of many fish: its row clicked on the pond page,
    // after a click on another pond's row, so that each click shows it anew. The pond is chosen
    // first: with every pond chosen, the summary is of every pond's fish.
    choose(0);
    user_action::to_frame_ms(click_button(w.findChild<QPushButton *>(QStringLiteral("cmd_étang"))));
    auto pond_row_click = [&](qsizetype first) {
        return [&, first] {
            const int row = w.list().row_of(first);
            view->scrollTo(view->model()->index(row, 0));
            user_action::click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
        };
    };
    // The first record of the file, at line 1.
    const qsizetype big_pond = 1;
    const qsizetype other_pond = w.list().record_at(w.list().record_at(0) == big_pond ? 1 : 0);
    if (w.list().row_of(big_pond) < 0 || other_pond <= 0) qFatal("the ponds are not listed");
    auto summary_click = [&] {
        std::vector<double> t;
        for (int k = 0; k < runs; ++k) {
            user_action::to_frame_ms(pond_row_click(other_pond));
            t.push_back(user_action::to_frame_ms(pond_row_click(big_pond)));
        }
        return user_action::median(t);
    };
    const double summary = summary_click();
    std::printf("pond summary on a row click (first tab), %d fish records: %.2f ms\n", big_pond_fish,
                summary);
    QTabBar *tabs = w.findChild<QTabBar *>(QStringLiteral("TabStrip1"));
    user_action::to_frame_ms([&] { user_action::click(tabs, tabs->tabRect(2).center()); });
    const double with_pie = summary_click();
    std::printf("pond summary with its pie of 500 varieties (summary tab): %.2f ms\n", with_pie);
    return 0;
}
