#include "analyses/core/subject_words.h"

namespace subject_words {

namespace {

// The cut, and what it left of the subject: empty, or the text after the fourth word.
Words cut_keeping_rest(const QString &subject, QString *left) {
    Words w;
    w.fill(QString(filler));
    QStringView rest(subject);
    int n = 0;
    while (!rest.isEmpty() && n < count) {
        const qsizetype blank = rest.indexOf(QChar(' '));
        if (blank < 0) {
            w[n++] = rest.toString();
            rest = {};
            break;
        }
        // The blank's position counted from 1 is blank + 1: a piece before a blank at
        // position 1 to 3 is too short to search for.
        if (blank >= 3) w[n++] = rest.left(blank).toString();
        rest = rest.mid(blank + 1);
    }
    if (left) *left = rest.toString();
    return w;
}

} // namespace

Words cut(const QString &subject) {
    return cut_keeping_rest(subject, nullptr);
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
    QString rest;
    const Words words = cut_keeping_rest(subject, &rest);
    Result r = apply_boxes(words, ticked);
    r.rest = rest;
    return r;
}

bool matches(const QString &subject, const Words &words) {
    for (const QString &w : words)
        if (!w.isEmpty() && subject.contains(w)) return true;
    return false;
}

} // namespace subject_words
