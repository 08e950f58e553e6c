#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>

#include "platform/core/hosts.h"
#include "platform/core/task.h"
#include "platform/core/value_text.h"
#include "platform/inet.h"
#include "support/http_server.h"
#include "support/without_modules.h"

namespace {
// Whether the network module is mapped into this process.
bool module_mapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libmerovandilstek_net.so");
}

// One request awaited by a run of its own, as the program's runs await theirs.
struct Run {
    inet::Reply reply;
    bool ended = false;
    Task task;
};

Task await_into(std::function<inet::Transfer::Get()> make, Run *run) {
    run->reply = co_await make();
    run->ended = true;
}

// Starts the run; it goes on from the event loop while the caller waits for its end.
void start(Run &run, std::function<inet::Transfer::Get()> make) {
    run.task = await_into(std::move(make), &run);
    run.task.start();
}

// Awaits one request and gives its reply; a run that never ends fails the test in `ended`.
inet::Reply fetch(std::function<inet::Transfer::Get()> make, bool *ended = nullptr) {
    Run run;
    start(run, std::move(make));
    static_cast<void>(QTest::qWaitFor([&] { return run.ended; }, 60000));
    if (ended) *ended = run.ended;
    return run.reply;
}

inet::Reply get_text(inet::Transfer &t, const QString &address, const inet::Limits &limits = {}) {
    bool ended = false;
    inet::Reply r = fetch([&t, address, limits] { return t.get_text(address, limits); }, &ended);
    if (!ended) r.error = QStringLiteral("the run never ended");
    return r;
}

inet::Reply get_bytes(inet::Transfer &t, const QString &address, const inet::Limits &limits = {}) {
    bool ended = false;
    inet::Reply r = fetch([&t, address, limits] { return t.get_bytes(address, limits); }, &ended);
    if (!ended) r.error = QStringLiteral("the run never ended");
    return r;
}

inet::Limits deadline(int ms, int rest_ms = 0) {
    inet::Limits l;
    l.deadline_ms = ms;
    l.rest_ms = rest_ms;
    return l;
}
} // namespace

class TestInet : public QObject {
    Q_OBJECT
private slots:
    // First: every later transfer has loaded the module.
    void module_comes_with_the_first_transfer();
    void missing_module_fails_readably();
    void text_is_decoded_as_declared_data();
    void text_is_decoded_as_declared();
    void error_status_keeps_the_page();
    void closed_port_fails_at_once();
    void silent_server_times_out();
    void answer_over_the_size_limit_is_dropped_data();
    void answer_over_the_size_limit_is_dropped();
    void silent_server_rests_after_a_time_out();
    void maker_server_follows_the_environment();
    void proxy_choice_data();
    void proxy_choice();
    void named_proxy_carries_the_request();
    void proxy_credentials_answer_the_challenge();
    void second_transfer_during_a_wait_is_refused();
    void cancel_ends_the_wait();
    void not_a_web_address();
    void size_limit_data();
    void size_limit();
    void silent_host_rests();
    void run_budget_ends_the_run();
    void rest_holds_only_requests_that_wait_no_longer_data();
    void rest_holds_only_requests_that_wait_no_longer();
    void budget_is_spent_only_in_the_network();
};

void TestInet::module_comes_with_the_first_transfer() {
    HttpServer server;
    server.serve(QStringLiteral("/page.htm"), QByteArray("pond"));
    inet::Transfer t;
    t.access_type = inet::named_proxy;
    t.proxy = QStringLiteral("proxy.lan:3128");
    QCOMPARE(t.proxy_for(QUrl(QStringLiteral("http://www.example.invalid/"))).kind, inet::Proxy::http);
    QVERIFY(!module_mapped());
    t.access_type = inet::use_default;
    const inet::Reply r = get_text(t, server.base_url() + QStringLiteral("/page.htm"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.text, QStringLiteral("pond"));
    QVERIFY(module_mapped());
}

// Run as installed without its module: the test runs again in a copy of this executable, alone
// in a folder with no lib/ beside or above it.
void TestInet::missing_module_fails_readably() {
    if (!running_without_modules()) {
        bool passed = false;
        const QByteArray output = rerun_without_modules("missing_module_fails_readably", &passed);
        QVERIFY2(passed, output.constData());
        return;
    }
    QVERIFY(inet::module_path().isEmpty());
    HttpServer server;
    server.serve(QStringLiteral("/page.htm"), QByteArray("pond"));
    inet::Transfer t;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const inet::Reply r = get_text(t, server.base_url() + QStringLiteral("/page.htm"));
        QVERIFY(!r.ok);
        QCOMPARE(r.status, 0);
        QVERIFY(!r.timed_out && !r.cancelled && !r.busy);
        QVERIFY2(r.error.contains(QStringLiteral("network module was not found")), qPrintable(r.error));
        QVERIFY(!inet::Transfer::busy());
        QVERIFY(!t.still_executing());
    }
    QVERIFY(server.requests.isEmpty());
    QVERIFY(!module_mapped());
}

