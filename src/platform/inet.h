#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

#include "language/core/own_messages.h"
#include "platform/net_backend.h"

class QUrl;

// Page transfers as the window code expects them: the caller asks for a page and gets it back
// in the same call. While the answer is awaited, timers and sockets keep running but the user's
// clicks and keys are held back until the call returns, and a second transfer started meanwhile
// (by a timer) is refused instead of nesting inside the first. The network code itself is a
// module loaded at the first transfer, not at start.
namespace inet {

using Proxy = net::Proxy;

// How a transfer reaches the server, numbered as the settings lines store them.
enum AccessType { use_default = 0, direct = 1, named_proxy = 2 };

struct Reply {
    bool ok = false;               // an answer with a 2xx status arrived
    int status = 0;                // the HTTP status; 0 when no answer arrived
    QByteArray bytes;              // the body as received (also the body of an error page)
    QString text;                  // the body as text (get_text only)
    QString error;                 // a readable reason when !ok, in English; never holds a password
    own_messages::Message message; // the same, to be shown in the user's language (empty when the
                                   // reason is the network layer's own text)
    bool timed_out = false;
    bool cancelled = false;
    bool busy = false;      // refused: another transfer was still waiting for its answer
    bool too_large = false; // the answer passed the size limit and was dropped
    bool resting = false;   // not sent: the host did not answer in time a short while ago
};

class Transfer : public QObject {
public:
    explicit Transfer(QObject *parent = nullptr);
    ~Transfer() override;

    // Connection settings. The address's scheme decides the protocol of a request, so
    // `protocol` is only kept for the settings. With a named proxy, `proxy` is "host" or
    // "host:port"; without a port of its own the proxy is reached on `remote_port`.
    int access_type = use_default;
    int protocol = 1;
    QString proxy;
    int remote_port = 80;
    QString user_name;
    QString password;

    // How long a request may wait for its answer, in milliseconds.
    void set_timeout(int ms) { timeout_ms_ = ms; }
    int timeout() const { return timeout_ms_; }
    // The largest answer taken, in bytes; a larger one is dropped as it arrives (0: any size).
    void set_max_bytes(qint64 n) { max_bytes_ = n; }
    qint64 max_bytes() const { return max_bytes_; }
    // After a time-out the same server is left alone for this long, so a server that hangs
    // costs one wait, not one per request (0: asked again at once).
    void set_rest_after_timeout(int ms) { rest_ms_ = ms; }
    // Every server is asked again at once (tests start each case afresh).
    static void forget_resting_servers();
    int rest_after_timeout() const { return rest_ms_; }

    Reply get_bytes(const QString &address);
    // The body decoded as the page declares it (UTF-8), else as Windows-1252 like the
    // program's own files.
    Reply get_text(const QString &address);

    // Abandons the request under way, if any; its caller gets a cancelled reply.
    void cancel();
    bool still_executing() const { return wait_ != nullptr; }

    // The proxy a request to `url` goes through with the settings above; `system` leaves the
    // choice to the desktop's settings, looked up when the request is sent.
    Proxy proxy_for(const QUrl &url) const;

    // Whether any transfer of the program is waiting for an answer.
    static bool busy();

private:
    struct Wait;
    Reply fetch(const QString &address, bool as_text);
    std::unique_ptr<net::Backend> backend_;
    Wait *wait_ = nullptr;
    bool cancelled_ = false;
    int timeout_ms_ = 10000;
    qint64 max_bytes_ = 0;
    int rest_ms_ = 0;
};

// The shared transfer control takes one part's limits for one request and gives the previous
// ones back when it goes out of scope.
class ScopedLimits {
public:
    ScopedLimits(Transfer &t, int timeout_ms, qint64 max_bytes, int rest_ms)
        : t_(t), timeout_(t.timeout()), max_(t.max_bytes()), rest_(t.rest_after_timeout()) {
        t.set_timeout(timeout_ms);
        t.set_max_bytes(max_bytes);
        t.set_rest_after_timeout(rest_ms);
    }
    ~ScopedLimits() {
        t_.set_timeout(timeout_);
        t_.set_max_bytes(max_);
        t_.set_rest_after_timeout(rest_);
    }
    ScopedLimits(const ScopedLimits &) = delete;
    ScopedLimits &operator=(const ScopedLimits &) = delete;

private:
    Transfer &t_;
    int timeout_;
    qint64 max_;
    int rest_;
};

// The network module's file: MEROVANDILSTEK_MODULES, else "lib" beside the executable or one
// folder up (the build tree), else "../lib/merovandilstek" from the executable (installed).
// Empty when none is found.
QString module_path();

} // namespace inet
