// The main window's start-up runs (advertisement page with its pictures, then the feeds) against a
// local server on 127.0.0.1 that answers every request after 1 s, never answers, or answers one
// byte a second. For each kind of server: the longest gap between two ticks of a 5 ms timer in the
// window's event loop while the runs wait (goal: 50 ms at most), and the wall time of each run
// (goal: within its budget, 15 s for the page, 10 s for the feeds, timed at a refresh since a
// failed page skips the start-up's feeds). Each kind ends by itself within 40 s. Runs offscreen
// in a program folder of its own: transfer_runs_bench.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QImage>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "online/advertising.h"
#include "online/feeds.h"
#include "platform/core/text_file.h"
#include "platform/inet.h"
#include "platform/prompts.h"
#include "settings/core/settings_lines.h"
#include "window/frm_merovandilstek.h"

namespace {

enum class Kind { late, silent, trickle };

const char *kind_name(Kind k) {
    switch (k) {
    case Kind::late:
        return "answers after 1 s";
    case Kind::silent:
        return "silent";
    case Kind::trickle:
        return "1 byte/s";
    }
    return "";
}

// A page as the maker's server writes one: each piece an element of its own, one a line, with
// seven pictures in the French section.
QByteArray advertisement_page() {
    QStringList pieces{QStringLiteral("Merovandilstek"), QStringLiteral("1.31"), QStringLiteral("Francais")};
    for (int k = 1; k <= 3; ++k)
        pieces << QStringLiteral("ban1") << QStringLiteral("5") << QStringLiteral("b%1.png").arg(k)
               << QStringLiteral("http://pumps.example/%1").arg(k) << QStringLiteral("Pumps %1").arg(k);
    pieces << QStringLiteral("ban2") << QStringLiteral("4") << QStringLiteral("c1.png")
           << QStringLiteral("http://koi.example/") << QStringLiteral("Koi");
    for (int k = 1; k <= 3; ++k)
        pieces << QStringLiteral("vign%1").arg(k) << QStringLiteral("v%1.png").arg(k)
               << QStringLiteral("http://filters.example/%1").arg(k) << QStringLiteral("Filters %1").arg(k);
    pieces << QStringLiteral("end Francais");
    QByteArray out = "<html><body>\r\n";
    for (const QString &p : pieces)
        out += "<metqvr=\"" + p.toUtf8() + "\">\r\n";
    return out + "</body></html>\r\n";
}

QByteArray picture() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One kind of bad server for every path. The counter points at the advertisement page, the page
// names seven pictures and the feeds get a small channel, so a late answer carries the runs on
// to their next requests; every other path is not found.
class BadServer {
public:
    explicit BadServer(Kind kind) : kind_(kind) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { on_data(s); });
                sockets_.append(s);
            }
        });
    }
    ~BadServer() {
        for (const QPointer<QTcpSocket> &s : sockets_)
            if (s) s->abort();
    }
    QString base_url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    int requests = 0;

private:
    QByteArray reply_to(const QByteArray &path) const {
        QByteArray body;
        QByteArray status = "200 OK";
        if (path.startsWith("/pds-download/out.php"))
            body = "<a href=\"" + base_url().toUtf8() +
                   "/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm\">go</a>";
        else if (path.endsWith("/merovandilstek_pub.htm"))
            body = advertisement_page();
        else if (path.startsWith("/merovandilstek/merovandilstek_pub/") && path.endsWith(".png"))
            body = picture();
        else if (path.startsWith("/aquaforum/") || path.startsWith("/rss/"))
            body = "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel>\r\n<title>Pond</title>\r\n"
                   "<link>http://127.0.0.1:9/</link>\r\n<item><title>Green water</title>"
                   "<link>http://127.0.0.1:9/t?id=1</link><description>text</description></item>\r\n"
                   "</channel></rss>\r\n";
        else
            status = "404 Not Found";
        return "HTTP/1.1 " + status +
               "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    void on_data(QTcpSocket *s) {
        QByteArray &buf = buffers_[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n") || answered_.contains(s)) return;
        answered_.insert(s, true);
        ++requests;
        const QByteArray path = buf.split(' ').value(1);
        const QByteArray reply = reply_to(path);
        QPointer<QTcpSocket> p(s);
        switch (kind_) {
        case Kind::silent:
            break;
        case Kind::late:
            QTimer::singleShot(1000, s, [p, reply] {
                if (p) {
                    p->write(reply);
                    p->disconnectFromHost();
                }
            });
            break;
        case Kind::trickle: {
            auto *t = new QTimer(s);
            auto sent = std::make_shared<int>(0);
            QObject::connect(t, &QTimer::timeout, s, [p, t, reply, sent] {
                if (!p) return;
                p->write(reply.mid((*sent)++, 1));
                if (*sent >= reply.size()) {
                    t->stop();
                    p->disconnectFromHost();
                }
            });
            t->start(1000);
            break;
        }
        }
    }
    Kind kind_;
    QTcpServer server_;
    QList<QPointer<QTcpSocket>> sockets_;
    QHash<QTcpSocket *, QByteArray> buffers_;
    QHash<QTcpSocket *, bool> answered_;
};

