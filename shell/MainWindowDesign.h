#pragma once

#include <QString>

#include <iterator>
#include <string>
#include <vector>

#include "Panel.h"

// The main window's controls at design time, one row per control in creation
// order. Positions are window coordinates; the builder turns them into
// positions within each control's parent.

enum class ControlClass { Timer, Rectangle, Label, GroupBox, PushButton, Canvas, Gauge, Digit, PagePanel };
enum class TextAlign { Left, Center, Right };

struct ControlDesign {
    QString name;
    int index = -1;                   // member index of a control array, else -1
    ControlClass cls = ControlClass::Canvas;
    QString parent;                   // empty: the window; "Name(i)" for array members
    int page = -1;                    // page of the page panel the control lies on
    int left = 0, top = 0, width = 0, height = 0;
    QString text;                     // caption or label text
    // Rectangles
    unsigned fill = 0xFFFFFF;         // 0xRRGGBB
    int border = 0;
    // Labels
    int fontSize = 0;                 // 0: the default size
    bool bold = false;
    TextAlign align = TextAlign::Left;
    unsigned textColor = 0x000000;
    bool visible = true;
    // Push buttons
    int buttonStyle = 0;
    // Timers
    int period = 0;  // created stopped: the open sequence starts what runs
    // Page panels
    int pages = 0;

    // "Name" or "Name(i)": how the window registers the control.
    QString key() const { return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index); }
    // The QObject name of the built control: "Name" or "Name_i".
    QString objectName() const { return index < 0 ? name : QStringLiteral("%1_%2").arg(name).arg(index); }
};

// The 76 controls of the main window, in creation order.
const std::vector<ControlDesign> &MainWindowDesign();

inline constexpr int MainWindowWidth = 1276;
inline constexpr int MainWindowHeight = 804;
inline const char *const MainWindowTitle = "Generator Veltrane";

// The push buttons the simulation enables and disables, and the labels whose
// text it writes: each by its design name, with the Panel member that holds what
// it shows. The window finds and updates them from these tables alone.
struct PanelButton {
    const char *name;
    bool Panel::*enabled;
};
inline constexpr PanelButton kPanelButtons[] = {
    {"TurbineRunUpButton", &Panel::TurbineRunUpButton},
    {"TapButtonDOWN", &Panel::TapButtonDOWN},
    {"TapButtonUP", &Panel::TapButtonUP},
    {"SpeedButtonDOWN", &Panel::SpeedButtonDOWN},
    {"SpeedButtonUP", &Panel::SpeedButtonUP},
    {"CBCloseButtonNew", &Panel::CBCloseButtonNew},
    {"CBOpenButton", &Panel::CBOpenButton},
    {"ExcitButtonDOWN", &Panel::ExcitButtonDOWN},
    {"ExcitButtonUP", &Panel::ExcitButtonUP},
    {"SyncOnButton", &Panel::SyncOnButton},
    {"SyncOffButton", &Panel::SyncOffButton},
};

struct PanelLabel {
    const char *name;
    std::string Panel::*text;
};
inline constexpr PanelLabel kPanelLabels[] = {
    {"Label1", &Panel::Label1},   {"Label2", &Panel::Label2},   {"Label12", &Panel::Label12},
    {"Label14", &Panel::Label14}, {"Label15", &Panel::Label15}, {"Label19", &Panel::Label19},
    {"Label24", &Panel::Label24}, {"Label28", &Panel::Label28}, {"Label29", &Panel::Label29},
    {"Label30", &Panel::Label30},
};
