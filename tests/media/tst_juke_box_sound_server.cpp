// The juke boxes against a sound server that hangs or goes: a programme plays over the test's own
// sound server, the server stops answering (SIGSTOP, as a hung server does), and the user goes on
// (plays again, stops, chooses a category, closes the juke box) and ends the program. The window
// answers throughout and the end does not wait. And once a server restarted or woken comes back,
// the programme played again is heard at the server's sink. Each case runs in a process of its
// own: the player a hung server holds stays held there until that process ends.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QtTest>
#include <csignal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "media/frm_audio.h"
#include "media/frm_video.h"
#include "media/frm_wmp.h"
#include "media/media.h"
#include "media/player_view.h"
#include "platform/media.h"
#include "support/child_job.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/program.h"
#include "support/sound_server.h"
#include "support/startup_page.h"
#include "support/window_pulse.h"
#include "window/frm_merovandilstek.h"

namespace {

#ifdef MEROVANDILSTEK_TEST_MEDIA
// The longest the window may be held while the server hangs. A window waiting on the hung server
// was held 5 to 45 seconds at a time; one that waits for nothing answers within a tenth of a
// second, or a few tenths where the machine is loaded enough to keep a runnable thread waiting
// for its turn.
constexpr qint64 longest_answer_ms = 2000;

const QByteArray categories = "<?xml version=\"1.0\"?>\r\n<DSCategory>\r\n  <Category>\r\n    <Id>1</Id>\r\n"
                              "    <Lib>Koi</Lib>\r\n  </Category>\r\n</DSCategory>";

// The maker's server with one programme of the juke box `kind` ("radio" or "video"): the
// three seconds of tone, or of colour bars with a tone, made at build time.
bool serve_one_programme(HttpServer &server, const QString &kind) {
    const QString base = server.base_url();
    server.use_as_maker_server();
    server.serve("/radio/emission/Category.xml", categories, "text/xml");
    QFile sample(QStringLiteral(MEROVANDILSTEK_TEST_MEDIA) + (kind == "video" ? "/bars.webm" : "/tone.mp3"));
    if (!sample.open(QIODevice::ReadOnly)) return false;
    if (kind == "video") {
        server.serve("/radio/video.xml",
                     ("<DSVid>\r\n<Vid>\r\n<File>" + base +
                      "/media/bars.webm</File>\r\n<Title>Koi</Title>\r\n<Id>1</Id>\r\n"
                      "<Category>1</Category>\r\n</Vid>\r\n</DSVid>")
                         .toUtf8(),
                     "text/xml");
        server.serve("/media/bars.webm", sample.readAll(), "video/webm");
    } else {
        server.serve(
            "/radio/emission/config.xml",
            ("<Folder>" + base + "/e</Folder>\n<Title>Tone</Title>\n<Id>1</Id>\n<Category>1</Category>\n")
                .toUtf8(),
            "text/xml");
        server.serve("/e/configEmission.xml",
                     ("<SoundFile128>" + base + "/e/tone.mp3</SoundFile128>\n").toUtf8());
        server.serve("/e/tone.mp3", sample.readAll(), "audio/mpeg");
    }
    server.serve("/radio/stat.php", "ok");
    return true;
}

void click_first_row(QTreeWidget *list) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
}

