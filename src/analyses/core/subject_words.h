#pragma once

#include <QChar>
#include <QString>
#include <array>

#include "records/core/record_codecs.h"

// The words of a logbook subject that the similar-entry search looks for.
namespace subject_words {

inline constexpr int count = 4;
// A missing or switched-off word: it matches only a subject that holds this very character.
inline constexpr QChar filler = record_codecs::chr254;
inline const QString no_word_caption = QStringLiteral("*");

using Words = std::array<QString, count>;

// Cuts a subject at its blanks into at most four words: a piece of one or two characters that
// a blank follows is dropped (so are the empty pieces of several blanks in a row), the last
// piece counts whatever its length, and whatever follows the fourth word plays no part. Slots
// without a word hold the filler. The subject itself is left as it is.
Words cut(const QString &subject);

struct Result {
    Words words;
    std::array<QString, count> captions; // of the word boxes: the word, or "*"
    // What the cut left of the subject: empty, or the text after the fourth word.
    QString rest;
};
// The words with the word boxes applied: an unticked box turns its word into the filler.
Result apply_boxes(const Words &words, const std::array<bool, count> &ticked);

// The whole cut of the current entry's subject (empty when no entry is current) with the word
// boxes applied, and what the cut left of the subject, which becomes the subject key when the
// list holds no row to read the key again from.
Result coupe(const QString &subject, const std::array<bool, count> &ticked);

// Whether a subject contains one of the words, exactly, letter case included, anywhere (also
// inside a longer word).
bool matches(const QString &subject, const Words &words);

} // namespace subject_words
