// The Down key on the fish list of one pond, in the started main window, every fish with a photo
// as large as a camera's (12 megapixels) and a file of its own, so no key finds the picture of
// a fish it passed before. Each key is timed from the key event sent to the list to the painted
// window, in three forms:
// - keys 150 ms apart (a keeper reading each fish): to the frame showing the fish's photo;
// - keys back to back, each sent once the one before has its photo on screen: to the painted
//   sheet, and to the photo painted;
// - the key held down (each key sent as soon as the sheet of the one before is painted): to the
//   painted sheet; the photo of the fish the keys stop on is waited for at the end and checked;
// - on the fish list of every pond, keys 150 ms apart: to the painted sheet and to the photo.
// Median and slowest of each, in ms, with the load average. Runs offscreen in a folder of its
// own: down_key_bench [records] [keys] (default 100,000 records in 20 ponds, 60 keys a form).
// Under valgrind --tool=callgrind --instr-atstart=no, "down_key_bench --callgrind [records]"
// counts ten keys 150 ms apart, each from its key to the frame with the photo.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/photo_list.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "settings/core/settings_lines.h"
#include "support/callgrind.h"
#include "support/generated_photo.h"
#include "support/generated_records.h"
#include "support/start_up.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

int record_count = 100000;
constexpr int pond_count = 20;
// The pond whose fish list the keys go through.
constexpr int walked_pond = 3;
constexpr int photo_kinds = 4;
const QString guid_text = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

QString photo_line(const QString &path, int r) {
    return photo_list::format({PhotoEntry{path, QStringLiteral("Koi %1").arg(r), guid_text,
                                          QStringLiteral("00"), QStringLiteral("00")}});
}

// 20 ponds, then fish spread over them in turn. The fish of the walked pond each have a file
// of their own (a hard link to one of four pictures: the same bytes to decode, another name).
QByteArray generate(const QTemporaryDir &home, const QStringList &pictures) {
    QByteArray out = generated_records::file_head(record_count);
    for (int r = 0; r < record_count; ++r) {
        QStringList l(20);
        const int pond = r % pond_count;
        if (r < pond_count) {
            generated_records::fill_pond(l, pond);
            l[10] = QStringLiteral("Bretagne");
        } else {
            generated_records::fill_fish(l, r);
            const QString &picture = pictures[(r / pond_count) % photo_kinds];
            if (pond == walked_pond) {
                const QString own = home.filePath(QStringLiteral("fish%1.jpg").arg(r));
                if (::link(QFile::encodeName(picture).constData(), QFile::encodeName(own).constData()) != 0)
                    qFatal("no link %s", qPrintable(own));
                l[record_layout::photos_line] = photo_line(own, r);
            } else {
                l[record_layout::photos_line] = photo_line(picture, r);
            }
        }
        generated_records::append(out, l, r, pond);
    }
    return out;
}

struct Figures {
    double median = 0, slowest = 0;
};
Figures figures(const std::vector<double> &t) {
    if (t.empty()) return {};
    return {user_action::median(t), *std::max_element(t.begin(), t.end())};
}

