#include "platform/web_view.h"

#include <QCoreApplication>
#include <QUrl>
#include <unistd.h>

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
    // Qt WebEngine without shared contexts crashes inside Qt at its first view: the caller shows
    // its message instead.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        why = QStringLiteral("the web view needs shared OpenGL contexts, set before the application starts");
        return nullptr;
    }
    // The browser engine ends the whole process when it is started as root with its sandbox on;
    // a sandbox is not switched off behind the user's back.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
        !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"))) {
        why = QStringLiteral("the web view does not run as root with its sandbox on");
        return nullptr;
    }
    Backend *b = backend();
    if (!b) {
        why = QStringLiteral("the web-view module ") + error_;
        return nullptr;
    }
    return b->show(host, name, url);
}

} // namespace web_view
