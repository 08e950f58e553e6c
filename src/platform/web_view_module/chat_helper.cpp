// merovandilstek_chat: the chat's web view in a process of its own. Qt WebEngine needs the
// OpenGL contexts shared before the application object exists, and setting that in the program
// would make every start create a context for a page most starts never show; here only the
// chat pays for it, and only when it is opened.
//
// merovandilstek_chat [--over <native window id>]
// Shows one web page in a window without a frame that the program lays over the place of the
// page in its own window (the window --over names, which the window system keeps it above).
// Reads its orders on standard input, one a line:
//   load <address>              the page to show (http and https only)
//   place <x> <y> <w> <h>       where on the screen, in the program's coordinates
//   show, hide                  the program's place became visible or hidden
//   picture <file>              the page as shown, written to <file> as PNG
// Writes "title <page title>", "loaded <1|0>" and "pictured <1|0>" on standard output. It ends
// when its standard input closes, so it never outlives the program.
#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QUrl>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>
#include <unistd.h>
#include <xcb/xcb.h>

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

void report(const char *what, const QString &text) {
    std::printf("%s %s\n", what, text.simplified().toUtf8().constData());
    std::fflush(stdout);
}

// Keeps the window above the program's window it shows in (as one of that window's own, for the
// window manager), also after Qt makes the window anew, which it does when the page's view first
// needs OpenGL. Only on X11: elsewhere the window is one of its own.
class KeptAbove : public QObject {
public:
    KeptAbove(QWidget &view, WId over) : QObject(&view), view_(view), over_(static_cast<xcb_window_t>(over)) {
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // Not before the first showing: a window made earlier keeps the page from loading.
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) keep();
        return false;
    }

private:
    void keep() {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !over_ || !view_.testAttribute(Qt::WA_WState_Created)) return;
        const auto window = static_cast<xcb_window_t>(view_.winId());
        xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &over_);
        xcb_flush(x11->connection());
    }

    QWidget &view_;
    xcb_window_t over_;
};

// Standard input, read as it comes, without waiting on it: the event loop goes on meanwhile.
class Orders : public QObject {
public:
    Orders(QWebEngineView &view, QObject *parent)
        : QObject(parent), view_(view), notifier_(0, QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { read(); });
    }

private:
    void read() {
        char buffer[4096];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) {
            // The program ended or let the page go.
            notifier_.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending_.append(buffer, static_cast<qsizetype>(n));
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
            pending_.remove(0, end + 1);
            obey(line);
        }
    }

    void obey(const QString &line) {
        const QStringList words = line.split(QChar(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) return;
        const QString &order = words.first();
        if (order == QLatin1String("load") && words.size() == 2) {
            const QUrl url(words.at(1));
            if (is_web(url)) view_.load(url);
        } else if (order == QLatin1String("place") && words.size() == 5) {
            const QRect r(words.at(1).toInt(), words.at(2).toInt(), words.at(3).toInt(), words.at(4).toInt());
            if (r.width() > 0 && r.height() > 0) view_.setGeometry(r);
        } else if (order == QLatin1String("show")) {
            view_.show();
            view_.raise();
        } else if (order == QLatin1String("hide")) {
            view_.hide();
        } else if (order == QLatin1String("picture") && words.size() >= 2) {
            // The file's name may hold spaces: it is the rest of the line.
            const QString file = line.mid(line.indexOf(QChar(' ')) + 1);
            report("pictured", view_.grab().save(file, "PNG") ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }

    QWebEngineView &view_;
    QSocketNotifier notifier_;
    QByteArray pending_;
};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Built with the address sanitizer (scripts/sanitize), this program would end with a report that
// is the browser engine's own: Qt WebEngine deletes one of its objects as a smaller type of
// another (new-delete-type-mismatch, all inside libQt6WebEngineCore, from
// WebContentsAdapter::discard as the page's window is hidden or closed). That check is left off
// here alone, for this program, which is little more than that engine; the program and its
// modules keep it. The options the sanitized run sets still apply on top of these.
extern "C" const char *__asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif

int main(int argc, char *argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("merovandilstek"));
    // The program decides when the page goes: its window hidden, this one waits for the next.
    QApplication::setQuitOnLastWindowClosed(false);

    QWebEngineView view;
    view.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The page is deleted with the view, before the profile (the application's child): a profile
    // deleted while a page still uses it leaves the page dangling. A profile without a storage
    // name is off the record: nothing reaches the disk.
    auto *profile = new QWebEngineProfile(&app);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto *page = new Page(profile, &view);
    QWebEngineSettings *s = page->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    view.setPage(page);
    QObject::connect(&view, &QWebEngineView::titleChanged, [](const QString &t) { report("title", t); });
    QObject::connect(&view, &QWebEngineView::loadFinished,
                     [](bool ok) { report("loaded", ok ? QStringLiteral("1") : QStringLiteral("0")); });
    new Orders(view, &app);

    const QStringList args = QApplication::arguments();
    const qsizetype over = args.indexOf(QStringLiteral("--over"));
    if (over >= 0 && over + 1 < args.size() && QGuiApplication::platformName() == QLatin1String("xcb"))
        new KeptAbove(view, static_cast<WId>(args.at(over + 1).toULongLong()));
    return app.exec();
}
