#pragma once

#include <QString>
#include <functional>

#include "platform/core/own_messages.h"

class QObject;

// Hands a mail to the user's mail program, whose own window shows it for sending.
namespace mail {

// The desktop's mail launcher. It is given one complete mailto: address and nothing else: its
// own options would pass the text through `echo` and through a line splitter, which change
// backslashes and line ends, while a percent-encoded address holds neither and reaches the mail
// program as it was written.
inline QString program() {
    return QStringLiteral("xdg-email");
}

// Starts the launcher on `mailto` without waiting for it, and tells `done` how it ended once it
// has: an empty message when the mail program took the mail, else the cause. The launcher is
// started with an argument list, never through a shell; it stops with `owner`.
void compose(QObject *owner, const QString &mailto,
             const std::function<void(const own_messages::Message &)> &done);

} // namespace mail
