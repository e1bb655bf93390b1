#include "Corvale.h"

#include <QFont>
#include <QStyleFactory>

#include "MainMenuBar.h"

namespace {

// What the process sets for itself before the application object comes up;
// hands `argc` on.
int &prepareProcess(int &argc)
{
    // On X11 every repaint sent through shared memory brings a completion event
    // back from the server, and with it a wake-up of the program. The trainer
    // repaints a few small areas twice a second, which plain requests carry just
    // as well, so it does without shared memory unless told otherwise.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    return argc;
}

} // namespace

Corvale::Corvale(int &argc, char **argv)
    : QApplication(prepareProcess(argc), argv), m_random(std::make_unique<::SystemRandom>())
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
