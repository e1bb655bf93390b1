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

#include <algorithm>
#include <memory>

class FeedServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Answer,  // a whole reply at once
        Silent,  // accepts the connection and never answers
        Drip,    // headers, then the body one byte a second
        Flood,   // a declared length of `floodBytes`, sent as fast as the client takes it
        Endless, // no declared length, and bytes that never stop
    };

    explicit FeedServer(QObject *parent = nullptr) : QObject(parent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FeedServer::onConnection);
    }

    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }

    // `headers`: extra header lines, each ending in "\r\n".
    void answer(int status, const QByteArray &body, const QByteArray &headers = QByteArray())
    {
        m_mode = Mode::Answer;
        m_status = status;
        m_body = body;
        m_extraHeaders = headers;
    }
    // A body of `bytes` copies of `fill`, made as it is sent.
    void flood(qint64 bytes, char fill = '*')
    {
        m_mode = Mode::Flood;
        m_status = 200;
        m_floodBytes = bytes;
        m_fill = fill;
    }
    void endless(char fill = '*')
    {
        m_mode = Mode::Endless;
        m_status = 200;
        m_fill = fill;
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
    qint64 bytesSent() const { return m_sent; }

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
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            socket->setParent(this);
            auto *buffer = new QByteArray;
            connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                m_requests.append(buffer->left(buffer->indexOf("\r\n")));
                buffer->clear();
                respond(socket);
            });
        }
    }

    // Headers of the reply; a negative `length` declares none.
    QByteArray header(qint64 length) const
    {
        QByteArray h = "HTTP/1.1 " + QByteArray::number(m_status) + " Reply\r\n"
                       "Content-Type: text/plain; charset=utf-8\r\n";
        if (length >= 0)
            h += "Content-Length: " + QByteArray::number(length) + "\r\n";
        return h + m_extraHeaders + "Connection: close\r\n\r\n";
    }

    // Keeps about 256 KiB queued on the socket until `total` bytes (or, for a
    // negative total, forever) have gone out.
    void pour(QTcpSocket *socket, qint64 total)
    {
        const QByteArray chunk(64 * 1024, m_fill);
        auto sent = std::make_shared<qint64>(0);
        auto top = [this, socket, total, chunk, sent] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024
                   && (total < 0 || *sent < total)) {
                const qint64 n = total < 0 ? chunk.size() : std::min<qint64>(chunk.size(), total - *sent);
                socket->write(chunk.constData(), n);
                *sent += n;
                m_sent += n;
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, top);
        top();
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
        case Mode::Flood:
            socket->write(header(m_floodBytes));
            pour(socket, m_floodBytes);
            return;
        case Mode::Endless:
            socket->write(header(-1));
            pour(socket, -1);
            return;
        case Mode::Drip: {
            socket->write(header(m_body.size()));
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
    QByteArray m_extraHeaders;
    qint64 m_floodBytes = 0;
    char m_fill = '*';
    qint64 m_sent = 0;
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
