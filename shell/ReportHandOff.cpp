#include "ReportHandOff.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "Simulation.h"
#include "Text.h"

QDialog *MakeReportWindow(const Simulation &sim, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Synchronisation Attempt Report"));
    auto *layout = new QVBoxLayout(dialog);
    QString text;
    if (sim.ResultOther.size() > 2) {
        text = QString::fromStdString(sim.ResultOther);
    } else {
        text = QStringLiteral("Speed difference: %1 rpm\nVoltage difference: %2 kV\nPhase: %3 degrees")
                   .arg(QString::fromStdString(Format(sim.ResultSpeed, "0.00")),
                        QString::fromStdString(Format(sim.ResultVolt, "0.00")),
                        QString::fromStdString(Format(sim.ResultPhase, "0.00")));
    }
    layout->addWidget(new QLabel(text, dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    return dialog;
}
