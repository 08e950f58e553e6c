#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "output/core/record_input.h"
#include "records/core/photo_list.h"
#include "records/core/record_kind.h"

// The record mail: its subject, its message text and its attachments, and the check of an
// address handed to the mail program.
namespace mail_text {

// Language text of the kind, ": " and one or two of the record's lines.
QString subject(RecordKind kind, const QStringList &lines, const output::TextOf &text);

// The record's plain text followed by one line per photo: CR LF, the file name (after the last
// "/" or backslash) cut or padded to 25 characters, the caption.
QString body(const QString &record_text, const QVector<PhotoEntry> &photos);

// The photos' paths without surrounding blanks, in table order.
QStringList attachments(const QVector<PhotoEntry> &photos);

// A recipient as a plain address: a leading "mailto:" and anything from "?" on are dropped; the
// rest must hold exactly one "@" with text on both sides, must not begin with "-" (it would read
// as an option) and holds no blank, control character or any
// of , ; < > " &. Nothing when it is not such an address.
std::optional<QString> plain_address(const QString &address);

// The mail as one mailto: address: the recipient, then subject, body and one "attach" field per
// file, each percent-encoded as UTF-8 so that every character, line ends and backslashes too,
// reaches the mail program as it stands. A subject or body left empty is left out.
QString mailto_address(const QString &recipient, const std::optional<QString> &subject, const QString &body,
                       const QStringList &attachments);

} // namespace mail_text
