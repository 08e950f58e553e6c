#include "analyses/core/subject_words.h"

namespace subject_words {

Words cut(const QString &subject) {
    Words w;
    w.fill(QString(filler));
    QStringView rest(subject);
    int n = 0;
    while (!rest.isEmpty() && n < count) {
        const qsizetype blank = rest.indexOf(QChar(' '));
        if (blank < 0) {
            w[n++] = rest.toString();
            break;
        }
        // The blank's position counted from 1 is blank + 1: a piece before a blank at
        // position 1 to 3 is too short to search for.
        if (blank >= 3) w[n++] = rest.left(blank).toString();
        rest = rest.mid(blank + 1);
    }
    return w;
}

Result apply_boxes(const Words &words, const std::array<bool, count> &ticked) {
    Result r;
    for (int k = 0; k < count; ++k) {
        r.words[k] = ticked[k] ? words[k] : QString(filler);
        r.captions[k] = r.words[k] == QString(filler) ? no_word_caption : r.words[k];
    }
    return r;
}

Result coupe(const QString &subject, const std::array<bool, count> &ticked) {
    return apply_boxes(cut(subject), ticked);
}

bool matches(const QString &subject, const Words &words) {
    for (const QString &w : words)
        if (!w.isEmpty() && subject.contains(w)) return true;
    return false;
}

} // namespace subject_words
