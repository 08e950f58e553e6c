// Writes the pixels of the kind pictures as drawn in code into a C++ header, for the program to
// read at start-up instead of drawing them: kind_picture_table <output header>.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "kinds/kind_picture_drawing.h"

int main(int argc, char *argv[]) {
    // Only one argument, the output path, is taken; any other count prints the usage and ends with
    // status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kind_picture_table <output header>\n");
        return 2;
    }
    using kind_pictures::Picture;
    // Their order gives the order of the array's seven rows, whose count is written as 7 below.
    const Picture pictures[] = {Picture::fish,    Picture::plant, Picture::pump,   Picture::analysis,
                                Picture::logbook, Picture::pond,  Picture::disease};
    QByteArray out = "// Made by kind_picture_table at build time.\n#pragma once\n\n#include <cstdint>\n\n"
                     "static const std::uint32_t kind_picture_pixels[7][" +
                     QByteArray::number(kind_pictures::width * kind_pictures::height) + "] = {\n";
    for (const Picture picture : pictures) {
        QImage image(kind_pictures::width, kind_pictures::height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            kind_pictures::paint(painter, picture);
        }
        out += "    {";
        for (int y = 0; y < image.height(); ++y) {
            // Each premultiplied ARGB pixel is written in hexadecimal, one image line per output
            // line.
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out += "0x" + QByteArray::number(row[x], 16) + "u,";
            out += '\n';
        }
        out += "    },\n";
    }
    out += "};\n";
    QFile f(QString::fromLocal8Bit(argv[1]));
    // A failed open or a short write ends with status 1.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) {
        std::fprintf(stderr, "kind_picture_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
