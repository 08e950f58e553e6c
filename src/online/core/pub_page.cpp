/*
 * Cuts an advertisement page into text pieces and reads a product check, a version comparison, a
 * language section and its content blocks from them. It also builds ticker text, reads the
 * download counter's reply and chooses what a run fetches. pieces() comes first: is_product_page,
 * newer_version and language_section take its list, and blocks() takes the lines of a found
 * section.
 */
#include "online/core/pub_page.h"

namespace pub_page {

QStringList pieces(QStringView page) {
    // Control characters do not count: dropped first, the cutting after ">" sees the same
    // chunks. Only chunks holding the marker give pieces, so the marker is searched for over
    // the whole text and its chunk found around it, instead of looking into every chunk.
    QString text(page.size(), Qt::Uninitialized);
    // The buffer has the page's size because dropping characters can only shorten the text; kept
    // is the next place to write a character that is kept.
    QChar *kept = text.data();
    for (QChar c : page)
        if (c.unicode() >= 32) *kept++ = c;
    // Cuts off the uninitialised tail beyond the last character written.
    text.truncate(kept - text.constData());
    const QLatin1StringView marker("metqvr");
    QStringList out;
    qsizetype from = 0; // where the next chunk starts
    for (;;) {
        const qsizetype m = text.indexOf(marker, from);
        if (m < 0) break;
        // A ">" is searched for only after the marker, so the chunk ends at the first ">" that
        // follows it.
        const qsizetype close = text.indexOf(QLatin1Char('>'), m + marker.size());
        if (close < 0) break; // a remainder without ">" is no chunk
        // The chunk starts just after the last ">" between `from` and the marker, or at `from`
        // when there is none.
        const qsizetype open = QStringView(text).sliced(from, m - from).lastIndexOf(QLatin1Char('>'));
        const qsizetype start = open < 0 ? from : from + open + 1;
        const qsizetype length = close + 1 - start;
        // Drops the chunk's first 9 characters and its last 2, the closing ">" included. For
        // example, a 14-character chunk gives sliced(start + 9, 3), which is characters 9 to 11. A
        // chunk of 11 characters or fewer still adds a piece, an empty one.
        out += length > 11 ? text.sliced(start + 9, length - 11) : QString();
        // Searching goes on after this chunk's ">", so a chunk that holds the marker twice gives
        // one piece.
        from = close + 1;
    }
    return out;
}

bool is_product_page(const QStringList &pieces) {
    // An empty list is not a product page; only an exact match of the first piece counts.
    return !pieces.isEmpty() && pieces.first() == QLatin1String("Merovandilstek");
}

QString version_digits(QStringView text) {
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

namespace {
QString without_leading_zeros(QString d) {
    qsizetype k = 0;
    // A string of zeros only becomes empty, so "0" and "00" compare as equal.
    while (k < d.size() && d[k] == QLatin1Char('0'))
        ++k;
    return d.sliced(k);
}
} // namespace

bool newer_version(QStringView page_version, QStringView texte_version) {
    const QString page = without_leading_zeros(version_digits(page_version));
    const QString own = without_leading_zeros(version_digits(texte_version));
    // With no leading zeros, a longer digit string is the larger number; for equal lengths, string
    // order is numeric order. For example, "14" (2 digits) against "131" (3 digits) is not newer,
    // and equal versions give false.
    if (page.size() != own.size()) return page.size() > own.size();
    return page > own;
}

Section language_section(const QStringList &pieces, const QString &key) {
    Section s;
    const qsizetype k = pieces.size();
    qsizetype start = -1;
    // Stops before the last piece, so a key found only there leaves the section not found; the
    // first match wins.
    for (qsizetype i = 0; i + 1 < k; ++i) {
        if (pieces[i] == key) {
            start = i;
            break;
        }
    }
    if (start < 0) return s;
    s.found = true;
    const QString end = QStringLiteral("end ") + key;
    // The key piece itself is lines[0]. The end line is copied before the loop breaks, and the
    // loop runs to the last piece when that line is missing.
    for (qsizetype i = start; i < k; ++i) {
        s.lines += pieces[i];
        if (i > start && pieces[i] == end) break;
    }
    return s;
}

namespace {

QString line_at(const QStringList &lines, qsizetype i) {
    // Past the end this gives an empty string, so an opening near the section's end gets blank
    // fields.
    return i < lines.size() ? lines[i] : QString();
}

// A community block: the lines after its opening through its end line, behind their count.
// Scanning goes on after the copied lines.
QStringList community_block(const QStringList &section, const QString &opening, const QString &closing) {
    QStringList list;
    for (qsizetype j = 0; j < section.size(); ++j) {
        // The closing text contains the opening text, so the test excludes end lines from counting
        // as openings.
        if (!section[j].contains(opening) || section[j].contains(closing)) continue;
        QStringList copied;
        qsizetype e = j + 1;
        bool closed = false;
        for (; e < section.size(); ++e) {
            copied += section[e];
            if (section[e].contains(closing)) {
                closed = true;
                break;
            }
        }
        // The count leaves out the end line. For example, opening, a, b, end gives ["2", "a", "b",
        // "end"]. Each later block replaces the list, so the last block in the section is kept.
        list = QStringList{QString::number(closed ? copied.size() - 1 : copied.size())} + copied;
        // The outer ++j resumes after the copied lines; when no end line was found, e equals the
        // size and scanning stops.
        j = e;
    }
    return list;
}

} // namespace

Content blocks(const QStringList &section) {
    Content c;
    c.rooms = community_block(section, QStringLiteral("zh room"), QStringLiteral("end zh room"));
    c.classes = community_block(section, QStringLiteral("zh classes"), QStringLiteral("end zh classes"));
    static const QLatin1StringView vign_names[] = {QLatin1StringView("vign1"), QLatin1StringView("vign2"),
                                                   QLatin1StringView("vign3"), QLatin1StringView("vign4")};
    for (qsizetype j = 0; j < section.size(); ++j) {
        const QString &line = section[j];
        const auto banner = [&] {
            return Banner{line_at(section, j + 1), line_at(section, j + 2), line_at(section, j + 3),
                          line_at(section, j + 4)};
        };
        // Banners past max_banners are dropped; each banner reads the four lines that follow,
        // whatever they hold.
        if (line.contains(QLatin1String("ban1")) && c.ban1.size() < max_banners) c.ban1 += banner();
        if (line.contains(QLatin1String("ban2")) && c.ban2.size() < max_banners) c.ban2 += banner();
        for (int k = 0; k < 4; ++k) {
            if (!line.contains(vign_names[k])) continue;
            // A later line naming the same thumbnail overwrites it, so the last one wins.
            c.vign[k] = {line_at(section, j + 1), line_at(section, j + 2), line_at(section, j + 3)};
            c.vign_found[k] = true;
        }
        // Unlike the other openings, the ticker needs an exact line match; the last such line
        // wins.
        if (line == QLatin1String("flash")) {
            c.flash_found = true;
            c.flash_message = line_at(section, j + 1);
            c.flash_link = line_at(section, j + 2);
        }
    }
    return c;
}

QString ticker_text(const QString &message) {
    if (message.isEmpty()) return {};
    // The empty case has already returned, so there is no division by zero. For example, a
    // 5-character message gives n = 21 and 100 + 21 × 10 = 310 characters, exactly what is
    // reserved.
    const qsizetype n = 100 / message.size() + 1;
    QString out(100, QLatin1Char(' '));
    out.reserve(100 + n * (5 + message.size()));
    for (qsizetype i = 0; i < n; ++i)
        out += QLatin1String(" *** ") + message;
    return out;
}

QString counter_address(QStringView reply) {
    // Without two quotes the result is empty; with more than two, only the text between the first
    // pair is taken.
    const qsizetype first = reply.indexOf(QLatin1Char('"'));
    if (first < 0) return {};
    const qsizetype second = reply.indexOf(QLatin1Char('"'), first + 1);
    if (second < 0) return {};
    return reply.sliced(first + 1, second - first - 1).toString();
}

Choice chooseFetches(AdminOption option, int mode, int tries) {
    Choice c;
    // More than 4 failures with the dummy option drop it, and the mode code then decides as if
    // nothing were ticked.
    if (tries > 4 && option == AdminOption::bidon) {
        option = AdminOption::none;
        c.clear_bidon = true;
    }
    // Set before any early return, so mode 88 marks the backup folder even when "rien" ends the
    // choice.
    c.backup_folder = option == AdminOption::dorvanel_normal || mode == 88;
    const auto add = [&c](Fetch f, const char *panel) { c.steps += Step{f, QString::fromLatin1(panel)}; };
    // The options in the order they are tested; mode 88 sits among them, so it wins over the
    // options below it and never reaches the rescue rule.
    if (option == AdminOption::rien) {
        c.no_ads = true;
        return c;
    }
    if (option == AdminOption::qvr_test) {
        add(Fetch::test_page, "QVR server test page");
        return c;
    }
    if (option == AdminOption::dorvanel_normal || mode == 88) {
        add(Fetch::backup_main, "DORVANEL server");
        return c;
    }
    if (option == AdminOption::bidon) {
        add(Fetch::dummy_page, "QVR Page bidon");
        return c;
    }
    if (option == AdminOption::dorvanel_secours) {
        add(Fetch::rescue, "Rescue server");
        return c;
    }
    // Options "normal" and "none" fall through to the mode rules.
    if (mode == 255) {
        c.no_ads = true;
        return c;
    }
    if (tries < 4 && mode == 0) add(Fetch::counter, "QVR server");
    if (tries < 4 && mode == 128) add(Fetch::test_page, "QVR server test page");
    if (mode == 75) add(Fetch::dummy_page, "QVR Page bidon");
    if (tries <= 4 && mode == 123) add(Fetch::main_page, "QVR Sans compteur");
    // Several rules can add steps. For example, mode 123 with tries 4 gives main_page then rescue;
    // mode 0 with tries 3 gives counter only; mode 0 with tries 5 gives rescue only.
    if (tries >= 4) add(Fetch::rescue, "Rescue server");
    return c;
}

} // namespace pub_page
