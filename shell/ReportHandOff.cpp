/*
 * Copies the six result fields of the attempt from the simulation into an AttemptResult and
 * returns a new report dialog built from them, parented to the given widget.
 */
#include "ReportHandOff.h"

#include "ResultWindow.h"
#include "Simulation.h"

QDialog *MakeReportWindow(const Simulation &sim, QWidget *parent)
{
    AttemptResult in;
    in.ResultSpeed = sim.ResultSpeed;
    in.ResultVolt = sim.ResultVolt;
    in.ResultPhase = sim.ResultPhase;
    in.ResultOther = sim.ResultOther;
    in.FregInstab = sim.FregInstab;
    in.VoltInstab = sim.VoltInstab;
    return new ResultWindow(in, parent);
}
