#include "platform/desktop_launch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace desktop_launch {

namespace {

// A launcher that shows the busy pointer from its start until it has ended, its limit has run
// out or it goes with its owner, whichever comes first, and takes it back exactly once.
class Launch : public QProcess {
public:
    explicit Launch(QObject *owner) : QProcess(owner) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        auto *limit = new QTimer(this);
        limit->setObjectName(QStringLiteral("busy_limit"));
        limit->setSingleShot(true);
        QObject::connect(limit, &QTimer::timeout, this, [this] { not_busy(); });
        limit->start(busy_limit_ms);
    }
    ~Launch() override {
        disconnect();
        not_busy();
        if (state() != NotRunning) {
            kill();
            waitForFinished(1000);
        }
    }
    void not_busy() {
        if (!busy_) return;
        busy_ = false;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    bool busy_ = true;
};

} // namespace

own_messages::Message failure(const Ended &e, const QString &program, const Wording &wording,
                              const QStringList &subject) {
    if (!e.started) return {wording.not_started, subject + QStringList{program}};
    if (e.crashed) return {wording.crashed, subject + QStringList{program}};
    if (e.status == 0) return {};
    if (e.status == no_program_status) return {wording.no_program, subject};
    return {wording.status, subject + QStringList{program, QString::number(e.status)}};
}

void start(QObject *owner, const QString &program, const QString &argument,
           const std::function<void(const Ended &)> &ended) {
    auto *p = new Launch(owner);
    p->setObjectName(program);
    p->setProgram(program);
    p->setArguments({argument});
    // Nothing is read from it, so a program that stays attached never waits on a full pipe.
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    // The pointer is given back before the caller tells the user anything.
    auto tell = [p, program, ended](const Ended &e) {
        p->not_busy();
        // Qt's own words stay in the error output, for whoever looks into it.
        if (!e.error.isEmpty())
            std::fprintf(stderr, "merovandilstek: %s: %s\n", qPrintable(program), qPrintable(e.error));
        if (ended) ended(e);
        p->deleteLater();
    };
    QObject::connect(p, &QProcess::errorOccurred, p, [p, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        Ended e;
        e.started = false;
        e.error = p->errorString();
        tell(e);
    });
    QObject::connect(p, &QProcess::finished, p, [p, tell] {
        Ended e;
        e.crashed = p->exitStatus() == QProcess::CrashExit;
        e.status = e.crashed ? 0 : p->exitCode();
        if (e.crashed) e.error = p->errorString();
        tell(e);
    });
    p->start();
}

} // namespace desktop_launch
