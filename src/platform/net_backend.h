#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// What page transfers need of the network backend. The backend lives in a module of its own,
// loaded at the first transfer: Qt Network and the security libraries it brings would otherwise
// be loaded and relocated at every start, most of which never fetch a page.
namespace net {

// The way to the server, decided by the program from its settings.
struct Proxy {
    enum Kind { none, system, http };
    Kind kind = none; // `system`: whatever the desktop's settings give for the address
    QString host;
    int port = 0;
    QString user;
    QString password;
};

struct Request {
    QUrl url;
    Proxy proxy;
    QByteArray user_agent;
    qint64 max_bytes = 0; // a longer body is dropped as soon as it passes this; 0 for no limit
};

struct Answer {
    int status = 0;          // the HTTP status; 0 when no answer arrived
    QByteArray bytes;        // the body as received
    QByteArray content_type; // the Content-Type header as received
    QString reason;          // the status line's reason phrase
    QString error;           // empty when the exchange went through with a 2xx status
    bool too_large = false;  // the body passed the request's max_bytes and was dropped
};

class Backend {
public:
    using Done = std::function<void(const Answer &)>;
    virtual ~Backend() = default;
    // Sends `request`; `done` is called once from the event loop when the answer is in or the
    // exchange failed. One request at a time.
    virtual void start(const Request &request, Done done) = 0;
    // Drops the request under way, if any; its `done` is never called.
    virtual void abort() = 0;
};

// The module's one entry point: a backend owned by the caller.
using MakeBackend = Backend *(*)();
inline constexpr const char *make_backend_symbol = "merovandilstek_make_net_backend";

} // namespace net
