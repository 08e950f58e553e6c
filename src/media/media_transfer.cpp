#include "media/media_transfer.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QUrl>

namespace {
QHash<QString, QDeadlineTimer> &resting() {
    static QHash<QString, QDeadlineTimer> hosts;
    return hosts;
}
QString host_of(const QUrl &u) { return u.host() + u':' + QString::number(u.port(u.scheme() == QLatin1String("https") ? 443 : 80)); }
} // namespace

MediaTransfer::MediaTransfer(QObject *parent) : QObject(parent), transfer_(new inet::Transfer(this)) {
    transfer_->access_type = inet::use_default; // the system's proxy, never the options'
}

bool MediaTransfer::is_web_address(const QString &address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void MediaTransfer::forget_silent_hosts() { resting().clear(); }

inet::Reply MediaTransfer::fetch(const QString &address, int timeout_ms, qint64 most_bytes, bool as_text) {
    inet::Reply r;
    const QUrl url(address);
    if (!is_web_address(address)) {
        r.error = QStringLiteral("not a web address: ") + address;
        r.message = {own_messages::not_web_address, {address}};
        return last_ = r;
    }
    const QString host = host_of(url);
    if (auto it = resting().find(host); it != resting().end()) {
        if (!it->hasExpired()) {
            r.timed_out = true;
            r.error = QStringLiteral("no answer from ") + url.host();
            r.message = {own_messages::no_answer, {url.host(), QString::number(timeout_ms / 1000)}};
            return last_ = r;
        }
        resting().erase(it);
    }
    transfer_->set_timeout(timeout_ms);
    r = as_text ? transfer_->get_text(address) : transfer_->get_bytes(address);
    if (r.timed_out) resting().insert(host, QDeadlineTimer(silent_host_rest_ms));
    if (r.ok && r.bytes.size() > most_bytes) {
        r.ok = false;
        r.error = QStringLiteral("too large: ") + address;
        r.message = {own_messages::file_too_large, {address, QString::number(r.bytes.size()), QString::number(most_bytes)}};
        r.bytes.clear();
        r.text.clear();
    }
    if (!r.ok) {
        r.bytes.clear();
        r.text.clear();
    }
    return last_ = r;
}

QString MediaTransfer::text(const QString &address) {
    return fetch(address, catalogue_timeout_ms, catalogue_bytes, true).text;
}

QByteArray MediaTransfer::bytes(const QString &address, qint64 most_bytes) {
    return fetch(address, catalogue_timeout_ms, most_bytes, false).bytes;
}

void MediaTransfer::send(const QString &address) { fetch(address, statistic_timeout_ms, catalogue_bytes, false); }

void MediaTransfer::cancel() { transfer_->cancel(); }