void TestInet::text_is_decoded_as_declared_data() {
    QTest::addColumn<QByteArray>("content_type");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("no charset: Windows-1252")
        << QByteArray("text/html") << QByteArray("Etang \xe9t\xe9 \x80") << QStringLiteral("Etang été €");
    QTest::newRow("UTF-8 declared") << QByteArray("text/html; charset=UTF-8")
                                    << QByteArray("Etang \xc3\xa9t\xc3\xa9") << QStringLiteral("Etang été");
    QTest::newRow("quoted charset") << QByteArray("text/plain; charset=\"utf-8\"")
                                    << QByteArray("\xe2\x82\xac") << QStringLiteral("€");
}

void TestInet::text_is_decoded_as_declared() {
    QFETCH(QByteArray, content_type);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    HttpServer server;
    QVERIFY(server.listening());
    server.serve(QStringLiteral("/page.htm"), body, content_type);
    inet::Transfer t;
    const inet::Reply r = get_text(t, server.base_url() + QStringLiteral("/page.htm?lang=fr"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.status, 200);
    QCOMPARE(r.bytes, body);
    QCOMPARE(r.text, text);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests[0].method, QByteArray("GET"));
    QCOMPARE(server.requests[0].path, QStringLiteral("/page.htm"));
    QCOMPARE(server.requests[0].query, QStringLiteral("lang=fr"));
    QVERIFY(!inet::Transfer::busy());
    QVERIFY(!t.still_executing());
}

void TestInet::error_status_keeps_the_page() {
    HttpServer server;
    inet::Transfer t;
    const inet::Reply r = get_text(t, server.base_url() + QStringLiteral("/missing.htm"));
    QVERIFY(!r.ok);
    QCOMPARE(r.status, 404);
    QCOMPARE(r.text, QStringLiteral("not found"));
    QVERIFY(r.error.contains(QStringLiteral("404")));
    QVERIFY(!r.timed_out);
}

void TestInet::closed_port_fails_at_once() {
    // Port 9 of this computer: nothing listens there.
    // The refusal ends the wait, long before a deadline no machine would reach.
    inet::Transfer t;
    const inet::Reply r = get_text(t, QStringLiteral("http://127.0.0.1:9/merovandilstek/"), deadline(600000));
    QVERIFY(!r.ok);
    QCOMPARE(r.status, 0);
    QVERIFY(!r.timed_out);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!r.error.contains(QStringLiteral("never ended")));
    QVERIFY(!t.still_executing());
}

void TestInet::silent_server_times_out() {
    HttpServer server;
    server.never_answer(QStringLiteral("/hang"));
    inet::Transfer t;
    QElapsedTimer clock;
    clock.start();
    const inet::Reply r = get_text(t, server.base_url() + QStringLiteral("/hang"), deadline(300));
    const qint64 waited = clock.elapsed();
    QVERIFY(!r.ok);
    QVERIFY(r.timed_out);
    QVERIFY2(r.error.contains(QStringLiteral("did not answer")), qPrintable(r.error));
    // The deadline is kept: never given up before it.
    QVERIFY2(waited >= 250, qPrintable(QString::number(waited)));
    QVERIFY(!t.still_executing());
    QCOMPARE(server.requests_for(QStringLiteral("/hang")).size(), 1);
    QVERIFY(!inet::Transfer::busy());
}

void TestInet::answer_over_the_size_limit_is_dropped_data() {
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");
    QTest::newRow("no limit") << qint64(0) << 300000 << true;
    QTest::newRow("at the limit") << qint64(300000) << 300000 << true;
    QTest::newRow("one byte over") << qint64(299999) << 300000 << false;
    QTest::newRow("far over") << qint64(1000) << 300000 << false;
}

