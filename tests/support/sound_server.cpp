/*
 * Runs pulseaudio servers and parec recorders as child processes, each set to be killed when the
 * test process dies. SoundRuntime points the client library at a temporary runtime folder through
 * environment variables. SoundServer starts a server there and waits for its socket to appear.
 * SinkListener records the null sink's monitor as raw mono 16-bit samples. SoundServer holds its
 * runtime by reference, so the runtime must outlive it.
 */
#include "support/sound_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

void ends_with_the_test(QProcess &process) {
    // The modifier runs in the child before exec; PR_SET_PDEATHSIG has the kernel send SIGKILL to
    // the child when its parent dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

SoundRuntime::SoundRuntime() {
    QFile config(dir_.filePath(QStringLiteral("client.conf")));
    // autospawn is turned off through the client configuration file named by PULSE_CLIENTCONFIG
    // below.
    if (config.open(QIODevice::WriteOnly)) config.write("autospawn = no\n");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(config.fileName()));
    // Without PULSE_SERVER, clients look for the socket under XDG_RUNTIME_DIR, which is the path
    // socket() gives.
    qunsetenv("PULSE_SERVER");
}

bool SoundServer::start() {
    // A server left from an earlier start is killed first.
    stop(SIGKILL);
    // What a killed server left behind would pass for a running one.
    QFile::remove(runtime_.socket());
    QFile::remove(QFileInfo(runtime_.socket()).dir().filePath(QStringLiteral("pid")));
    process_ = std::make_unique<QProcess>();
    ends_with_the_test(*process_);
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    process_->start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                     QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("--load=module-null-sink sink_name=nullsink"),
                     QStringLiteral("--load=module-native-protocol-unix")});
    if (!process_->waitForStarted(30000)) return false;
    // The wait also ends if the server exits before its socket appears; the final state check then
    // turns that into false.
    return QTest::qWaitFor(
               [this] {
                   return QFileInfo::exists(runtime_.socket()) || process_->state() == QProcess::NotRunning;
               },
               30000) &&
           process_->state() == QProcess::Running;
}

void SoundServer::stop(int signal) {
    // SIGCONT comes first, so that a server hung by SIGSTOP can act on a catchable signal such as
    // SIGTERM.
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    ::kill(pid_t(process_->processId()), SIGCONT);
    ::kill(pid_t(process_->processId()), signal);
    // Waits at most 30 seconds, whether or not the signal ends the process.
    process_->waitForFinished(30000);
}

void SoundServer::signal(int signal) {
    // Does nothing when no server runs.
    if (process_ && process_->state() == QProcess::Running) ::kill(pid_t(process_->processId()), signal);
}

SinkListener::SinkListener() {
    ends_with_the_test(recorder_);
    recorder_.setStandardErrorFile(QProcess::nullDevice());
    // Samples arrive as signed 16-bit little-endian, one channel, 22050 per second.
    recorder_.start(QStringLiteral("parec"),
                    {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"), QStringLiteral("--raw"),
                     QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                     QStringLiteral("--rate=22050")});
}

SinkListener::~SinkListener() {
    recorder_.kill();
    recorder_.waitForFinished(30000);
}

bool SinkListener::listening() {
    return recorder_.waitForStarted(30000);
}

void SinkListener::forget() {
    // Reading the output drops the samples gathered so far, so a later heard() sees only newer
    // ones.
    recorder_.readAllStandardOutput();
    heard_ = false;
}

bool SinkListener::heard() {
    const QByteArray samples = recorder_.readAllStandardOutput();
    // Silence is all-zero bytes, so any nonzero byte counts; heard_ stays true until forget().
    heard_ = heard_ || std::any_of(samples.cbegin(), samples.cend(), [](char c) { return c != 0; });
    return heard_;
}
