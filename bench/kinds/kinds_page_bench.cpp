// The kind pages in the main window on a generated data file of 100,000 records in 20 ponds:
// switching to the fish page of every pond, whose list holds nearly every record, sorting it by
// a column header, clicking a row, and the pond summary of a pond of 10,000 fish as the pond
// sheet shows it. Every figure is the median of the
// runs. Runs offscreen in a program folder of its own.
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <cstdio>

#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings_lines.h"
#include "support/generated_records.h"
#include "support/timing.h"
#include "window/frm_merovandilstek.h"

namespace {

constexpr int record_count = 100000;
constexpr int pond_count = 20;
constexpr int big_pond_fish = 10000;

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
        }
        generated_records::append(out, l, r, pond);
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    // The benchmark lives in its own folder of the build tree, away from the modules.
    qputenv("MEROVANDILSTEK_MODULES", MEROVANDILSTEK_BUILD_MODULES);
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    const QString qvr = home.filePath(QStringLiteral("bench.qvr"));
    QFile f(qvr);
    const QByteArray bytes = generate();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    f.close();
    QStringList settings = settings_lines::new_file();
    settings[1] = QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng");
    settings[3] = qvr;
    settings[4] = QStringLiteral("1");
    settings[8] = QStringLiteral("France");
    settings[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    settings[28] = QStringLiteral("73");
    settings[29] = QStringLiteral("1");
    if (!text_file::write_lines(home.filePath(QStringLiteral("merovandilstek.ini")), settings)) return 1;

    frm_merovandilstek w;
    if (!w.Form_Load()) return 1;
    std::printf("records loaded: %d\n", w.records().nb_fiches());

    // The fish page of every pond, show-all on: every fish is a row.
    w.pond_selector().cbo_nom->setCurrentIndex(0);
    w.pond_selector().check_étang();
    const double page = median_ms(runs, [&] { w.kind_pages().cmd_poisson_Click(); });
    std::printf("fish page of every pond, %d rows: %.2f ms\n", w.list().row_count(), page);
    for (int column : {0, 3, 4}) {
        const double sort = median_ms(runs, [&] { w.list().ListView1_ColumnClick(column); });
        std::printf("  sort by column %d: %.2f ms\n", column + 1, sort);
    }
    int row = 0;
    const double click = median_ms(runs, [&] {
        w.list().ListView1_ItemClick(row);
        row = (row + 4999) % w.list().row_count();
    });
    std::printf("  row click (fish display, information text): %.2f ms, record shown at line %d\n", click,
                w.sheet().index_fiche);

    // The pond summary of the first pond, shown on the pond sheet.
    w.kind_pages().cmd_étang_Click();
    w.sheet().index_fiche = 1;
    w.kind_pages().affichage_étang();
    const double summary = median_ms(runs, [&] { w.kind_pages().info_étang(); });
    std::printf("pond summary on a row click (first tab), %d fish records: %.2f ms\n", big_pond_fish,
                summary);
    w.sheet().TabStrip1->setCurrentIndex(2);
    const double with_pie = median_ms(runs, [&] { w.kind_pages().info_étang(); });
    std::printf("pond summary with its pie of 500 varieties (summary tab): %.2f ms\n", with_pie);
    return 0;
}
