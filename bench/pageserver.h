// SPDX-License-Identifier: MIT
#pragma once

// A tiny HTTP server on 127.0.0.1 that answers every GET with the same small
// page (404 for the favicon), for the browser benchmarks. Nothing the engine
// loads ever leaves the machine.

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace bench {

// Serves a fixed page over loopback, driven by socket signals on the thread that owns it, so that
// thread's event loop has to run for an answer to go out. Each new socket is wired to serve, which
// collects bytes until the request headers are complete, answers once and closes the connection.
// listen has to succeed before url is asked for, since the port is known only then.
class PageServer : public QObject {
public:
    explicit PageServer(QObject *parent = nullptr)
        : QObject(parent) {
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *s = mServer.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    // Port 0 lets the system pick a free one, so servers running side by side do not collide.
    bool listen() { return mServer.listen(QHostAddress::LocalHost, 0); }

    QUrl url(const QString &path = QStringLiteral("/page.html")) const {
        QUrl u;
        u.setScheme(QStringLiteral("http"));
        u.setHost(QStringLiteral("127.0.0.1"));
        u.setPort(mServer.serverPort());
        u.setPath(path);
        return u;
    }

    // Counts requests whose headers arrived in full, those for the favicon included.
    int requests() const { return mRequests; }

private:
    void serve(QTcpSocket *s) {
        QByteArray &pending = mPending[s];
        pending += s->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Copied out before the entry is removed, because the removal destroys the buffer that
        // pending refers to.
        const QByteArray requestLine = pending.left(pending.indexOf("\r\n"));
        mPending.remove(s);
        ++mRequests;
        QByteArray status = "200 OK";
        QByteArray body = page();
        if (requestLine.contains("favicon")) {
            status = "404 Not Found";
            body = "not here";
        }
        s->write("HTTP/1.1 " + status +
                 "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                 "Connection: close\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the bytes still queued for writing have been sent.
        s->disconnectFromHost();
    }

    static QByteArray page() {
        QByteArray body = "<!doctype html><html><head><meta charset=\"utf-8\">"
                          "<title>Benchmark page</title></head><body><h1>Benchmark page</h1>";
        for (int i = 0; i < 20; ++i)
            body += "<p>A paragraph of plain text that the engine lays out and paints, "
                    "the same in every window that loads it.</p>";
        return body + "</body></html>";
    }

    QTcpServer mServer;
    QHash<QTcpSocket *, QByteArray> mPending;
    int mRequests = 0;
};

} // namespace bench
