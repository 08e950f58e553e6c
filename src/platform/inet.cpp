#include "platform/inet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/core/text_file.h"
#include "platform/core/value_text.h"

namespace inet {
namespace {
// Transfers waiting for their answer, across the whole program: the window code was written
// for calls that block, so a second one must not start inside the wait of the first.
int waiting = 0;

struct WaitingGuard {
    WaitingGuard() { ++waiting; }
    ~WaitingGuard() { --waiting; }
};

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

bool declares_utf8(const QNetworkReply *reply) {
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    return type.contains(QLatin1String("charset=utf-8")) || type.contains(QLatin1String("charset=\"utf-8\""));
}
} // namespace

Transfer::Transfer(QObject *parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

Transfer::~Transfer() {
    cancel();
}

bool Transfer::busy() {
    return waiting > 0;
}

QNetworkProxy Transfer::proxy_for(const QUrl &url) const {
    switch (access_type) {
    case direct:
        return QNetworkProxy(QNetworkProxy::NoProxy);
    case named_proxy: {
        const auto [host, own_port] = split_proxy(proxy);
        if (host.isEmpty()) return QNetworkProxy(QNetworkProxy::NoProxy);
        int port = own_port;
        if (port == 0) port = remote_port >= 1 && remote_port <= 65535 ? remote_port : 80;
        return QNetworkProxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(port), user_name, password);
    }
    default:
        break;
    }
    // The system's own settings; like those of every desktop, they never send the computer's
    // own addresses through a proxy.
    if (is_loopback(url.host())) return QNetworkProxy(QNetworkProxy::NoProxy);
    const QList<QNetworkProxy> found = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return found.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : found.first();
}

void Transfer::cancel() {
    if (reply_) {
        cancelled_ = true;
        reply_->abort();
    }
}

Reply Transfer::get_bytes(const QString &address) {
    return fetch(address, false);
}

Reply Transfer::get_text(const QString &address) {
    return fetch(address, true);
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

    WaitingGuard guard;
    cancelled_ = false;
    manager_->setProxy(proxy_for(url));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Merovandilstek"));
    QNetworkReply *reply = manager_->get(request);
    reply_ = reply;

    QEventLoop loop;
    QTimer clock;
    clock.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&clock, &QTimer::timeout, &loop, &QEventLoop::quit);
    clock.start(timeout_ms_);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    reply_.clear();

    if (!reply->isFinished()) {
        r.timed_out = true;
        reply->abort();
        r.message = {own_messages::no_answer, {url.host(), value_text::number(timeout_ms_ / 1000.0)}};
        r.error = r.message.english();
    } else if (cancelled_) {
        r.cancelled = true;
        r.message = {own_messages::transfer_cancelled, {}};
        r.error = r.message.english();
    } else {
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.bytes = reply->readAll();
        if (reply->error() == QNetworkReply::NoError && r.status >= 200 && r.status < 300) {
            r.ok = true;
        } else if (r.status != 0) {
            r.message = {own_messages::server_answered,
                         {url.host(), QString::number(r.status),
                          reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()}};
            r.error = r.message.english();
        } else {
            r.error = reply->errorString();
        }
        if (as_text && r.status != 0)
            r.text = declares_utf8(reply) ? QString::fromUtf8(r.bytes) : text_file::decode(r.bytes);
    }
    cancelled_ = false;
    reply->deleteLater();
    return r;
}

} // namespace inet
