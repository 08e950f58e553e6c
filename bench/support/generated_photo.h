#pragma once

#include <QImage>
#include <algorithm>

// A photograph's stand-in for the benchmarks: a noisy gradient, which a JPEG encoder compresses
// about as it compresses a photograph. Equal seeds give equal pictures.
inline QImage generated_photo(QSize size, int seed) {
    QImage img(size, QImage::Format_RGB32);
    quint32 noise = 2463534242u + static_cast<quint32>(seed) * 7919u;
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int n = static_cast<int>(noise & 31) - 16;
            line[x] = qRgb(std::clamp(x * 255 / img.width() + n, 0, 255),
                           std::clamp(y * 255 / img.height() + n, 0, 255),
                           std::clamp((x + y + seed * 500) % 256 + n, 0, 255));
        }
    }
    return img;
}
