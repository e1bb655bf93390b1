/*
 * Runs one generator-synchronising attempt at a time: operator actions and two timers change
 * turbine, generator and bus state, and every result goes into a Panel and the shared settings for
 * the window to mirror. Initialise starts an attempt with random tap, excitation and offsets and
 * reloads the bus curves. Each UpdateTimer_Action tick runs a fixed chain of steps over bus,
 * controller, lamps and synchroscope. Closing the breaker switches to SYNC and arms the delay
 * timer, whose firing requests a report; ticks stop until ReportClosed starts the next attempt,
 * and an overspeed trip requests the report at once.
 */
#include "Simulation.h"

#include <cmath>
#include <utility>

#include "BusCurves.h"
#include "LedMapping.h"
#include "Text.h"

namespace {

const std::string kTurning = "TURNING";
const std::string kRunUp = "RUNUP";
const std::string kFsnl = "FSNL";
const std::string kSync = "SYNC";

// Overspeed limits: exactly 3300 rpm at 50 Hz; at 60 Hz the double that
// 3600 x 1.1 gives, one unit in the last place above 3960.
constexpr double kTripLimit50 = 3300.0;
constexpr double kTripLimit60 = 3600.0 * 1.1;

// The curve cursors step through elements 0..108 and start again.
void advanceCursor(std::int64_t &pos)
{
    // Element 109 of each 110-element curve is never reached by this cursor.
    pos = pos + 1;
    if (pos > 108)
        pos = 0;
}

} // namespace

Simulation::Simulation(SharedSettings &app, RandomFactory newRandom, RandomSource &sharedRandom)
    : m_app(app), m_newRandom(std::move(newRandom)), m_sharedRandom(sharedRandom)
{
}

double Simulation::GeneratorVolt() const
{
    // Example: tap 1, excitation 20, offset 0 gives 242 − 2.46 + 4.6 = 244.14 kV; tap 13,
    // excitation 1 gives 210.25 kV.
    return ((242.0 - static_cast<double>(TapPos) * 2.46) + static_cast<double>(ExcitPos) * 0.23) + m_app.VoltOffSet;
}

std::int64_t Simulation::DrawRunUpTarget()
{
    // Drawn from the shared source, not from a fresh factory source as the tap and offsets are.
    return m_app.is50Hz() ? m_sharedRandom.InRange(2950, 2990) : m_sharedRandom.InRange(3575, 3590);
}

void Simulation::StartTimer(TimerState &timer, int periodMs)
{
    timer.periodMs = periodMs;
    timer.enabled = true;
    // The count changes even when the timer was already enabled, so the window can tell a restart
    // from no change.
    ++timer.starts;
}

void Simulation::RequestReport()
{
    m_reportRequested = true;
}

void Simulation::ReportClosed()
{
    // A close without a pending request does nothing, so a repeated close cannot reset the attempt
    // twice.
    if (!m_reportRequested)
        return;
    m_reportRequested = false;
    Initialise();
}

void Simulation::SetBusFrequency(std::int64_t hz)
{
    m_app.BusHZ = hz;
    SetBackdrop(m_panel.Gauge[3], HzMeterKind(), 0.0);
}

void Simulation::ShowScopePage()
{
    m_panel.PagePanelScope = DialStyleIndex(m_app.dialTYPE);
}

// ---------------------------------------------------------------------------
// Window open and reset

void Simulation::Event_Open()
{
    m_panel.UpdateTimer.enabled = false;
    m_panel.DelayTimer.enabled = false;
    runningSpeed = 3000.0;
    RunningVolt = 21.0;

    // Defaults of every run: heavy instability on both quantities, 50 Hz.
    FregInstab = 3;
    VoltInstab = 3;
    SetBusFrequency(50);
    m_app.dialTYPE = 1;

    Initialise();
    values = 0.0;
    SetBackdrop(m_panel.out, SynchroscopeMeter, values);
}