void TestInet::answer_over_the_size_limit_is_dropped() {
    QFETCH(qint64, limit);
    QFETCH(int, size);
    QFETCH(bool, taken);
    HttpServer server;
    server.serve(QStringLiteral("/big"), QByteArray(size, 'a'), "application/octet-stream");
    inet::Transfer t;
    inet::Limits limits;
    limits.max_bytes = limit;
    const inet::Reply r = get_bytes(t, server.base_url() + QStringLiteral("/big"), limits);
    QCOMPARE(r.ok, taken);
    QCOMPARE(r.too_large, !taken);
    QCOMPARE(r.bytes.size(), taken ? size : 0);
    if (!taken) QVERIFY(!r.error.isEmpty());
    QVERIFY(!inet::Transfer::busy());
}

void TestInet::silent_server_rests_after_a_time_out() {
    HttpServer server;
    server.never_answer(QStringLiteral("/hang"));
    server.serve(QStringLiteral("/page"), QByteArray("here"));
    inet::Transfer::forget_resting_servers();
    inet::Transfer t;
    QVERIFY(get_text(t, server.base_url() + QStringLiteral("/hang"), deadline(200, 500)).timed_out);
    // The same server is left alone for a while, whatever the page: the reply is decided at
    // once, without a wait; a request without a rest of its own still asks it.
    Run resting;
    start(resting,
          [&] { return t.get_text(server.base_url() + QStringLiteral("/page"), deadline(200, 500)); });
    QVERIFY(resting.ended);
    QVERIFY(resting.reply.resting);
    QVERIFY(!resting.reply.ok);
    QCOMPARE(server.requests.size(), 1);
    inet::Transfer other;
    QVERIFY(get_text(other, server.base_url() + QStringLiteral("/page")).ok);
    QCOMPARE(server.requests.size(), 2);
    // After the rest it is asked again: each try within the rest is decided at once, unsent.
    inet::Reply again;
    QTRY_VERIFY_WITH_TIMEOUT(
        (again = get_text(t, server.base_url() + QStringLiteral("/page"), deadline(200, 500))).ok, 10000);
    QCOMPARE(again.text, QStringLiteral("here"));
}

void TestInet::maker_server_follows_the_environment() {
    HttpServer server;
    server.use_as_maker_server();
    server.serve(QStringLiteral("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm"),
                 QByteArray("<html>Merovandilstek</html>"));
    inet::Transfer t;
    const inet::Reply r = get_text(
        t, hosts::address(hosts::Server::web,
                          QStringLiteral("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm")));
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(r.text.contains(QStringLiteral("Merovandilstek")));
}

void TestInet::proxy_choice_data() {
    QTest::addColumn<int>("access_type");
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<int>("remote_port");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    const QString far = QStringLiteral("http://www.example.invalid/page.htm");
    const int none = inet::Proxy::none, http = inet::Proxy::http;
    QTest::newRow("direct ignores the proxy") << 1 << "10.0.0.1:3128" << 80 << far << none << "" << 0;
    QTest::newRow("named proxy with its port")
        << 2 << "10.0.0.1:3128" << 80 << far << http << "10.0.0.1" << 3128;
    QTest::newRow("named proxy on the port box")
        << 2 << "proxy.lan" << 8080 << far << http << "proxy.lan" << 8080;
    QTest::newRow("named proxy written as an address")
        << 2 << "http://proxy.lan:8000/" << 80 << far << http << "proxy.lan" << 8000;
    QTest::newRow("port box not usable: 80") << 2 << "proxy.lan" << 0 << far << http << "proxy.lan" << 80;
    QTest::newRow("named proxy without address") << 2 << "" << 80 << far << none << "" << 0;
    QTest::newRow("system settings keep this computer direct")
        << 0 << "10.0.0.1:3128" << 80 << "http://127.0.0.1:8080/x" << none << "" << 0;
    QTest::newRow("system settings decide for far hosts")
        << 0 << "10.0.0.1:3128" << 80 << far << int(inet::Proxy::system) << "" << 0;
}

