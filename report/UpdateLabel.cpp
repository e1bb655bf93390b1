/*
 * Drives the update status line through the check it owns. startCheck() makes an UpdateCheck
 * parented to the label, blanks the text and starts it. When the check's finished signal arrives,
 * the reply goes through UpdateDecision() into showMessage(). showMessage() sets the text and,
 * when that text is the update-available message, sets the pointing cursor and the page tooltip.
 * mousePressEvent() makes the same test before opening the product page.
 */
#include "UpdateLabel.h"

#include "UpdateCheck.h"

#include <QDesktopServices>
#include <QMouseEvent>

UpdateLabel::UpdateLabel(QWidget *parent, const QRect &geometry)
    : QLabel(QStringLiteral("XX"), parent)
{
    setObjectName(QStringLiteral("UpdateLabel"));
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    if (geometry.isValid())
        setGeometry(geometry);
}

void UpdateLabel::startCheck(const QUrl &feedBase)
{
    if (m_check) {
        // A check still in flight is dropped; deleted later, as this may run
        // from inside its own signal.
        m_check->disconnect(this);
        m_check->deleteLater();
    }
    m_check = new UpdateCheck(feedBase, this);
    connect(m_check, &UpdateCheck::finished, this, [this](const QString &reply) {
        showMessage(UpdateDecision(reply));
    });
    // The blank text marks a check under way. showMessage() emits nothing for empty text, so
    // checkFinished carries only the final message.
    showMessage(QString());
    m_check->start();
}

bool UpdateLabel::isChecking() const
{
    return m_check && m_check->isRunning();
}

bool UpdateLabel::offersUpdate() const
{
    // The shown text is the only state: it is compared, ignoring case, with a freshly built
    // message, and no separate flag is kept.
    return text().compare(UpdateAvailableMessage(), Qt::CaseInsensitive) == 0;
}

void UpdateLabel::showMessage(const QString &message)
{
    setText(message);
    if (offersUpdate()) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(UpdatePageUrl().toString());
    } else {
        unsetCursor();
        setToolTip(QString());
    }
    if (!message.isEmpty())
        emit checkFinished(message);
}

void UpdateLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && offersUpdate())
        QDesktopServices::openUrl(UpdatePageUrl());
    QLabel::mousePressEvent(event);
}