// The juke box `kind` plays its programme over a sound server of the job's own; once it plays,
// the server hangs, and the user plays the programme again, stops it, chooses a category, closes
// the juke box and ends the program. Says how long the window's thread was held at most from the
// hang on and how long the end took, or by which step it was held too long, or why it could not
// run.
const child_job::Job juke_box_against_a_hung_server(
    "juke_box_against_a_hung_server", [](const QStringList &arguments) -> QString {
        QElapsedTimer job;
        job.start();
        const QString kind = arguments.value(0);
        SoundRuntime runtime;
        SoundServer sound_server(runtime);
        if (!sound_server.start()) return QStringLiteral("no sound server");
        HttpServer server;
        if (!serve_one_programme(server, kind)) return QStringLiteral("no sample media");
        // No notice at the start: the juke box is opened by its menu entry.
        auto program = std::make_unique<StartedProgram>(QStringList(), QMap<int, QString>{{8, "255010"}});
        // However the job ends, the server wakes before the program goes.
        const auto wake = qScopeGuard([&sound_server] { sound_server.signal(SIGCONT); });
        frm_merovandilstek &w = program->window();
        wait_for_start_up(w);
        const bool video = kind == "video";
        w.menu(video ? "mnu_qtv" : "mnu_viewer")->trigger();
        JukeBoxWindow *box = video ? static_cast<JukeBoxWindow *>(w.media().video_if_loaded())
                                   : static_cast<JukeBoxWindow *>(w.media().audio_if_loaded());
        if (!box) return QStringLiteral("no juke box");
        const QPointer<JukeBoxWindow> box_alive = box;
        if (!QTest::qWaitFor([&] { return !box->fetching(); }, 30000)) return QStringLiteral("no catalogue");
        QTreeWidget *list = box->findChild<QTreeWidget *>(video ? "ListView_vidéo" : "ListView_audio");
        if (!list || list->topLevelItemCount() != 1) return QStringLiteral("no programme listed");
        click_first_row(list);
        if (!QTest::qWaitFor([&] { return !box->fetching(); }, 30000))
            return QStringLiteral("no configuration");
        QWidget *player_window = video ? static_cast<QWidget *>(w.media().wmp_if_loaded()) : box;
        media::Player *player = control<PlayerView>(*player_window, "WMP1")->player();
        // Playing for real: the server takes the sound.
        if (!QTest::qWaitFor([&] { return player->position_ms() > 100 || !player->error().isEmpty(); },
                             30000))
            return QStringLiteral("the programme did not play");
        if (!player->error().isEmpty()) return player->error();

        qInfo("playing %lld ms after the job's start", job.elapsed());
        sound_server.signal(SIGSTOP);
        WindowPulse pulse;
        QComboBox *selector = box->findChild<QComboBox *>(video ? "cbo_vidéo" : "cbo_audio");
        QPushButton *play_pause = control<QPushButton>(*player_window, "play_pause");
        // What the user does next, each followed by a while of the window's own life (the juke
        // box's display ticks every half second), until the window has been held too long. Each
        // says what the window failed to show, if anything.
        const std::vector<std::pair<QString, std::function<QString()>>> steps = {
            {QStringLiteral("the hang"), [] { return QString(); }},
            {QStringLiteral("the next play"),
             [&] {
                 click_first_row(list);
                 if (!QTest::qWaitFor([&] { return !box->fetching(); }, 30000))
                     return QStringLiteral("no play");
                 // The bar says it plays, as asked, whatever the server does.
                 if (!QTest::qWaitFor([&] { return play_pause->text() == "Pause"; }, 30000))
                     return QStringLiteral("the bar shows ") + play_pause->text();
                 return QString();
             }},
            {QStringLiteral("the stop"),
             [&] {
                 QTest::mouseClick(control<QPushButton>(*player_window, "stop"), Qt::LeftButton);
                 return play_pause->text() == "Play" ? QString()
                                                     : QStringLiteral("the bar shows ") + play_pause->text();
             }},
            {QStringLiteral("the next request"),
             [&] {
                 selector->setFocus();
                 QTest::keyClick(selector, Qt::Key_Down); // the catalogue asked for again
                 return QTest::qWaitFor([&] { return !box->fetching(); }, 30000)
                            ? QString()
                            : QStringLiteral("no catalogue");
             }},
            {QStringLiteral("the closing"),
             [&] {
                 box->close();
                 return QTest::qWaitFor([&] { return box_alive.isNull(); }, 30000)
                            ? QString()
                            : QStringLiteral("not unloaded");
             }},
        };
        for (const auto &[step, action] : steps) {
            QString missing = action();
            if (missing.isEmpty() && !pulse.beats(100)) missing = QStringLiteral("no pulse");
            qInfo("after %s: held at most %lld ms", qPrintable(step), pulse.longest_ms());
            if (!missing.isEmpty() || pulse.longest_ms() >= longest_answer_ms) {
                // A program the server holds would hold the job's end too: it is left to the
                // process's end, as the rest of what the job made.
                static_cast<void>(program.release());
                return QStringLiteral("held %1 ms by %2 %3").arg(pulse.longest_ms()).arg(step, missing);
            }
        }
        QElapsedTimer end;
        end.start();
        program.reset();
        const qint64 ended = end.elapsed();
        return QStringLiteral("held %1 ms, ended in %2 ms").arg(pulse.longest_ms()).arg(ended);
    });

