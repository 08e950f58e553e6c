#include "platform/web_view.h"

#include <QUrl>

#include "platform/modules.h"
#include "platform/web_view_backend.h"

namespace web_view {

namespace {
Backend *backend_ = nullptr;
bool tried_ = false;
QString error_;

Backend *backend() {
    if (backend_ || tried_) return backend_;
    tried_ = true;
    auto get = reinterpret_cast<GetBackend>(
        modules::resolve(QStringLiteral("libmerovandilstek_web_view.so"), backend_symbol, error_));
    if (get) backend_ = get();
    return backend_;
}
} // namespace

QWidget *show(QWidget *host, const QString &name, const QUrl &url, QString &why) {
    Backend *b = backend();
    if (!b) {
        why = QStringLiteral("the web-view module ") + error_;
        return nullptr;
    }
    return b->show(host, name, url);
}

} // namespace web_view
