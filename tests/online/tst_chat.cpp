#include <QAction>
#include <QLabel>
#include <QtTest>

#include "language/language_texts.h"
#include "online/frm_chat.h"
#include "online/web_links.h"
#include "platform/core/own_messages.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/program.h"
#include "support/test_main.h"
#include "window/frm_merovandilstek.h"

// The chat window: the maker's chat page, loaded again at every click of its menu entry.
class TestChat : public QObject {
    Q_OBJECT
private slots:
    void view_refused_without_shared_contexts();
    void chat_loaded_at_every_click();
};

// A web view that cannot be made leaves a message in the chat's place and the program running.
// The shared contexts are taken away for this one test: the program's own preparation set them.
void TestChat::view_refused_without_shared_contexts() {
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/chat.php"), QByteArray("<html><body>chat</body></html>"));
    ProgramFolder folder;
    folder.write_settings();
    UrlCatcher catcher;
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    w.menu(QStringLiteral("mnu_chat"))->trigger();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    frm_chat *chat = w.links().chat_window();
    QVERIFY(chat);
    QVERIFY(chat->isVisible());
    QVERIFY(!chat->findChild<QWidget *>(QStringLiteral("WebBrowser1")));
    QVERIFY(control<QLabel>(*chat, QStringLiteral("status"))->isVisible());
    QCOMPARE(control<QLabel>(*chat, QStringLiteral("status"))->text(),
             w.texts().own(own_messages::chat_in_browser));
    QVERIFY(w.isVisible());
    save_screenshot(chat, QStringLiteral("frm_chat_without_view"));
}

void TestChat::chat_loaded_at_every_click() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/chat.php"),
                 QByteArray("<html><head><title>Chat room</title></head>"
                            "<body style='background:#9ecae1'><h1>QVR chat room</h1></body></html>"));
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
    QVERIFY(catcher.urls.isEmpty());
    save_screenshot(chat, QStringLiteral("frm_chat"));
}

MEROVANDILSTEK_TEST_MAIN(TestChat)
#include "tst_chat.moc"
