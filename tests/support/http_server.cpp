/*
 * Runs a small web server inside the Qt event loop. The constructor listens on a free port of
 * 127.0.0.1. on_connection gives each new socket a buffer and its handlers. on_data gathers bytes
 * until a whole request is in, records it in requests and passes it to answer, which writes the
 * set-up response and closes the connection. Sockets of silent responses wait in held_ until the
 * destructor aborts them, and the destructor also restores the environment that
 * use_as_maker_server changed.
 */
#include "support/http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
// The phrase after the status code; any status not listed gets the word "Status", e.g. 418 goes
// out as "HTTP/1.1 418 Status".
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 407:
        return "Proxy Authentication Required";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

HttpServer::HttpServer(QObject *parent) : QObject(parent) {
    fallback_.status = 404;
    fallback_.content_type = "text/plain";
    fallback_.body = "not found";
    connect(&server_, &QTcpServer::newConnection, this, &HttpServer::on_connection);
    // Port 0 lets the system pick a free port; if listening fails, listening() is false.
    server_.listen(QHostAddress::LocalHost, 0);
}

HttpServer::~HttpServer() {
    // The connections still open belong to the listening server, which goes after the buffers
    // their handlers use: a socket closed then must not reach this object any more.
    for (QTcpSocket *s : server_.findChildren<QTcpSocket *>())
        s->disconnect(this);
    // QPointer skips held sockets that the client closed and that have already been deleted.
    for (const QPointer<QTcpSocket> &s : held_)
        if (s) s->abort();
    // The environment is restored only when use_as_maker_server changed it: to the value from
    // before its first call, or unset when there was none.
    if (env_set_) {
        if (had_env_)
            qputenv("MEROVANDILSTEK_SERVER", old_env_);
        else
            qunsetenv("MEROVANDILSTEK_SERVER");
    }
}

QString HttpServer::base_url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void HttpServer::serve(const QString &path, const Response &response) {
    responses_.insert(path, response);
}

void HttpServer::serve(const QString &path, const QByteArray &body, const QByteArray &content_type,
                       int status) {
    Response r;
    r.body = body;
    r.content_type = content_type;
    r.status = status;
    serve(path, r);
}

void HttpServer::never_answer(const QString &path) {
    Response r;
    r.silent = true;
    serve(path, r);
}

void HttpServer::use_as_maker_server() {
    // Only the first call records the earlier setting, so a second call still leads back to what
    // was there before this server.
    if (!env_set_) {
        had_env_ = qEnvironmentVariableIsSet("MEROVANDILSTEK_SERVER");
        old_env_ = qgetenv("MEROVANDILSTEK_SERVER");
        env_set_ = true;
    }
    qputenv("MEROVANDILSTEK_SERVER", base_url().toLatin1());
}

QList<HttpServer::Request> HttpServer::requests_for(const QString &path) const {
    QList<Request> found;
    for (const Request &r : requests)
        if (r.path == path) found.append(r);
    return found;
}

void HttpServer::on_connection() {
    // One newConnection signal may stand for several sockets, so all pending ones are taken.
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        buffers_.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { on_data(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // deleteLater, because this runs inside the socket's own signal.
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::on_data(QTcpSocket *socket) {
    QByteArray &buffer = buffers_[socket];
    buffer += socket->readAll();
    // A request may arrive over several readyRead signals; until the blank line after the head is
    // in, nothing is parsed.
    const int head_end = buffer.indexOf("\r\n\r\n");
    if (head_end < 0) return;

    Request request;
    // Lines are split on LF and trimmed, which also drops the CR; header names go to lower case,
    // which is how header() looks them up.
    const QList<QByteArray> lines = buffer.left(head_end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // A missing Content-Length counts as 0; e.g. with the head ending at 120 and length 10, the
    // buffer must hold 134 bytes (120 + 4 for CR LF CR LF + 10).
    const int length = request.header("content-length").toInt();
    if (buffer.size() < head_end + 4 + length) return;
    request.body = buffer.mid(head_end + 4, length);
    buffer.clear();

    // A target not starting with '/' is a proxy request carrying the whole address; a bare path
    // gets a placeholder scheme and host so QUrl can split path and query, and the host is then
    // taken from the Host header.
    const bool absolute = !request.target.startsWith('/');
    const QUrl url = QUrl::fromEncoded(absolute ? request.target : "http://server" + request.target);
    request.path = url.path();
    request.query = url.query();
    request.host = absolute ? url.host() : QString::fromLatin1(request.header("host"));
    requests.append(request);
    answer(socket, request);
}

void HttpServer::answer(QTcpSocket *socket, const Request &request) {
    // "/a?x=1" is looked up before "/a"; a request with no query tries the path alone, then the
    // fallback.
    const QString with_query = request.query.isEmpty() ? request.path : request.path + '?' + request.query;
    const Response response = responses_.contains(with_query) ? responses_.value(with_query)
                                                              : responses_.value(request.path, fallback_);
    if (response.silent) {
        held_.append(socket);
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    out += "Content-Type: " + response.content_type + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    if (response.delay_ms > 0) {
        // The timer belongs to the socket, so it does not fire once the socket is gone.
        QTimer::singleShot(response.delay_ms, socket, [socket, out] {
            socket->write(out);
            socket->disconnectFromHost();
        });
        return;
    }
    socket->write(out);
    socket->disconnectFromHost();
}
