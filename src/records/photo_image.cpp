#include "records/photo_image.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <csetjmp>
#include <cstdio>
#include <new>

// The JPEG library's header needs the standard I/O types declared before it.
#include <jpeglib.h>

#include "platform/core/text_file.h"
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

// The JPEG library reports a fault by calling error_exit, which must not return: it jumps back
// to the reading, which gives up.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jpeg_failed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->back, 1);
}

void jpeg_quiet(j_common_ptr, int) {}

// Decodes `bytes` into `out` when they hold a plain colour JPEG of the size `size`: three
// components in YCbCr, no EXIF block (whose orientation the image reader would apply) and no
// colour profile. Decoded with the settings the image reader uses (the accurate integer
// transform, smooth upsampling), straight into 32-bit pixels; false, with `out` untouched, for
// anything else. Only plain C data lives between the jump's setting and its use.
bool decode_plain_jpeg(const QByteArray &bytes, QSize size, QImage &out) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_failed;
    errors.manager.emit_message = jpeg_quiet;
    // Made before the jump is set: the image is filled by the library, row by row.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return false;
    bool done = false;
    if (setjmp(errors.back) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xffff);
        jpeg_read_header(&info, TRUE);
        const bool plain = info.num_components == 3 && info.jpeg_color_space == JCS_YCbCr &&
                           info.marker_list == nullptr && int(info.image_width) == size.width() &&
                           int(info.image_height) == size.height();
        if (plain) {
            info.out_color_space = JCS_EXT_BGRX;
            info.dct_method = JDCT_ISLOW;
            info.do_fancy_upsampling = TRUE;
            info.scale_num = 1;
            info.scale_denom = 1;
            jpeg_start_decompress(&info);
            while (info.output_scanline < info.output_height) {
                JSAMPROW row = image.scanLine(int(info.output_scanline));
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
            done = true;
        }
    }
    jpeg_destroy_decompress(&info);
    if (done) out = image;
    return done;
}

Header &header_of(Header &h) {
    return h;
}
Header &header_of(Decoded &d) {
    return d.header;
}

// A reading whose memory cannot be had is a photo that cannot be shown, never the end of the
// program: the image reader's buffers and the file's bytes grow with the photo, and the
// decodings run on threads beside the window too.
template <typename Result, typename Read> Result unless_memory_runs_out(Read &&read) {
    try {
        return read();
    } catch (const std::bad_alloc &) {
        Result r;
        Header &h = header_of(r);
        h = failure(out_of_memory, "Out of memory");
        return r;
    }
}

Decoded decode_in_memory(const QString &path, QSize target) {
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

} // namespace

Header read_header(const QString &path) {
    return unless_memory_runs_out<Header>([&] {
        QImageReader reader;
        return open(path, reader);
    });
}

Decoded decode(const QString &path, QSize target) {
    return unless_memory_runs_out<Decoded>([&] { return decode_in_memory(path, target); });
}

Decoded decode_unscaled(const QString &path, QSize target) {
    return unless_memory_runs_out<Decoded>([&] {
        // Regular files within the size a photo may have, as `open` takes them.
        const text_file::BytesResult file = text_file::read_bytes(path, photo_list::max_file_bytes);
        Decoded d;
        if (file.ok && decode_plain_jpeg(file.bytes, target, d.image)) {
            d.header.size = target;
            d.header.bytes = file.bytes.size();
            return d;
        }
        return decode_in_memory(path, target);
    });
}

} // namespace photo_image
