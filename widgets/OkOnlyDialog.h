#pragma once

#include <QDialog>

// A dialog that only its OK button (or Return, which presses it) closes:
// Escape does nothing, and a close asked for through the window system is
// refused. A close from the program itself, as when the application quits,
// goes through.
class OkOnlyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