void Simulation::Initialise()
{
    Panel &p = m_panel;
    TurbMode = kTurning;
    StartTimer(p.UpdateTimer, 500);
    SyncON = false;
    SpeedDiff = 0.0;
    runningSpeed = 3000.0;
    RunningVolt = 21.0;

    {
        // Each block takes a new source from the factory: one for tap (1..13) and excitation
        // (1..20), one for the two offsets.
        const std::unique_ptr<RandomSource> first = m_newRandom();
        TapPos = first->InRange(1, 13);
        ExcitPos = first->InRange(1, 20);
    }
    {
        const std::unique_ptr<RandomSource> second = m_newRandom();
        const std::int64_t n = second->InRange(0, 31);
        // n of 0..31 gives −1.4 to +1.7 kV; m below, 0..53, gives −1.4 to +3.9 kV.
        m_app.VoltOffSet = static_cast<double>(n) / 10.0 - 1.4;
        p.Label1 = "Volt offset " + Str(m_app.VoltOffSet);
        const std::int64_t m = second->InRange(0, 53);
        m_app.BusVoltOffSet = static_cast<double>(m) / 10.0 - 1.4;
        p.Label2 = "Bus Volt offset " + Str(m_app.BusVoltOffSet);
    }

    p.lamp[UpperLimitLamp] = LampOffColour;
    p.lamp[LowerLimitLamp] = LampOffColour;
    // Computed after the offsets because GeneratorVolt reads VoltOffSet.
    incomingVolt = GeneratorVolt();
    SyncClockPos = 0.0;
    p.Label15 = Str(TapPos);
    p.Label14 = Str(0.0);

    p.SyncOffButton = false;
    p.SyncOnButton = false;
    p.TurbineRunUpButton = true;
    p.CBCloseButtonNew = false;
    p.CBOpenButton = false;
    p.ExcitButtonUP = false;
    p.ExcitButtonDOWN = false;

    for (Lamp lamp : kStepLamps)
        p.lamp[lamp] = lamp == TurningGearLamp ? LampOnColour : LampOffColour;

    const BusCurves &curves = TheBusCurves();
    RunSpeedRefL1.assign(curves.speedL1.begin(), curves.speedL1.end());
    RunSpeedRefL2.assign(curves.speedL2.begin(), curves.speedL2.end());
    RunSpeedRefL3.assign(curves.speedL3.begin(), curves.speedL3.end());
    RunVoltRefL1.assign(curves.voltL1.begin(), curves.voltL1.end());
    RunVoltRefL2.assign(curves.voltL2.begin(), curves.voltL2.end());
    RunVoltRefL3.assign(curves.voltL3.begin(), curves.voltL3.end());
    RunningSpeedPos = 0;
    RunningVoltPos = 6;

    p.Label24 = "--";
    SetBackdrop(p.Gauge[1], KvMeter, 0.0);
    SetBackdrop(p.Gauge[3], HzMeterKind(), 0.0);

    // Controller preset: holds the turbine on turning gear at 35 rpm.
    preerror = 0.00013;
    // These values sit at the loop's rest point: PV stops moving when 0.2 × output equals 0.1 ×
    // PV, so output ≈ 17.5 = 35/2, and Ki × integral = 0.02 × 874.9999 ≈ 17.5 with almost no
    // error.
    error = 0.00013;
    SP = 35.0;
    PV = 34.999999;
    integral = 874.9999;
    Dt = 5.0;
    derivative = 0.0;
    output = 17.49999;
    Kp = 1.2;
    Ki = 0.02;
    Kd = 6.0;

    ShowScopePage();
    m_app.dial1POS = DialPosDark;
    m_app.dial2POS = DialPosDark;
    p.repaintCanvas1 = true;
    m_app.Schematic = 0;
    p.repaintCanvas2 = true;
    p.repaintCanvas3 = true;

    // A new target each attempt: 2950..2990 rpm at 50 Hz, 3575..3590 at 60 Hz.
    RunUpTarget = DrawRunUpTarget();
    ResultOther.clear();

    // A close hand-off still pending belongs to the attempt that just ended.
    p.DelayTimer.enabled = false;
}

