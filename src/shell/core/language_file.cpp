#include "shell/core/language_file.h"

#include "platform/core/text_file.h"

namespace language_file {

Contents read(const QString &path, bool check_marker) {
    Contents c;
    const text_file::ReadResult r = text_file::read_lines(path);
    if (!r.ok) {
        c.missing = r.missing;
        c.error = r.error;
        return c;
    }
    if (check_marker && (r.lines.isEmpty() || r.lines[0] != marker)) {
        c.wrong_marker = true;
        c.error = QStringLiteral("\"%1\" is not a language file.").arg(path);
        return c;
    }
    c.key = r.lines.size() > 1 ? r.lines[1] : QString();
    c.texts.reserve(r.lines.size());
    c.texts.append(QString());
    for (qsizetype i = 2; i < r.lines.size(); ++i) {
        const QString &line = r.lines[i];
        // lines[i] holds text i - 1, so lines[2] is text 1. A line under five characters is listed
        // in short_lines and still adds an empty text, so the numbering stays in step.
        if (line.size() < 5) c.short_lines.append(static_cast<int>(i - 1));
        c.texts.append(line.mid(5));
    }
    c.ok = true;
    return c;
}

bool has_marker(const QString &path) {
    const text_file::ReadResult r = text_file::read_lines(path);
    return r.ok && !r.lines.isEmpty() && r.lines[0] == marker;
}

} // namespace language_file
