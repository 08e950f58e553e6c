#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

// Sound servers of a test's own, with a null sink, in a private runtime folder, so that the test
// can kill, hang and start them again under the program's feet.

// A private runtime folder for this process's sound servers and the program's connection to
// them, set for the whole process while it lives. The client library is told not to start a
// server of its own where none runs: a server taken away must stay away.
class SoundRuntime {
public:
    SoundRuntime();
    QString socket() const { return dir_.filePath(QStringLiteral("pulse/native")); }

private:
    QTemporaryDir dir_;
};

// A sound server with one null sink, "nullsink", as a machine without a sound card has it. It
// ends with the test's process, however that ends: a server left behind would play on for nobody.
class SoundServer {
public:
    explicit SoundServer(const SoundRuntime &runtime) : runtime_(runtime) {}
    ~SoundServer() { stop(SIGKILL); }
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Starts the server and waits until it takes clients; false when it does not come up.
    bool start();
    // Sends `signal` to the server; SIGKILL and SIGTERM wait until it is gone.
    void stop(int signal);
    // Sends `signal` to the running server: SIGSTOP hangs it as a server that no longer answers,
    // without closing its clients' connections; SIGCONT wakes it.
    void signal(int signal);

private:
    const SoundRuntime &runtime_;
    std::unique_ptr<QProcess> process_;
};

// Records what the server's null sink plays, as a listener at the loudspeaker would hear it.
class SinkListener {
public:
    SinkListener();
    ~SinkListener();
    SinkListener(const SinkListener &) = delete;
    SinkListener &operator=(const SinkListener &) = delete;
    bool listening();
    // Forgets what was heard so far.
    void forget();
    // Whether anything but silence came from the sink since the last `forget`.
    bool heard();

private:
    QProcess recorder_;
    bool heard_ = false;
};

// A helper program that the system ends with the test's process, however that ends.
void ends_with_the_test(QProcess &process);