void TestInet::proxy_choice() {
    QFETCH(int, access_type);
    QFETCH(QString, proxy);
    QFETCH(int, remote_port);
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(QString, host);
    QFETCH(int, port);
    inet::Transfer t;
    t.access_type = access_type;
    t.proxy = proxy;
    t.remote_port = remote_port;
    t.user_name = QStringLiteral("jean");
    t.password = QStringLiteral("s3cret");
    const inet::Proxy p = t.proxy_for(QUrl(address));
    QCOMPARE(int(p.kind), type);
    if (type == inet::Proxy::http) {
        QCOMPARE(p.host, host);
        QCOMPARE(p.port, port);
        QCOMPARE(p.user, QStringLiteral("jean"));
        QCOMPARE(p.password, QStringLiteral("s3cret"));
    }
}

void TestInet::named_proxy_carries_the_request() {
    // The test server plays the proxy: the request line then holds the whole address, and the
    // far host is never looked up.
    HttpServer proxy;
    proxy.serve(QStringLiteral("/merovandilstek/page.htm"), QByteArray("via proxy"));
    inet::Transfer t;
    t.access_type = inet::named_proxy;
    t.proxy = QStringLiteral("127.0.0.1");
    t.remote_port = proxy.port();
    const inet::Reply r = get_text(t, QStringLiteral("http://www.example.invalid/merovandilstek/page.htm"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.text, QStringLiteral("via proxy"));
    QCOMPARE(proxy.requests.size(), 1);
    QCOMPARE(proxy.requests[0].target, QByteArray("http://www.example.invalid/merovandilstek/page.htm"));
    QCOMPARE(proxy.requests[0].host, QStringLiteral("www.example.invalid"));
}

void TestInet::proxy_credentials_answer_the_challenge() {
    HttpServer proxy;
    HttpServer::Response challenge;
    challenge.status = 407;
    challenge.body = "who are you";
    challenge.headers.append(std::pair<QByteArray, QByteArray>("Proxy-Authenticate", "Basic realm=\"pond\""));
    proxy.set_fallback(challenge);
    inet::Transfer t;
    t.access_type = inet::named_proxy;
    t.proxy = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
    t.user_name = QStringLiteral("jean");
    t.password = QStringLiteral("s3cret");
    get_text(t, QStringLiteral("http://www.example.invalid/page.htm"));
    bool sent = false;
    for (const HttpServer::Request &req : proxy.requests)
        sent = sent || req.header("proxy-authorization") == "Basic " + QByteArray("jean:s3cret").toBase64();
    QVERIFY(sent);
}

void TestInet::second_transfer_during_a_wait_is_refused() {
    HttpServer server;
    server.never_answer(QStringLiteral("/hang"));
    server.serve(QStringLiteral("/other"), QByteArray("other"));
    inet::Transfer first, second;
    Run waiting;
    start(waiting,
          [&] { return first.get_text(server.base_url() + QStringLiteral("/hang"), deadline(60000)); });
    QVERIFY(!waiting.ended);
    QVERIFY(inet::Transfer::busy());
    QVERIFY(first.still_executing());
    QTRY_COMPARE_WITH_TIMEOUT(server.requests_for(QStringLiteral("/hang")).size(), 1, 30000);
    // A second request on the same control while it waits is refused at once, unsent.
    Run during;
    start(during, [&] { return first.get_text(server.base_url() + QStringLiteral("/other"), {}); });
    QVERIFY(during.ended);
    QVERIFY(during.reply.busy);
    QVERIFY(!during.reply.ok);
    QVERIFY(server.requests_for(QStringLiteral("/other")).isEmpty());
    // The first request still waits; another control is not held by it.
    QVERIFY(!waiting.ended);
    QVERIFY(first.still_executing());
    const inet::Reply elsewhere = get_text(second, server.base_url() + QStringLiteral("/other"));
    QVERIFY2(elsewhere.ok, qPrintable(elsewhere.error));
    QCOMPARE(elsewhere.text, QStringLiteral("other"));
    QVERIFY(!waiting.ended);
    // Once the first is over, the same control may go again.
    first.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(waiting.ended, 30000);
    QVERIFY(waiting.reply.cancelled);
    QVERIFY(!inet::Transfer::busy());
    const inet::Reply after = get_text(first, server.base_url() + QStringLiteral("/other"));
    QVERIFY2(after.ok, qPrintable(after.error));
}

void TestInet::cancel_ends_the_wait() {
    HttpServer server;
    server.never_answer(QStringLiteral("/hang"));
    inet::Transfer t;
    // A timer fires while the request waits, as the window's actions do.
    QTimer::singleShot(50, &t, [&t] { t.cancel(); });
    bool ended = false;
    const inet::Reply r = fetch(
        [&] { return t.get_text(server.base_url() + QStringLiteral("/hang"), deadline(600000)); }, &ended);
    QVERIFY(ended);
    QVERIFY(r.cancelled);
    QVERIFY(!r.timed_out);
    QVERIFY(!r.ok);
    QVERIFY(!t.still_executing());
    QVERIFY(!inet::Transfer::busy());
}

void TestInet::not_a_web_address() {
    inet::Transfer t;
    for (const QString &a : {QStringLiteral("file:///etc/passwd"), QStringLiteral("merovandilstek_pub.htm"),
                             QStringLiteral("http://")}) {
        const inet::Reply r = get_text(t, a);
        QVERIFY2(!r.ok && r.error.contains(QStringLiteral("not a web address")), qPrintable(a));
    }
}

void TestInet::size_limit_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    QTest::newRow("at the limit") << 100000 << true;
    QTest::newRow("one byte over") << 100001 << false;
    QTest::newRow("far over") << 3000000 << false;
}

