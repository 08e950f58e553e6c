// The list of uploaded records of the community upload manager (`remplir_cbo_zh`) in the main
// window, on generated data files of 100,000 records of which one in ten, and then every one, is
// marked uploaded. Runs offscreen in a program folder of its own:
// community_bench [runs] [records] (default 21, 100,000).
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "online/community.h"
#include "online/core/community_lists.h"
#include "online/frm_manager.h"
#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/record_codecs.h"
#include "records/core/record_store.h"
#include "settings/core/settings_lines.h"
#include "support/generated_records.h"
#include "support/timing.h"
#include "window/frm_merovandilstek.h"

namespace {

int record_count = 100000;

// Ponds first, then fish; every `every`-th record carries an uploaded header.
QByteArray generate(int every) {
    QByteArray out = generated_records::file_head(record_count);
    for (int r = 0; r < record_count; ++r) {
        QStringList l(20);
        // The first 20 records are ponds, one for each pond name.
        if (r < 20)
            generated_records::fill_pond(l, r);
        else
            generated_records::fill_fish(l, r);
        // With every at 10, records 0, 10, 20 and so on are uploaded, one in ten; with every at 1,
        // every record is.
        const bool up = r % every == 0;
        l[18] =
            record_codecs::make_header({guid::create(), up ? QStringLiteral("01") : record_codecs::no_flag,
                                        up ? QStringLiteral("01") : record_codecs::no_flag}) +
            QStringLiteral("Remarque %1").arg(r);
        l[19] = generated_records::pond_name(r % 20);
        // Each of the 20 lines is encoded and ended by CR LF after the file head.
        for (const QString &s : l) {
            QByteArray b;
            text_file::encode(s, b);
            out += b + "\r\n";
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    // The record count is the second argument, at least 1,000.
    if (argc > 2) record_count = std::max(1000, atoi(argv[2]));

    // Two passes, each with its own file and main window: first one record in ten uploaded, then
    // every record.
    for (int every : {10, 1}) {
        const QString qvr = home.filePath(QStringLiteral("bench%1.qvr").arg(every));
        {
            QFile f(qvr);
            const QByteArray bytes = generate(every);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
        }
        QStringList settings = settings_lines::new_file();
        settings[1] = QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng");
        settings[3] = qvr;
        settings[8] = QStringLiteral("France");
        settings[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
        settings[28] = QStringLiteral("73");
        settings[29] = QStringLiteral("1");
        if (!text_file::write_lines(home.filePath(QStringLiteral("merovandilstek.ini")), settings)) return 1;

        frm_merovandilstek w;
        if (!w.Form_Load(QStringLiteral("zuvelahof_on"))) return 1;
        w.community().set_niveau_z_h(99);
        // Opening the manager makes the frm_manager window whose list is looked up among the
        // top-level widgets below.
        w.community().mnu_zh_manager_Click();
        const RecordStore &store = w.records();
        qsizetype found = 0;
        // The core list alone is timed over the store's table, apart from the window.
        const double core_ms = median_ms(runs, [&] {
            found =
                community_lists::uploaded_list(store.table_fiches(), store.end(), store.lines_per_record())
                    .size();
        });
        std::printf("uploaded_list, %d records, %lld found: %.2f ms\n", store.nb_fiches(), qlonglong(found),
                    core_ms);
        const double ms = median_ms(runs, [&] { w.community().remplir_cbo_zh(); });
        // The window and its list, as the user meets them.
        frm_manager *m = nullptr;
        // The last frm_manager among the top-level widgets is kept; without it, or without its
        // list, the program ends with 1.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<frm_manager *>(top)) m = found;
        QComboBox *list = m ? m->findChild<QComboBox *>(QStringLiteral("cbo_info_zh")) : nullptr;
        if (!list) return 1;
        std::printf("remplir_cbo_zh, %d records, %d listed: %.2f ms\n", w.records().nb_fiches(),
                    list->count(), ms);
        // repaint paints at once, so the painting is inside the timing.
        const double painted = median_ms(runs, [&] {
            w.community().remplir_cbo_zh();
            m->repaint();
        });
        std::printf("  and the manager window painted: %.2f ms\n", painted);
        // The popup is opened, its events processed and then hidden, so each run opens it anew.
        const double popup = median_ms(runs, [&] {
            list->showPopup();
            QApplication::processEvents();
            list->hidePopup();
        });
        std::printf("  opening the list of entries: %.2f ms\n", popup);
        // The window is unloaded before the next pass loads the next file.
        w.Form_Unload();
    }
    return 0;
}
