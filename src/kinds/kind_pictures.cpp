#include "kinds/kind_pictures.h"

#include <QImage>
#include <QPixmap>

// kind_picture_pixels[picture]: the premultiplied ARGB words of each picture, row by row, as the
// build's drawing left them.
#include "kind_picture_pixels.h"

namespace kind_pictures {

QPixmap draw(Picture picture) {
    const QImage pixels(reinterpret_cast<const uchar *>(kind_picture_pixels[static_cast<int>(picture)]),
                        width, height, width * 4, QImage::Format_ARGB32_Premultiplied);
    // A copy of its own: the words stay in the program, never written.
    return QPixmap::fromImage(pixels.copy());
}

} // namespace kind_pictures
