#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The check against the maker's update feed, shared by the About and the
// settings window: the request, the decision on its reply, and a status label
// that doubles as the link to the product page while it offers an update.

namespace UpdateText {
inline const QString Current = QStringLiteral("You are running the current version of this software");
inline const QString Unable = QStringLiteral("Unable to check for software update");
inline const QString AvailablePrefix = QStringLiteral("Update is available - ");
// What the fetch gives back when it got no usable body.
inline const QString FetchFailed = QStringLiteral("XXXX");
} // namespace UpdateText

// The web site's host (a build setting).
QString SiteHostName();
// "Update is available - " followed by the web site's host.
QString UpdateAvailableMessage();
// The product page opened by the links: https://<host>/?page_id=83
QUrl UpdatePageUrl();
// Where the feed is asked in production: https://<host>
QUrl UpdateFeedBase();
// The feed request: `base` with the query sdc_download=840&key=<download key>.
QUrl UpdateFeedUrl(const QUrl &base = UpdateFeedBase());

// Whether the check follows a redirect from `from` to `to`: web addresses only,
// and never from https down to plain http.
bool RedirectAllowed(const QUrl &from, const QUrl &to);

// Turns the fetch result (the reply body as received, or "XXXX") into one of
// the three messages, comparing the feed's version with the running one.
QString UpdateDecision(const QString &reply, qint64 major, qint64 minor, qint64 bug);
// The same, against the running program's version.
QString UpdateDecision(const QString &reply);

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
    QUrl requestUrl() const { return m_url; }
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

// The update status line. Empty while its check runs, then one of the three
// messages. A click opens the product page, but only while the label offers
// an update. Drop it on any dialog: `new UpdateLabel(dialog, {41, 250, 447, 20})`
// and call startCheck().
class UpdateLabel : public QLabel {
    Q_OBJECT
public:
    explicit UpdateLabel(QWidget *parent = nullptr, const QRect &geometry = QRect());

    // Starts a new check against `feedBase` (production: the maker's site).
    void startCheck(const QUrl &feedBase = UpdateFeedBase());
    bool isChecking() const;
    bool offersUpdate() const;

signals:
    // The label's final message, once the check is over.
    void checkFinished(const QString &message);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showMessage(const QString &message);

    UpdateCheck *m_check = nullptr;
};
