#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "language/language_texts.h"
#include "online/frm_chat.h"
#include "online/web_links.h"
#include "platform/core/own_messages.h"
#include "support/address_sanitizer.h"
#include "support/chat_helpers.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/program.h"
#include "support/without_modules.h"
#include "window/frm_merovandilstek.h"

// The chat window: the maker's chat page, loaded again at every click of its menu entry.
class TestChat : public QObject {
    Q_OBJECT
private slots:
    void chat_without_its_helper();
    void chat_loaded_at_every_click();
    void chat_helper_ending_is_told_data();
    void chat_helper_ending_is_told();
};

int chat_helpers_running() {
    return int(chat_helpers().size());
}

// What this process writes on its standard error while the object lives, into a file of its own.
class StandardError {
public:
    StandardError() {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardError() { give_back(); }
    // Everything written so far, standard error going where it went before.
    QByteArray said() {
        give_back();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void give_back() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// Run as installed without the helper program that shows the page: the test runs again in a
// copy of this executable, alone in a folder with no lib/ beside or above it. The chat window
// says why in its status line, the page goes to the user's browser, the program runs on, and
// the program's error output names the missing helper.
void TestChat::chat_without_its_helper() {
    if (!running_without_modules()) {
        bool passed = false;
        const QByteArray output = rerun_without_modules("chat_without_its_helper", &passed);
        QVERIFY2(passed, output.constData());
        QVERIFY2(output.contains("merovandilstek_chat was not found"), output.constData());
        return;
    }
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/chat.php"), QByteArray("<html><body>chat</body></html>"));
    ProgramFolder folder;
    folder.write_settings();
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    w.menu(QStringLiteral("mnu_chat"))->trigger();
    frm_chat *chat = w.links().chat_window();
    QVERIFY(chat);
    QVERIFY(chat->isVisible());
    QCOMPARE(chat->windowTitle(), QStringLiteral("QVR Chat"));
    QVERIFY(!chat->findChild<QWidget *>(QStringLiteral("WebBrowser1")));
    QVERIFY(control<QLabel>(*chat, QStringLiteral("status"))->isVisible());
    QCOMPARE(control<QLabel>(*chat, QStringLiteral("status"))->text(),
             w.texts().own(own_messages::chat_in_browser));
    QCOMPARE(catcher.urls().size(), 1);
    QCOMPARE(catcher.urls().first().path(), QStringLiteral("/chat.php"));
    QVERIFY(w.isVisible());
    save_screenshot(chat, QStringLiteral("frm_chat_without_view"));
}

void TestChat::chat_loaded_at_every_click() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/chat.php"), test_chat_page);
    ProgramFolder folder;
    folder.write_settings();
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QVERIFY(!w.findChild<frm_chat *>()); // made at the first click, not at start
    w.menu(QStringLiteral("mnu_chat"))->trigger();
    frm_chat *chat = w.links().chat_window();
    QVERIFY(chat);
    QVERIFY(chat->isVisible());
    QCOMPARE(chat->windowTitle(), QStringLiteral("QVR Chat"));
    QVERIFY(chat->findChild<QWidget *>(QStringLiteral("WebBrowser1")));
    QCOMPARE(control<QWidget>(*chat, QStringLiteral("WebBrowser1"))->objectName(),
             QStringLiteral("WebBrowser1"));
    QVERIFY(control<QLabel>(*chat, QStringLiteral("status"))->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for(QStringLiteral("/chat.php")).size(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(
        control<QWidget>(*chat, QStringLiteral("WebBrowser1"))->property("title").toString(),
        QStringLiteral("Chat room"), 15000);
    w.menu(QStringLiteral("mnu_chat"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for(QStringLiteral("/chat.php")).size(), 2, 15000);
    QCOMPARE(w.links().chat_window(), chat); // the same window, loaded again
    QVERIFY(catcher.urls().isEmpty());
    // The page is drawn, over the whole place the window keeps for it.
    QVERIFY(save_screenshot_with_chat(chat, control<QWidget>(*chat, QStringLiteral("WebBrowser1")),
                                      QStringLiteral("frm_chat")));
    // The page is shown by a program of the chat's own, which ends with the chat window.
    QCOMPARE(chat_helpers_running(), 1);
    w.links().close_chat();
    QVERIFY(!w.links().chat_window());
    QTRY_COMPARE_WITH_TIMEOUT(chat_helpers_running(), 0, 15000);
}

void TestChat::chat_helper_ending_is_told_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("told");
    QTest::newRow("killed") << int(SIGKILL) << "ended by signal 9";
    QTest::newRow("terminated") << int(SIGTERM) << "ended by signal 15";
    // The sanitizer catches a fault of a program built with it, reports it and exits with status 1.
    QTest::newRow("crashed") << int(SIGSEGV)
                             << (address_sanitizer ? "ended with exit status 1" : "ended by signal 11");
}

// The helper showing the chat page ends on its own (killed, or crashed as a fault ends it): the
// chat window says the page went and how to have it back, the error output says how the helper
// ended, and the chat's next opening shows the page again with a new helper. The window closes
// as ever, leaving no helper behind.
void TestChat::chat_helper_ending_is_told() {
    QFETCH(int, signal);
    QFETCH(QString, told);
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/chat.php"), test_chat_page);
    ProgramFolder folder;
    folder.write_settings();
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    w.menu(QStringLiteral("mnu_chat"))->trigger();
    frm_chat *chat = w.links().chat_window();
    QVERIFY(chat);
    QTRY_COMPARE_WITH_TIMEOUT(
        control<QWidget>(*chat, QStringLiteral("WebBrowser1"))->property("title").toString(),
        QStringLiteral("Chat room"), 15000);
    const QList<pid_t> helpers = chat_helpers();
    QCOMPARE(helpers.size(), 1);
    QLabel *status = control<QLabel>(*chat, QStringLiteral("status"));
    {
        StandardError standard_error;
        QCOMPARE(::kill(helpers.first(), signal), 0);
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), 15000);
        const QByteArray said = standard_error.said();
        QVERIFY2(said.contains("merovandilstek: the web view's helper"), said.constData());
        QVERIFY2(said.contains(told.toUtf8()), said.constData());
    }
    QCOMPARE(status->text(), w.texts().own(own_messages::chat_page_ended));
    QTRY_VERIFY(!chat->findChild<QWidget *>(QStringLiteral("WebBrowser1")));
    QCOMPARE(chat_helpers_running(), 0);
    QVERIFY(chat->isVisible());
    QVERIFY(catcher.urls().isEmpty()); // the page went, the browser was not opened instead

    w.menu(QStringLiteral("mnu_chat"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for(QStringLiteral("/chat.php")).size(), 2, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(
        control<QWidget>(*chat, QStringLiteral("WebBrowser1"))->property("title").toString(),
        QStringLiteral("Chat room"), 15000);
    QVERIFY(status->isHidden());
    QCOMPARE(chat_helpers_running(), 1);
    w.links().close_chat();
    QVERIFY(!w.links().chat_window());
    QTRY_COMPARE_WITH_TIMEOUT(chat_helpers_running(), 0, 15000);
}

QTEST_MAIN(TestChat)
#include "tst_chat.moc"
