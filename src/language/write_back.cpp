/*
 * Keeps, for each file read whole, how the read left it, and decides from that record whether
 * writing the file back may go ahead, asking or telling the user in the loaded language when not.
 */
#include "language/write_back.h"

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"

namespace write_back {

void note_read(KnownFile &known, const QString &path, const FileStamp &stamp, bool read, bool created) {
    if (!read)
        known.refused(path);
    else if (created)
        known.note(path, FileStamp::of(path));
    else
        known.note(path, stamp);
}

bool allowed(QWidget *parent, LanguageTexts &texts, const KnownFile &known, const QString &path) {
    switch (known.over(path)) {
    case KnownFile::Over::nothing_there:
    case KnownFile::Over::unchanged:
        return true;
    case KnownFile::Over::not_read:
        prompts::message(parent, texts.own({own_messages::file_not_read_kept, {path}}), QString(),
                         prompts::Icon::warning);
        return false;
    case KnownFile::Over::changed:
        // Only a changed file reaches the question; any answer but yes leaves it as it is.
        break;
    }
    return prompts::question(parent, texts.own({own_messages::file_changed_replace, {path}}), QString(),
                             prompts::Buttons::yes_no, prompts::Icon::warning) == prompts::Answer::yes;
}

} // namespace write_back
