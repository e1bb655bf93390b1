#include "Corvale.h"

#include <QFont>
#include <QStyleFactory>

#include "MainMenuBar.h"

Corvale::Corvale(int &argc, char **argv)
    : QApplication(argc, argv), m_random(std::make_unique<::SystemRandom>())
{
    dialTYPE = 1;
    SyncWindow = false;

    setApplicationName(QStringLiteral("Veltrane"));
    setOrganizationName(QStringLiteral("Veltrane"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion()).arg(MinorVersion()).arg(BugVersion()));

    // One look on every desktop: the Fusion style and a font that ships with
    // the program's dependencies.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(12);
    setFont(font);

    MainMenuBar::instance();
}

Corvale::~Corvale()
{
    delete MainMenuBar::existing();
}

Corvale *App()
{
    return qobject_cast<Corvale *>(QCoreApplication::instance());
}