media::Player *player(QWidget *player_window) {
    return control<PlayerView>(*player_window, "WMP1")->player();
}

// Opens the juke box `kind` by its menu entry and waits for its catalogue; null when it does not
// come.
JukeBoxWindow *open_juke_box(frm_merovandilstek &w, const QString &kind) {
    const bool video = kind == "video";
    w.menu(video ? "mnu_qtv" : "mnu_viewer")->trigger();
    JukeBoxWindow *box = video ? static_cast<JukeBoxWindow *>(w.media().video_if_loaded())
                               : static_cast<JukeBoxWindow *>(w.media().audio_if_loaded());
    if (!box || !QTest::qWaitFor([&] { return !box->fetching(); }, 30000)) return nullptr;
    return box;
}

// The juke box `kind` plays its programme over a sound server of the job's own; the server goes
// away as `how` says ("restart": it ends once the programme has ended, and a new one starts;
// "stop": it is stopped while the programme plays, then woken), and comes back. The user then
// chooses the same programme again ("choose"), presses the play button after the stop button
// ("button"), or closes the juke box, opens it again and chooses the programme ("reopen"). Says
// "heard" when the programme is heard at the server's sink each time, or what was not heard.
const child_job::Job programme_after_the_server_came_back(
    "programme_after_the_server_came_back", [](const QStringList &arguments) -> QString {
        const QString kind = arguments.value(0);
        const QString how = arguments.value(1);
        const QString again = arguments.value(2);
        SoundRuntime runtime;
        SoundServer sound_server(runtime);
        if (!sound_server.start()) return QStringLiteral("no sound server");
        HttpServer server;
        if (!serve_one_programme(server, kind)) return QStringLiteral("no sample media");
        auto program = std::make_unique<StartedProgram>(QStringList(), QMap<int, QString>{{8, "255010"}});
        const auto wake = qScopeGuard([&sound_server] { sound_server.signal(SIGCONT); });
        frm_merovandilstek &w = program->window();
        wait_for_start_up(w);
        const bool video = kind == "video";
        QPointer<JukeBoxWindow> box = open_juke_box(w, kind);
        if (!box) return QStringLiteral("no catalogue");
        const auto list = [&] {
            return box->findChild<QTreeWidget *>(video ? "ListView_vidéo" : "ListView_audio");
        };
        if (!list() || list()->topLevelItemCount() != 1) return QStringLiteral("no programme listed");
        QWidget *player_window = nullptr;
        // The user chooses the programme; it is heard at the sink within the programme's length,
        // and a video shows its pictures again.
        const auto choose_and_hear = [&]() -> bool {
            SinkListener listener;
            if (!listener.listening()) return false;
            const long frames_before = player_window ? player(player_window)->frames() : 0;
            click_first_row(list());
            if (!QTest::qWaitFor([&] { return !box->fetching(); }, 30000)) return false;
            player_window = video ? static_cast<QWidget *>(w.media().wmp_if_loaded()) : box.data();
            return player_window && QTest::qWaitFor([&] { return listener.heard(); }, 15000) &&
                   (!video ||
                    QTest::qWaitFor([&] { return player(player_window)->frames() > frames_before; }, 15000));
        };
        if (!choose_and_hear()) return QStringLiteral("the first play was not heard");
        media::Player *shown = player(player_window);
        if (how == "stop") {
            // The server stops while the programme plays and is woken after a few seconds, longer
            // than its clients wait for an answer (a second or two left them playing on).
            sound_server.signal(SIGSTOP);
            QTest::qWait(8000);
            sound_server.signal(SIGCONT);
        }
        // The programme plays to its end.
        if (!QTest::qWaitFor([&] { return shown->paused(); }, 60000)) return QStringLiteral("no end");
        if (again == "button")
            QTest::mouseClick(control<QPushButton>(*player_window, "stop"), Qt::LeftButton);
        if (how == "restart") {
            sound_server.stop(SIGTERM);
            if (!sound_server.start()) return QStringLiteral("no sound server again");
        }

        if (again == "reopen") {
            box->close();
            if (!QTest::qWaitFor([&] { return box.isNull(); }, 30000)) return QStringLiteral("not closed");
            box = open_juke_box(w, kind);
            if (!box) return QStringLiteral("no catalogue again");
        }
        if (again == "button") {
            SinkListener listener;
            if (!listener.listening()) return QStringLiteral("no listener");
            const long frames_before = shown->frames();
            QTest::mouseClick(control<QPushButton>(*player_window, "play_pause"), Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return listener.heard(); }, 15000))
                return QStringLiteral("the play button was not heard");
            if (video && !QTest::qWaitFor([&] { return shown->frames() > frames_before; }, 15000))
                return QStringLiteral("the play button showed no picture");
        } else if (!choose_and_hear()) {
            return QStringLiteral("the programme chosen again was not heard");
        }
        return QStringLiteral("heard");
    });
