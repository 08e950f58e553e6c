#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/core/release.h"
#include "platform/core/task.h"

class Advertising;
class Settings;
namespace inet {
class Transfer;
}

// The anonymous usage record sent once at shutdown: installation identifier, country, region,
// language, version, date and running time.
class UsageStats {
public:
    // The record is read from `settings` and sent through `transfer`, the main window's.
    UsageStats(Settings &settings, inet::Transfer &transfer);
    // The advertising part, made after this one: its mode may silence the record, and its ticker
    // is blanked while the record goes.
    void set_advertising(Advertising &ads) { ads_ = &ads; }

    // Sends the record and ends when its answer is in or after two seconds at most; nothing
    // when settings line 27 holds no identifier or the advertisement mode is 88, 123 or 255.
    // A failure is passed over.
    Task qvr_stats();
    // The query the record travels as (also what qvr_stats sends).
    QString query();

    // How long a shutdown may wait for the statistics server.
    static constexpr int timeout_ms = 2000;
    // The largest answer read: the server's answer is not used.
    static constexpr qint64 max_bytes = 64 * 1024;

    // The installation's identifier as the settings reader left it, for the juke boxes' own
    // statistic.
    const QString &guid_stat() const { return guid_stat_; }
    void set_guid_stat(const QString &guid) { guid_stat_ = guid; }
    // The program's version as the start window shows it (" Version 1.31"), for the record and
    // the juke boxes' statistic.
    QString version_text() const { return release::version(); }

private:
    Settings &settings_;
    inet::Transfer &transfer_;
    Advertising *ads_ = nullptr;
    // Running time from a monotonic clock: right across midnight and clock changes.
    QElapsedTimer running_;
    QString guid_stat_;
};
