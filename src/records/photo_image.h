#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reading a photo file. Photo paths come from the data file and the user, so they are outside
// input: only regular files are opened (a pipe or a device would block the window), a file
// larger than any camera writes is not read at all (a gigabyte that starts like a JPEG would hold
// the window while the reader looks through it), the size is taken from the file's header, and a
// photo is decoded at the size it is shown at, never whole, so a photo larger than the image
// reader's allocation limit is shown as well as a small one.
namespace photo_image {

// The errors a photo can give, numbered as the program's messages have always numbered them.
inline constexpr int out_of_memory = 7; // the photo's reading found no room in memory
inline constexpr int file_not_found = 53;
inline constexpr int file_access = 75; // a folder, a device or a pipe: not a photo file
inline constexpr int path_not_found = 76;
inline constexpr int invalid_picture = 481;

struct Header {
    int error = 0; // 0 when the photo can be read
    QString description;
    // The photo as it is to be seen: after its EXIF orientation.
    QSize size;
    qint64 bytes = 0;
    bool ok() const { return error == 0; }
};

Header read_header(const QString &path);

struct Decoded {
    Header header;
    // The photo turned upright and scaled to fit inside the target, proportions kept; null
    // when the header said the photo cannot be read or the decoding failed.
    QImage image;
};
Decoded decode(const QString &path, QSize target);

// The same as decode, for a picture that is shown at its own size (the program's default
// picture): a plain colour JPEG of exactly the target's size is read straight through the JPEG
// library, pixel for pixel as the image reader reads it, without the image plugins a first
// reading loads; any other picture goes through decode.
Decoded decode_unscaled(const QString &path, QSize target);

} // namespace photo_image
