/*
 * Serves canned HTTP replies on a local port the system picks, so tests can point a feed address
 * at it through base(). Each connection is buffered until its header block ends. Its request line
 * is then recorded, and the reply follows whichever mode answer(), silent() or drip() set last.
 * The mode is read when a request completes, so set it before the client connects. Counts of
 * connections, requests and dripped bytes let tests check how many round trips happened.
 */
#pragma once

// A tiny HTTP server on 127.0.0.1 standing in for the update feed.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

class FeedServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Answer,  // a whole reply at once
        Silent,  // accepts the connection and never answers
        Drip,    // headers, then the body one byte a second
    };

    explicit FeedServer(QObject *parent = nullptr) : QObject(parent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FeedServer::onConnection);
    }

    // Port 0 lets the system choose a free port. Call this before base(), which reads that port
    // back.
    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }

    void answer(int status, const QByteArray &body)
    {
        m_mode = Mode::Answer;
        m_status = status;
        m_body = body;
    }
    void silent() { m_mode = Mode::Silent; }
    void drip(const QByteArray &body)
    {
        m_mode = Mode::Drip;
        m_status = 200;
        m_body = body;
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    int connections() const { return m_connections; }
    int requests() const { return m_requests.size(); }
    // First line of each request, e.g. "GET /?a=b HTTP/1.1".
    QList<QByteArray> requestLines() const { return m_requests; }
    int bytesDripped() const { return m_dripped; }

    // A port on 127.0.0.1 where nothing listens.
    static QUrl closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }

private:
    void onConnection()
    {
        // Drains every pending connection, because one newConnection signal may stand for several.
        // Each socket is parented to this object, and its own heap buffer is freed when the socket
        // is destroyed.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            socket->setParent(this);
            auto *buffer = new QByteArray;
            connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                // A request counts only once the blank line after its headers has arrived. Any
                // body is ignored, and the buffer is cleared so that a later request on the same
                // socket starts fresh.
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                m_requests.append(buffer->left(buffer->indexOf("\r\n")));
                buffer->clear();
                respond(socket);
            });
        }
    }

    QByteArray header(qsizetype length) const
    {
        return "HTTP/1.1 " + QByteArray::number(m_status) + " Reply\r\n"
               "Content-Type: text/plain; charset=utf-8\r\n"
               "Content-Length: " + QByteArray::number(length) + "\r\n"
               "Connection: close\r\n\r\n";
    }

    void respond(QTcpSocket *socket)
    {
        switch (m_mode) {
        case Mode::Silent:
            return;
        case Mode::Answer:
            socket->write(header(m_body.size()) + m_body);
            socket->disconnectFromHost();
            return;
        case Mode::Drip: {
            socket->write(header(m_body.size()));
            // The header already announces the full Content-Length; the timer then sends one byte
            // a second. A 3-byte body takes about 3 s and adds 3 to m_dripped. The shared counter
            // lets each timer call move forward, the guard stops the timer once the socket is
            // gone, and the connection stays open after the last byte.
            auto *timer = new QTimer(socket);
            auto next = std::make_shared<qsizetype>(0);
            QPointer<QTcpSocket> guard(socket);
            connect(timer, &QTimer::timeout, socket, [this, guard, timer, next] {
                if (!guard || *next >= m_body.size()) {
                    timer->stop();
                    return;
                }
                guard->write(m_body.mid(*next, 1));
                ++*next;
                ++m_dripped;
            });
            timer->start(1000);
            return;
        }
        }
    }

    QTcpServer m_server;
    Mode m_mode = Mode::Answer;
    int m_status = 200;
    QByteArray m_body;
    int m_connections = 0;
    int m_dripped = 0;
    QList<QByteArray> m_requests;
};

// Catches the addresses the program asks the desktop to open; no browser starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};
