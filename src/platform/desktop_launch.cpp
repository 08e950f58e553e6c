#include "platform/desktop_launch.h"

#include <QProcess>

namespace desktop_launch {

namespace {

class Launch : public QProcess {
public:
    using QProcess::QProcess;
    ~Launch() override {
        disconnect();
        if (state() != NotRunning) {
            kill();
            waitForFinished(1000);
        }
    }
};

} // namespace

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
    QObject::connect(p, &QProcess::errorOccurred, p, [p, ended](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        Ended e;
        e.started = false;
        e.error = p->errorString();
        if (ended) ended(e);
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::finished, p, [p, ended] {
        Ended e;
        e.crashed = p->exitStatus() == QProcess::CrashExit;
        e.status = e.crashed ? 0 : p->exitCode();
        if (e.crashed) e.error = p->errorString();
        if (ended) ended(e);
        p->deleteLater();
    });
    p->start();
}

} // namespace desktop_launch
