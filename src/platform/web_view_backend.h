#pragma once

class QString;
class QUrl;
class QWidget;

// What the windows need of a web view. The view lives in a module of its own, loaded at its
// first use: Qt WebEngine and its browser engine are far too heavy for every start.
namespace web_view {

class Backend {
public:
    virtual ~Backend() = default;
    // Puts a web view named `name` into `host` (filling it), or finds the one already there,
    // and loads `url`. The view keeps nothing on disk, reads no local files, follows only http
    // and https addresses and hands pages that ask for a window of their own to the desktop.
    virtual QWidget *show(QWidget *host, const QString &name, const QUrl &url) = 0;
};

// The module's one entry point: its backend, which the module keeps.
using GetBackend = Backend *(*)();
inline constexpr const char *backend_symbol = "merovandilstek_web_view_backend";

} // namespace web_view
