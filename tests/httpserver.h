// SPDX-License-Identifier: MIT
#pragma once

// A small HTTP server on 127.0.0.1 serving fixed replies, for the browser tests
// and benchmarks: nothing the engine loads there ever leaves the machine.
// Paths without a reply of their own get 404 Not Found.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace lumivar::test {

class HttpServer : public QObject {
public:
    struct Reply {
        QByteArray status = "200 OK";
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray extraHeaders; // whole header lines, each ending in \r\n
        QByteArray body;
        bool complete = true; // false: the body is sent, the connection stays open
        bool held = false;    // true: answered only when release() is called
    };

    HttpServer() { connect(&mServer, &QTcpServer::newConnection, this, &HttpServer::accept); }

    bool start() { return mServer.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return mServer.serverPort(); }
    QString url(const QString &path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }

    void route(const QString &path, const Reply &reply) { mRoutes.insert(path, reply); }
    // An HTML page with this title and body.
    void page(const QString &path, const QString &title, const QString &body = {}) {
        Reply r;
        r.body = QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body>%2"
                                "</body></html>")
                     .arg(title, body)
                     .toUtf8();
        route(path, r);
    }
    void redirect(const QString &path, const QString &to) {
        Reply r;
        r.status = "302 Found";
        r.extraHeaders = "Location: " + to.toUtf8() + "\r\n";
        route(path, r);
    }

    int hits(const QString &path) const { return mHits.value(path); }
    // Requests for anything but the site icon, which the engine asks for
    // some time after a page has loaded.
    int totalHits() const {
        int n = 0;
        for (auto it = mHits.cbegin(); it != mHits.cend(); ++it)
            n += it.key() == QLatin1String("/favicon.ico") ? 0 : it.value();
        return n;
    }
    // Answers the held requests for `path`, and later ones at once.
    void release(const QString &path) {
        auto it = mRoutes.find(path);
        if (it != mRoutes.end())
            it->held = false;
        const auto waiting = mHeld.values(path);
        mHeld.remove(path);
        for (const QPointer<QTcpSocket> &s : waiting) {
            if (s)
                answer(s, path);
        }
    }

private:
    void accept() {
        while (QTcpSocket *s = mServer.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket *s) {
        QByteArray &buffer = mBuffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        mBuffers.remove(s);
        QString path = QString::fromUtf8(requestLine.value(1));
        if (!mRoutes.contains(path))
            path = path.section(QLatin1Char('?'), 0, 0);
        ++mHits[path];
        if (mRoutes.value(path).held) {
            mHeld.insert(path, s);
            return;
        }
        answer(s, path);
    }

    void answer(QTcpSocket *s, const QString &path) {
        Reply r;
        if (mRoutes.contains(path)) {
            r = mRoutes.value(path);
        } else {
            r.status = "404 Not Found";
            r.body = "<!DOCTYPE html><title>Not Found</title>";
        }
        QByteArray head = "HTTP/1.1 " + r.status + "\r\nContent-Type: " + r.contentType +
                          "\r\nCache-Control: no-store\r\n" + r.extraHeaders;
        if (r.complete)
            head += "Connection: close\r\nContent-Length: " + QByteArray::number(r.body.size()) +
                    "\r\n";
        s->write(head + "\r\n" + r.body);
        if (r.complete)
            s->disconnectFromHost();
    }

    QTcpServer mServer;
    QHash<QString, Reply> mRoutes;
    QHash<QString, int> mHits;
    QHash<QTcpSocket *, QByteArray> mBuffers;
    QMultiHash<QString, QPointer<QTcpSocket>> mHeld;
};

} // namespace lumivar::test
