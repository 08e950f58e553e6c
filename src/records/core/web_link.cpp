/*
 * Accepts only a strictly parsed, absolute URL with the scheme http or https and a non-empty host.
 */
#include "records/core/web_link.h"

#include <QUrl>

namespace web_link {

bool openable(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    return !url.host().isEmpty();
}

} // namespace web_link
