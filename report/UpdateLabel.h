#pragma once

#include <QLabel>
#include <QUrl>

#include "UpdateFeed.h"

class UpdateCheck;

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