void TestInet::size_limit() {
    QFETCH(int, length);
    QFETCH(bool, taken);
    HttpServer server;
    server.serve(QStringLiteral("/big"), QByteArray(length, 'x'), "text/plain");
    inet::Transfer t;
    inet::Limits limits;
    limits.max_bytes = 100000;
    const inet::Reply r = get_bytes(t, server.base_url() + QStringLiteral("/big"), limits);
    QCOMPARE(r.ok, taken);
    QCOMPARE(r.too_large, !taken);
    QCOMPARE(r.bytes.size(), taken ? length : 0);
    // Without a limit of its own the whole answer comes, up to the largest any request takes.
    QCOMPARE(get_bytes(t, server.base_url() + QStringLiteral("/big")).bytes.size(), length);
}

void TestInet::silent_host_rests() {
    HttpServer server;
    server.never_answer(QStringLiteral("/hang"));
    server.serve(QStringLiteral("/page"), QByteArray("page"));
    HttpServer other;
    other.serve(QStringLiteral("/page"), QByteArray("other"));
    inet::Transfer::forget_resting_servers();
    inet::Transfer t;
    QVERIFY(get_text(t, server.base_url() + QStringLiteral("/hang"), deadline(300, 30000)).timed_out);
    // The same host and port is left alone, on every path, without a wait; another port is asked.
    Run resting;
    start(resting,
          [&] { return t.get_text(server.base_url() + QStringLiteral("/page"), deadline(300, 30000)); });
    QVERIFY(resting.ended);
    QVERIFY(resting.reply.resting);
    QVERIFY(!resting.reply.ok);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(get_text(t, other.base_url() + QStringLiteral("/page"), deadline(300, 30000)).text,
             QStringLiteral("other"));
    // Without a rest every request goes out.
    QCOMPARE(get_text(t, server.base_url() + QStringLiteral("/page"), deadline(300, 0)).text,
             QStringLiteral("page"));
}

void TestInet::run_budget_ends_the_run() {
    HttpServer server;
    server.never_answer(QStringLiteral("/hang"));
    server.serve(QStringLiteral("/page"), QByteArray("page"));
    inet::Transfer::forget_resting_servers();
    inet::Transfer t;
    // A budget shorter than the deadline ends the wait; the host is not left resting for it.
    inet::Limits limits = deadline(600000, 30000);
    limits.run_end = QDeadlineTimer(300);
    const inet::Reply r = get_text(t, server.base_url() + QStringLiteral("/hang"), limits);
    QVERIFY(r.timed_out);
    QVERIFY(!r.ok);
    QVERIFY(!t.still_executing());
    QCOMPARE(get_text(t, server.base_url() + QStringLiteral("/page"), deadline(600000, 30000)).text,
             QStringLiteral("page"));
    // Past the budget nothing more is sent.
    QTRY_VERIFY_WITH_TIMEOUT(limits.run_end.hasExpired(), 30000);
    Run late;
    start(late, [&] { return t.get_text(server.base_url() + QStringLiteral("/page"), limits); });
    QVERIFY(late.ended);
    QVERIFY(late.reply.timed_out);
    QCOMPARE(server.requests_for(QStringLiteral("/page")).size(), 1);
}

