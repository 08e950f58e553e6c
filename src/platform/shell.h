#pragma once

#include <QString>
#include <functional>

#include "platform/core/own_messages.h"

class QWidget;

// Hands addresses and documents to the desktop: the user's browser, mailer or viewer. Each
// hand-over starts the desktop's opener and returns at once; `done` learns how the opener ended
// once it has (an empty message when the desktop's program took the address, else the program's
// message saying why not), so the window is never held and a failure is never passed over. An
// opener still running when `owner` goes is stopped without telling anyone.
namespace shell {

using Done = std::function<void(const own_messages::Message &failure)>;

// The desktop's opener. It is given the address as its one argument, never through a shell.
inline QString program() {
    return QStringLiteral("xdg-open");
}

// Opens a web address (http, https, mailto, ftp) in the user's program for it. False, starting
// nothing and telling `done` nothing, for any other address: an address from a page or a file
// must not start a program.
bool open_address(QWidget *owner, const QString &address, Done done);
// Opens only a well-formed http or https address with a host (addresses from the maker's
// pages, feeds and the links file); false, as above, for anything else.
bool open_web_address(QWidget *owner, const QString &address, Done done);
// Whether open_web_address would hand `address` on.
bool is_web_address(const QString &address);
// Opens a local file with the desktop's program for it; false, as above, when nothing is there.
bool open_file(QWidget *owner, const QString &path, Done done);

} // namespace shell
