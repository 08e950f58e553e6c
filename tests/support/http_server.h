#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A small web server on 127.0.0.1 for the tests: it serves the answers a test sets up for each
// path and records every request it receives. It also answers requests sent to it as a proxy
// (with the whole address in the request line), so proxy settings can be checked too.
class HttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray content_type = "text/html";
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers; // further header lines
        bool silent = false;                              // accept the request and never answer
        int delay_ms = 0;                                 // answer only after this long, as a slow server
    };
    struct Request {
        QByteArray method;
        QByteArray target;                    // as sent: "/a/b?x=1" or "http://host/a/b?x=1"
        QString host;                         // the host the request was meant for
        QString path;                         // "/a/b"
        QString query;                        // "x=1"
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    };

    // Listens on a free port of 127.0.0.1.
    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    // "http://127.0.0.1:<port>"
    QString base_url() const;

    // The answer to a path ("/a/b") or to a path with its query ("/a/b?x=1", matched first).
    void serve(const QString &path, const Response &response);
    void serve(const QString &path, const QByteArray &body, const QByteArray &content_type = "text/html",
               int status = 200);
    // Requests to `path` are accepted and never answered, as by a server that hangs.
    void never_answer(const QString &path);
    // The answer to every path not set up (404 unless changed).
    void set_fallback(const Response &response) { fallback_ = response; }

    // Sends every host of the maker's servers here (MEROVANDILSTEK_SERVER) while this object
    // lives; the previous setting comes back afterwards.
    void use_as_maker_server();

    QList<Request> requests;
    // The requests whose path is `path`.
    QList<Request> requests_for(const QString &path) const;

private:
    void on_connection();
    void on_data(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer server_;
    QHash<QString, Response> responses_;
    Response fallback_;
    QHash<QTcpSocket *, QByteArray> buffers_;
    QList<QPointer<QTcpSocket>> held_; // sockets of requests never answered
    bool env_set_ = false;
    QByteArray old_env_;
    bool had_env_ = false;
};
