#pragma once

#include <QString>

// Hands addresses and documents to the desktop: the user's browser, mailer or viewer.
namespace shell {
// Opens a web address (http, https, mailto, ftp) in the user's program for it.
bool open_address(const QString &address);
// Opens only a well-formed http or https address with a host (addresses from the maker's
// pages, feeds and the links file); false, opening nothing, for anything else.
bool open_web_address(const QString &address);
// Whether open_web_address would hand `address` on.
bool is_web_address(const QString &address);
// Opens a local file or folder with the desktop's program for it.
bool open_file(const QString &path);
// Shows the help document.
bool show_help(const QString &path);
} // namespace shell
