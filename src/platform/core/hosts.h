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
};

// Base address without a trailing "/".
QString base(Server s);
// Base address followed by `path_and_query` (which starts with "/").
QString address(Server s, const QString &path_and_query);

// The built-in download-counter address of the advertisement setting.
QString counter_address();

} // namespace hosts
