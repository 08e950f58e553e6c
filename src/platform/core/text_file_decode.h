#pragma once

#include <QByteArrayView>
#include <QString>

// Decoding of Windows-1252 text into a string whose room is reused: a reader that decodes a
// million short lines one at a time allocates once. Defined with the rest of the one module that
// converts (text_file.cpp).
namespace text_file {

void decode_into(QByteArrayView bytes, QString &out);
// The Windows-1252 byte of one UTF-16 unit, or -1 when it has none.
int encode_unit(char16_t c);

} // namespace text_file
