#include "records/core/photo_list.h"

#include "records/core/record_codecs.h"

using namespace record_codecs;

namespace photo_list {
namespace {

// "[nnn]" at `pos`: the entry number, skipped rather than read (entries count by their order).
bool entry_starts_at(const QString &line, qsizetype pos) {
    if (pos + 5 > line.size() || line[pos] != QChar('[') || line[pos + 4] != QChar(']')) return false;
    for (qsizetype k = 1; k <= 3; ++k) {
        const QChar c = line[pos + k];
        if (c < QChar('0') || c > QChar('9')) return false;
    }
    return true;
}

} // namespace

Parsed parse(const QString &line, int limit) {
    Parsed r;
    const qsizetype n = line.size();
    qsizetype pos = 0;
    while (pos < n) {
        if (!entry_starts_at(line, pos)) {
            r.malformed = true;
            ++r.dropped;
            break;
        }
        const qsizetype p1 = line.indexOf(chr254, pos + 5);
        const qsizetype p2 = p1 < 0 ? -1 : line.indexOf(chr255, p1 + 1);
        if (p2 < 0) {
            r.malformed = true;
            ++r.dropped;
            break;
        }
        PhotoEntry e;
        e.path = line.mid(pos + 5, p1 - pos - 5);
        e.caption = line.mid(p1 + 1, p2 - p1 - 1);
        pos = p2 + 1;
        // A GUID never begins with "[": what follows the caption is either the next entry (an
        // older line without upload parts) or this entry's upload part.
        if (pos < n && !entry_starts_at(line, pos)) {
            const qsizetype p3 = line.indexOf(chr253, pos);
            const qsizetype p4 = p3 < 0 ? -1 : line.indexOf(chr252, p3 + 1);
            const qsizetype p5 = p4 < 0 ? -1 : line.indexOf(chr251, p4 + 1);
            if (p5 < 0) {
                // The path and caption are sound; the broken upload part is not kept, and the
                // photo gets a new one when its record is shown.
                r.malformed = true;
                pos = n;
            } else {
                e.guid = line.mid(pos, p3 - pos);
                e.room = line.mid(p3 + 1, p4 - p3 - 1);
                e.status = line.mid(p4 + 1, p5 - p4 - 1);
                pos = p5 + 1;
            }
        }
        if (r.entries.size() < limit)
            r.entries.append(e);
        else
            ++r.dropped;
    }
    return r;
}

QString format_entry(int number, const PhotoEntry &e) {
    QString s = QChar('[') + QString::number(number).rightJustified(3, QChar('0')).right(3) + QChar(']') +
                e.path + chr254 + e.caption + chr255;
    if (!e.guid.isEmpty()) s += e.guid + chr253 + e.room + chr252 + e.status + chr251;
    return s;
}

QString format(const QVector<PhotoEntry> &photos) {
    QString s;
    for (qsizetype k = 0; k < photos.size(); ++k) {
        if (!photos[k].is_free()) s += format_entry(static_cast<int>(k + 1), photos[k]);
    }
    return s;
}

bool is_current(const QString &line) {
    return line.contains(chr253);
}

bool is_first_generation(const QString &line) {
    return !line.isEmpty() && !line.contains(QStringLiteral("[001]"));
}

QString upgrade_first_generation(const QString &line, const QString &caption) {
    return QStringLiteral("[001]") + line + chr254 + caption + chr255;
}

bool valid_path(const QString &path) {
    return !path.contains(chr254);
}

bool valid_caption(const QString &caption) {
    return !caption.contains(chr255);
}

QString selector_item(int number, const PhotoEntry &e) {
    return QChar('[') + QString::number(number) +
           (is_uploaded(e.status) ? QStringLiteral("ZH]  ") : QStringLiteral("]  ")) + e.caption;
}

} // namespace photo_list
