#pragma once

#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

// The program's one menu bar: File with Quit, Help with About.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The single instance, made on first use.
    static MainMenuBar *instance();
    static MainMenuBar *existing();

    QMenu *FileMenu() const { return m_fileMenu; }
    QAction *FileQuit() const { return m_fileQuit; }
    QMenu *Help() const { return m_help; }
    QAction *HelpAboutVeltrane() const { return m_about; }

private:
    MainMenuBar();
    void Untitled0();
    void Untitled1();

    QMenu *m_fileMenu = nullptr;
    QAction *m_fileQuit = nullptr;
    QMenu *m_help = nullptr;
    QAction *m_about = nullptr;
    static QPointer<MainMenuBar> s_instance;
};
