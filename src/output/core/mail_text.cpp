/*
 * Builds the pieces of a record mail and joins them into one mailto: address. The subject comes
 * from a language text and record lines, the body from the record text and its photo list, and the
 * attachments from the photo paths. plain_address checks a recipient before mailto_address encodes
 * everything.
 */
#include "output/core/mail_text.h"

#include <QUrl>

#include "platform/core/paths.h"

namespace mail_text {

QString subject(RecordKind kind, const QStringList &lines, const output::TextOf &text) {
    // A line the record lacks reads as empty, so a short list still gives a subject.
    auto L = [&](int k) { return k < lines.size() ? lines.at(k) : QString(); };
    const QString sep = QStringLiteral(": "), comma = QStringLiteral(", ");
    switch (kind) {
    case RecordKind::fish:
        return text(159) + sep + L(1) + comma + L(2);
    case RecordKind::plant:
        return text(160) + sep + L(2) + comma + L(3);
    case RecordKind::equipment:
        return text(161) + sep + L(2) + comma + L(3);
    case RecordKind::analysis:
        return text(162) + sep + L(15) + comma + L(16);
    case RecordKind::logbook:
        return text(163) + sep + L(2) + comma + L(3);
    case RecordKind::pond:
        return text(164) + sep + L(1);
    case RecordKind::disease:
        return text(201) + sep + L(4);
    }
    return {};
}

QString body(const QString &record_text, const QVector<PhotoEntry> &photos) {
    QString out = record_text;
    for (const PhotoEntry &p : photos) {
        if (p.is_free()) continue;
        // For example, a path ending in "\koi.jpg" gives "koi.jpg" padded with 18 blanks to 25
        // characters, followed by the caption.
        out += output::crlf + paths::file_name_of(p.path).left(25).leftJustified(25, QChar(' ')) + p.caption;
    }
    return out;
}

QStringList attachments(const QVector<PhotoEntry> &photos) {
    QStringList out;
    for (const PhotoEntry &p : photos) {
        if (!p.is_free()) out.append(p.path.trimmed());
    }
    return out;
}

std::optional<QString> plain_address(const QString &address) {
    QString a = address.trimmed();
    // "mailto:" is 7 characters long, and the prefix is matched in any case.
    if (a.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) a = a.mid(7);
    const qsizetype query = a.indexOf(QChar('?'));
    if (query >= 0) a = a.left(query);
    if (a.count(QChar('@')) != 1 || a.startsWith(QChar('@')) || a.startsWith(QChar('-')) ||
        a.endsWith(QChar('@')))
        return std::nullopt;
    for (const QChar c : a) {
        if (c.isSpace() || c.category() == QChar::Other_Control || QStringLiteral(",;<>\"&").contains(c))
            return std::nullopt;
    }
    return a;
}

QString mailto_address(const QString &recipient, const std::optional<QString> &subject, const QString &body,
                       const QStringList &attachments) {
    auto encoded = [](const QString &text, const QByteArray &kept = {}) {
        // UTF-8 percent-encoding that leaves the characters in kept as they are: "@" in the
        // recipient and "/" in attachment paths.
        return QString::fromLatin1(QUrl::toPercentEncoding(text, kept));
    };
    QStringList fields;
    if (subject && !subject->isEmpty()) fields << QStringLiteral("subject=") + encoded(*subject);
    if (!body.isEmpty()) fields << QStringLiteral("body=") + encoded(body);
    for (const QString &a : attachments)
        fields << QStringLiteral("attach=") + encoded(a, "/");
    QString address = QStringLiteral("mailto:") + encoded(recipient, "@");
    // The "?" and the "&" joins appear only when at least one field exists.
    if (!fields.isEmpty()) address += QChar('?') + fields.join(QChar('&'));
    return address;
}

} // namespace mail_text
