// The web-view module: Qt WebEngine behind web_view::Backend, loaded at the first web page.
#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/web_view_backend.h"

namespace {

bool is_web(const QUrl &url) {
    const QString s = url.scheme().toLower();
    return url.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// Follows web addresses only: a page cannot lead the view to local files or other schemes.
class Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {
        // A page asking for a window of its own goes to the user's browser, web addresses only.
        connect(this, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest &request) {
            if (is_web(request.requestedUrl())) QDesktopServices::openUrl(request.requestedUrl());
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override { return is_web(url); }
};

class WebEngineBackend : public web_view::Backend {
public:
    QWidget *show(QWidget *host, const QString &name, const QUrl &url) override {
        auto *view = host->findChild<QWebEngineView *>(name);
        if (!view) {
            // The view is made first so that it, and its page with it, is deleted before the
            // profile: a profile deleted while a page still uses it leaves the page dangling.
            view = new QWebEngineView(host);
            view->setObjectName(name);
            // A profile without a storage name is off the record: nothing reaches the disk.
            auto *profile = new QWebEngineProfile(host);
            profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
            profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
            auto *page = new Page(profile, view);
            QWebEngineSettings *s = page->settings();
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
            view->setPage(page);
            auto *layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(view);
        }
        view->load(url);
        return view;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT web_view::Backend *merovandilstek_web_view_backend() {
    static WebEngineBackend backend;
    return &backend;
}