// ---------------------------------------------------------------------------
// The tick

void Simulation::UpdateTimer_Action()
{
    if (m_reportRequested)
        return;  // the attempt is over until its report has been closed
    // Order matters: the bus moves before its readouts, the controller updates PV before
    // GeneratorSpeedStep copies it into incomingSpeed, the lamp steps read that speed, and the
    // trip check runs last on this tick's values.
    DecayAccelerators();
    BusSpeedStep();
    BusVoltageStep();
    if (TurbMode == kRunUp)
        RunUpRampStep();
    BusReadoutStep();
    SpeedControllerStep();
    if (TurbMode == kSync)
        SyncReadoutStep();
    GeneratorSpeedStep();
    RunToSpeedLampStep();
    FullSpeedEntryStep();
    DiagnosticLabelStep();
    RunUpCompletionStep();
    FsnlLampStep();
    SynchroscopeStep();
    InstrumentUpdateStep();
    OverspeedTripStep();
}

void Simulation::DecayAccelerators()
{
    // Each accelerator falls by 1 per tick while positive and is reset to 0 once it is not, so
    // speed presses only compound when they come close together.
    TESTsp = TESTsp > 0 ? TESTsp - 1.0 : 0.0;
    TESTdownsp = TESTdownsp > 0 ? TESTdownsp - 1.0 : 0.0;
}

void Simulation::BusSpeedStep()
{
    const std::vector<double> *curve = nullptr;
    switch (FregInstab) {
    case 0:
        // Level 0 holds nominal speed and leaves the cursor still; a level outside 0..3 changes
        // nothing.
        runningSpeed = m_app.is50Hz() ? 3000.0 : 3600.0;
        return;
    case 1: curve = &RunSpeedRefL1; break;
    case 2: curve = &RunSpeedRefL2; break;
    case 3: curve = &RunSpeedRefL3; break;
    default: return;
    }
    const double element = curve->at(static_cast<std::size_t>(RunningSpeedPos));
    runningSpeed = m_app.is50Hz() ? element : (element / 3000.0) * 3600.0;
    advanceCursor(RunningSpeedPos);
}

void Simulation::BusVoltageStep()
{
    const std::vector<double> *curve = nullptr;
    switch (VoltInstab) {
    case 0:
        RunningVolt = 229.95 + m_app.BusVoltOffSet;
        return;
    case 1: curve = &RunVoltRefL1; break;
    case 2: curve = &RunVoltRefL2; break;
    case 3: curve = &RunVoltRefL3; break;
    default: return;
    }
    const double element = curve->at(static_cast<std::size_t>(RunningVoltPos));
    // The curve is stored around 21, so an element of 21.28 becomes 230.28 kV before the offset.
    RunningVolt = ((element - 21.0) + 230.0) + m_app.BusVoltOffSet;
    advanceCursor(RunningVoltPos);
}

void Simulation::RunUpRampStep()
{
    const bool hz50 = m_app.is50Hz();
    const double first = hz50 ? 2920.0 : 3510.0;
    const double second = hz50 ? 2950.0 : 3550.0;
    // At 50 Hz from the run-up SP of 105: 56 steps of 50 reach 2905, the next gives 2955 and skips
    // the 10-rpm band, then SP climbs by 5 until it reaches RunUpTarget.
    if (SP < first)
        SP += 50.0;
    else if (SP < second)
        SP += 10.0;
    else if (SP < static_cast<double>(RunUpTarget))
        SP += 5.0;
    SetBackdrop(m_panel.Gauge[3], HzMeterKind(), 0.0);
}

void Simulation::BusReadoutStep()
{
    m_panel.Label19 = Format(runningSpeed / 60.0, "#.00");
    m_panel.Label12 = Format(RunningVolt, "#.0");
}

void Simulation::SpeedControllerStep()
{
    preerror = error;
    // A PID with a fixed Dt of 5; PV then follows output as a first-order lag, losing a tenth of
    // itself and gaining a fifth of output each tick.
    error = SP - PV;
    integral = integral + error * Dt;
    derivative = (error - preerror) / Dt;
    output = (Kp * error + Ki * integral) + Kd * derivative;
    PV = (PV + output * 0.2) - PV * 0.1;
}

