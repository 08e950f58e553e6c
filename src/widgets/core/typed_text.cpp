/*
 * Cleans a typed or pasted text for a box by walking it once. Each line end becomes the form
 * `ends` asks for, tabs become blanks and control characters are dropped. The result is then
 * normalised to NFC.
 */
#include "widgets/core/typed_text.h"

namespace typed_text {

bool ends_line(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

QString taken(const QString &text, LineEnds ends) {
    QString out;
    out.reserve(text.size());
    const QChar line_end = ends == LineEnds::kept ? QChar(u'\n') : QChar(u' ');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // An LF right after a CR is skipped, so "a\r\nb" gives one line end, not two.
        if (c == u'\n' && i > 0 && text[i - 1] == QChar(u'\r')) continue;
        if (ends_line(c))
            out += line_end;
        else if (c == u'\t')
            out += QChar(u' ');
        else if (c >= 0x20 && (c < 0x7F || c > 0x9F))
            out += text[i];
    }
    return out.normalized(QString::NormalizationForm_C);
}

} // namespace typed_text
