#pragma once

#include <QString>

// What a box takes of a text the keeper types, pastes, drops or brings by an input method: one
// rule for the boxes of one line and the boxes of several lines.
namespace typed_text {

// What becomes of a line end: CR LF, a lone CR or LF, the line and paragraph separators and next
// line U+2028, U+2029 and U+0085, a vertical tab or a form feed, as a web page, a word processor
// or a spreadsheet paste them.
enum class LineEnds {
    blank, // one blank: a box of one line, whose text ends a record line or a settings line
    kept,  // one LF, the box's own line break
};

// `text` as a box takes it. A tab becomes one blank: it would move a printed sheet's columns.
// Any other control character (a NUL among them) is invisible and would be written into the
// files: it is left out. An accent brought apart from its letter is joined to it (NFC), as the
// data file stores the two as one character.
QString taken(const QString &text, LineEnds ends);

// Whether `c` ends a line, in any of the forms above.
bool ends_line(char16_t c);

} // namespace typed_text
