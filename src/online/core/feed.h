#pragma once

#include <QString>
#include <array>

// The forum and news feeds: the channel and the first nine items, read with the plain text
// searches the feeds have always been read with. Nothing is decoded and no white space trimmed.
namespace feed {

struct Row {
    QString title; // at most 65 characters
    QString link;
};
// Row 1 the channel, rows 2 to 10 the items; row 0 unused.
using Table = std::array<Row, 11>;

inline constexpr int max_title = 65;

// Parses `text` from its front; afterwards `text` holds what followed the last tag read.
// Tags are matched exactly, in small letters. The first "amp;" of an item's link is removed.
Table parse(QString &text);

// What stands before an item's title in the lists: five blanks and "»".
QString item_prefix();

} // namespace feed