struct Figures {
    double longest_gap_ms = 0;
    double page_ms = -1;  // -1: the run had not ended when the kind's time was up
    double feeds_ms = -1; // the feeds run of a refresh
    double rest_ms = -1;  // from the page run's end to the start-up's end (its feeds
                          // and catalogues, or nothing after a failed page)
    int requests = 0;
};

Figures run(Kind kind, const QString &resources) {
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    BadServer server(kind);
    qputenv("MEROVANDILSTEK_SERVER", server.base_url().toLatin1());
    inet::Transfer::forget_resting_servers();

    QStringList settings = settings_lines::new_file();
    settings[1] = resources + QStringLiteral("/Français.lng");
    settings[7] = QStringLiteral("000010http://counter.example/"); // counter first, every 10 minutes
    settings[8] = QStringLiteral("France");
    settings[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    settings[27] = QStringLiteral("t°\tph\tGh\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2");
    settings[28] = QStringLiteral("73");
    settings[29] = QStringLiteral("1");
    settings[34] = QStringLiteral("1");
    settings[35] = QStringLiteral("0");
    text_file::write_lines(home.filePath(QStringLiteral("merovandilstek.ini")), settings);

    Figures f;
    frm_merovandilstek w;
    QElapsedTimer clock;
    QElapsedTimer since_tick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        f.longest_gap_ms = std::max(f.longest_gap_ms, static_cast<double>(since_tick.nsecsElapsed()) / 1e6);
        since_tick.restart();
    });
    QObject::connect(&w.advertising(), &Advertising::charge_pub_finished, [&] {
        if (f.page_ms < 0) f.page_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    });
    clock.start();
    since_tick.start();
    ticker.start();
    if (!w.Form_Load()) {
        std::fprintf(stderr, "start-up failed\n");
        return f;
    }
    // Form_Load itself is measured in the gap too: the runs must start without holding it.
    QElapsedTimer limit;
    limit.start();
    const auto now_ms = [&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    while (limit.elapsed() < 26000 && !w.feeds().start_up_over())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (w.feeds().start_up_over() && f.page_ms >= 0) f.rest_ms = now_ms() - f.page_ms;
    // A failed page skips the start-up's feeds and a silent host rests 30 s, so the feeds run
    // is timed once more as a refresh starts it, with the rest forgotten; the catalogues the
    // start-up may still be reading come first.
    while (limit.elapsed() < 26000 && inet::Transfer::busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    inet::Transfer::forget_resting_servers();
    const double feeds_start = now_ms();
    w.feeds().rss_call();
    while (limit.elapsed() < 40000 && inet::Transfer::busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!inet::Transfer::busy()) f.feeds_ms = now_ms() - feeds_start;
    ticker.stop();
    f.requests = server.requests;
    return f;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QByteArray resources = qgetenv("MEROVANDILSTEK_RESOURCES");
    if (resources.isEmpty()) resources = MEROVANDILSTEK_SOURCE_RESOURCES;
    qputenv("MEROVANDILSTEK_RESOURCES", resources);
    // The network module is loaded from the build tree, not from beside this executable.
    if (!qEnvironmentVariableIsSet("MEROVANDILSTEK_MODULES"))
        qputenv("MEROVANDILSTEK_MODULES", MEROVANDILSTEK_BUILD_MODULES);
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    std::printf("%-18s %15s %12s %17s %13s %9s\n", "server", "longest gap ms", "page run ms",
                "rest of start ms", "feeds run ms", "requests");
    for (Kind k : {Kind::late, Kind::silent, Kind::trickle}) {
        const Figures f = run(k, QString::fromLocal8Bit(resources));
        const auto shown = [](double ms) {
            return ms < 0 ? QByteArray("not ended") : QByteArray::number(ms, 'f', 0);
        };
        std::printf("%-18s %15.1f %12s %17s %13s %9d\n", kind_name(k), f.longest_gap_ms,
                    shown(f.page_ms).constData(), shown(f.rest_ms).constData(), shown(f.feeds_ms).constData(),
                    f.requests);
        std::fflush(stdout);
        // Without a single request the figures say nothing about the transfers.
        if (f.requests == 0) return 1;
    }
    return 0;
}
