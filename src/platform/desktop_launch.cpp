#include "platform/desktop_launch.h"

#include <QProcess>
#include <cstdio>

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
    auto tell = [p, program, ended](const Ended &e) {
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
