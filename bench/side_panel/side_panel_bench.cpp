// Time of the side panel's slide show over records whose photos are 12-megapixel JPEG files
// (4000 × 3000 and 3000 × 4000, a noisy gradient that compresses like a photograph), made at
// run time in a scratch folder, and of switching the panel on. Every figure is the median of the
// runs. Runs offscreen on a wide screen unless a platform is given.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "online/side_panel.h"
#include "platform/core/paths.h"
#include "records/core/record_store.h"
#include "records/photo_image.h"
#include "records/record_list.h"
#include "support/generated_photo.h"
#include "support/timing.h"
#include "widgets/picture_box.h"
#include "window/frm_merovandilstek.h"

namespace {

// Builds one photo entry of a record's photo field: the number zero-padded to three digits in
// brackets (1 gives "[001]"), then the path and fixed fields between separator characters. Each
// record below joins two such entries, one per photo.
QString entry(int number, const QString &path) {
    return QStringLiteral("[%1]").arg(number, 3, 10, QChar('0')) + path + QChar(0xFE) +
           QStringLiteral("photo") + QChar(0xFF) + QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0") +
           QChar(0xFD) + QStringLiteral("00") + QChar(0xFC) + QStringLiteral("00") + QChar(0xFB);
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    // Only when no platform is given: writes a single 1920 × 1200 screen at 96 dpi and points the
    // offscreen platform at it, so the window can later be resized to 1600 × 1000. A platform
    // already set in the environment is used as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = config_dir.filePath(QStringLiteral("screen.json"));
        QFile f(config);
        // Ends with exit code 1 if the screen file can't be written, before any application object
        // exists.
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1200,)"
                R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    QTemporaryDir home;
    // The home folder is set before the application and window are made, and it is an empty
    // scratch folder.
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The first argument gives the number of runs, at least 1 (0 or a non-number gives 1); without
    // an argument there are 21.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    QTemporaryDir dir;
    const QString lying = dir.filePath(QStringLiteral("lying.jpg"));
    const QString standing = dir.filePath(QStringLiteral("standing.jpg"));
    // Writes the landscape photo with seed 1 and the portrait one with seed 2 at JPEG quality 90;
    // any failed write ends the run with 1.
    for (const auto &[path, size, seed] :
         {std::tuple{lying, QSize(4000, 3000), 1}, std::tuple{standing, QSize(3000, 4000), 2}}) {
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        if (!writer.write(generated_photo(size, seed))) return 1;
    }
    // Only the landscape file's size is printed, in kB of 1000 bytes, rounded down.
    std::printf("photos of 4000 x 3000 and 3000 x 4000, %lld kB each\n",
                static_cast<long long>(QFileInfo(lying).size() / 1000));

    frm_merovandilstek w;
    w.texts().set_texts(language_file::read(paths::find_resource(QStringLiteral("Français.lng"))).texts);
    w.list().set_couleur_liste(QStringLiteral("&HEADFD7"));
    w.placement_boutons();
    w.show();
    // 1000 fish records, each with both photos.
    constexpr int records = 1000;
    RecordTable table;
    // Each record takes 20 slots: record r puts its kind at r*20+1 and its photo entries at
    // r*20+8, so record 3 uses slots 61 and 68.
    table.dimension(qsizetype(records) * 20);
    for (int r = 0; r < records; ++r) {
        table.set(qsizetype(r) * 20 + 1, RecordValue(QStringLiteral("POISSON")));
        table.set(qsizetype(r) * 20 + 8, RecordValue(entry(1, lying) + entry(2, standing)));
    }
    w.records().replace(table, records);

    w.resize(1600, 1000);
    // Lets the resize and layout take effect before the panel's state is read.
    QApplication::processEvents();
    SidePanel &panel = w.side_panel();
    if (!w.side_panel().qvr_plus_actif()) {
        std::printf("the window did not grow wide enough for the side panel\n");
        return 1;
    }
    // Blocks in the event loop until neither current nor ahead decodings remain, so leftover work
    // from an earlier phase is not counted in the next.
    auto settle = [&] {
        while (panel.decodings() > 0 || panel.decodings_ahead() > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // As the show runs: the next photo is decoded in the 20 seconds before its step.
    std::vector<double> steps;
    // Each run starts after settle(), so its photo was already decoded ahead. The time covers the
    // step, any decoding it still starts, and one more event pass for the paint.
    for (int k = 0; k < runs; ++k) {
        settle();
        QElapsedTimer t;
        t.start();
        panel.Timer_qvr_plus_Timer();
        while (panel.decodings() > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        steps.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Median by sorting and taking the middle element: index 10 of 21 runs.
    std::sort(steps.begin(), steps.end());
    std::printf(
        "slide-show step until its photo is painted, the photo decoded ahead (stamp, paint): %.1f ms\n",
        steps[steps.size() / 2]);
    // Steps one after the other, each before the decoding ahead of it is done: decoded at the step.
    settle();
    // With no settle() between runs, each step comes before the photo ahead of it was decoded, so
    // the decoding happens within the step.
    const double late = median_ms(runs, [&] {
        panel.Timer_qvr_plus_Timer();
        while (panel.decodings() > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    });
    std::printf("a step before its photo was decoded ahead (header, decode at pane size, paint): %.1f ms\n",
                late);
    settle();
    // Times only the step call, which returns while the decoding goes on beside it.
    const double blocked = median_ms(runs, [&] { panel.Timer_qvr_plus_Timer(); });
    std::printf("of which the window is busy (the decoding runs beside it): %.2f ms\n", blocked);
    settle();
    // The decode is timed at this pane's current size, so it matches what the panel asks for.
    const QSize pane = w.findChild<QWidget *>(QStringLiteral("pct_qvr_plus1"))->size();
    const double decode = median_ms(runs, [&] { photo_image::decode(lying, pane); });
    std::printf("of which the decoding at the pane's size %d x %d: %.1f ms\n", pane.width(), pane.height(),
                decode);
    // 500 × 375 is the 4000 × 3000 photo divided by eight on each side.
    const double eighth = median_ms(runs, [&] { photo_image::decode(lying, QSize(500, 375)); });
    std::printf("decoding at an eighth, 500 x 375: %.1f ms\n", eighth);
    // Each run switches the panel off first, so every run times a full switch on, including its
    // paint.
    const double on = median_ms(runs, [&] {
        panel.switch_off();
        panel.qvr_plus();
        QApplication::processEvents();
    });
    std::printf("switching the panel on (layout and the default picture), painted: %.1f ms\n", on);
    return 0;
}
