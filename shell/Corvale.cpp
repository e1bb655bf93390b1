#include "Corvale.h"

#include <QFont>
#include <QStyleFactory>

#include <utility>

#include "MainMenuBar.h"

namespace {

// On X11 every repaint sent through shared memory brings a completion event back
// from the server, and with it a wake-up of the program. The trainer repaints a
// few small areas twice a second, which plain requests carry just as well, so
// its display connection does without shared memory unless the user says
// otherwise. The X11 platform reads this switch only while it connects.
const char *const kNoShm = "QT_XCB_NO_MITSHM";
bool s_noShmSet = false;  // the switch is ours, to be taken back

// Sets the switch for the connection the application object is about to make;
// hands `argc` on.
int &prepareConnection(int &argc)
{
    if (!qEnvironmentVariableIsSet(kNoShm)) {
        qputenv(kNoShm, "1");
        s_noShmSet = true;
    }
    return argc;
}

} // namespace

Corvale::Corvale(int &argc, char **argv)
    : QApplication(prepareConnection(argc), argv), m_random(std::make_unique<::SystemRandom>())
{
    // Connected: the processes the program starts (the browser a link opens)
    // get the environment the user gave it.
    if (std::exchange(s_noShmSet, false))
        qunsetenv(kNoShm);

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
