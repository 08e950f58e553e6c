#include "media/media_transfer.h"

#include "platform/shell.h"

MediaTransfer::MediaTransfer(QObject *parent) : QObject(parent), transfer_(new inet::Transfer(this)) {
    transfer_->access_type = inet::use_default; // the system's proxy, never the options'
}

bool MediaTransfer::is_web_address(const QString &address) { return shell::is_web_address(address); }

void MediaTransfer::forget_silent_hosts() { inet::Transfer::forget_resting_servers(); }

inet::Reply MediaTransfer::fetch(const QString &address, int timeout_ms, qint64 most_bytes, bool as_text) {
    inet::Reply r;
    if (!is_web_address(address)) {
        r.error = QStringLiteral("not a web address: ") + address;
        r.message = {own_messages::not_web_address, {address}};
        return last_ = r;
    }
    // The rest of a silent host is shared with every other transfer of the program: the
    // advertisement page and the feeds come from the same server.
    transfer_->set_timeout(timeout_ms);
    transfer_->set_max_bytes(most_bytes);
    transfer_->set_rest_after_timeout(silent_host_rest_ms);
    r = as_text ? transfer_->get_text(address) : transfer_->get_bytes(address);
    if (r.too_large) {
        r.ok = false;
        r.error = QStringLiteral("too large: ") + address;
        r.message = {own_messages::file_too_large, {address, QStringLiteral("> ") + QString::number(most_bytes), QString::number(most_bytes)}};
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
