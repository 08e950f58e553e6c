#include "platform/web_view.h"

#include <QEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <utility>

#include "platform/modules.h"

namespace web_view {

namespace {

// The view as the program's windows hold it: a place in the window, and the helper program
// whose window without a frame shows the page over that place, following it when the window
// moves, is resized, hidden or shown. The helper ends with the view: its orders close, it quits.
// A helper that ends before (a crash, a kill, its browser engine giving up) takes the page with
// it: the view says how on the error output, tells its owner, and goes, so that the next page
// starts a helper anew.
class HelperView : public QWidget {
public:
    HelperView(QWidget *host, const QString &name, const QString &helper, std::function<void()> ended)
        : QWidget(host), ended_(std::move(ended)) {
        setObjectName(name);
        // The place moves on the screen with its area and with the window.
        host->installEventFilter(this);
        host->window()->installEventFilter(this);
        process_.setProgram(helper);
        // The helper's window is kept above the program's window, on X11, where the window's
        // number names it to another process.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            process_.setArguments({QStringLiteral("--over"), QString::number(host->window()->winId())});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { read_reports(); });
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // An end is told by `finished`, with how it ended.
            if (error == QProcess::Crashed) return;
            std::fprintf(stderr, "merovandilstek: the web view's helper %s: %s\n",
                         qPrintable(process_.program()), qPrintable(process_.errorString()));
            if (error == QProcess::FailedToStart) gone();
        });
        connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            if (status == QProcess::CrashExit)
                std::fprintf(stderr, "merovandilstek: the web view's helper %s ended by signal %d (%s)\n",
                             qPrintable(process_.program()), code, strsignal(code));
            else
                std::fprintf(stderr, "merovandilstek: the web view's helper %s ended with exit status %d\n",
                             qPrintable(process_.program()), code);
            gone();
        });
        process_.start();
        follow();
    }

    ~HelperView() override {
        // Its orders closed, the helper quits on its own; it is given a moment for that. What it
        // still reports is no longer heard.
        disconnect(&process_, nullptr, this, nullptr);
        process_.closeWriteChannel();
        if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(1000);
        }
    }

    void load(const QUrl &url) {
        follow();
        // The window was just shown or raised to show the page: the page comes above it again.
        if (shown_) send("show");
        send("load " + url.toEncoded());
    }

    void picture(const QString &file) { send("picture " + file.toUtf8()); }

protected:
    bool event(QEvent *e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }

    // The window moving, resized, minimised or shown again moves the page with it; the window
    // made active brings it above, where no window manager keeps it there.
    bool eventFilter(QObject *watched, QEvent *e) override {
        switch (e->type()) {
        case QEvent::WindowActivate:
            if (shown_) send("show");
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            follow();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, e);
    }

private:
    // The helper ended while the view showed its page: the view is no longer found by its name,
    // and goes. The owner is told once the call that made the view has returned (a helper that
    // fails to start says so at once), and not at all once the place has gone with the owner.
    void gone() {
        if (std::exchange(gone_, true)) return;
        setObjectName(QString());
        hide();
        deleteLater();
        if (ended_) QMetaObject::invokeMethod(parentWidget(), ended_, Qt::QueuedConnection);
    }

    void send(const QByteArray &line) {
        if (process_.state() != QProcess::NotRunning) process_.write(line + '\n');
    }

    // Tells the helper where the place is on the screen and whether it can be seen; only what
    // changed, since the window's every move comes here.
    void follow() {
        const bool seen = isVisible() && !window()->isMinimized();
        const QRect place(mapToGlobal(QPoint(0, 0)), size());
        if (seen && place != placed_) {
            placed_ = place;
            send("place " + QByteArray::number(place.x()) + ' ' + QByteArray::number(place.y()) + ' ' +
                 QByteArray::number(place.width()) + ' ' + QByteArray::number(place.height()));
        }
        if (seen != shown_) {
            shown_ = seen;
            send(seen ? "show" : "hide");
        }
    }

    void read_reports() {
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith(QLatin1String("title ")) || line == QLatin1String("title"))
                setProperty("title", line.mid(6));
            else if (line.startsWith(QLatin1String("loaded ")))
                setProperty("loaded", line.mid(7) == QLatin1String("1"));
            else if (line.startsWith(QLatin1String("pictured "))) {
                setProperty("pictured", line.mid(9) == QLatin1String("1"));
                setProperty("pictures", property("pictures").toInt() + 1);
            }
        }
    }

    QProcess process_;
    std::function<void()> ended_;
    bool gone_ = false;
    QRect placed_;
    bool shown_ = false;
};

} // namespace

QWidget *show(QWidget *host, const QString &name, const QUrl &url, QString &why,
              const std::function<void()> &ended) {
    // The browser engine ends the whole process when it is started as root with its sandbox on;
    // a sandbox is not switched off behind the user's back.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
        !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"))) {
        why = QStringLiteral("the web view does not run as root with its sandbox on");
        return nullptr;
    }
    auto *view = dynamic_cast<HelperView *>(host->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly));
    if (!view) {
        const QString helper = modules::module_path(QString::fromLatin1(helper_name));
        if (helper.isEmpty()) {
            why = QStringLiteral("the helper program ") + QLatin1String(helper_name) +
                  QStringLiteral(" was not found");
            return nullptr;
        }
        view = new HelperView(host, name, helper, ended);
        auto *layout = qobject_cast<QVBoxLayout *>(host->layout());
        if (!layout) layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        view->show();
    }
    view->load(url);
    return view;
}

bool picture(QWidget *view, const QString &file) {
    auto *helper = dynamic_cast<HelperView *>(view);
    // A line break would end the order early and start another; the helper trims its lines.
    if (!helper || file.isEmpty() || file.contains(QChar('\n')) || file.contains(QChar('\r')) ||
        file.trimmed() != file)
        return false;
    helper->picture(file);
    return true;
}

} // namespace web_view
