// The network module: page transfers' backend on Qt Network, loaded by the program at its first
// transfer. Everything the program decides (proxy choice, waiting, decoding, messages) stays in
// the program; this only carries one request to the server and hands back what came.
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

#include "platform/net_backend.h"

namespace {

QNetworkProxy network_proxy(const net::Proxy &proxy, const QUrl &url) {
    switch (proxy.kind) {
    case net::Proxy::http:
        return QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, static_cast<quint16>(proxy.port),
                             proxy.user, proxy.password);
    case net::Proxy::system: {
        const QList<QNetworkProxy> found = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
        if (!found.isEmpty()) return found.first();
        break;
    }
    case net::Proxy::none:
        break;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

class NetworkBackend : public net::Backend {
public:
    ~NetworkBackend() override { abort(); }

    void start(const net::Request &request, Done done) override {
        abort();
        manager_.setProxy(network_proxy(request.proxy, request.url));
        QNetworkRequest r(request.url);
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        r.setHeader(QNetworkRequest::UserAgentHeader, request.user_agent);
        QNetworkReply *reply = manager_.get(r);
        reply_ = reply;
        const qint64 max = request.max_bytes;
        auto too_large = std::make_shared<bool>(false);
        if (max > 0) {
            // Stopped while it comes in, not once all of it has been kept in memory.
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                             [reply, max, too_large](qint64 received, qint64 total) {
                                 if (*too_large || (received <= max && total <= max)) return;
                                 *too_large = true;
                                 reply->abort();
                             });
        }
        answered_ =
            QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, too_large, done = std::move(done)] {
                if (reply_ == reply) reply_.clear();
                net::Answer a;
                if (*too_large) {
                    a.too_large = true;
                    a.error = QStringLiteral("the answer was too large");
                    reply->deleteLater();
                    done(a);
                    return;
                }
                a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                a.bytes = reply->readAll();
                a.content_type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
                a.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
                if (reply->error() != QNetworkReply::NoError) a.error = reply->errorString();
                reply->deleteLater();
                done(a);
            });
    }

    void abort() override {
        QNetworkReply *reply = reply_;
        reply_.clear();
        if (!reply) return;
        // Dropped, not answered: the caller has stopped listening. Only our own connection goes,
        // the manager's stays.
        QObject::disconnect(answered_);
        reply->abort();
        reply->deleteLater();
    }

private:
    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    QMetaObject::Connection answered_;
};

} // namespace

extern "C" Q_DECL_EXPORT net::Backend *merovandilstek_make_net_backend() {
    return new NetworkBackend;
}