void Simulation::SyncReadoutStep()
{
    m_panel.Label24 = Format(runningSpeed / 60.0, "#.00");
    m_panel.Label14 = Format(RunningVolt, "#.0");
}

void Simulation::GeneratorSpeedStep()
{
    incomingSpeed = PV;
}

void Simulation::RunToSpeedLampStep()
{
    // Lit only while 40 < PV < RunUpTarget − 20; the turning-gear lamp is put out here but never
    // relit.
    if (static_cast<double>(RunUpTarget - 20) > PV && PV > 40.0) {
        m_panel.lamp[TurningGearLamp] = LampOffColour;
        m_panel.lamp[RunToSpeedLamp] = LampOnColour;
    } else {
        m_panel.lamp[RunToSpeedLamp] = LampOffColour;
    }
}

bool Simulation::GenReadouts(bool enableExcitationButtons)
{
    Panel &p = m_panel;
    // Excitation is read from the lamp colour; the gauges are drawn with incomingVolt before it is
    // recomputed from the current tap and excitation.
    if (p.excitationOn()) {
        p.Label24 = Format(incomingSpeed / 60.0, "#.00");
        SetBackdrop(p.Gauge[1], KvMeter, incomingVolt);
        SetBackdrop(p.Gauge[3], HzMeterKind(), incomingSpeed / 60.0);
        incomingVolt = GeneratorVolt();
        if (enableExcitationButtons) {
            p.ExcitButtonUP = true;
            p.ExcitButtonDOWN = true;
        }
        p.Label14 = Format(incomingVolt, "#.0");
        p.Label15 = Str(TapPos);
        return true;
    }
    p.Label24 = "--";
    SetBackdrop(p.Gauge[1], KvMeter, 0.0);
    SetBackdrop(p.Gauge[3], HzMeterKind(), 0.0);
    return false;
}

void Simulation::FullSpeedEntryStep()
{
    Panel &p = m_panel;
    // Outside this branch, including every tick in SYNC mode, the speed and sync buttons are
    // disabled and SyncON is cleared.
    if (PV > FullSpeedThreshold() && TurbMode != kSync) {
        TurbMode = kFsnl;
        if (!SyncON) {
            p.SyncOnButton = true;
            // Called before the excitation lamp is lit, so on the first FSNL tick it shows the
            // dark readouts unless excitation was already on.
            GenReadouts(true);
            p.lamp[ExcitationLamp] = LampOnColour;
            m_app.Schematic = 1;
            p.repaintCanvas2 = true;
        }
        return;
    }
    p.SpeedButtonUP = false;
    p.SpeedButtonDOWN = false;
    SyncON = false;
    p.SyncOnButton = false;
    p.SyncOffButton = false;
}

void Simulation::DiagnosticLabelStep()
{
    m_panel.Label28 = "PV = " + Str(PV);
    m_panel.Label29 = "RunUpT - 20 = " + Str(RunUpTarget - 20);
    m_panel.Label30 = "RunUpT = " + Str(RunUpTarget);
}

void Simulation::RunUpCompletionStep()
{
    // Above RunUpTarget − 20, the bound where RunToSpeedLampStep puts its lamp out, the speed
    // buttons are enabled and the auto-run-up lamp lit.
    if (PV > static_cast<double>(RunUpTarget - 20) && TurbMode != kSync) {
        m_panel.SpeedButtonUP = true;
        m_panel.SpeedButtonDOWN = true;
        m_panel.lamp[AutoRunUpLamp] = LampOnColour;
        GenReadouts();
    }
}

void Simulation::FsnlLampStep()
{
    const double threshold = m_app.is50Hz() ? 2995.0 : 3595.0;
    if (PV > threshold && TurbMode != kSync) {
        m_panel.lamp[AutoRunUpLamp] = LampOffColour;
        m_panel.lamp[FsnlLamp] = LampOnColour;
        GenReadouts();
    }
}

