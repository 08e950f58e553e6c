#pragma once

#include <QString>

// Hands addresses and documents to the desktop: the user's browser, mailer or viewer.
namespace shell {
// Opens a web address (http, https, mailto, ftp) in the user's program for it.
bool open_address(const QString &address);
// Opens a local file or folder with the desktop's program for it.
bool open_file(const QString &path);
// Shows the help document.
bool show_help(const QString &path);
} // namespace shell
