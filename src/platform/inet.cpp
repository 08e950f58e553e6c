#include "platform/inet.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QLibrary>
#include <QTimer>
#include <QUrl>

#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/modules.h"

namespace inet {
namespace {
// Transfers waiting for their answer, across the whole program: the window code was written
// for calls that block, so a second one must not start inside the wait of the first.
int waiting = 0;

struct WaitingGuard {
    WaitingGuard() { ++waiting; }
    ~WaitingGuard() { --waiting; }
};

// Servers that did not answer in time, with the end of their rest.
QHash<QString, QDeadlineTimer> &resting_servers() {
    static QHash<QString, QDeadlineTimer> servers;
    return servers;
}

QString server_key(const QUrl &url) {
    const int port = url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
    return url.host().toLower() + QChar(':') + QString::number(port);
}

bool is_loopback(const QString &host) {
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") ||
           host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

// "host", "host:port" or "http://host:port/": host and port (0 when none is given).
std::pair<QString, int> split_proxy(const QString &text) {
    QString t = text.trimmed();
    if (t.contains(QLatin1String("://"))) {
        const QUrl u(t);
        return {u.host(), u.port(0)};
    }
    while (t.endsWith('/'))
        t.chop(1);
    const int colon = t.lastIndexOf(':');
    if (colon > 0 && t.indexOf(':') == colon) {
        const auto port = value_text::to_integer(t.mid(colon + 1), 1, 65535);
        if (port) return {t.left(colon), static_cast<int>(*port)};
    }
    return {t, 0};
}

bool declares_utf8(const QByteArray &content_type) {
    const QByteArray type = content_type.toLower();
    return type.contains("charset=utf-8") || type.contains("charset=\"utf-8\"");
}

const char *const module_file = "libmerovandilstek_net.so";

// The module's entry point, resolved once; a module not found is looked for again at the next
// transfer, which costs a few file look-ups.
net::MakeBackend load_module(QString *why) {
    static net::MakeBackend make = nullptr;
    if (make) return make;
    const QString path = module_path();
    if (path.isEmpty()) {
        *why = QStringLiteral("the network module was not found (%1 is missing), so nothing can be "
                              "fetched from the Internet")
                   .arg(QString::fromUtf8(module_file));
        return nullptr;
    }
    // The module stays loaded for the rest of the run: the backends' code lives in it.
    QLibrary library(path);
    make = reinterpret_cast<net::MakeBackend>(library.resolve(net::make_backend_symbol));
    if (!make)
        *why = QStringLiteral("the network module could not be loaded (%1), so nothing can be fetched "
                              "from the Internet")
                   .arg(library.errorString());
    return make;
}
} // namespace

QString module_path() {
    return modules::module_path(QString::fromUtf8(module_file));
}

// The request under way: what its answer quits, and the answer once it is in.
struct Transfer::Wait {
    QEventLoop loop;
    bool answered = false;
    net::Answer answer;
};

Transfer::Transfer(QObject *parent) : QObject(parent) {}

Transfer::~Transfer() {
    cancel();
}

bool Transfer::busy() {
    return waiting > 0;
}

Proxy Transfer::proxy_for(const QUrl &url) const {
    switch (access_type) {
    case direct:
        return {};
    case named_proxy: {
        const auto [host, own_port] = split_proxy(proxy);
        if (host.isEmpty()) return {};
        int port = own_port;
        if (port == 0) port = remote_port >= 1 && remote_port <= 65535 ? remote_port : 80;
        return {Proxy::http, host, port, user_name, password};
    }
    default:
        break;
    }
    // The system's own settings; like those of every desktop, they never send the computer's
    // own addresses through a proxy.
    if (is_loopback(url.host())) return {};
    return {Proxy::system, {}, 0, {}, {}};
}

void Transfer::cancel() {
    if (wait_) {
        cancelled_ = true;
        backend_->abort();
        wait_->loop.quit();
    }
}

Reply Transfer::get_bytes(const QString &address) {
    return fetch(address, false);
}

Reply Transfer::get_text(const QString &address) {
    return fetch(address, true);
}

void Transfer::forget_resting_servers() {
    resting_servers().clear();
}

Reply Transfer::fetch(const QString &address, bool as_text) {
    Reply r;
    if (busy()) {
        r.busy = true;
        r.message = {own_messages::transfer_busy, {}};
        r.error = r.message.english();
        return r;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        r.message = {own_messages::not_web_address, {address}};
        r.error = r.message.english();
        return r;
    }
    const QString server = server_key(url);
    if (rest_ms_ > 0) {
        const auto rest = resting_servers().constFind(server);
        if (rest != resting_servers().cend() && !rest->hasExpired()) {
            r.resting = true;
            r.timed_out = true;
            r.message = {own_messages::no_answer, {url.host(), value_text::number(timeout_ms_ / 1000.0)}};
            r.error = r.message.english();
            return r;
        }
    }
    if (!backend_) {
        const net::MakeBackend make = load_module(&r.error);
        if (!make) return r;
        backend_.reset(make());
    }

    WaitingGuard guard;
    cancelled_ = false;
    Wait wait;
    wait_ = &wait;
    backend_->start({url, proxy_for(url), QByteArrayLiteral("Merovandilstek"), max_bytes_},
                    [&wait](const net::Answer &a) {
                        wait.answer = a;
                        wait.answered = true;
                        wait.loop.quit();
                    });

    QTimer clock;
    clock.setSingleShot(true);
    QObject::connect(&clock, &QTimer::timeout, &wait.loop, &QEventLoop::quit);
    clock.start(timeout_ms_);
    if (!wait.answered && !cancelled_) wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
    wait_ = nullptr;

    if (cancelled_) {
        r.cancelled = true;
        r.message = {own_messages::transfer_cancelled, {}};
        r.error = r.message.english();
    } else if (!wait.answered) {
        r.timed_out = true;
        backend_->abort();
        if (rest_ms_ > 0) resting_servers().insert(server, QDeadlineTimer(rest_ms_));
        r.message = {own_messages::no_answer, {url.host(), value_text::number(timeout_ms_ / 1000.0)}};
        r.error = r.message.english();
    } else {
        const net::Answer &a = wait.answer;
        r.status = a.status;
        r.bytes = a.bytes;
        r.too_large = a.too_large;
        if (a.error.isEmpty() && !a.too_large && r.status >= 200 && r.status < 300) {
            r.ok = true;
        } else if (a.too_large) {
            r.error = a.error;
        } else if (r.status != 0) {
            r.message = {own_messages::server_answered, {url.host(), QString::number(r.status), a.reason}};
            r.error = r.message.english();
        } else {
            r.error = a.error;
        }
        if (as_text && r.status != 0)
            r.text = declares_utf8(a.content_type) ? QString::fromUtf8(r.bytes) : text_file::decode(r.bytes);
    }
    cancelled_ = false;
    return r;
}

} // namespace inet