void Simulation::SynchroscopeStep()
{
    Panel &p = m_panel;
    if (TurbMode == kSync) {
        // In SYNC the pointer is held at 0 and both rings show the in-step code; the ring steps
        // later in the tick get angle 0 and so keep that code.
        SyncClockPos = 0.0;
        p.lamp[AutoRunUpLamp] = LampOffColour;
        p.lamp[FsnlLamp] = LampOffColour;
        p.lamp[BreakerClosedLamp] = LampOnColour;
        TurbMode = kSync;
        m_app.Schematic = 2;
        m_app.dial1POS = DialPosSync;
        m_app.dial2POS = DialPosSync;
        p.repaintCanvas1 = true;
        p.repaintCanvas2 = true;
        p.repaintCanvas3 = true;
        return;
    }

    // Example with sync on: bus 3000 rpm, generator 2999.5 gives SpeedDiff 5 and the pointer turns
    // back 5 degrees a tick; a faster generator turns it forward. Only the backward step is
    // capped, at 100.
    SpeedDiff = (runningSpeed - incomingSpeed) * 10.0;
    if (SyncON) {
        if (SpeedDiff < 100.0)
            SyncClockPos = SyncClockPos - SpeedDiff;
        else
            SyncClockPos = SyncClockPos - 100.0;
    }

    // Bring the angle back into 0..360 (both ends kept). A runaway value is
    // folded first so that the loops below stay short.
    if (!std::isfinite(SyncClockPos))
        SyncClockPos = 0.0;
    else if (std::fabs(SyncClockPos) > 1.0e9)
        SyncClockPos = std::fmod(SyncClockPos, 360.0);
    // Both ends stay: −30 becomes 330 and 360 stays 360.
    while (SyncClockPos < 0.0)
        SyncClockPos += 360.0;
    while (SyncClockPos > 360.0)
        SyncClockPos -= 360.0;
}

void Simulation::InstrumentUpdateStep()
{
    Panel &p = m_panel;
    SetBackdrop(p.out, SynchroscopeMeter, SyncClockPos);
    // Example: 359.7 gives 359, and anything below 1 gives 0, which leaves both rings as they
    // were.
    const auto angle = static_cast<std::int64_t>(SyncClockPos);  // truncates toward zero
    RenderDial1(angle);
    RenderDial2(angle);
    SetBackdrop(p.Gauge[0], KvMeter, RunningVolt);
    SetBackdrop(p.Gauge[2], HzMeterKind(), runningSpeed / 60.0);
    SetBackdrop(p.Gauge[5], TapPosMeter, static_cast<double>(TapPos));
    p.repaintCanvasGauge = true;
}

bool Simulation::OverspeedTripStep()
{
    const double limit = m_app.is50Hz() ? kTripLimit50 : kTripLimit60;
    // incomingSpeed equals this tick's PV. A trip lights only the trip lamp among the step lamps
    // and leaves the limit lamps alone.
    if (!(incomingSpeed > limit))
        return false;
    for (Lamp lamp : kStepLamps)
        m_panel.lamp[lamp] = lamp == TripLamp ? LampOnColour : LampOffColour;
    ResultOther = TripMessage;
    RequestReport();
    return true;
}

// ---------------------------------------------------------------------------
// LED rings

void Simulation::RenderDial1(std::int64_t angle)
{
    m_app.dial1POS = Dial1Position(angle, m_app.dial1POS);
    m_panel.repaintCanvas1 = true;
}

void Simulation::RenderDial2(std::int64_t angle)
{
    m_app.dial2POS = Dial2Position(angle, m_app.dial2POS);
    m_panel.repaintCanvas3 = true;
}

// ---------------------------------------------------------------------------
// Operator controls

void Simulation::TurbineRunUpButton_Action()
{
    TurbMode = kRunUp;
    // The ramp starts from 105 rpm and moves only while TurbMode is RUNUP.
    SP = 105.0;
    m_panel.TurbineRunUpButton = false;
}