void TestInet::rest_holds_only_requests_that_wait_no_longer_data() {
    QTest::addColumn<int>("ran_out_ms");
    QTest::addColumn<int>("next_ms");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("named_ms"); // the deadline the next reply's message names
    // A statistic with its own short deadline, then an ordinary request to the same host.
    QTest::newRow("short deadline, then a longer one") << 200 << 600 << true << 0;
    QTest::newRow("the same deadline again") << 200 << 200 << false << 200;
    QTest::newRow("an ordinary deadline, then a shorter one") << 600 << 200 << false << 600;
}

// A host that let a short deadline pass may still answer a request that waits longer: only
// requests that wait no longer than the one that ran out are held, and a held request's
// message names the deadline that ran out, not its own.
void TestInet::rest_holds_only_requests_that_wait_no_longer() {
    QFETCH(int, ran_out_ms);
    QFETCH(int, next_ms);
    QFETCH(bool, asked);
    QFETCH(int, named_ms);
    const QString named = value_text::number(named_ms / 1000.0);
    HttpServer server;
    server.never_answer(QStringLiteral("/stat.php"));
    server.serve(QStringLiteral("/config.xml"), QByteArray("<config/>"));
    inet::Transfer::forget_resting_servers();
    inet::Transfer statistic;
    inet::Transfer juke_box;
    const inet::Reply first =
        get_text(statistic, server.base_url() + QStringLiteral("/stat.php"), deadline(ran_out_ms, 30000));
    QVERIFY(first.timed_out);
    QCOMPARE(first.message.args.value(1), value_text::number(ran_out_ms / 1000.0));
    const inet::Reply next =
        get_text(juke_box, server.base_url() + QStringLiteral("/config.xml"), deadline(next_ms, 30000));
    QCOMPARE(server.requests_for(QStringLiteral("/config.xml")).size(), asked ? 1 : 0);
    QCOMPARE(next.ok, asked);
    QCOMPARE(next.resting, !asked);
    if (!asked) {
        QCOMPARE(next.message.args.value(1), named);
        QVERIFY2(next.error.contains(QStringLiteral(" within ") + named + QStringLiteral(" seconds")),
                 qPrintable(next.error));
    }
}

// A run's budget is the time its requests wait for the network: time between its requests (a
// question it asks the user) costs none of it, and a run past it sends nothing more, naming
// the budget in its message.
void TestInet::budget_is_spent_only_in_the_network() {
    HttpServer server;
    server.never_answer(QStringLiteral("/hang"));
    server.serve(QStringLiteral("/page"), QByteArray("page"));
    inet::Transfer::forget_resting_servers();
    inet::Transfer t;
    inet::RunBudget budget(400);
    inet::Limits limits = deadline(600000);
    limits.budget = &budget;
    QCOMPARE(get_text(t, server.base_url() + QStringLiteral("/page"), limits).text, QStringLiteral("page"));
    // Well past the budget's length away from the network: the run still asks.
    QElapsedTimer away;
    away.start();
    QTRY_VERIFY_WITH_TIMEOUT(away.elapsed() > 600, 30000);
    QCOMPARE(get_text(t, server.base_url() + QStringLiteral("/page"), limits).text, QStringLiteral("page"));
    QCOMPARE(server.requests_for(QStringLiteral("/page")).size(), 2);
    // A request that waits out the rest of it ends the run, and says so; the host is not held.
    const inet::Reply out = get_text(t, server.base_url() + QStringLiteral("/hang"), limits);
    QVERIFY(out.timed_out);
    QVERIFY(budget.spent());
    Run late;
    start(late, [&] { return t.get_text(server.base_url() + QStringLiteral("/page"), limits); });
    QVERIFY(late.ended);
    QVERIFY(late.reply.timed_out);
    QCOMPARE(late.reply.message.args.value(1), value_text::number(0.4));
    QCOMPARE(server.requests_for(QStringLiteral("/page")).size(), 2);
    QCOMPARE(get_text(t, server.base_url() + QStringLiteral("/page"), deadline(600000, 30000)).text,
             QStringLiteral("page"));
}

QTEST_MAIN(TestInet)
#include "tst_inet.moc"
