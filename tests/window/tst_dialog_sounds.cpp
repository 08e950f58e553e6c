// The questions' short sounds against a sound server that comes and goes: each sound reaches the
// server's sink, no sound starts a media pipeline, and sounds started by the hundred on a loaded
// machine while the server is killed, hung, stopped and started again never freeze the window
// nor its end. The test runs sound servers of its own, with a null sink, in a private runtime
// folder, so that it can take them away.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "support/child_job.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/sound_server.h"
#include "support/window_pulse.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

namespace {

const QStringList short_sounds = {QStringLiteral("Pistolet 4.mp3"), QStringLiteral("Trop tard.mp3"),
                                  QStringLiteral("Très bien.mp3"), QStringLiteral("Waouh.mp3"),
                                  QStringLiteral("Hou la.mp3")};

// Whether a media pipeline's library is in this process.
bool media_pipeline_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libgstreamer-1.0.so");
}

// Threads that keep every core busy while they live, as the other programs of a loaded machine.
class Load {
public:
    Load() {
        for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
            threads_.emplace_back([this] {
                // Each look at the flag is a load the compiler keeps: the loop spins.
                while (!done_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~Load() {
        done_ = true;
        for (std::thread &t : threads_)
            t.join();
    }

private:
    std::atomic<bool> done_{false};
    std::vector<std::thread> threads_;
};

QPushButton *button(Dialog *d, const char *name) {
    return control<QPushButton>(*d, QString::fromUtf8(name));
}

// A question of the deletion kind, answered by its first button with its sound.
Dialog::Request deletion() {
    Dialog::Request r;
    r.title = QStringLiteral("Supprimer ?");
    r.ok_text = QStringLiteral("Oui");
    r.cancel_text = QStringLiteral("Non");
    r.ok_sound = QStringLiteral("Pistolet 4.mp3");
    return r;
}

// The program plays its sounds by the hundred, on a loaded machine, while its sound server is
// killed, hung, stopped and started again between them, then ends. Says how long the window's
// thread was held at most and how long the window's end took, or why it could not run.
const child_job::Job
    sounds_against_a_failing_server("sounds_against_a_failing_server", [](const QStringList &) -> QString {
        SoundRuntime runtime;
        SoundServer server(runtime);
        if (!server.start()) return QStringLiteral("no sound server");
        StartedProgram program;
        Dialog *d = program.window().dialog();
        WindowPulse pulse;
        Load load;
        // What becomes of the server between one batch of sounds and the next.
        const std::vector<std::function<bool()>> changes = {
            [&] { return server.stop(SIGKILL), true; },   [&] { return server.start(); },
            [&] { return server.signal(SIGSTOP), true; }, [&] { return server.signal(SIGCONT), true; },
            [&] { return server.stop(SIGTERM), true; },   [&] { return server.start(); },
        };
        for (int round = 0; round < 60; ++round) {
            for (const QString &sound : short_sounds)
                d->play_sound(sound);
            when_modal<Dialog>(
                [](Dialog *shown) { QTest::mouseClick(button(shown, "OKButton"), Qt::LeftButton); });
            d->ask(deletion()).answer();
            if (!changes.at(std::size_t(round) % changes.size())())
                return QStringLiteral("the sound server did not come back");
            for (const QString &sound : short_sounds)
                d->play_sound(sound);
            if (!pulse.beats()) return QStringLiteral("the window stopped");
        }
        server.signal(SIGCONT);
        QElapsedTimer end;
        end.start();
        program.end();
        return QStringLiteral("held %1 ms, ended in %2 ms").arg(pulse.longest_ms()).arg(end.elapsed());
    });

} // namespace

class TestDialogSounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void each_sound_reaches_the_sink_data();
    void each_sound_reaches_the_sink();
    void no_sound_starts_a_media_pipeline();
    void failing_sound_server_never_freezes_the_window();

private:
    std::unique_ptr<SoundRuntime> runtime_;
    std::unique_ptr<SoundServer> server_;
};

void TestDialogSounds::initTestCase() {
    runtime_ = std::make_unique<SoundRuntime>();
    server_ = std::make_unique<SoundServer>(*runtime_);
    QVERIFY(server_->start());
}

void TestDialogSounds::each_sound_reaches_the_sink_data() {
    QTest::addColumn<QString>("sound");
    for (const QString &sound : short_sounds)
        QTest::newRow(qPrintable(sound)) << sound;
}

// Each of the shipped sounds is heard whole enough: something else than silence reaches the
// server's sink while it plays.
void TestDialogSounds::each_sound_reaches_the_sink() {
    QFETCH(QString, sound);
    StartedProgram program;
    Dialog *d = program.window().dialog();
    SinkListener listener;
    QVERIFY(listener.listening());
    listener.forget();
    d->play_sound(sound);
    QTRY_VERIFY_WITH_TIMEOUT(listener.heard(), 30000);
}

// The short sounds play without a media pipeline: a pipeline's position timer and decoder
// threads can deadlock the window's thread against the server or against themselves.
void TestDialogSounds::no_sound_starts_a_media_pipeline() {
    StartedProgram program;
    Dialog *d = program.window().dialog();
    SinkListener listener;
    QVERIFY(listener.listening());
    for (const QString &sound : short_sounds) {
        listener.forget();
        d->play_sound(sound);
        QTRY_VERIFY_WITH_TIMEOUT(listener.heard(), 30000);
    }
    QVERIFY(!media_pipeline_loaded());
}

void TestDialogSounds::failing_sound_server_never_freezes_the_window() {
    const QString said = child_job::run("sounds_against_a_failing_server");
    const QRegularExpression measured(QStringLiteral("^held (\\d+) ms, ended in (\\d+) ms$"));
    const QRegularExpressionMatch m = measured.match(said);
    QVERIFY2(m.hasMatch(), qPrintable(said));
    qInfo("%s", qPrintable(said));
    // Generous bounds: a loaded machine holds the window for a while, a frozen one for ever.
    QVERIFY2(m.captured(1).toLongLong() < 15000, qPrintable(said));
    QVERIFY2(m.captured(2).toLongLong() < 15000, qPrintable(said));
}

TEST_MAIN_WITH_CHILD_JOBS(TestDialogSounds)
#include "tst_dialog_sounds.moc"
