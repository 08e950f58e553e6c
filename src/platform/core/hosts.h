#pragma once

#include <QString>
#include <QUrl>

// Every host of the maker's servers lives here. MEROVANDILSTEK_SERVER (a base address such as
// http://127.0.0.1:8080) sends them all to one server, which is how the tests reach theirs.
namespace hosts {

enum class Server {
    web,    // the maker's web server: pages, feeds, scripts, downloads
    backup, // the backup advertisement server
    media,  // the media catalogues and play statistics
    radio,  // the radio stream (port 8000 on the web server)
    pool,   // the maker's pool site
};

// Base address without a trailing "/".
QString base(Server s);
// Base address followed by `path_and_query` (which starts with "/").
QString address(Server s, const QString &path_and_query);

// The built-in download-counter address of the advertisement setting.
QString counter_address();

// The news feed of a language code (1 French ... 6 Italian): the maker's own for French, a news
// site of the language for the others; empty for any other code. Each has a path of its own, so
// one test server can tell them apart.
QString news_feed_address(int language_code);

} // namespace hosts
