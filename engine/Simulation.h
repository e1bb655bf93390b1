#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Panel.h"
#include "RandomSource.h"
#include "SharedSettings.h"

// The simulation state of the main window and everything that changes it: the
// open sequence, the reset of an attempt, the 500 ms tick and the operator
// controls. Widgets are never touched here: what the window must show is kept
// in `panel()`, and the excitation state is read back from it.
class Simulation {
public:
    Simulation(SharedSettings &app, RandomFactory newRandom, RandomSource &sharedRandom);

    SharedSettings &App() { return m_app; }
    const SharedSettings &App() const { return m_app; }
    Panel &panel() { return m_panel; }
    const Panel &panel() const { return m_panel; }

    // --- Simulation state, in declaration order ---
    double incomingSpeed = 0.0;   // generator speed, rpm
    double runningSpeed = 0.0;    // bus speed, rpm
    double Kp = 0.0;
    double Ki = 0.0;
    double Kd = 0.0;
    double PV = 0.0;              // turbine speed, rpm
    double SP = 0.0;              // speed set point, rpm
    double error = 0.0;
    double integral = 0.0;
    double derivative = 0.0;
    double output = 0.0;
    double preerror = 0.0;
    double Dt = 0.0;
    std::string TurbMode;         // "TURNING", "RUNUP", "FSNL", "SYNC"
    double SpeedDiff = 0.0;       // synchroscope step of the latest tick, degrees
    bool SyncON = false;
    double SyncClockPos = 0.0;    // synchroscope angle, degrees
    double RunningVolt = 0.0;     // bus voltage, kV
    double incomingVolt = 0.0;    // generator voltage, kV
    std::int64_t TapPos = 0;      // 1..13
    double ResultSpeed = 0.0;     // bus minus generator speed at the close, rpm
    double ResultVolt = 0.0;      // bus minus generator voltage at the close, kV
    double ResultPhase = 0.0;     // synchroscope angle at the close, degrees
    std::int64_t ExcitPos = 0;    // 1..20
    std::int64_t RunningSpeedPos = 0;
    std::vector<double> RunSpeedRefL3;
    std::vector<double> RunVoltRefL1;
    std::int64_t RunningVoltPos = 0;
    std::int64_t VoltInstab = 0;  // 0 none .. 3 heavy
    std::int64_t FregInstab = 0;  // 0 none .. 3 heavy
    double values = 0.0;          // angle of the first synchroscope picture
    double TESTsp = 0.0;          // press accelerator of speed INC
    double TESTdownsp = 0.0;      // press accelerator of speed DEC
    std::vector<double> RunSpeedRefL2;
    std::vector<double> RunSpeedRefL1;
    std::vector<double> RunVoltRefL2;
    std::vector<double> RunVoltRefL3;
    std::int64_t RunUpTarget = 0; // end speed of the automatic run-up, rpm
    std::string ResultOther;      // trip message, empty after a close

    // --- Window open, reset and tick ---
    void Event_Open();
    void Initialise();
    void UpdateTimer_Action();

    // --- Operator controls ---
    void TurbineRunUpButton_Action();
    void SpeedButtonUP_Action();
    void SpeedButtonDOWN_Action();
    void TapButtonDOWN_Action();
    void TapButtonUP_Action();
    void ExcitButtonDOWN_Action();
    void ExcitButtonUP_Action();
    void SyncOnButton_Action();
    void SyncOffButton_Action();
    void CBCloseButtonNew_Action();
    void DelayTimer_Action();
    void QuitButton_Action();

    // --- LED rings ---
    void RenderDial1(std::int64_t angle);
    void RenderDial2(std::int64_t angle);

    // Shows the synchroscope page that belongs to `dialTYPE`.
    void ShowScopePage();
    // Sets the system frequency (50, or 60 for anything else) and puts the
    // generator Hz meter on the scale of that frequency, reading 0.
    void SetBusFrequency(std::int64_t hz);
    // Meter kind of the generator and bus Hz meters for the current frequency.
    int HzMeterKind() const { return m_app.is50Hz() ? HzMeter50 : HzMeter60; }
    double FullSpeedThreshold() const { return m_app.is50Hz() ? 2900.0 : 3500.0; }
    // A new run-up target for the current frequency, from the shared random source.
    std::int64_t DrawRunUpTarget();

    // --- Report hand-off ---
    // Set by an overspeed trip or the breaker-close hand-off: the window shows the
    // attempt report from the fields as they stand, and calls ReportClosed()
    // once the trainee has closed it. No tick runs while a report is pending.
    bool ReportRequested() const { return m_reportRequested; }
    void ReportClosed();

    // Generator voltage from tap, excitation and the attempt's offset.
    double GeneratorVolt() const;

    static constexpr const char *TripMessage = "Turbine Overspeed TRIP - try again";

private:
    friend struct SimulationProbe;

    // The tick's sixteen steps, in order.
    void DecayAccelerators();   // 1
    void BusSpeedStep();        // 2
    void BusVoltageStep();      // 3
    void RunUpRampStep();       // 4
    void BusReadoutStep();      // 5
    void SpeedControllerStep(); // 6
    void SyncReadoutStep();     // 7
    void GeneratorSpeedStep();  // 8
    void RunToSpeedLampStep();  // 9
    void FullSpeedEntryStep();  // 10
    void DiagnosticLabelStep(); // 11
    void RunUpCompletionStep(); // 12
    void FsnlLampStep();        // 13
    void SynchroscopeStep();    // 14
    void InstrumentUpdateStep();// 15
    bool OverspeedTripStep();   // 16; true when it tripped

    void StepTap(int step);
    void StepExcitation(int step);
    // Generator read-outs; true when excitation was on (live branch).
    bool GenReadouts(bool enableExcitationButtons = false);
    void SetBackdrop(MeterPicture &canvas, int kind, double value) { canvas = MeterPicture{kind, value}; }
    void StartTimer(TimerState &timer, int periodMs);
    void RequestReport();

    SharedSettings &m_app;
    RandomFactory m_newRandom;
    RandomSource &m_sharedRandom;
    Panel m_panel;
    bool m_reportRequested = false;
};
