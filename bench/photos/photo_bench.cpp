// Time of browsing the photos of a record whose photos are 12-megapixel JPEG files (4000 × 3000,
// a noisy gradient that compresses like a photograph), made at run time in a scratch folder.
// Every figure is the median of the runs. Runs offscreen unless a platform is given.
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/core/paths.h"
#include "records/photo_image.h"
#include "records/photos.h"
#include "support/generated_photo.h"
#include "support/timing.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

constexpr int photo_count = 4;
const QSize twelve_megapixels(4000, 3000);

} // namespace

int main(int argc, char **argv) {
    // Like the other benchmarks, it needs no display; a platform given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    QTemporaryDir dir;
    QStringList files;
    for (int k = 0; k < photo_count; ++k) {
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(k + 1));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        if (!writer.write(generated_photo(twelve_megapixels, k))) return 1;
        files << path;
    }
    std::printf("%d photos of %d x %d, %lld kB each\n", photo_count, twelve_megapixels.width(),
                twelve_megapixels.height(), static_cast<long long>(QFileInfo(files[0]).size() / 1000));

    frm_merovandilstek w;
    w.texts().set_texts(language_file::read(paths::find_resource(QStringLiteral("Français.lng"))).texts);
    w.placement_boutons();
    w.show();
    Photos &ph = w.photos();
    QVector<PhotoEntry> stored;
    for (int k = 0; k < photo_count; ++k)
        stored.push_back(PhotoEntry{files[k], QStringLiteral("photo %1").arg(k + 1),
                                    QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"),
                                    QStringLiteral("00"), QStringLiteral("00")});
    ph.take_stored_photos(stored);
    ph.affiche_photos();

    // Back and forth over the photos: each step shows another file.
    bool back = true;
    user_action::until_painted();
    const double step = user_action::median_to_frame_ms(runs, [&] {
        if (ph.photo_courante() == 1) back = false;
        if (ph.photo_courante() == photo_count) back = true;
        user_action::click(w.findChild<QPushButton *>(back ? QStringLiteral("cmd_image_moins")
                                                           : QStringLiteral("cmd_image_plus")));
    });
    std::printf("click on the next photo's button to the painted window (header, decode at the frame's size, "
                "draw, measure): %.1f ms\n",
                step);

    const double header = median_ms(runs, [&] { photo_image::read_header(files[0]); });
    std::printf("header only: %.2f ms\n", header);
    const double frame = median_ms(runs, [&] { photo_image::decode(files[1], QSize(320, 240)); });
    std::printf("decode at 320 x 240: %.1f ms\n", frame);
    const double large = median_ms(runs, [&] { photo_image::decode(files[2], QSize(1016, 755)); });
    std::printf("decode at the window's size 1016 x 755: %.1f ms\n", large);
    const double whole = median_ms(std::min(runs, 5), [&] {
        QImageReader r(files[3]);
        r.read();
    });
    std::printf("for comparison, the whole photo decoded: %.1f ms\n", whole);
    return 0;
}
