/*
 * Builds the addresses of the servers. One environment variable, with its trailing slashes cut,
 * replaces every built-in base. News feeds of languages other than French keep their own sites'
 * hosts unless that variable is set, and then go to its server as well.
 */
#include "platform/core/hosts.h"

namespace hosts {

QString base(Server s) {
    QString over = qEnvironmentVariable("MEROVANDILSTEK_SERVER");
    while (over.endsWith('/'))
        over.chop(1);
    if (!over.isEmpty()) return over;
    switch (s) {
    case Server::web:
        return QStringLiteral("http://www.merovandilstek.net");
    case Server::backup:
        return QStringLiteral("http://pub.merovandilstek.net");
    case Server::media:
        return QStringLiteral("http://media.merovandilstek.net");
    case Server::radio:
        return QStringLiteral("http://www.merovandilstek.net:8000");
    case Server::pool:
        return QStringLiteral("http://www.merovandilstek-piscine.net");
    }
    // Reached only for a value outside the enumeration, which gives an empty base.
    return {};
}

QString address(Server s, const QString &path_and_query) {
    return base(s) + path_and_query;
}

QString counter_address() {
    return address(Server::web, QStringLiteral("/pds-download/out.php?id_lien=17"));
}

QString news_feed_address(int language_code) {
    // The other sites' own hosts; MEROVANDILSTEK_SERVER sends them to its server like the rest.
    struct Site {
        const char *host;
        const char *path;
    };
    static constexpr Site sites[] = {
        {nullptr, "/rss/news/rss.php"},
        {"http://news.pondkeeping-weekly.net", "/feeds/en/news.xml"},
        {"http://www.teichfreunde-nachrichten.net", "/feeds/de/rss.xml"},
        {"http://nieuws.vijverwereld-online.net", "/feeds/nl/rss.xml"},
        {"http://noticias.estanques-hoy.net", "/feeds/es/rss.xml"},
        {"http://www.laghetti-notizie.net", "/"},
    };
    // Codes 1 to 6 pick sites[code - 1]; zero, negative or larger codes give an empty address
    // rather than reading past the array.
    if (language_code < 1 || language_code > 6) return {};
    const Site &site = sites[language_code - 1];
    const QString path = QString::fromLatin1(site.path);
    // French has no host of its own, so it goes through the web base, and the override applies
    // there through base().
    if (!site.host) return address(Server::web, path);
    QString over = qEnvironmentVariable("MEROVANDILSTEK_SERVER");
    while (over.endsWith('/'))
        over.chop(1);
    // Without an override, the site's own host and path are used as they stand.
    if (over.isEmpty()) return QString::fromLatin1(site.host) + path;
    // The Italian site's feed is its home page; on the shared test server it needs a path of
    // its own.
    return over + (language_code == 6 ? QStringLiteral("/feeds/it/") : path);
}

} // namespace hosts
