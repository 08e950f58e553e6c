#include "language/core/language_file.h"

#include "platform/core/text_file.h"

namespace language_file {

Contents read(const QString &path, bool check_marker) {
    const text_file::BytesResult r = text_file::read_bytes(path, max_file_size);
    // A failed read returns Contents that are not ok and carry the reader's missing flag, error
    // and message, with nothing parsed.
    if (!r.ok) {
        Contents c;
        c.missing = r.missing;
        c.error = r.error;
        c.message = r.message;
        return c;
    }
    return parse(r.bytes, path, check_marker);
}

Contents parse(QByteArrayView bytes, const QString &path, bool check_marker) {
    Contents c;
    const QStringList lines = text_file::lines_of(bytes);
    // With check_marker false, any bytes parse, even empty ones, which leave the key empty and
    // texts holding only the blank entry.
    if (check_marker && (lines.isEmpty() || lines[0] != marker)) {
        c.wrong_marker = true;
        c.message = {own_messages::not_language_file, {path}};
        c.error = c.message.english();
        return c;
    }
    c.key = lines.size() > 1 ? lines[1] : QString();
    c.texts.reserve(lines.size());
    // The blank entry at index 0 makes text n sit at index n: file line index 2 is text 1, so a
    // file of 5 lines gives 3 texts and a size of 4.
    c.texts.append(QString());
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // A short line is recorded by its text number, i - 1, and still gets an entry: mid(5) of
        // it is empty. This keeps the numbering of later texts. For example, a 3-character line at
        // index 6 adds 5 to short_lines and leaves texts[5] empty.
        if (line.size() < 5) c.short_lines.append(static_cast<int>(i - 1));
        c.texts.append(line.mid(5));
    }
    c.ok = true;
    return c;
}

bool has_marker(const QString &path) {
    const text_file::BytesResult r = text_file::read_bytes(path, max_file_size);
    // A file that cannot be read counts as having no marker.
    return r.ok && has_marker_in(r.bytes);
}

bool has_marker_in(QByteArrayView bytes) {
    const QStringList lines = text_file::lines_of(bytes);
    return !lines.isEmpty() && lines[0] == marker;
}

own_messages::Message incomplete_reason(const Contents &c, const QString &path) {
    if (c.complete()) return {};
    return {own_messages::language_incomplete,
            {path, QString::number(c.number_of_texts()), QString::number(text_count)}};
}

own_messages::Message short_lines_reason(const Contents &c, const QString &path) {
    if (c.short_lines.isEmpty()) return {};
    QStringList numbers;
    for (int n : c.short_lines)
        numbers.append(QString::number(n));
    return {own_messages::language_short_lines, {path, numbers.join(QStringLiteral(", "))}};
}

QString standard_file_name(int number) {
    switch (number) {
    case 1:
        return QStringLiteral("Français");
    case 2:
        return QStringLiteral("English");
    case 3:
        return QStringLiteral("deutsche");
    case 4:
        return QStringLiteral("nederlands");
    case 5:
        return QStringLiteral("espanol");
    case 6:
        return QStringLiteral("Italiano");
    default:
        return {};
    }
}

// A comma for numbers 1 to language_count other than English. A dot for English and for anything
// out of range, including 0.
QChar decimal_point(int number) {
    return number >= 1 && number <= language_count && number != own_messages::english ? QChar(',')
                                                                                      : QChar('.');
}

int restart_text(int number) {
    switch (number) {
    case 1:
        return 10;
    case 3:
        return 232;
    case 4:
        return 246;
    case 5:
        return 248;
    case 6:
        return 305;
    default:
        // Number 2 and any number not listed share text 222.
        return 222;
    }
}

QString default_parameter_names(const QVector<QString> &texts) {
    QStringList names;
    // texts.value gives an empty string for a number past the end, so a short file yields blank
    // names instead of failing.
    for (int n : parameter_texts)
        names.append(texts.value(n));
    return names.join(QChar('\t'));
}

} // namespace language_file
