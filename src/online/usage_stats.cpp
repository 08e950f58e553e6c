/*
 * Builds and sends the anonymous usage record. The constructor starts the running-time clock, and
 * query() reads the identifier, country, region and language from the settings, adds the version,
 * today's date and the running seconds, and lets stats_query build the query text. qvr_stats sends
 * that query through the shared transfer and awaits the answer, which it does not read.
 */
#include "online/usage_stats.h"

#include <QDate>
#include <QLabel>

#include "online/advertising.h"
#include "online/core/stats_query.h"
#include "platform/core/hosts.h"
#include "platform/inet.h"
#include "settings/core/settings.h"

UsageStats::UsageStats(Settings &settings, inet::Transfer &transfer)
    : settings_(settings), transfer_(transfer) {
    running_.start();
}

QString UsageStats::query() {
    Settings &s = settings_;
    // An empty region is filled with stats_query::no_region before the fields are read, so the
    // region field never travels empty.
    if (s.get(SettingsLine::first_pond_region).isEmpty())
        s.set_keeping_saved_state(SettingsLine::first_pond_region, stats_query::no_region);
    stats_query::Fields f;
    f.guid = s.get(SettingsLine::installation_guid);
    f.country = s.get(SettingsLine::country_index);
    f.region = s.get(SettingsLine::first_pond_region);
    f.language = s.get(SettingsLine::language_code);
    f.version_text = version_text();
    f.today = QDate::currentDate();
    // Milliseconds are cut down to whole seconds: 2999 ms gives 2.
    f.running_seconds = running_.elapsed() / 1000;
    return stats_query::query(f);
}

Task UsageStats::qvr_stats() {
    if (settings_.get(SettingsLine::installation_guid).size() < 10) co_return;
    const QString q = query();
    if (ads_) ads_->blank_ticker();
    const int mode = ads_ ? ads_->code_pub() : 0;
    // Without the advertising part the mode is 0, so the record is sent.
    if (mode == 88 || mode == 123 || mode == 255) co_return;
    inet::Transfer *t = &transfer_;
    // The transfer is shared, so whatever it was still doing is cancelled before the record uses
    // it.
    t->cancel();
    const QString address =
        hosts::address(hosts::Server::web, QStringLiteral("/merovandilstek/merovandilstat.php") + q);
    const inet::Limits limits{timeout_ms, max_bytes, 0, QDeadlineTimer(QDeadlineTimer::Forever)};
    co_await t->get_bytes(address, limits);
}
