#pragma once

#include "Scoring.h"

#include "OkOnlyDialog.h"
#include "PictureCanvas.h"

class QLabel;
class QPushButton;
class QStackedWidget;

// Resource path of the picture for a grade code; empty for an unknown code.
QString GradePicture(std::int64_t grade);

// The report of one attempt. Everything is worked out in the constructor, before
// the window is shown; show it with open() (window-modal over the main window).
// It closes only through OK or the Return key, and deletes itself once closed,
// so make a new one for every report and keep no pointer past finished().
class ResultWindow : public OkOnlyDialog {
    Q_OBJECT
public:
    ResultWindow(const AttemptResult &in, QWidget *parent = nullptr);

    const AttemptReport &report() const { return m_report; }
    // Grade code of the picture shown.
    std::int64_t score() const { return m_report.Grade; }

private:
    void createControls();
    void setLabel(const char *name, const std::string &text);
    void OKButton_Action();

    AttemptReport m_report;
};