void Simulation::SpeedButtonUP_Action()
{
    // Example from a rested accelerator: one press adds 0.56 to SP; a second before it decays adds
    // 0.35 × 3.2 = 1.12.
    TESTsp = TESTsp + 1.6;
    SP = SP + 0.35 * TESTsp;
}

void Simulation::SpeedButtonDOWN_Action()
{
    if (incomingSpeed > 2900.0) {
        TESTdownsp = TESTdownsp + 1.3;
        SP = SP - 0.25 * TESTdownsp;
    }
}

// One tap step (+1 or -1) within 1..13; at a limit nothing happens.
void Simulation::StepTap(int step)
{
    const std::int64_t next = TapPos + step;
    if (next < 1 || next > 13)
        return;
    TapPos = next;
    incomingVolt = GeneratorVolt();
    // With excitation off the label shows 0, though the tap still changes the computed voltage.
    m_panel.Label14 = m_panel.excitationOn() ? Str(incomingVolt) : Str(std::int64_t{0});
    m_panel.Label15 = Str(TapPos);
}

// One excitation step (+1 or -1) within 1..20. Moving away from a limit puts
// that limit's lamp out; a press at (or onto) a limit lights its lamp.
void Simulation::StepExcitation(int step)
{
    const std::int64_t next = ExcitPos + step;
    if (next >= 1 && next <= 20) {
        ExcitPos = next;
        m_panel.lamp[step > 0 ? LowerLimitLamp : UpperLimitLamp] = LampOffColour;
        incomingVolt = GeneratorVolt();
        m_panel.Label14 = Str(incomingVolt);
    }
    // Example: at 19, up moves to 20, puts the lower lamp out and lights the upper; another up
    // leaves 20 and lights the upper lamp again.
    if (ExcitPos == (step > 0 ? 20 : 1))
        m_panel.lamp[step > 0 ? UpperLimitLamp : LowerLimitLamp] = LampOnColour;
}

void Simulation::TapButtonDOWN_Action() { StepTap(-1); }
void Simulation::TapButtonUP_Action() { StepTap(+1); }
void Simulation::ExcitButtonDOWN_Action() { StepExcitation(-1); }
void Simulation::ExcitButtonUP_Action() { StepExcitation(+1); }

void Simulation::SyncOnButton_Action()
{
    SyncON = true;
    SyncClockPos = 0.0;
    m_panel.SyncOnButton = false;
    m_panel.SyncOffButton = true;
    m_panel.CBCloseButtonNew = true;
}

void Simulation::SyncOffButton_Action()
{
    SyncON = false;
    SyncClockPos = 0.0;
    m_panel.SyncOffButton = false;
    m_panel.SyncOnButton = true;
}

void Simulation::CBCloseButtonNew_Action()
{
    // With the window set, only angles strictly between 350 and 360 allow the close; 0 and 360 are
    // refused.
    if (m_app.SyncWindow && !(SyncClockPos > 350.0 && SyncClockPos < 360.0))
        return;
    m_panel.CBCloseButtonNew = false;
    // The differences are recorded before the angle is reset, so ResultPhase holds the angle at
    // the moment of closing.
    ResultSpeed = runningSpeed - incomingSpeed;
    ResultVolt = RunningVolt - incomingVolt;
    ResultPhase = SyncClockPos;
    SyncClockPos = 0.0;
    TurbMode = kSync;
    // The report follows two seconds later from DelayTimer_Action; ticks keep running in SYNC
    // until then.
    StartTimer(m_panel.DelayTimer, 2000);
}

void Simulation::DelayTimer_Action()
{
    if (m_reportRequested)
        return;  // a report is already up: stay armed, never stack a second one
    // Only a breaker close of this attempt, which armed the delay, has a report
    // to hand over; a reset disarms it.
    if (std::exchange(m_panel.DelayTimer.enabled, false))
        RequestReport();
}

void Simulation::QuitButton_Action()
{
    // Only the tick timer stops; a pending delay timer is left as it is.
    m_panel.UpdateTimer.enabled = false;
}
