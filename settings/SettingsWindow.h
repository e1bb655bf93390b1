#pragma once

#include <QHash>
#include <QUrl>

#include "OkOnlyDialog.h"
#include "SharedSettings.h"
#include "Simulation.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class OvalIndicator;
class PaintCanvas;
class SegmentedButton;
class UpdateLabel;
class QPainter;

// The settings sheet: instability of the bus, system frequency, synchroscope
// style and the synchronising window. Every control acts on the simulation at
// once; OK draws a new run-up target and closes the window. It tells the main
// window to show the changes through panelChanged().
class SettingsWindow : public OkOnlyDialog {
    Q_OBJECT
public:
    SettingsWindow(Simulation &sim, const QUrl &feedBase, QWidget *parent = nullptr);

    QRadioButton *VoltButton(int n) const;   // 1..4
    QRadioButton *FreqButton(int n) const;   // 1..4
    QRadioButton *RadioHZbutton(int index) const;
    ::OvalIndicator *OvalIndicator(int index) const;
    SegmentedButton *SegmentedButtonDial() const { return m_segments; }
    QCheckBox *CheckBoxSyncWin() const { return m_syncBox; }
    QPushButton *PushButton1() const { return m_ok; }
    ::UpdateLabel *UpdateLabel() const { return m_update; }
    QWidget *control(const QString &key) const { return m_controls.value(key); }

    // The OK button's handler.
    void PushButton1_Action();

signals:
    void panelChanged();

private:
    void CreateControls();
    void Event_Open();

    void VoltButton_Action(int level);
    void FreqButton_Action(int level);
    void RadioHZbutton_Action(int index);
    void SegmentedButtonDial_Pressed(int segment);
    void CheckBoxSyncWin_Action();
    void showDialType();
    void lightLamp(std::int64_t dialType);
    void Canvas1_Paint(PaintCanvas &canvas, QPainter &g);
    void Canvas2_Paint(PaintCanvas &canvas, QPainter &g);
    void Canvas3_Paint(PaintCanvas &canvas, QPainter &g);

    Simulation &m_sim;
    QUrl m_feedBase;
    QHash<QString, QWidget *> m_controls;
    QPushButton *m_ok = nullptr;
    SegmentedButton *m_segments = nullptr;
    QCheckBox *m_syncBox = nullptr;
    ::UpdateLabel *m_update = nullptr;
};
