#include "platform/mail.h"

#include <QProcess>

namespace mail {

namespace {

// The launcher's own exit status when no mail program is set up for mailto: addresses.
constexpr int no_method = 3;

// A launcher still running when its owner goes (the program ends) is stopped without telling
// anyone: what it would tell would reach a window that is being taken down.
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

own_messages::Message outcome(const QProcess &p) {
    if (p.exitStatus() == QProcess::CrashExit)
        return {own_messages::mail_failed, {program(), p.errorString()}};
    if (p.exitCode() == 0) return {};
    if (p.exitCode() == no_method) return {own_messages::mail_no_program, {}};
    return {own_messages::mail_failed, {program(), QString::number(p.exitCode())}};
}

} // namespace

void compose(QObject *owner, const QString &mailto,
             const std::function<void(const own_messages::Message &)> &done) {
    auto *p = new Launch(owner);
    p->setProgram(program());
    p->setArguments({mailto});
    // Nothing is read from it, so a mail program that stays attached never waits on a full pipe.
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::errorOccurred, p, [p, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        done({own_messages::mail_not_started, {program(), p->errorString()}});
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::finished, p, [p, done] {
        done(outcome(*p));
        p->deleteLater();
    });
    p->start();
}

} // namespace mail
