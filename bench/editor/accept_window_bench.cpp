// Accept in the main window (offscreen), without the save, on the generated data file of
// 100,000 records in 20 ponds: a modified fish, a renamed pond (the new name reaches every
// record of the pond) and an added fish. Each figure is the median of the runs of the Accept
// click alone (the pond selector's reload from the records included); the Modify or Add click
// before it is not timed.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "generated_ponds.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_sheet.h"
#include "support/generated_file.h"
#include "window/frm_merovandilstek.h"

namespace {

double median_of_accepts(frm_merovandilstek &w, int runs, const std::function<void()> &before) {
    std::vector<double> t;
    for (int k = 0; k < runs; ++k) {
        before();
        QElapsedTimer timer;
        timer.start();
        w.editor().cmd_accepter_Click();
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void show_kind(RecordSheet &s, bool pond) {
    s.set_kind_flags(pond ? RecordKind::pond : RecordKind::fish);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    data_file::Contents c = open_generated(generated_ponds::generate());
    if (c.status != data_file::Status::ok) return 1;
    frm_merovandilstek w;
    w.texts().set_texts(
        language_file::read(QStringLiteral(MEROVANDILSTEK_RESOURCES_DIR "/Français.lng")).texts);
    w.records().replace(std::move(c.table), c.nb_fiches);
    RecordSheet &s = w.sheet();
    QComboBox *const cbo_nom = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    w.pond_selector().Charge_nom_étangs();

    // A fish of the fourth pond, in the middle of the file.
    const QString pond = generated_ponds::pond_name(3);
    int fish = 0;
    for (qsizetype first = 50001; first <= w.records().end(); first += 20) {
        if (w.records().text(first) == record_layout::fish && w.records().text(first + 19) == pond) {
            fish = static_cast<int>(first);
            break;
        }
    }
    if (fish == 0) return 1;

    show_kind(s, false);
    double t = median_of_accepts(w, runs, [&] {
        cbo_nom->setCurrentText(pond);
        w.shown().show_record(fish);
        w.editor().cmd_modifier_Click();
        w.findChild<QComboBox *>(QStringLiteral("cbo_tab1_1"))->setCurrentText(QStringLiteral("Kohaku"));
    });
    std::printf("accept a modified fish: %.2f ms\n", t);

    show_kind(s, true);
    int turn = 0;
    t = median_of_accepts(w, runs, [&] {
        w.shown().show_record(1);
        cbo_nom->setCurrentText(generated_ponds::pond_name(0));
        w.editor().cmd_modifier_Click();
        w.findChild<QComboBox *>(QStringLiteral("cbo_tab2_2"))->setCurrentText(QStringLiteral("Bretagne"));
        cbo_nom->setCurrentText(++turn % 2 ? QStringLiteral("Bassin renommé")
                                           : generated_ponds::pond_name(0));
    });
    std::printf("accept a renamed pond (%d records follow): %.2f ms\n",
                generated_ponds::record_count / generated_ponds::pond_count, t);

    show_kind(s, false);
    t = median_of_accepts(w, runs, [&] {
        cbo_nom->setCurrentText(pond);
        w.editor().cmd_ajouter_Click();
        w.findChild<QComboBox *>(QStringLiteral("cbo_tab1_1"))->setCurrentText(QStringLiteral("Kohaku"));
    });
    std::printf("accept an added fish: %.2f ms (%d records now)\n", t, w.records().nb_fiches());
    return 0;
}
