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
    }
    return {};
}

QString address(Server s, const QString &path_and_query) {
    return base(s) + path_and_query;
}

QString counter_address() {
    return address(Server::web, QStringLiteral("/pds-download/out.php?id_lien=17"));
}

} // namespace hosts
