#pragma once

class QDialog;
class QWidget;
class Simulation;

// Builds the report of the attempt that has just ended, from the simulation's
// fields as they stand now. The caller shows it.
QDialog *MakeReportWindow(const Simulation &sim, QWidget *parent);
