/*
 * Swallows Escape and Cancel keys and refuses spontaneous closes, passing every other key and
 * close to QDialog.
 */
#include "OkOnlyDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

void OkOnlyDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OkOnlyDialog::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
