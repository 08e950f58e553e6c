#include "media/media_transfer.h"

#include <new>

#include "platform/shell.h"

MediaTransfer::MediaTransfer(QObject *parent) : QObject(parent), transfer_(new inet::Transfer(this)) {
    transfer_->access_type = inet::use_default; // the system's proxy, never the options'
}

bool MediaTransfer::is_web_address(const QString &address) {
    return shell::is_web_address(address);
}

void MediaTransfer::forget_silent_hosts() {
    inet::Transfer::forget_resting_servers();
}

Task MediaTransfer::fetch(QString address, int timeout_ms, qint64 most_bytes, bool as_text) {
    inet::Reply r;
    if (!is_web_address(address)) {
        r.error = QStringLiteral("not a web address: ") + address;
        r.message = {own_messages::not_web_address, {address}};
        last_ = r;
        co_return;
    }
    // The rest of a silent host is shared with every other transfer of the program: the
    // advertisement page and the feeds come from the same server.
    const inet::Limits limits{timeout_ms, most_bytes, silent_host_rest_ms,
                              QDeadlineTimer(QDeadlineTimer::Forever)};
    try {
        if (as_text)
            r = co_await transfer_->get_text(address, limits);
        else
            r = co_await transfer_->get_bytes(address, limits);
    } catch (const std::bad_alloc &) {
        // An answer the memory could not hold is an answer that did not come, as its readers
        // already take one.
        r = inet::Reply();
        r.error = QStringLiteral("no memory for the answer: ") + address;
        r.message = {own_messages::file_out_of_memory, {address}};
    }
    if (r.too_large) {
        r.ok = false;
        r.error = QStringLiteral("too large: ") + address;
        r.message = {
            own_messages::file_too_large,
            {address, QStringLiteral("> ") + QString::number(most_bytes), QString::number(most_bytes)}};
    }
    if (!r.ok) {
        r.bytes.clear();
        r.text.clear();
    }
    last_ = r;
}

Task MediaTransfer::text(QString address) {
    return fetch(address, catalogue_timeout_ms, catalogue_bytes, true);
}

Task MediaTransfer::bytes(QString address, qint64 most_bytes) {
    return fetch(address, catalogue_timeout_ms, most_bytes, false);
}

Task MediaTransfer::send(QString address) {
    return fetch(address, statistic_timeout_ms, catalogue_bytes, false);
}

void MediaTransfer::cancel() {
    transfer_->cancel();
}
