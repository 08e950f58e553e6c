#include "online/core/feed.h"

#include <QStringView>

namespace feed {

namespace {

// A cursor over the reply: the text is only cut once, at the end.
struct Cursor {
    const QString &text;
    qsizetype at = 0;

    // Moves past the first `tag`; without one, the cursor moves on by the tag's length less one,
    // as the searches have always done.
    void skip_past(QLatin1StringView tag) {
        const qsizetype p = text.indexOf(tag, at);
        if (p < 0)
            at = std::min(text.size(), at + tag.size() - 1);
        else
            at = p + tag.size();
    }
    // The text before the first `tag`, or nothing (the cell keeps its value) without one.
    bool read_up_to(QLatin1StringView tag, QString &into) const {
        const qsizetype p = text.indexOf(tag, at);
        if (p < 0) return false;
        into = text.sliced(at, p - at);
        return true;
    }
};

void read_row(Cursor &c, Row &row) {
    if (c.read_up_to(QLatin1StringView("</title>"), row.title)) row.title.truncate(max_title);
    c.skip_past(QLatin1StringView("<link>"));
    c.read_up_to(QLatin1StringView("</link>"), row.link);
    c.skip_past(QLatin1StringView("</link>"));
}

} // namespace

Table parse(QString &text) {
    Table t;
    Cursor c{text};
    c.skip_past(QLatin1StringView("<channel>"));
    c.skip_past(QLatin1StringView("<title>"));
    read_row(c, t[1]);
    for (int row = 2; row <= 10; ++row) {
        c.skip_past(QLatin1StringView("<item>"));
        c.skip_past(QLatin1StringView("<title>"));
        read_row(c, t[row]);
        const qsizetype p = t[row].link.indexOf(QLatin1StringView("amp;"));
        if (p >= 0) t[row].link.remove(p, 4);
    }
    text = text.sliced(c.at);
    return t;
}

QString item_prefix() {
    return QStringLiteral("     ") + QChar(0xBB);
}

} // namespace feed
