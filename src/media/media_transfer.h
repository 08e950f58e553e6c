#pragma once

#include <QObject>
#include <QString>

#include "platform/core/task.h"
#include "platform/inet.h"

// A juke box window's own transfer control: the system's proxy, short waits and size limits,
// so that a dead, silent or flooding server never holds the window long. A host that let a
// request run out of time is left alone for a while: every request to it fails at once.
// Each request is awaited (co_await); its reply is then last().
class MediaTransfer : public QObject {
public:
    explicit MediaTransfer(QObject *parent = nullptr);

    static constexpr int catalogue_timeout_ms = 5000;
    static constexpr int statistic_timeout_ms = 2000;
    static constexpr qint64 catalogue_bytes = 2 * 1024 * 1024;
    static constexpr qint64 picture_bytes = 1024 * 1024;
    static constexpr int silent_host_rest_ms = 30000;

    // The body as text in last().text, or an empty text (with `last` saying why) when it did
    // not come.
    Task text(QString address);
    Task bytes(QString address, qint64 most_bytes = picture_bytes);
    // A request whose answer is not used.
    Task send(QString address);

    void cancel();
    bool waiting() const { return transfer_->still_executing(); }
    const inet::Reply &last() const { return last_; }

    // Whether `address` is an http or https address with a host: the only ones the juke boxes
    // fetch or hand to a player.
    static bool is_web_address(const QString &address);

    // Forgets which hosts are resting (the tests start each case afresh).
    static void forget_silent_hosts();

private:
    Task fetch(QString address, int timeout_ms, qint64 most_bytes, bool as_text);
    inet::Transfer *transfer_;
    inet::Reply last_;
};
