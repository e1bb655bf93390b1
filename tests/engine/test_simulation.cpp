/*
 * Drives Simulation through its button and timer handlers, and through SimulationProbe its single
 * tick steps, with every random draw scripted and logged. Rig builds the settings, a draw log,
 * per-source scripts and a shared scripted source, then opens the simulation as at start-up unless
 * told not to. The tests check values after creation, open and reset, the order of a reset's
 * draws, the bus curves and how instability levels choose them, the run-up, the speed, tap and
 * excitation buttons, the synchroscope and its lamp rings, breaker close and the delayed report,
 * overspeed trips, and quitting.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "BusCurves.h"
#include "ScriptedRandom.h"
#include "Simulation.h"
#include "Text.h"

// Reaches the tick's individual steps.
struct SimulationProbe {
    // Each helper runs one step of the tick alone, so a test can check that step without the rest
    // of the tick changing the state first.
    static void synchroscope(Simulation &s) { s.SynchroscopeStep(); }
    static void instruments(Simulation &s) { s.InstrumentUpdateStep(); }
    static bool trip(Simulation &s) { return s.OverspeedTripStep(); }
    static void busSpeed(Simulation &s) { s.BusSpeedStep(); }
    static void busVoltage(Simulation &s) { s.BusVoltageStep(); }
};

namespace {

// A simulation with scripted random sources, opened as at start-up.
struct Rig {
    // Settings shared with the simulation: tests write BusHZ, dialTYPE and SyncWindow here and
    // read back dial positions, offsets and the schematic.
    SharedSettings app;
    // Every draw is appended with its source and its lo and hi bounds; resetDrawsInOrder reads the
    // list back in order.
    DrawLog log;
    // Each inner queue scripts one source the factory makes; resetDrawsInOrder shows the first
    // queue feeding source 1 and the second source 2. The shared pointer lets the factory and the
    // tests see the same queues.
    std::shared_ptr<std::deque<std::deque<std::int64_t>>> scripts =
        std::make_shared<std::deque<std::deque<std::int64_t>>>();
    // The shared source, logged as source 0; values are queued with push().
    ScriptedRandom shared{log, 0};
    // Declared after app, log, scripts and shared because members are built in declaration order,
    // and the simulation takes all four when it is constructed.
    Simulation sim{app, ScriptedFactory(log, scripts), shared};

    // Passing false keeps the creation values, and lets a test script draws before calling
    // Event_Open itself.
    explicit Rig(bool open = true)
    {
        if (open)
            sim.Event_Open();
    }
    // One UpdateTimer_Action call stands for one tick.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            sim.UpdateTimer_Action();
    }
    // Brings the turbine to full speed with the synchroscope off.
    void runToFullSpeed()
    {
        sim.TurbineRunUpButton_Action();
        // Capped at 200 ticks, so a run-up that never passes 2995 still ends.
        for (int i = 0; i < 200 && sim.PV <= 2995.0; ++i)
            sim.UpdateTimer_Action();
        sim.UpdateTimer_Action();
    }
};

} // namespace

class TestSimulation : public QObject {
    Q_OBJECT
private slots:
    // Before Event_Open: empty mode and curve names, PV 0, BusHZ 0, dialTYPE 1 and the sync window
    // off.
    void creationValues()
    {
        Rig rig(false);
        QVERIFY(rig.sim.TurbMode.empty());
        QVERIFY(rig.sim.RunSpeedRefL1.empty());
        QVERIFY(rig.sim.RunVoltRefL3.empty());
        QCOMPARE(rig.sim.PV, 0.0);
        QCOMPARE(rig.app.BusHZ, std::int64_t{0});
        QCOMPARE(rig.app.dialTYPE, std::int64_t{1});
        QVERIFY(!rig.app.SyncWindow);
    }

    void openSetsRunDefaults()
    {
        // Event_Open sets BusHZ to 50, both instability levels to 3, a 500 ms update timer running
        // and the delay timer stopped, and draws a run-up target within 2950..2990.
        Rig rig;
        const Panel &p = rig.sim.panel();
        QCOMPARE(rig.app.BusHZ, std::int64_t{50});
        QCOMPARE(rig.sim.FregInstab, std::int64_t{3});
        QCOMPARE(rig.sim.VoltInstab, std::int64_t{3});
        QCOMPARE(rig.app.dialTYPE, std::int64_t{1});
        QVERIFY(!rig.app.SyncWindow);
        QCOMPARE(p.PagePanelScope, 0);
        QCOMPARE(p.UpdateTimer.enabled, true);
        QCOMPARE(p.UpdateTimer.periodMs, 500);
        QCOMPARE(p.DelayTimer.enabled, false);
        // Meters are compared as whole pictures, kind and value, all starting at 0.
        QCOMPARE(p.out, (MeterPicture{SynchroscopeMeter, 0.0}));
        QCOMPARE(p.Gauge[3], (MeterPicture{HzMeter50, 0.0}));
        QCOMPARE(p.Gauge[1], (MeterPicture{KvMeter, 0.0}));
        QCOMPARE(rig.sim.TurbMode, std::string("TURNING"));
        QVERIFY(rig.sim.RunUpTarget >= 2950 && rig.sim.RunUpTarget <= 2990);
    }

    // Five draws in a fixed order: source 1 over 1..13 then 1..20, source 2 over 0..31 then 0..53,
    // and the shared source over 2950..2990. The scripted values become TapPos 13, ExcitPos 1, the
    // two offsets and the run-up target.
    void resetDrawsInOrder()
    {
        Rig rig(false);
        rig.scripts->push_back({13, 1});
        rig.scripts->push_back({0, 53});
        rig.shared.push(2990);
        rig.sim.Event_Open();

        const auto &d = rig.log.draws;
        QCOMPARE(int(d.size()), 5);
        const std::int64_t expected[5][3] = {{1, 1, 13}, {1, 1, 20}, {2, 0, 31}, {2, 0, 53}, {0, 2950, 2990}};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(d[size_t(i)].source, int(expected[i][0]));
            QCOMPARE(d[size_t(i)].lo, expected[i][1]);
            QCOMPARE(d[size_t(i)].hi, expected[i][2]);
        }
        QCOMPARE(rig.sim.TapPos, std::int64_t{13});
        QCOMPARE(rig.sim.ExcitPos, std::int64_t{1});
        // An offset is the drawn value over 10, minus 1.4: 0 gives -1.4 and 53 gives 3.9, the
        // texts of Label1 and Label2.
        QCOMPARE(rig.app.VoltOffSet, 0.0 / 10.0 - 1.4);
        QCOMPARE(rig.app.BusVoltOffSet, 53.0 / 10.0 - 1.4);
        QCOMPARE(rig.sim.RunUpTarget, std::int64_t{2990});
        // Worked through: 242 - 13 × 2.46 = 210.02, plus 1 × 0.23 = 210.25, plus the offset -1.4 =
        // 208.85, which the next line checks to two places.
        QCOMPARE(rig.sim.incomingVolt, ((242.0 - 13 * 2.46) + 1 * 0.23) + (0.0 / 10.0 - 1.4));
        QCOMPARE(QString::number(rig.sim.incomingVolt, 'f', 2), QStringLiteral("208.85"));

        const Panel &p = rig.sim.panel();
        QCOMPARE(p.Label1, std::string("Volt offset -1.4"));
        QCOMPARE(p.Label2, std::string("Bus Volt offset 3.9"));
        // Label15 shows the tap position, here 13.
        QCOMPARE(p.Label15, std::string("13"));
        QCOMPARE(p.Label14, std::string("0"));
        QCOMPARE(p.Label24, std::string("--"));
    }

    void resetPanelState()
    {
        Rig rig;
        Simulation &s = rig.sim;
        // Dirty the state, then reset.
        s.TurbineRunUpButton_Action();
        s.panel().lamp[UpperLimitLamp] = LampOnColour;
        s.panel().lamp[TripLamp] = LampOnColour;
        s.ResultOther = "x";
        s.ResultSpeed = 4.0;
        s.TESTsp = 3.0;
        // Initialise resets lamps, buttons, dial positions, schematic and result text, but not
        // ResultSpeed or TESTsp.
        s.Initialise();

        const Panel &p = s.panel();
        QCOMPARE(p.lamp[TurningGearLamp], LampOnColour);
        for (Lamp lamp : kLamps) {
            if (lamp != TurningGearLamp)
                QCOMPARE(p.lamp[lamp], LampOffColour);
        }
        QVERIFY(p.TurbineRunUpButton);
        QVERIFY(!p.SyncOnButton && !p.SyncOffButton && !p.CBCloseButtonNew && !p.CBOpenButton);
        QVERIFY(!p.ExcitButtonUP && !p.ExcitButtonDOWN);
        // Both rings go back to the dark position and the schematic to 0.
        QCOMPARE(rig.app.dial1POS, DialPosDark);
        QCOMPARE(rig.app.dial2POS, DialPosDark);
        QCOMPARE(rig.app.Schematic, std::int64_t{0});
        QVERIFY(s.ResultOther.empty());
        QCOMPARE(s.ResultSpeed, 4.0);  // results survive a reset
        QCOMPARE(s.TESTsp, 3.0);       // so do the accelerators
        QCOMPARE(s.RunningSpeedPos, std::int64_t{0});
        QCOMPARE(s.RunningVoltPos, std::int64_t{6});
        // SP starts at 35 and PV a millionth below it.
        QCOMPARE(s.SP, 35.0);
        QCOMPARE(s.PV, 34.999999);
    }

    // BusHZ 50 picks the 50 Hz meter and a run-up target in 2950..2990; any other value, 0
    // included, picks the 60 Hz meter and 3575..3590. dialTYPE 1 shows page 0, 2 shows page 1, and
    // 3 or any other value page 2.
    void resetFollowsSettings_data()
    {
        QTest::addColumn<int>("busHz");
        QTest::addColumn<int>("dialType");
        QTest::addColumn<int>("meter");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("50 Hz pointer") << 50 << 1 << int(HzMeter50) << 0 << 2950 << 2990;
        QTest::newRow("60 Hz 36 LEDs") << 60 << 2 << int(HzMeter60) << 1 << 3575 << 3590;
        QTest::newRow("0 Hz counts as 60, 24 LEDs") << 0 << 3 << int(HzMeter60) << 2 << 3575 << 3590;
        QTest::newRow("odd dial type shows the 24-LED page") << 50 << 7 << int(HzMeter50) << 2 << 2950 << 2990;
    }
    void resetFollowsSettings()
    {
        QFETCH(int, busHz);
        QFETCH(int, dialType);
        QFETCH(int, meter);
        QFETCH(int, page);
        QFETCH(int, lo);
        QFETCH(int, hi);
        Rig rig;
        rig.app.BusHZ = busHz;
        rig.app.dialTYPE = dialType;
        // Clearing the log leaves only this Initialise's draws, so back() is its run-up target
        // draw from source 0.
        rig.log.draws.clear();
        rig.sim.Initialise();
        QCOMPARE(rig.sim.panel().Gauge[3].kind, meter);
        QCOMPARE(rig.sim.panel().PagePanelScope, page);
        const auto &last = rig.log.draws.back();
        QCOMPARE(last.source, 0);
        QCOMPARE(last.lo, std::int64_t{lo});
        QCOMPARE(last.hi, std::int64_t{hi});
    }

    // Entries are compared with == rather than QCOMPARE's fuzzy match, so any change in how a
    // curve value is computed shows.
    void curvesMatchCheckRows()
    {
        const BusCurves &c = TheBusCurves();
        struct Row { int i; double s1, s2, s3, v1, v2, v3; };
        const Row rows[] = {
            {0, 3000.0, 3000.0, 3000.0, 20.8, 21.6, 21.28},
            {1, 3000.1736705, 3000.347341, 3000.390911, 20.8217088075, 21.643417615, 21.318417615},
            {6, 3000.8660935, 3001.732187, 3001.993607, 20.90826166, 21.81652332, 21.46652332},
            {9, 3001.0, 3002.0, 3002.39213, 20.9249999975, 21.849999995, 21.484999995},
            {18, 2999.9995925, 2999.999185, 3000.783445, 20.7999490825, 21.599898165, 21.189898165},
            {25, 2999.06011, 2998.12022, 2999.20947, 20.6825142525, 21.365028505, 20.920028505},
            {27, 2999.0, 2998.0, 2999.17639, 20.6750000225, 21.350000045, 20.895000045},
            {36, 3000.0008145, 3000.001629, 3001.570149, 20.8, 21.6, 21.1},
            {46, 3000.9847685, 3001.969537, 3003.973757, 20.923096055, 21.84619211, 21.29619211},
            {54, 2999.9995925, 2999.999185, 3002.351965, 20.7999490825, 21.599898165, 21.009898165},
            {64, 2999.0153025, 2998.030605, 2999.947685, 20.67691281, 21.35382562, 20.71382562},
            {67, 2999.2344065, 2998.468813, 3000.255183, 20.704300835, 21.40860167, 20.75360167},
            {68, 2999.3577675, 2998.715535, 3000.458335, 20.7197209125, 21.439441825, 20.792441825},
            {100, 2999.0153025, 2998.030605, 2998.379165, 20.67691281, 21.35382562, 20.96282562},
            {108, 3000.0008145, 3000.001629, 3000.001629, 20.8001018375, 21.600203675, 21.273203675},
            {109, 3000.0, 3000.0, 3000.0, 20.8001018375, 21.600203675, 21.281203675},
        };
        for (const Row &r : rows) {
            const auto i = size_t(r.i);
            QVERIFY2(c.speedL1[i] == r.s1, qPrintable(QString("speedL1[%1]").arg(r.i)));
            QVERIFY2(c.speedL2[i] == r.s2, qPrintable(QString("speedL2[%1]").arg(r.i)));
            QVERIFY2(c.speedL3[i] == r.s3, qPrintable(QString("speedL3[%1]").arg(r.i)));
            QVERIFY2(c.voltL1[i] == r.v1, qPrintable(QString("voltL1[%1]").arg(r.i)));
            QVERIFY2(c.voltL2[i] == r.v2, qPrintable(QString("voltL2[%1]").arg(r.i)));
            QVERIFY2(c.voltL3[i] == r.v3, qPrintable(QString("voltL3[%1]").arg(r.i)));
        }
        // The irregular wave entry repeats once per turn; the extremes of level 3.
        for (int i : {25, 61, 97})
            QVERIFY(c.speedL2[size_t(i)] == 2998.12022);
        QVERIFY(c.voltL3[8] == 21.486209795);
        QVERIFY(c.voltL3[72] == 20.985);
    }

    // Level 0 gives 3000 rpm (3600 at 60 Hz or 0 Hz) and 229.95 V and moves neither position.
    // Levels 1 and 3 read speed entry 0 and voltage entry 6 of their curves, voltage shifted by
    // 230 - 21, then advance both positions by one. Levels 5 and 9 have no curve.
    void busFollowsLevels_data()
    {
        QTest::addColumn<int>("busHz");
        QTest::addColumn<int>("freqLevel");
        QTest::addColumn<int>("voltLevel");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("volt");   // without the offset
        QTest::addColumn<int>("speedPos");
        QTest::addColumn<int>("voltPos");
        QTest::newRow("level 0, 50 Hz") << 50 << 0 << 0 << 3000.0 << 229.95 << 0 << 6;
        QTest::newRow("level 0, 0 Hz is 60") << 0 << 0 << 0 << 3600.0 << 229.95 << 0 << 6;
        QTest::newRow("level 1") << 50 << 1 << 1 << 3000.0 << ((20.90826166 - 21.0) + 230.0) << 1 << 7;
        QTest::newRow("level 3 at 60 Hz") << 60 << 3 << 3 << 3600.0 << ((21.46652332 - 21.0) + 230.0) << 1 << 7;
        QTest::newRow("unknown level holds") << 50 << 5 << 9 << 3000.0 << 21.0 << 0 << 6;
    }
    void busFollowsLevels()
    {
        QFETCH(int, busHz);
        QFETCH(int, freqLevel);
        QFETCH(int, voltLevel);
        QFETCH(double, speed);
        QFETCH(double, volt);
        QFETCH(int, speedPos);
        QFETCH(int, voltPos);
        Rig rig;
        rig.app.BusHZ = busHz;
        rig.sim.FregInstab = freqLevel;
        rig.sim.VoltInstab = voltLevel;
        SimulationProbe::busSpeed(rig.sim);
        SimulationProbe::busVoltage(rig.sim);
        QCOMPARE(rig.sim.runningSpeed, speed);
        // The bus volt offset is added only for levels 0..3; for an unknown level the expected
        // 21.0 stands without it.
        const double offset = voltLevel <= 3 ? rig.app.BusVoltOffSet : 0.0;
        QVERIFY(rig.sim.RunningVolt == (voltLevel <= 3 ? volt + offset : volt));
        QCOMPARE(rig.sim.RunningSpeedPos, std::int64_t{speedPos});
        QCOMPARE(rig.sim.RunningVoltPos, std::int64_t{voltPos});
    }

    // At 60 Hz a speed entry is scaled by 3600/3000, and a position of 108 steps back to 0 for
    // speed and voltage alike.
    void busScalesTo60HzAndWraps()
    {
        Rig rig;
        rig.app.BusHZ = 60;
        rig.sim.FregInstab = 1;
        rig.sim.RunningSpeedPos = 1;
        SimulationProbe::busSpeed(rig.sim);
        // Compared with == so the step must give exactly the entry over 3000, times 3600.
        QVERIFY(rig.sim.runningSpeed == (3000.1736705 / 3000.0) * 3600.0);
        rig.sim.RunningSpeedPos = 108;
        rig.sim.VoltInstab = 2;
        rig.sim.RunningVoltPos = 108;
        SimulationProbe::busSpeed(rig.sim);
        SimulationProbe::busVoltage(rig.sim);
        QCOMPARE(rig.sim.RunningSpeedPos, std::int64_t{0});
        QCOMPARE(rig.sim.RunningVoltPos, std::int64_t{0});
    }

    // On turning gear PV must stay within a narrow band around 35 for 100 ticks, with
    // incomingSpeed equal to PV every tick.
    void turningGearHoldsSpeed()
    {
        Rig rig;
        for (int i = 0; i < 100; ++i) {
            rig.sim.UpdateTimer_Action();
            QVERIFY(rig.sim.PV >= 34.99996 && rig.sim.PV <= 35.00001);
            QCOMPARE(rig.sim.incomingSpeed, rig.sim.PV);
        }
        const Panel &p = rig.sim.panel();
        QCOMPARE(p.lamp[TurningGearLamp], LampOnColour);
        QCOMPARE(p.lamp[RunToSpeedLamp], LampOffColour);
        QVERIFY(!p.SpeedButtonUP && !p.SpeedButtonDOWN && !p.SyncOnButton);
        // Label29 shows the target less 20, built from the same std::to_string text.
        QCOMPARE(p.Label29, std::string("RunUpT - 20 = ") + std::to_string(rig.sim.RunUpTarget - 20));
    }

    // The press sets SP to 105 and the first tick raises it to 155. Targets 2970, 2990, 3575 and
    // 3590 end on themselves; 2950 and 2973 end at 2955 and 2975. Ticks are counted including that
    // first one.
    void runUpReachesFsnl_data()
    {
        QTest::addColumn<int>("busHz");
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("finalSP");
        QTest::addColumn<int>("minTicks");
        QTest::addColumn<int>("maxTicks");
        QTest::newRow("2950 ends above target") << 50 << 2950 << 2955.0 << 64 << 67;
        QTest::newRow("2970") << 50 << 2970 << 2970.0 << 64 << 67;
        QTest::newRow("2973 rounds up to a step") << 50 << 2973 << 2975.0 << 64 << 67;
        QTest::newRow("2990") << 50 << 2990 << 2990.0 << 64 << 67;
        QTest::newRow("60 Hz 3575") << 60 << 3575 << 3575.0 << 76 << 77;
        QTest::newRow("60 Hz 3590") << 60 << 3590 << 3590.0 << 76 << 77;
    }
    void runUpReachesFsnl()
    {
        QFETCH(int, busHz);
        QFETCH(int, target);
        QFETCH(double, finalSP);
        QFETCH(int, minTicks);
        QFETCH(int, maxTicks);
        Rig rig;
        rig.app.BusHZ = busHz;
        // Initialise again so the new BusHZ takes effect; the target is then overwritten, after
        // Initialise has drawn its own.
        rig.sim.Initialise();
        rig.sim.RunUpTarget = target;
        rig.sim.TurbineRunUpButton_Action();
        QCOMPARE(rig.sim.SP, 105.0);
        QVERIFY(!rig.sim.panel().TurbineRunUpButton);
        rig.sim.UpdateTimer_Action();
        QCOMPARE(rig.sim.SP, 155.0);
        // Counts the tick already made above.
        int ticks = 1;
        while (rig.sim.TurbMode == "RUNUP" && ticks < 200) {
            rig.sim.UpdateTimer_Action();
            ++ticks;
        }
        QCOMPARE(rig.sim.TurbMode, std::string("FSNL"));
        QVERIFY2(ticks >= minTicks && ticks <= maxTicks, qPrintable(QString::number(ticks)));
        QCOMPARE(rig.sim.SP, finalSP);
        rig.ticks(40);
        QCOMPARE(rig.sim.SP, finalSP);  // the ramp has ended
    }

    void fullSpeedEntrySequence()
    {
        Rig rig;
        Simulation &s = rig.sim;
        s.RunUpTarget = 2990;
        s.TurbineRunUpButton_Action();
        // No cap: the loop stops on the first tick that takes PV above 2900.
        while (s.PV <= 2900.0)
            s.UpdateTimer_Action();
        // First full-speed tick: excitation comes on, read-outs still dark.
        const Panel &p = s.panel();
        QCOMPARE(s.TurbMode, std::string("FSNL"));
        QCOMPARE(p.lamp[ExcitationLamp], LampOnColour);
        QVERIFY(p.SyncOnButton);
        QVERIFY(!p.ExcitButtonUP && !p.ExcitButtonDOWN);
        QCOMPARE(p.Label24, std::string("--"));
        QCOMPARE(rig.app.Schematic, std::int64_t{1});
        QCOMPARE(p.lamp[RunToSpeedLamp], LampOnColour);  // still below target - 20

        // One tick later both excitation buttons are enabled and Label24 and the kV gauge show the
        // incoming voltage.
        s.UpdateTimer_Action();
        QVERIFY(p.ExcitButtonUP && p.ExcitButtonDOWN);
        QVERIFY(p.Label24 != "--");
        QCOMPARE(p.Gauge[1], (MeterPicture{KvMeter, s.incomingVolt}));

        // The run-up settles on its target: "AUTO runup Comp", not yet "FSNL".
        rig.ticks(60);
        QCOMPARE(p.lamp[AutoRunUpLamp], LampOnColour);
        QCOMPARE(p.lamp[FsnlLamp], LampOffColour);
        QVERIFY(p.SpeedButtonUP && p.SpeedButtonDOWN);
        QCOMPARE(p.lamp[TurningGearLamp], LampOffColour);
        QCOMPARE(p.lamp[RunToSpeedLamp], LampOffColour);

        // The trainee raises the speed past 2995 rpm.
        for (int i = 0; i < 4; ++i)
            s.SpeedButtonUP_Action();
        // Four presses with the 60 ticks before them take PV past 2995 within 30 ticks, which
        // hands the lit lamp from AUTO run-up to FSNL.
        rig.ticks(30);
        QVERIFY(s.PV > 2995.0);
        QCOMPARE(p.lamp[AutoRunUpLamp], LampOffColour);
        QCOMPARE(p.lamp[FsnlLamp], LampOnColour);
    }

    // Each UP press adds 1.6 to TESTsp and raises SP by 0.35 times the new TESTsp: 1.6 gives 0.56,
    // 3.2 gives 1.12, 1.2 gives 0.42.
    void speedAccelerators()
    {
        Rig rig;
        Simulation &s = rig.sim;
        const double sp = s.SP;
        s.SpeedButtonUP_Action();
        QCOMPARE(s.TESTsp, 1.6);
        QCOMPARE(s.SP, sp + 0.56);
        s.SpeedButtonUP_Action();
        QCOMPARE(s.TESTsp, 3.2);
        QCOMPARE(s.SP, sp + 0.56 + 1.12);

        // 1.6 decays to 0.6, then -0.4; a press then gives 1.2.
        s.TESTsp = 1.6;
        rig.ticks(2);
        // Each tick takes 1 from TESTsp here: 1.6, 0.6, -0.4.
        QCOMPARE(s.TESTsp, -0.4);
        const double before = s.SP;
        s.SpeedButtonUP_Action();
        QCOMPARE(s.TESTsp, 1.2);
        QCOMPARE(s.SP, before + 0.42);
        s.TESTsp = 0.5;
        rig.ticks(1);
        // From 0.5 one tick gives -0.5, and the next tick gives 0 rather than -1.5.
        QCOMPARE(s.TESTsp, -0.5);
        rig.ticks(1);
        QCOMPARE(s.TESTsp, 0.0);
    }

    // DOWN acts only while incomingSpeed is above 2900, 2900 itself refused. Two presses add 1.3
    // each to TESTdownsp and lower SP by a quarter of its new value: 0.325, then 0.65.
    void speedLowerGuard_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("acts");
        QTest::newRow("exactly 2900") << 2900.0 << false;
        QTest::newRow("below") << 2500.0 << false;
        QTest::newRow("above") << 2900.5 << true;
    }
    void speedLowerGuard()
    {
        QFETCH(double, speed);
        QFETCH(bool, acts);
        Rig rig;
        rig.sim.incomingSpeed = speed;
        rig.sim.SP = 3000.0;
        rig.sim.SpeedButtonDOWN_Action();
        rig.sim.SpeedButtonDOWN_Action();
        QCOMPARE(rig.sim.TESTdownsp, acts ? 2.6 : 0.0);
        QCOMPARE(rig.sim.SP, acts ? 3000.0 - 0.325 - 0.65 : 3000.0);
    }

    // The tap moves one step within 1..13 and Label15 shows it. With the excitation lamp on,
    // Label14 shows the new voltage: 242 - 6 × 2.46 + 10 × 0.23 = 229.54 at tap 6, 227.08 at tap
    // 7; with it off, "0". At either end nothing changes.
    void tapHandlers_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("excitation");
        QTest::addColumn<int>("tap");
        QTest::addColumn<QString>("label14");
        QTest::newRow("down, excitation on") << 7 << false << true << 6 << "229.54";
        QTest::newRow("down, excitation off") << 7 << false << false << 6 << "0";
        QTest::newRow("up") << 6 << true << true << 7 << "227.08";
        QTest::newRow("down at 1 does nothing") << 1 << false << true << 1 << "unchanged";
        QTest::newRow("up at 13 does nothing") << 13 << true << true << 13 << "unchanged";
    }
    void tapHandlers()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(bool, excitation);
        QFETCH(int, tap);
        QFETCH(QString, label14);
        Rig rig;
        Simulation &s = rig.sim;
        // Zero offset keeps the expected label voltages to the plain formula.
        rig.app.VoltOffSet = 0.0;
        s.TapPos = start;
        s.ExcitPos = 10;
        s.panel().lamp[ExcitationLamp] = excitation ? LampOnColour : LampOffColour;
        s.panel().Label14 = "unchanged";
        s.panel().Label15 = "unchanged";
        up ? s.TapButtonUP_Action() : s.TapButtonDOWN_Action();
        QCOMPARE(s.TapPos, std::int64_t{tap});
        QCOMPARE(QString::fromStdString(s.panel().Label14), label14);
        QCOMPARE(QString::fromStdString(s.panel().Label15), label14 == "unchanged" ? QString("unchanged") : QString::number(tap));
    }

    // ExcitPos moves within 1..20. Reaching 20 lights the upper limit lamp and clears the lower;
    // UP at 20 only relights it; DOWN from 20 clears both; DOWN at 1 stays at 1 and lights the
    // lower lamp.
    void excitationHandlers()
    {
        Rig rig;
        Simulation &s = rig.sim;
        Panel &p = s.panel();
        rig.app.VoltOffSet = 0.0;
        s.TapPos = 7;
        s.ExcitPos = 19;
        p.lamp[LowerLimitLamp] = LampOnColour;
        s.ExcitButtonUP_Action();
        QCOMPARE(s.ExcitPos, std::int64_t{20});
        QCOMPARE(p.lamp[LowerLimitLamp], LampOffColour);
        QCOMPARE(p.lamp[UpperLimitLamp], LampOnColour);
        // Label14 uses the same text formatting as Str.
        QCOMPARE(p.Label14, Str(s.incomingVolt));
        p.lamp[UpperLimitLamp] = LampOffColour;
        s.ExcitButtonUP_Action();  // at the limit: only the lamp
        QCOMPARE(s.ExcitPos, std::int64_t{20});
        QCOMPARE(p.lamp[UpperLimitLamp], LampOnColour);
        s.ExcitButtonDOWN_Action();
        QCOMPARE(s.ExcitPos, std::int64_t{19});
        QCOMPARE(p.lamp[UpperLimitLamp], LampOffColour);
        QCOMPARE(p.lamp[LowerLimitLamp], LampOffColour);

        s.ExcitPos = 1;
        s.ExcitButtonDOWN_Action();
        QCOMPARE(s.ExcitPos, std::int64_t{1});
        QCOMPARE(p.lamp[LowerLimitLamp], LampOnColour);
    }

    // Each step moves the angle back by (bus - generator) × 10 degrees, within 0..360: 30 - 50
    // gives 340, 340 + 50 gives 30. A backward step is capped at 100, so 3012 rpm moves 50 to 310.
    // A forward step is not: 0 + 3000 leaves 120. 310 + 50 stays 360, not 0.
    void synchroscopeTurns_data()
    {
        QTest::addColumn<double>("bus");
        QTest::addColumn<double>("gen");
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("expected");
        QTest::newRow("bus 5 rpm faster") << 3005.0 << 3000.0 << true << 30.0 << 340.0;
        QTest::newRow("generator 5 rpm faster") << 3000.0 << 3005.0 << true << 340.0 << 30.0;
        QTest::newRow("backward step capped at 100") << 3012.0 << 3000.0 << true << 50.0 << 310.0;
        QTest::newRow("exactly 100") << 3010.0 << 3000.0 << true << 50.0 << 310.0;
        QTest::newRow("forward step not capped") << 3000.0 << 3300.0 << true << 0.0 << 120.0;
        QTest::newRow("lands on 360 and stays") << 3000.0 << 3005.0 << true << 310.0 << 360.0;
        QTest::newRow("off: angle holds") << 3005.0 << 3000.0 << false << 30.0 << 30.0;
    }
    void synchroscopeTurns()
    {
        QFETCH(double, bus);
        QFETCH(double, gen);
        QFETCH(bool, on);
        QFETCH(double, angle);
        QFETCH(double, expected);
        Rig rig;
        Simulation &s = rig.sim;
        s.TurbMode = "FSNL";
        s.runningSpeed = bus;
        s.incomingSpeed = gen;
        s.SyncON = on;
        s.SyncClockPos = angle;
        SimulationProbe::synchroscope(s);
        QCOMPARE(s.SyncClockPos, expected);
        // SpeedDiff keeps the uncapped difference times 10.
        QCOMPARE(s.SpeedDiff, (bus - gen) * 10.0);
    }

    void synchroscopeRunawayStaysBounded()
    {
        Rig rig;
        Simulation &s = rig.sim;
        s.TurbMode = "FSNL";
        s.SyncON = true;
        s.runningSpeed = 3000.0;
        // Even an enormous forward step must leave the angle within 0..360.
        s.incomingSpeed = 1.0e300;
        SimulationProbe::synchroscope(s);
        QVERIFY(s.SyncClockPos >= 0.0 && s.SyncClockPos <= 360.0);
    }

    void syncHoldsAtTop()
    {
        Rig rig;
        Simulation &s = rig.sim;
        // In SYNC the angle goes to 0, the schematic to 2, both rings to the in-step position, the
        // breaker lamp on and the FSNL lamp off.
        s.TurbMode = "SYNC";
        s.SyncClockPos = 123.0;
        SimulationProbe::synchroscope(s);
        SimulationProbe::instruments(s);
        QCOMPARE(s.SyncClockPos, 0.0);
        QCOMPARE(rig.app.Schematic, std::int64_t{2});
        QCOMPARE(rig.app.dial1POS, DialPosSync);
        QCOMPARE(rig.app.dial2POS, DialPosSync);
        QCOMPARE(s.panel().lamp[BreakerClosedLamp], LampOnColour);
        QCOMPARE(s.panel().lamp[FsnlLamp], LampOffColour);
    }

    // The angle is truncated before lookup: 0.7 and 360 are outside 1..359 and keep 77, 4.99
    // lights both top lamps, 180 lights 18 and 12.
    void ledsFollowTruncatedAngle_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("led36");
        QTest::addColumn<int>("led24");
        QTest::newRow("4.99 lights the top") << 4.99 << 36 << 24;
        QTest::newRow("5.0") << 5.0 << 1 << 1;
        QTest::newRow("0.7 keeps") << 0.7 << 77 << 77;
        QTest::newRow("360 keeps") << 360.0 << 77 << 77;
        QTest::newRow("359.9") << 359.9 << 36 << 24;
        QTest::newRow("180") << 180.0 << 18 << 12;
    }
    void ledsFollowTruncatedAngle()
    {
        QFETCH(double, angle);
        QFETCH(int, led36);
        QFETCH(int, led24);
        Rig rig;
        rig.app.dial1POS = 77;
        rig.app.dial2POS = 77;
        rig.sim.SyncClockPos = angle;
        // Cleared so the test sees the step set the flags again, rows that keep 77 included.
        rig.sim.panel().repaintCanvas1 = rig.sim.panel().repaintCanvas3 = false;
        SimulationProbe::instruments(rig.sim);
        QCOMPARE(rig.app.dial1POS, std::int64_t{led36});
        QCOMPARE(rig.app.dial2POS, std::int64_t{led24});
        QVERIFY(rig.sim.panel().repaintCanvas1 && rig.sim.panel().repaintCanvas3 && rig.sim.panel().repaintCanvasGauge);
        // The synchroscope meter gets the angle untruncated.
        QCOMPARE(rig.sim.panel().out, (MeterPicture{SynchroscopeMeter, angle}));
    }

    // Each ring's routine moves its own ring only.
    void renderDialWritesItsOwnRing_data()
    {
        // Ring 1 at angle 0 keeps 77, yet its canvas flag is still set.
        QTest::addColumn<int>("ring");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("dial1");
        QTest::addColumn<int>("dial2");
        QTest::newRow("36 LEDs at 180") << 1 << 180 << 18 << 77;
        QTest::newRow("36 LEDs at 0 keeps") << 1 << 0 << 77 << 77;
        QTest::newRow("24 LEDs at 180") << 2 << 180 << 77 << 12;
        QTest::newRow("24 LEDs at 356") << 2 << 356 << 77 << 24;
    }
    void renderDialWritesItsOwnRing()
    {
        QFETCH(int, ring);
        QFETCH(int, angle);
        QFETCH(int, dial1);
        QFETCH(int, dial2);
        Rig rig;
        rig.app.dial1POS = 77;
        rig.app.dial2POS = 77;
        Panel &p = rig.sim.panel();
        p.repaintCanvas1 = p.repaintCanvas3 = false;
        if (ring == 1)
            rig.sim.RenderDial1(angle);
        else
            rig.sim.RenderDial2(angle);
        QCOMPARE(rig.app.dial1POS, std::int64_t{dial1});
        QCOMPARE(rig.app.dial2POS, std::int64_t{dial2});
        QCOMPARE(p.repaintCanvas1, ring == 1);
        QCOMPARE(p.repaintCanvas3, ring == 2);
    }

    void busFrequencyPicksHzMeter_data()
    {
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("meter");
        QTest::newRow("50 Hz") << 50 << int(HzMeter50);
        QTest::newRow("60 Hz") << 60 << int(HzMeter60);
        QTest::newRow("anything else counts as 60") << 0 << int(HzMeter60);
    }
    void busFrequencyPicksHzMeter()
    {
        QFETCH(int, hz);
        QFETCH(int, meter);
        Rig rig;
        // Starts with the other meter kind and a value of 49.9, so a reset to value 0 of the right
        // kind shows.
        rig.sim.panel().Gauge[3] = MeterPicture{meter == HzMeter50 ? HzMeter60 : HzMeter50, 49.9};
        rig.sim.SetBusFrequency(hz);
        QCOMPARE(rig.app.BusHZ, std::int64_t{hz});
        // BusHZ stores the value given, 0 included, while the meter treats everything but 50 as 60
        // Hz.
        QCOMPARE(rig.sim.panel().Gauge[3], (MeterPicture{meter, 0.0}));
        QCOMPARE(rig.sim.HzMeterKind(), meter);
    }

    // With the sync window off the breaker closes at any angle; with it on, only strictly between
    // 350 and 360, so 350, 360 and 0 are refused.
    void breakerClose_data()
    {
        QTest::addColumn<bool>("window");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("acts");
        QTest::newRow("option off, angle 0") << false << 0.0 << true;
        QTest::newRow("option off, any angle") << false << 200.0 << true;
        QTest::newRow("350 is outside") << true << 350.0 << false;
        QTest::newRow("360 is outside") << true << 360.0 << false;
        QTest::newRow("350.5 inside") << true << 350.5 << true;
        QTest::newRow("359.9 inside") << true << 359.9 << true;
        QTest::newRow("0 outside") << true << 0.0 << false;
    }
    void breakerClose()
    {
        QFETCH(bool, window);
        QFETCH(double, angle);
        QFETCH(bool, acts);
        Rig rig;
        Simulation &s = rig.sim;
        rig.app.SyncWindow = window;
        s.TurbMode = "FSNL";
        // SyncOn first: it enables CLOSE and resets the angle to 0, which is why the angle is set
        // afterwards.
        s.SyncOnButton_Action();
        s.SyncClockPos = angle;
        s.runningSpeed = 3000.0;
        s.incomingSpeed = 2998.0;
        s.RunningVolt = 230.0;
        s.incomingVolt = 229.5;
        // Counted so the close must add exactly one start of the delay timer.
        const int starts = s.panel().DelayTimer.starts;
        s.CBCloseButtonNew_Action();
        if (!acts) {
            QCOMPARE(s.TurbMode, std::string("FSNL"));
            QVERIFY(s.panel().CBCloseButtonNew);
            QCOMPARE(s.SyncClockPos, angle);
            QVERIFY(!s.panel().DelayTimer.enabled);
            return;
        }
        QCOMPARE(s.TurbMode, std::string("SYNC"));
        QVERIFY(!s.panel().CBCloseButtonNew);
        // Results are the bus-minus-generator differences, 3000 - 2998 = 2 and 230 - 229.5 = 0.5,
        // and the angle at close; then the angle resets to 0 and a 2000 ms delay starts.
        QCOMPARE(s.ResultSpeed, 2.0);
        QCOMPARE(s.ResultVolt, 0.5);
        QCOMPARE(s.ResultPhase, angle);
        QCOMPARE(s.SyncClockPos, 0.0);
        QCOMPARE(s.panel().DelayTimer, (TimerState{true, 2000, starts + 1}));
    }

    void synchroscopeSwitch()
    {
        Rig rig;
        Simulation &s = rig.sim;
        // Both switches reset the angle to 0 whatever it was, here 99.
        s.SyncClockPos = 99.0;
        s.SyncOnButton_Action();
        QVERIFY(s.SyncON);
        QCOMPARE(s.SyncClockPos, 0.0);
        QVERIFY(!s.panel().SyncOnButton && s.panel().SyncOffButton && s.panel().CBCloseButtonNew);
        s.SyncClockPos = 99.0;
        s.SyncOffButton_Action();
        QVERIFY(!s.SyncON);
        QCOMPARE(s.SyncClockPos, 0.0);
        QVERIFY(s.panel().SyncOnButton && !s.panel().SyncOffButton);
        QVERIFY(s.panel().CBCloseButtonNew);  // OFF leaves CLOSE alone
    }

    void closeHandOff()
    {
        Rig rig;
        Simulation &s = rig.sim;
        rig.runToFullSpeed();
        s.SyncOnButton_Action();
        // The closing tick of runToFullSpeed puts the turbine in FSNL, so the close is accepted.
        s.CBCloseButtonNew_Action();
        const double phase = s.ResultPhase;
        rig.ticks(3);  // ticks in SYNC during the delay
        QCOMPARE(s.panel().lamp[BreakerClosedLamp], LampOnColour);
        // In SYNC the generator read-outs copy the bus ones: Label24 equals Label19 and Label14
        // equals Label12.
        QCOMPARE(s.panel().Label24, s.panel().Label19);
        QCOMPARE(s.panel().Label14, s.panel().Label12);
        QVERIFY(!s.ReportRequested());

        // Only the delay timer's firing asks for the report, and it stops that timer.
        s.DelayTimer_Action();
        QVERIFY(!s.panel().DelayTimer.enabled);
        QVERIFY(s.ReportRequested());
        QCOMPARE(s.TurbMode, std::string("SYNC"));  // the report reads the attempt first
        const double pv = s.PV;
        rig.ticks(5);  // no tick while the report is up
        QCOMPARE(s.PV, pv);

        // ReportClosed starts the next attempt on turning gear and keeps the phase result.
        s.ReportClosed();
        QVERIFY(!s.ReportRequested());
        QCOMPARE(s.TurbMode, std::string("TURNING"));
        QCOMPARE(s.ResultPhase, phase);
    }

    // 50 Hz trips only above 3300, 3300 itself passing. At 60 Hz 3960.0000000000005 still passes
    // and the next double above it trips. 0 Hz uses the 60 Hz limit, so 3500 passes.
    void overspeedLimits_data()
    {
        QTest::addColumn<int>("busHz");
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("trips");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("50 Hz at 3300") << 50 << 3300.0 << false;
        QTest::newRow("50 Hz just above") << 50 << std::nextafter(3300.0, inf) << true;
        QTest::newRow("60 Hz at 3960") << 60 << 3960.0 << false;
        QTest::newRow("60 Hz at the limit") << 60 << 3960.0000000000005 << false;
        QTest::newRow("60 Hz just above") << 60 << std::nextafter(3960.0000000000005, inf) << true;
        QTest::newRow("0 Hz uses the 60 Hz limit") << 0 << 3500.0 << false;
    }
    void overspeedLimits()
    {
        QFETCH(int, busHz);
        QFETCH(double, speed);
        QFETCH(bool, trips);
        Rig rig;
        rig.app.BusHZ = busHz;
        rig.sim.incomingSpeed = speed;
        // The trip step's return value and the report request must agree.
        QCOMPARE(SimulationProbe::trip(rig.sim), trips);
        QCOMPARE(rig.sim.ReportRequested(), trips);
    }

    void overspeedTripHandOff()
    {
        Rig rig;
        Simulation &s = rig.sim;
        rig.runToFullSpeed();
        // Set by hand so the test can show a trip leaves it alone.
        s.ResultSpeed = 1.5;
        // One UP press per tick until a report is asked for, capped at 200 ticks.
        for (int i = 0; i < 200 && !s.ReportRequested(); ++i) {
            s.SpeedButtonUP_Action();
            s.UpdateTimer_Action();
        }
        QVERIFY(s.ReportRequested());
        const Panel &p = s.panel();
        // A trip clears every lamp but the trip lamp.
        for (Lamp lamp : {TurningGearLamp, RunToSpeedLamp, ExcitationLamp, AutoRunUpLamp, FsnlLamp, BreakerClosedLamp})
            QCOMPARE(p.lamp[lamp], LampOffColour);
        QCOMPARE(p.lamp[TripLamp], LampOnColour);
        QCOMPARE(s.ResultOther, std::string("Turbine Overspeed TRIP - try again"));
        QCOMPARE(s.ResultSpeed, 1.5);

        // Closing the report clears the trip text and lamp and returns to turning gear.
        s.ReportClosed();
        QVERIFY(s.ResultOther.empty());
        QCOMPARE(p.lamp[TurningGearLamp], LampOnColour);
        QCOMPARE(p.lamp[TripLamp], LampOffColour);
        QCOMPARE(s.TurbMode, std::string("TURNING"));
        // The next tick finds the turbine on turning gear: no second trip.
        s.UpdateTimer_Action();
        QVERIFY(!s.ReportRequested());
    }

    // A trip during the two seconds after CLOSE ends the attempt with its trip
    // report; the close's hand-off dies with that attempt and never reaches the next.
    void tripInsideCloseDelay_data()
    {
        // Run at both frequencies because each has its own overspeed limit.
        QTest::addColumn<int>("busHz");
        QTest::newRow("50 Hz") << 50;
        QTest::newRow("60 Hz") << 60;
    }
    void tripInsideCloseDelay()
    {
        QFETCH(int, busHz);
        Rig rig;
        Simulation &s = rig.sim;
        rig.app.BusHZ = busHz;
        // Initialise again so the chosen frequency applies before the run-up.
        rig.sim.Initialise();
        rig.runToFullSpeed();
        s.SyncOnButton_Action();
        s.CBCloseButtonNew_Action();
        QVERIFY(s.panel().DelayTimer.enabled);
        // 80 presses while the delay runs push the speed past the limit within four ticks.
        for (int i = 0; i < 80; ++i)
            s.SpeedButtonUP_Action();
        for (int i = 0; i < 4 && !s.ReportRequested(); ++i)
            s.UpdateTimer_Action();
        QVERIFY(s.ReportRequested());
        QCOMPARE(s.ResultOther, std::string(Simulation::TripMessage));

        s.DelayTimer_Action();  // fires while the trip report is up: no second report
        s.ReportClosed();
        QVERIFY(!s.ReportRequested());
        // Closing the trip report leaves the delay timer stopped.
        QVERIFY(!s.panel().DelayTimer.enabled);

        // The new attempt: a late firing of the old delay opens nothing, and the
        // run-up reaches full speed without any report.
        s.DelayTimer_Action();
        QVERIFY(!s.ReportRequested());
        QVERIFY(!s.panel().DelayTimer.enabled);
        s.TurbineRunUpButton_Action();
        // Capped at 200 ticks; each tick is checked for a stray report.
        for (int i = 0; i < 200 && s.TurbMode != "FSNL"; ++i) {
            s.UpdateTimer_Action();
            QVERIFY(!s.ReportRequested());
        }
        QCOMPARE(s.TurbMode, std::string("FSNL"));
        QVERIFY(!s.panel().DelayTimer.enabled);
        QVERIFY(!s.ReportRequested());
    }

    // Any reset drops a pending close hand-off.
    void resetCancelsCloseHandOff()
    {
        Rig rig;
        Simulation &s = rig.sim;
        rig.runToFullSpeed();
        s.SyncOnButton_Action();
        s.CBCloseButtonNew_Action();
        // Initialise comes between CLOSE and the delay's firing, so the firing finds nothing
        // pending.
        s.Initialise();
        QVERIFY(!s.panel().DelayTimer.enabled);
        s.DelayTimer_Action();
        QVERIFY(!s.ReportRequested());
    }

    void quitStopsTick()
    {
        Rig rig;
        // Quitting stops the update timer, so no further ticks arrive.
        rig.sim.QuitButton_Action();
        QVERIFY(!rig.sim.panel().UpdateTimer.enabled);
    }
};

// Runs without a QApplication; the moc include serves the Q_OBJECT class declared here.
QTEST_APPLESS_MAIN(TestSimulation)
#include "test_simulation.moc"
