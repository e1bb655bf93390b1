/*
 * Tests the application object made at start-up: its shared settings, its version data, the single
 * menu bar with its two menus and their actions, and the environment that processes it starts
 * inherit. main does two jobs. Run with only the kShowStarted flag, it builds the application
 * object, starts a shell that prints what it sees of kNoShm, writes that to stdout and exits.
 * Otherwise it builds the application object and runs the TestApp slots. The environment test runs
 * this same binary again in that first mode, under an environment it prepares, and compares the
 * printed text with the value it gave.
 */
#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QProcess>

#include "Corvale.h"
#include "MainMenuBar.h"

namespace {

// Flag that switches main into helper mode; it must be the only argument, so argc is exactly 2.
const char *const kShowStarted = "--show-started-environment";
// Environment variable the environment test varies and the child shell reports back.
const char *const kNoShm = "QT_XCB_NO_MITSHM";

// What a process started by the program sees of the display switch the program
// sets for its own connection: its value, or "<unset>".
QString startedProcessSees()
{
    QProcess child;
    // The ${VAR-<unset>} expansion uses the fallback only when the variable is absent, not when it
    // is empty, so an empty value prints nothing and the 'set empty' row stays distinct from 'not
    // set'. printf %s adds no newline, so the output can be compared exactly.
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s \"${%1-<unset>}\"").arg(QLatin1String(kNoShm))});
    child.waitForFinished(10000);
    return QString::fromLocal8Bit(child.readAllStandardOutput());
}

} // namespace

// The application object as start-up makes it, before any window exists.
class TestApp : public QObject {
    Q_OBJECT
private slots:
    // The program tunes its own display connection through the environment, but
    // the processes it starts (the browser of a link) get the environment the
    // user gave it. Each row runs this test program again, with the application
    // object made under that environment.
    void startedProcessesGetTheGivenEnvironment_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("value");
        // Four rows: absent, set to 1, set to 0, and present but empty. For the empty row the
        // expected output is the empty string.
        QTest::newRow("not set") << false << QString();
        QTest::newRow("set to 1") << true << QStringLiteral("1");
        QTest::newRow("set to 0") << true << QStringLiteral("0");
        QTest::newRow("set empty") << true << QString();
    }
    void startedProcessesGetTheGivenEnvironment()
    {
        QFETCH(bool, set);
        QFETCH(QString, value);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed first, so the 'not set' row really lacks the variable even when the test
        // runner's own environment has it.
        env.remove(QLatin1String(kNoShm));
        if (set)
            env.insert(QLatin1String(kNoShm), value);
        QProcess run;
        run.setProcessEnvironment(env);
        // Runs this executable again in helper mode; main there builds the application object
        // under env before it starts the shell.
        run.start(QCoreApplication::applicationFilePath(), {QLatin1String(kShowStarted)});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), 0);
        // Expects the given value when the variable is set (empty for 'set empty') and otherwise
        // the fallback text from the shell expansion.
        QCOMPARE(QString::fromLocal8Bit(run.readAllStandardOutput()), set ? value : QStringLiteral("<unset>"));
    }

    void sharedSettingsAtCreation()
    {
        // App() must return the object made in main, and the same pointer on every call.
        Corvale *app = App();
        QVERIFY(app);
        QCOMPARE(app, App());
        QCOMPARE(app->BusHZ, std::int64_t{0});
        QCOMPARE(app->dialTYPE, std::int64_t{1});
        QCOMPARE(app->SyncWindow, false);
        QCOMPARE(app->Schematic, std::int64_t{0});
        QCOMPARE(app->dial1POS, std::int64_t{0});
        QCOMPARE(app->dial2POS, std::int64_t{0});
        // Only the total is compared, so this holds whenever the four values add up to zero.
        QCOMPARE(app->BusVOLT + app->GenSPEED + app->genVOLT + app->genPOLES, std::int64_t{0});
        QCOMPARE(app->VoltOffSet, 0.0);
        QCOMPARE(app->BusVoltOffSet, 0.0);
        QVERIFY(!app->is50Hz());  // 0 counts as 60 Hz until the window selects 50
    }

    void versionData()
    {
        Corvale *app = App();
        QCOMPARE(app->MajorVersion(), std::int64_t{3});
        QCOMPARE(app->MinorVersion(), std::int64_t{0});
        QCOMPARE(app->BugVersion(), std::int64_t{1});
        QCOMPARE(app->NonReleaseVersion(), std::int64_t{0});
        QCOMPARE(app->StageCode(), std::int64_t{3});
        // The application version string must agree with the major, minor and bug parts checked
        // above.
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.0.1"));
        QVERIFY(!app->Copyright().isEmpty());
        const DateValue d = app->BuildDate();
        QCOMPARE(d.Year, 2025);
        QCOMPARE(d.Month, 11);
        QCOMPARE(d.Day, 25);
    }

    void menuBar()
    {
        MainMenuBar *bar = MainMenuBar::instance();
        QCOMPARE(bar, MainMenuBar::instance());  // one instance
        const QList<QAction *> menus = bar->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
        QCOMPARE(menus[1]->text(), QStringLiteral("Help"));
        QCOMPARE(bar->FileMenu()->objectName(), QStringLiteral("FileMenu"));
        QCOMPARE(bar->Help()->objectName(), QStringLiteral("Help"));

        QAction *quit = bar->FileQuit();
        QCOMPARE(quit->objectName(), QStringLiteral("FileQuit"));
        QCOMPARE(quit->text(), QStringLiteral("&Quit"));
        QCOMPARE(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        // Quit must be the File menu's only action.
        QCOMPARE(bar->FileMenu()->actions(), QList<QAction *>{quit});

        QAction *about = bar->HelpAboutVeltrane();
        QCOMPARE(about->objectName(), QStringLiteral("HelpAboutVeltrane"));
        QCOMPARE(about->text(), QStringLiteral("About Veltrane"));
        QVERIFY(about->shortcut().isEmpty());
        QCOMPARE(bar->Help()->actions(), QList<QAction *>{about});
        for (QAction *a : {quit, about})
            QVERIFY(a->isEnabled() && a->isVisible());
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kShowStarted) == 0) {
        // The application object has to exist before the shell starts, because the test checks
        // what that object's set-up leaves in the environment.
        Corvale app(argc, argv);
        const QByteArray seen = startedProcessSees().toLocal8Bit();
        // Raw bytes with no newline, so the parent's exact string comparison sees only the value.
        fwrite(seen.constData(), 1, size_t(seen.size()), stdout);
        return 0;
    }
    // Made before qExec so that every slot finds it through App().
    Corvale app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_app.moc"
