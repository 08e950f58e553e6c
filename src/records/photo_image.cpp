#include "records/photo_image.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>

#include "records/core/photo_fit.h"
#include "records/core/photo_list.h"

namespace photo_image {
namespace {

// The EXIF orientation value that the reader's transformation stands for: the fitting rules
// are written in those terms.
int exif_orientation(QImageIOHandler::Transformations t) {
    switch (t.toInt()) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    default:
        return 1;
    }
}

Header failure(int error, const char *description) {
    Header h;
    h.error = error;
    h.description = QString::fromLatin1(description);
    return h;
}

// Checks the file before any reader touches it; the reader is set to turn the photo upright.
Header open(const QString &path, QImageReader &reader) {
    if (path.isEmpty()) return failure(file_not_found, "File not found");
    const QFileInfo file(path);
    if (!file.exists()) {
        return QFileInfo(file.absolutePath()).isDir() ? failure(file_not_found, "File not found")
                                                      : failure(path_not_found, "Path not found");
    }
    if (!file.isFile()) return failure(file_access, "Path/File access error");
    if (file.size() > photo_list::max_file_bytes) return failure(invalid_picture, "Invalid picture");
    reader.setFileName(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty()) return failure(invalid_picture, "Invalid picture");
    Header h;
    h.size = photo_fit::oriented_size(stored, exif_orientation(reader.transformation()));
    h.bytes = file.size();
    return h;
}

} // namespace

Header read_header(const QString &path) {
    QImageReader reader;
    return open(path, reader);
}

Decoded decode(const QString &path, QSize target) {
    QImageReader reader;
    Decoded d;
    d.header = open(path, reader);
    if (!d.header.ok()) return d;
    const QSize shown = photo_fit::fit_centred(d.header.size, target).size();
    if (shown.isEmpty()) return d;
    // The reader scales before it turns the photo upright.
    const bool quarter_turn = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    reader.setScaledSize(quarter_turn ? shown.transposed() : shown);
    d.image = reader.read();
    if (d.image.isNull()) d.header = failure(invalid_picture, "Invalid picture");
    return d;
}

} // namespace photo_image
