#pragma once

#include <QElapsedTimer>

class frm_merovandilstek;

// The anonymous usage record sent once at shutdown: installation identifier, country, region,
// language, version, date and running time.
class UsageStats {
public:
    explicit UsageStats(frm_merovandilstek &w);

    // Sends the record, waiting at most two seconds; nothing when settings line 27 holds no
    // identifier or the advertisement mode is 88, 123 or 255. A failure is passed over.
    void qvr_stats();
    // The query the record travels as (also what qvr_stats sends).
    QString query();

    // How long a shutdown may wait for the statistics server.
    static constexpr int timeout_ms = 2000;

private:
    frm_merovandilstek &w_;
    // Running time from a monotonic clock: right across midnight and clock changes.
    QElapsedTimer running_;
};
