#pragma once

#include "AppInfo.h"
#include "UpdateLabel.h"

#include "OkOnlyDialog.h"
#include <QLabel>
#include <QPointer>

#include <optional>

class PictureCanvas;
class QPushButton;

// "Version - 3.0.1 FINAL release"; nothing for an unknown stage code.
std::optional<QString> VersionLine(const VersionData &version);
// "Copyright - " followed by the copyright text.
QString CopyrightLine(const VersionData &version);
// Abbreviated English date, the same everywhere: "Nov 25, 2025".
QString AbbreviatedDate(const DateValue &date);
// "Build date - Nov 25, 2025"
QString BuildDateLine(const DateValue &date);

// One of the About window's information lines, told apart by its index.
class InfoLabel : public QLabel {
    Q_OBJECT
public:
    InfoLabel(int index, QWidget *parent);
    int Index() const { return m_index; }

signals:
    void mouseDown(InfoLabel *label);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_index;
};

// The About window: picture, product and version lines, copyright, build date,
// the web site link and the update status. It shows at once; the update check
// runs in the background and fills the status line when it is done.
// Closed only by OK (or Return); it deletes itself once closed.
class AboutWindow : public OkOnlyDialog {
    Q_OBJECT
public:
    // The one About window: the open one, or a new one (with a new update check)
    // when none is open. The caller shows it: instance(this)->show().
    // `feedBase` points the check elsewhere (tests use a server on 127.0.0.1).
    static AboutWindow *instance(QWidget *parent = nullptr, const QUrl &feedBase = UpdateFeedBase());
    // The open About window, or nullptr.
    static AboutWindow *current();

    explicit AboutWindow(QWidget *parent = nullptr, const QUrl &feedBase = UpdateFeedBase());
    ~AboutWindow() override;

    InfoLabel *infoLabel(int index) const;
    UpdateLabel *updateLabel() const { return m_updateLabel; }

    void done(int result) override;

private:
    void createControls();
    void PushButton1_Action();
    void InfoLabel_MouseDown(InfoLabel *label);

    QPushButton *m_okButton = nullptr;
    PictureCanvas *m_canvas = nullptr;
    QList<InfoLabel *> m_infoLabels;  // by index
    UpdateLabel *m_updateLabel = nullptr;

    static QPointer<AboutWindow> s_instance;
};
