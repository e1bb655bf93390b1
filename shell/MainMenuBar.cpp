/*
 * Keeps one menu bar for the whole application. instance() builds the bar on its first call;
 * existing() never builds. s_instance is a QPointer, so once the bar is deleted both return null
 * until instance() makes a new one. The constructor fills File, then Help. The menu roles let
 * platforms with a global menu move Quit and About to their usual places.
 */
#include "MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

QPointer<MainMenuBar> MainMenuBar::s_instance;

MainMenuBar *MainMenuBar::instance()
{
    if (!s_instance)
        s_instance = new MainMenuBar;
    return s_instance;
}

MainMenuBar *MainMenuBar::existing()
{
    return s_instance;
}

MainMenuBar::MainMenuBar()
{
    Untitled0();
    Untitled1();
}

void MainMenuBar::Untitled0()
{
    m_fileMenu = addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    m_fileQuit = new QAction(QStringLiteral("&Quit"), this);
    m_fileQuit->setObjectName(QStringLiteral("FileQuit"));
    m_fileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));  // the standard quit shortcut
    m_fileQuit->setMenuRole(QAction::QuitRole);
    // Queued, so quitting happens after the triggering event has finished, not inside the menu's
    // own handling.
    connect(m_fileQuit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    m_fileMenu->addAction(m_fileQuit);
}

void MainMenuBar::Untitled1()
{
    m_help = addMenu(QStringLiteral("Help"));
    m_help->setObjectName(QStringLiteral("Help"));
    m_about = new QAction(QStringLiteral("About Veltrane"), this);
    m_about->setObjectName(QStringLiteral("HelpAboutVeltrane"));
    m_about->setMenuRole(QAction::AboutRole);
    // No handler is connected here; whoever uses the bar connects triggered.
    m_help->addAction(m_about);
}