QString load_average() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readAll()).section(QChar(' '), 0, 2);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const bool callgrind = argc > 1 && std::strcmp(argv[1], "--callgrind") == 0;
    int arg = callgrind ? 2 : 1;
    if (argc > arg) record_count = std::max(1000, atoi(argv[arg++]));
    const int keys = argc > arg ? std::max(5, atoi(argv[arg++])) : 60;

    QStringList pictures;
    for (int k = 0; k < photo_kinds; ++k) {
        const QString path = home.filePath(QStringLiteral("koi%1.jpg").arg(k + 1));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        if (!writer.write(generated_photo(QSize(4000, 3000), k))) return 1;
        pictures << path;
    }
    const QString qvr = home.filePath(QStringLiteral("bench.qvr"));
    {
        QFile f(qvr);
        const QByteArray bytes = generate(home, pictures);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    }
    QStringList settings = settings_lines::new_file();
    settings[1] = QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng");
    settings[3] = qvr;
    settings[4] = QStringLiteral("1");
    settings[8] = QStringLiteral("France");
    settings[26] = guid_text;
    settings[28] = QStringLiteral("73");
    settings[29] = QStringLiteral("1");
    if (!text_file::write_lines(home.filePath(QStringLiteral("merovandilstek.ini")), settings)) return 1;

    frm_merovandilstek w;
    w.show();
    QApplication::processEvents();
    if (!w.Form_Load()) return 1;
    start_up::let_end(w);
    auto *view = w.findChild<QTreeView *>(QStringLiteral("ListView1"));
    auto *selector = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    auto *frame = w.findChild<QLabel *>(QStringLiteral("pct_image"));
    auto *fish_button = w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"));
    if (!view || !selector || !frame || !fish_button) return 1;

    const int entry = selector->findText(generated_records::pond_name(walked_pond));
    selector->setCurrentIndex(entry);
    emit selector->activated(entry);
    user_action::until_painted();
    user_action::to_frame_ms([&] { user_action::click(fish_button); });
    const int rows = view->model()->rowCount();
    std::printf("records %d in %d ponds; fish list of one pond: %d rows; photos %d x %d, %lld kB\n",
                w.records().nb_fiches(), pond_count, rows, 4000, 3000,
                static_cast<long long>(QFileInfo(pictures[0]).size() / 1000));
    if (rows < 3 * keys + 12) {
        std::fprintf(stderr, "too few rows for %d keys a form\n", keys);
        return 1;
    }

    // The frame shows the photo of the fish shown: its file is the frame's, and a picture, not
    // the frame's empty colour, lies in its middle.
    const QColor empty = frame->palette().color(QPalette::Window);
    auto photo_shown = [&] {
        const qsizetype first = w.shown().index_fiche();
        if (first < 1) return false;
        const photo_list::Parsed p =
            photo_list::parse(w.records().text(first + record_layout::photos_line), 100);
        if (p.entries.isEmpty() || frame->toolTip() != p.entries.last().path) return false;
        const QImage shown = frame->pixmap().toImage();
        return !shown.isNull() && shown.pixelColor(shown.width() / 2, shown.height() / 2) != empty;
    };
    const QRect first_row = view->visualRect(view->model()->index(0, 0));
    user_action::to_frame_ms([&] { user_action::click(view->viewport(), first_row.center()); }, photo_shown);
    view->setFocus();
    auto down = [&] { user_action::key(view, Qt::Key_Down); };
    auto idle = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
    };

    if (callgrind) {
        for (int k = 0; k < 3; ++k) {
            idle(150);
            user_action::to_frame_ms(down, photo_shown);
        }
        CALLGRIND_ZERO_STATS;
        for (int k = 0; k < 10; ++k) {
            idle(150);
            CALLGRIND_START_INSTRUMENTATION;
            down();
            user_action::until_painted(photo_shown);
            CALLGRIND_STOP_INSTRUMENTATION;
        }
        CALLGRIND_DUMP_STATS_AT("ten Down keys 150 ms apart");
        std::printf("ten Down keys counted (instructions in the dump)\n");
        return 0;
    }

    // A few keys first, so what is made at first use is not counted.
    for (int k = 0; k < 5; ++k)
        user_action::to_frame_ms(down, photo_shown);

    const QString load_before = load_average();
    std::vector<double> paced;
    for (int k = 0; k < keys; ++k) {
        idle(150);
        paced.push_back(user_action::to_frame_ms(down, photo_shown));
    }
    std::vector<double> sheet, with_photo;
    for (int k = 0; k < keys; ++k) {
        QElapsedTimer t;
        t.start();
        down();
        user_action::until_painted();
        sheet.push_back(double(t.nsecsElapsed()) / 1e6);
        user_action::until_painted(photo_shown);
        with_photo.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::vector<double> held;
    for (int k = 0; k < keys; ++k) {
        QElapsedTimer t;
        t.start();
        down();
        user_action::until_painted();
        held.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    QElapsedTimer last;
    last.start();
    user_action::until_painted(photo_shown);
    const double last_photo = double(last.nsecsElapsed()) / 1e6;
    const bool right_photo = photo_shown();

    // The fish list of every pond, as the selector's first entry shows it: keys 150 ms apart, to
    // the painted sheet and to the painted photo.
    selector->setCurrentIndex(0);
    emit selector->activated(0);
    user_action::until_painted(photo_shown);
    user_action::to_frame_ms([&] { user_action::click(fish_button); });
    const int all_rows = view->model()->rowCount();
    user_action::to_frame_ms([&] { user_action::click(view->viewport(), first_row.center()); }, photo_shown);
    view->setFocus();
    for (int k = 0; k < 5; ++k)
        user_action::to_frame_ms(down, photo_shown);
    std::vector<double> every_sheet, every_photo;
    for (int k = 0; k < keys; ++k) {
        idle(150);
        QElapsedTimer t;
        t.start();
        down();
        user_action::until_painted();
        every_sheet.push_back(double(t.nsecsElapsed()) / 1e6);
        user_action::until_painted(photo_shown);
        every_photo.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const bool every_right = photo_shown();

    const Figures a = figures(paced), b = figures(sheet), c = figures(with_photo), d = figures(held);
    const Figures e = figures(every_sheet), f = figures(every_photo);
    std::printf("load average before %s, after %s\n", qPrintable(load_before), qPrintable(load_average()));
    std::printf("%-52s %8s %8s\n", "Down key, from the key event (ms)", "median", "slowest");
    std::printf("%-52s %8.2f %8.2f\n", "keys 150 ms apart, to the photo painted", a.median, a.slowest);
    std::printf("%-52s %8.2f %8.2f\n", "keys back to back, to the sheet painted", b.median, b.slowest);
    std::printf("%-52s %8.2f %8.2f\n", "keys back to back, to the photo painted", c.median, c.slowest);
    std::printf("%-52s %8.2f %8.2f\n", "key held down, to the sheet painted", d.median, d.slowest);
    std::printf("key held down: the last fish's photo %.2f ms after the last sheet, %s\n", last_photo,
                right_photo ? "the right one" : "NOT the fish's photo");
    std::printf("fish list of every pond: %d rows\n", all_rows);
    std::printf("%-52s %8.2f %8.2f\n", "every pond, keys 150 ms apart, to the sheet painted", e.median,
                e.slowest);
    std::printf("%-52s %8.2f %8.2f\n", "every pond, keys 150 ms apart, to the photo painted", f.median,
                f.slowest);
    return right_photo && every_right ? 0 : 1;
}