#endif

} // namespace

class TestJukeBoxSoundServer : public QObject {
    Q_OBJECT
private slots:
    void hung_sound_server_never_holds_the_window_data();
    void hung_sound_server_never_holds_the_window();
    void programme_heard_after_the_server_came_back_data();
    void programme_heard_after_the_server_came_back();
};

void TestJukeBoxSoundServer::hung_sound_server_never_holds_the_window_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("radio") << "radio";
    QTest::newRow("video") << "video";
}

void TestJukeBoxSoundServer::hung_sound_server_never_holds_the_window() {
#ifndef MEROVANDILSTEK_TEST_MEDIA
    QSKIP("gst-launch-1.0 was not found at build time: no sample media");
#else
    QFETCH(QString, kind);
    const QString said = child_job::run("juke_box_against_a_hung_server", {kind});
    const QRegularExpression measured(QStringLiteral("^held (\\d+) ms, ended in (\\d+) ms$"));
    const QRegularExpressionMatch m = measured.match(said);
    QVERIFY2(m.hasMatch(), qPrintable(said));
    qInfo("%s", qPrintable(said));
    QVERIFY2(m.captured(1).toLongLong() < longest_answer_ms, qPrintable(said));
    // The end hands the player over and waits for nothing either.
    QVERIFY2(m.captured(2).toLongLong() < longest_answer_ms, qPrintable(said));
#endif
}

void TestJukeBoxSoundServer::programme_heard_after_the_server_came_back_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("again");
    for (const char *kind : {"radio", "video"})
        for (const char *how : {"restart", "stop"})
            for (const char *again : {"choose", "button"})
                QTest::addRow("%s, %s, %s", kind, how, again) << kind << how << again;
    QTest::newRow("video, restart, reopen") << "video"
                                            << "restart"
                                            << "reopen";
}

void TestJukeBoxSoundServer::programme_heard_after_the_server_came_back() {
#ifndef MEROVANDILSTEK_TEST_MEDIA
    QSKIP("gst-launch-1.0 was not found at build time: no sample media");
#else
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(QString, again);
    QCOMPARE(child_job::run("programme_after_the_server_came_back", {kind, how, again}),
             QStringLiteral("heard"));
#endif
}

TEST_MAIN_WITH_CHILD_JOBS(TestJukeBoxSoundServer)
#include "tst_juke_box_sound_server.moc"
