#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "UpdateFeed.h"

class QNetworkAccessManager;
class QNetworkReply;

// Whether the check follows a redirect from `from` to `to`: web addresses only,
// and never from https down to plain http.
bool RedirectAllowed(const QUrl &from, const QUrl &to);

// One asynchronous request to the feed. start() returns at once; finished()
// follows exactly once with the reply body (untrimmed) or "XXXX" for every kind
// of failure: no connection, TLS failure, a refused redirect, a blank body, a
// body longer than MaxReplyBytes, or no complete reply within DeadlineMs of the
// start (counted from the start, however fast or slowly bytes keep arriving).
// Any reply that carries a body is judged by that body, whatever its HTTP
// status. TLS certificates are verified; a redirect to a less safe scheme is
// refused.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int DeadlineMs = 5000;
    // The feed answers with one short line; anything longer is not its answer.
    static constexpr qint64 MaxReplyBytes = 64 * 1024;
    // What the network layer may buffer for us between two reads.
    static constexpr qint64 ReadBufferBytes = 16 * 1024;
    static constexpr int MaxRedirects = 20;

    // `feedBase` is scheme, host and port of the feed; the query is added here.
    explicit UpdateCheck(const QUrl &feedBase = UpdateFeedBase(), QObject *parent = nullptr);
    ~UpdateCheck() override;

    void start();
    bool isRunning() const { return m_running; }
    // The most reply bytes held at once, kept and buffered, during the last run.
    qint64 peakBytesHeld() const { return m_peakHeld; }

signals:
    void finished(const QString &reply);

private:
    void send(const QUrl &url);
    void follow(const QUrl &target);
    void onReadyRead();
    void onReplyFinished();
    // Takes what has arrived into the body; false once the check has given up.
    bool takeArrivedBytes();
    void finish(const QString &result);

    QUrl m_url;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QElapsedTimer m_clock;
    QByteArray m_body;
    qint64 m_peakHeld = 0;
    int m_redirects = 0;
    bool m_running = false;
};
