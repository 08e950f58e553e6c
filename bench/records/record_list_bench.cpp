// The record list on a generated data file of 100,000 records in 20 ponds, every record with its
// upload header: showing the fish list of all ponds (99,980 rows), sorting it by a click on a
// column header, clicking a row in sight, and scrolling a page down with a click in the scroll
// bar, each timed to the painted window (the clicks from the input event). Every figure is the
// median of the runs, in ms.
// record_list_bench [runs] (default 21); runs offscreen unless a platform is given.
// Under valgrind --tool=callgrind --instr-atstart=no, "record_list_bench --callgrind" counts the
// second of each step, each dumped under its own name (callgrind_annotate gives the totals).
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "kinds/core/kind_rows.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/list_content.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/settings_file.h"
#include "support/callgrind.h"
#include "support/generated_file.h"
#include "support/generated_records.h"
#include "support/timing.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

constexpr int record_count = 100000;
constexpr int pond_count = 20;

using generated_records::pond_name;

// 20 ponds, then fish spread over them.
QByteArray generate() {
    QByteArray out = generated_records::file_head(record_count);
    for (int r = 0; r < record_count; ++r) {
        QStringList l(20);
        const int pond = r % pond_count;
        if (r < pond_count)
            generated_records::fill_pond(l, pond);
        else
            generated_records::fill_fish(l, r);
        generated_records::append(out, l, r, pond);
    }
    return out;
}

// The fish list as the fish page's builder shows it, read straight from the record table.
class FishContent : public ListContent {
public:
    FishContent(const RecordTable &table, const QStringList &texts) : table_(table), texts_(texts) {}
    QVector<ListColumn> columns() const override {
        QVector<ListColumn> out;
        for (const kind_rows::Column &c : kind_rows::columns(RecordKind::fish, true, texts_))
            out.push_back({c.header, c.width, c.sort});
        return out;
    }
    QString cell(qsizetype first, int column) const override {
        return kind_rows::cell(table_, first, RecordKind::fish, column, true);
    }
    sort_keys::Key sort_key(qsizetype first, int column) const override {
        return kind_rows::sort_key(table_, first, RecordKind::fish, column, true);
    }
    bool red(qsizetype first) const override { return kind_rows::is_red(table_, first, RecordKind::fish); }

private:
    const RecordTable &table_;
    QStringList texts_;
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const bool callgrind = argc > 1 && std::strcmp(argv[1], "--callgrind") == 0;
    const int runs = !callgrind && argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    data_file::Contents c = open_generated(generate());
    if (c.status != data_file::Status::ok) {
        std::fprintf(stderr, "the generated file could not be opened\n");
        return 1;
    }
    frm_merovandilstek w;
    w.texts().set_texts(
        language_file::read(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng"))
            .texts);
    w.list().set_couleur_liste(QStringLiteral("&HEADFD7"));
    // A header click stores its sort pair in the settings file at once.
    w.settings_file().set_path(home.filePath(QStringLiteral("merovandilstek.ini")));
    w.placement_boutons();
    w.records().replace(std::move(c.table), c.nb_fiches);
    w.shown().set_kind(RecordKind::fish);
    // The list of every pond, as the selector's all-ponds entry shows it.
    w.findChild<QComboBox *>(QStringLiteral("cbo_nom"))->setEditText(w.texts().at(26));
    w.pond_selector().check_étang();
    w.show();
    QApplication::processEvents();

    const RecordTable &table = w.records().table_fiches();
    const QStringList texts = w.texts().textes_lng();
    auto build = [&] {
        ListBuild b;
        b.content = std::make_unique<FishContent>(table, texts);
        kind_rows::Filter f;
        f.all_ponds = true;
        f.show_all = true;
        b.records = kind_rows::listed(table, w.records().end(), RecordKind::fish, f);
        b.count_column = kind_rows::count_column(RecordKind::fish);
        return b;
    };
    QTreeView *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
    using user_action::median_to_frame_ms;
    // A click on the header of `column`, as the user sorts.
    auto header_click = [view](int column) {
        QHeaderView *h = view->header();
        user_action::click(
            h->viewport(),
            QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    };
    // A row in sight, clicked, its record shown on the sheet.
    int row = 0;
    auto row_click = [&] {
        const QModelIndex top = view->indexAt(QPoint(4, 4));
        if (!top.isValid()) return;
        row = (row + 7) % 20;
        const int r = std::min(top.row() + row, view->model()->rowCount() - 1);
        user_action::click(view->viewport(), view->visualRect(view->model()->index(r, 0)).center());
    };
    // A click in the scroll bar's groove below its handle: a page of rows not painted before.
    auto page_down = [view] {
        QScrollBar *bar = view->verticalScrollBar();
        user_action::click(bar, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    };
    if (callgrind) {
        // Each step once to warm up, then once counted, from its input event to the painted frame.
        auto count = [](const char *name, const std::function<void()> &step) {
            user_action::to_frame_ms(step);
            user_action::until_painted();
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
            step();
            user_action::until_painted();
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT(name);
        };
        count("show the list", [&] { w.list().show(build()); });
        count("sort by a column", [&] { header_click(1); });
        count("click a row", row_click);
        count("scroll a page", page_down);
        std::printf("four steps counted (instructions in the dumps)\n");
        return 0;
    }
    // The list given to the window (no input event: the page's builder hands it over), to its
    // painted frame.
    const double show = median_to_frame_ms(runs, [&] { w.list().show(build()); });
    int column = 0;
    const double sort = median_to_frame_ms(runs, [&] {
        // Name, date, price and size columns in turn, each click reversing the direction.
        static const int columns[] = {0, 1, 4, 3};
        header_click(columns[column++ % 4]);
    });
    // A column the list was not sorted by since it was shown: its keys are read first.
    std::vector<double> t;
    for (int k = 0; k < runs; ++k) {
        user_action::to_frame_ms([&] { w.list().show(build()); });
        t.push_back(user_action::to_frame_ms([&] { header_click(1); }));
    }
    const double first_sort = user_action::median(t);
    const double click = median_to_frame_ms(runs, row_click);
    const double scroll = median_to_frame_ms(runs, page_down);
    std::printf("records %d, rows listed %d, runs %d\n", record_count, w.list().row_count(), runs);
    std::printf("show the list      %8.2f ms\n", show);
    std::printf("sort by a column   %8.2f ms (its keys read before)\n", sort);
    std::printf("sort by a column   %8.2f ms (first sort by it)\n", first_sort);
    std::printf("click a row        %8.2f ms\n", click);
    std::printf("scroll a page      %8.2f ms\n", scroll);
    return 0;
}
