/*
 * Builds the fixed table of 76 control designs for the main window: two timers, lamp rectangles
 * with their step labels, group boxes, buttons, labels, gauges, digits, canvases and one paged
 * panel. Each helper in the anonymous namespace returns one ControlDesign, starting from box() for
 * the shared name, class, parent and geometry; hidden() and onPage() take a finished design and
 * return a changed copy. build() pushes the entries in a fixed order in which every parent is
 * listed before its children, and MainWindowDesign() builds the table once and then returns that
 * same const vector.
 */
#include "MainWindowDesign.h"

namespace {

using C = ControlClass;
using A = TextAlign;

// Colours are packed as 0xRRGGBB with red in the high byte, as the lamp green's RGB(16, 255, 105)
// shows.
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kLampGreen = 0x10FF69;  // RGB(16, 255, 105)
constexpr unsigned kWhite = 0xFFFFFF;

// A timer has no parent or geometry; every field but name, class and period keeps ControlDesign's
// defaults.
ControlDesign timer(const char *name, int period)
{
    ControlDesign d;
    d.name = name;
    d.cls = C::Timer;
    d.period = period;
    return d;
}

// Coordinates are in window space, not relative to the parent. For example, StepLabel1 at top 152
// sits 40 below Rectangle2's top of 112, the same offset as StepLabel inside Rectangle1 at top 0.
ControlDesign box(C cls, const char *name, const char *parent, int l, int t, int w, int h, const char *text = "")
{
    ControlDesign d;
    d.name = name;
    d.cls = cls;
    d.parent = parent;
    d.left = l;
    d.top = t;
    d.width = w;
    d.height = h;
    d.text = text;
    return d;
}

// The border defaults to 0; only Rectangle7 and Rectangle8 pass 1.
ControlDesign rect(const char *name, const char *parent, int l, int t, int w, int h, unsigned fill, int border = 0)
{
    ControlDesign d = box(C::Rectangle, name, parent, l, t, w, h);
    d.fill = fill;
    d.border = border;
    return d;
}

// A size of 0 and bold false are the defaults. Only Label20 and Label21 ask for size 18 bold, and
// StepLabel7 asks for size 8.
ControlDesign label(const char *name, const char *parent, int l, int t, int w, int h, const char *text, A align,
                    int size = 0, bool bold = false)
{
    ControlDesign d = box(C::Label, name, parent, l, t, w, h, text);
    d.align = align;
    d.fontSize = size;
    d.bold = bold;
    return d;
}

// Takes the design by value, so it can wrap any helper's result inline and return the changed
// copy.
ControlDesign hidden(ControlDesign d)
{
    d.visible = false;
    return d;
}

// The panel buttons pass style 6, while Quit and Settings pass 0.
ControlDesign button(const char *name, const char *parent, int l, int t, int w, int h, const char *text, int style)
{
    ControlDesign d = box(C::PushButton, name, parent, l, t, w, h, text);
    d.buttonStyle = style;
    return d;
}

// Several designs share one name and differ by index. Gauge gets members 0, 1, 2, 3 and 5 with no
// 4, and Digit gets 0 to 4. The table order does not follow the index.
ControlDesign member(C cls, const char *name, int index, const char *parent, int l, int t, int w, int h)
{
    ControlDesign d = box(cls, name, parent, l, t, w, h);
    d.index = index;
    return d;
}

// The page is a slot inside PagePanelScope, whose design declares 3 pages.
ControlDesign onPage(ControlDesign d, int page)
{
    d.page = page;
    return d;
}

std::vector<ControlDesign> build()
{
    std::vector<ControlDesign> t;
    // UpdateTimer's period of 25 is one fortieth of DelayTimer's 1000.
    t.push_back(timer("UpdateTimer", 25));                                                        // 1
    // The lamp column is 174 by 100 per lamp with tops every 112 (100 plus a 12 gap), from 0 down
    // to Rectangle6 at 560; Rectangle9 at 672 continues the column although it is listed near the
    // end. Only Rectangle1 starts red; the rest start in lamp green.
    t.push_back(rect("Rectangle1", "", 0, 0, 174, 100, kRed));                                     // 2
    t.push_back(label("StepLabel", "Rectangle1", 10, 40, 154, 20, "Turning gear ON", A::Center));  // 3
    t.push_back(rect("Rectangle2", "", 0, 112, 174, 100, kLampGreen));                             // 4
    t.push_back(label("StepLabel1", "Rectangle2", 10, 152, 154, 20, "Run to Speed", A::Center));   // 5
    t.push_back(rect("Rectangle3", "", 0, 224, 174, 100, kLampGreen));                             // 6
    t.push_back(label("StepLabel2", "Rectangle3", 10, 256, 154, 20, "Excitation ON", A::Center));  // 7
    t.push_back(label("StepLabel7", "Rectangle3", 10, 272, 154, 20, "41E CLOSED", A::Center, 8));  // 8
    t.push_back(rect("Rectangle4", "", 0, 336, 174, 100, kLampGreen));                             // 9
    t.push_back(label("StepLabel3", "Rectangle4", 10, 376, 154, 20, "AUTO runup Comp", A::Center)); // 10
    t.push_back(rect("Rectangle5", "", 0, 448, 174, 100, kLampGreen));                             // 11
    t.push_back(label("StepLabel4", "Rectangle5", 10, 488, 154, 20, "FSNL", A::Center));           // 12
    t.push_back(rect("Rectangle6", "", 0, 560, 174, 100, kLampGreen));                             // 13
    t.push_back(label("StepLabel5", "Rectangle6", 10, 600, 154, 20, "CB CLOSED", A::Center));      // 14
    t.push_back(box(C::GroupBox, "GroupBox3", "", 186, 20, 346, 653, "Turbine Controller"));       // 15
    t.push_back(button("TurbineRunUpButton", "GroupBox3", 206, 56, 94, 46, "START", 6));           // 16
    t.push_back(box(C::Canvas, "Canvas2", "GroupBox3", 206, 114, 307, 537));                       // 17
    t.push_back(box(C::GroupBox, "GroupBox6", "", 544, 20, 712, 728, "Synchroscope Panel"));       // 18
    t.push_back(label("Label12", "GroupBox6", 587, 56, 51, 20, "Untitled", A::Center));            // 19
    t.push_back(label("Label13", "GroupBox6", 653, 88, 42, 20, "Gen", A::Center));                 // 20
    t.push_back(label("Label14", "GroupBox6", 653, 56, 52, 20, "Untitled", A::Center));            // 21
    t.push_back(label("Label11", "GroupBox6", 587, 88, 54, 20, "Bus", A::Center));                 // 22
    t.push_back(label("Label20", "GroupBox6", 625, 120, 43, 20, "kV", A::Center, 18, true));       // 23
    // GroupBox4 nests inside GroupBox6, so its gauge, labels and tap buttons have two levels of
    // parents.
    t.push_back(box(C::GroupBox, "GroupBox4", "GroupBox6", 564, 478, 171, 242, "Gen Trans OLTC")); // 24
    t.push_back(label("Label15", "GroupBox4", 655, 668, 19, 20, "Untitled", A::Left));             // 25
    t.push_back(label("Label18", "GroupBox4", 573, 668, 70, 20, "Tap Position:", A::Right));       // 26
    t.push_back(button("TapButtonDOWN", "GroupBox4", 683, 680, 43, 20, "DEC", 6));                 // 27
    t.push_back(button("TapButtonUP", "GroupBox4", 683, 658, 43, 20, "INC", 6));                   // 28
    // Gauge 5 is the large one, 145 by 130 inside the OLTC box; members 0 to 3 are the 65 by 165
    // meters along the top of the synchroscope panel.
    t.push_back(member(C::Gauge, "Gauge", 5, "GroupBox4", 577, 514, 145, 130));                    // 29
    t.push_back(label("Label21", "GroupBox6", 1130, 120, 43, 20, "Hz", A::Center, 18, true));      // 30
    t.push_back(label("Label19", "GroupBox6", 1080, 56, 65, 20, "Untitled", A::Center));           // 31
    t.push_back(label("Label22", "GroupBox6", 1158, 88, 42, 20, "Gen", A::Center));                // 32
    t.push_back(label("Label23", "GroupBox6", 1092, 88, 54, 20, "Bus", A::Center));                // 33
    t.push_back(label("Label24", "GroupBox6", 1150, 56, 65, 20, "Untitled", A::Center));           // 34
    t.push_back(box(C::GroupBox, "GroupBox7", "GroupBox6", 1065, 337, 171, 80, "Turbine Speed Control")); // 35
    t.push_back(label("Label9", "GroupBox7", 1096, 375, 64, 20, "Speed SP", A::Right));            // 36
    t.push_back(button("SpeedButtonDOWN", "GroupBox7", 1172, 387, 44, 20, "DEC", 6));              // 37
    t.push_back(button("SpeedButtonUP", "GroupBox7", 1172, 364, 44, 20, "INC", 6));                // 38
    t.push_back(box(C::GroupBox, "GroupBox2", "GroupBox6", 1065, 478, 171, 247, "Gen CB (52G)"));  // 39
    t.push_back(button("CBCloseButtonNew", "GroupBox2", 1085, 514, 136, 130, "CLOSE", 6));         // 40
    t.push_back(button("CBOpenButton", "GroupBox2", 1085, 656, 104, 44, "OPEN", 6));               // 41
    t.push_back(member(C::Gauge, "Gauge", 1, "GroupBox6", 658, 152, 65, 165));                     // 42
    t.push_back(member(C::Gauge, "Gauge", 0, "GroupBox6", 581, 152, 65, 165));                     // 43
    t.push_back(member(C::Gauge, "Gauge", 3, "GroupBox6", 1163, 152, 65, 165));                    // 44
    t.push_back(member(C::Gauge, "Gauge", 2, "GroupBox6", 1085, 152, 65, 165));                    // 45
    t.push_back(box(C::Canvas, "CanvasGauge", "GroupBox6", 765, 67, 270, 161));                    // 46
    // The digits sit 37 apart by index from left to right: 0 at 807, 1 at 844, 2 at 881, 3 at 918,
    // 4 at 955. Each is 38 wide, so neighbours overlap by one pixel.
    t.push_back(member(C::Digit, "Digit", 1, "CanvasGauge", 844, 113, 38, 62));                    // 47
    t.push_back(member(C::Digit, "Digit", 0, "CanvasGauge", 807, 113, 38, 62));                    // 48
    t.push_back(member(C::Digit, "Digit", 2, "CanvasGauge", 881, 113, 38, 62));                    // 49
    t.push_back(member(C::Digit, "Digit", 3, "CanvasGauge", 918, 113, 38, 62));                    // 50
    t.push_back(member(C::Digit, "Digit", 4, "CanvasGauge", 955, 113, 38, 62));                    // 51
    {
        // label() has no colour parameter, so the white text colour is set on a copy before it is
        // pushed.
        ControlDesign d = label("Label27", "CanvasGauge", 834, 206, 131, 20, "Turbine Speed (rpm)", A::Center);
        d.textColor = kWhite;
        t.push_back(d);                                                                            // 52
    }
    t.push_back(box(C::GroupBox, "GroupBox5", "GroupBox6", 564, 337, 171, 129, "Excitation Raise/Lower")); // 53
    t.push_back(rect("Rectangle7", "GroupBox5", 627, 373, 100, 39, kWhite, 1));                     // 54
    t.push_back(label("Label16", "Rectangle7", 636, 381, 85, 21, "Upper LIMIT", A::Center));        // 55
    t.push_back(rect("Rectangle8", "GroupBox5", 627, 417, 100, 39, kWhite, 1));                     // 56
    t.push_back(label("Label17", "Rectangle8", 636, 426, 84, 20, "Lower LIMIT", A::Center));        // 57
    t.push_back(button("ExcitButtonDOWN", "GroupBox5", 571, 417, 44, 20, "DEC", 6));               // 58
    t.push_back(button("ExcitButtonUP", "GroupBox5", 571, 394, 44, 20, "INC", 6));                 // 59
    {
        // The pages field is set after box(), because no helper takes a page count.
        ControlDesign d = box(C::PagePanel, "PagePanelScope", "GroupBox6", 785, 240, 223, 226);
        d.pages = 3;
        t.push_back(d);                                                                            // 60
    }
    // All three canvases share the rectangle 793, 249, 210 by 210 and differ only by page, so one
    // is visible at a time.
    t.push_back(onPage(box(C::Canvas, "out", "PagePanelScope", 793, 249, 210, 210), 0));           // 61
    t.push_back(onPage(box(C::Canvas, "Canvas1", "PagePanelScope", 793, 249, 210, 210), 1));       // 62
    t.push_back(onPage(box(C::Canvas, "Canvas3", "PagePanelScope", 793, 249, 210, 210), 2));       // 63
    t.push_back(box(C::GroupBox, "GroupBox1", "GroupBox6", 833, 478, 133, 73, "Synchroscope"));    // 64
    t.push_back(button("SyncOnButton", "GroupBox1", 842, 511, 52, 20, "ON", 6));                   // 65
    t.push_back(button("SyncOffButton", "GroupBox1", 906, 511, 50, 20, "OFF", 6));                 // 66
    // These five labels start hidden, stacked 32 apart from top 578 to 706.
    t.push_back(hidden(label("Label28", "GroupBox6", 801, 578, 180, 20, "Untitled", A::Left)));    // 67
    t.push_back(hidden(label("Label29", "GroupBox6", 801, 610, 165, 20, "Untitled", A::Left)));    // 68
    t.push_back(hidden(label("Label30", "GroupBox6", 801, 642, 165, 20, "Untitled", A::Left)));    // 69
    t.push_back(hidden(label("Label1", "GroupBox6", 801, 674, 245, 20, "Untitled", A::Left)));     // 70
    t.push_back(hidden(label("Label2", "GroupBox6", 801, 706, 245, 20, "Untitled", A::Left)));     // 71
    t.push_back(timer("DelayTimer", 1000));                                                        // 72
    // Quit and Settings have no parent, like the lamps and the top group boxes.
    t.push_back(button("QuitButton", "", 1168, 760, 80, 20, "Quit", 0));                           // 73
    t.push_back(rect("Rectangle9", "", 0, 672, 174, 100, kLampGreen));                             // 74
    t.push_back(label("StepLabel6", "Rectangle9", 10, 712, 154, 20, "Turbine TRIP", A::Center));   // 75
    t.push_back(button("SettingButton", "", 321, 685, 80, 20, "Settings", 0));                     // 76
    return t;
}

} // namespace

// The function-local static is built on the first call, with initialization made thread-safe by
// the language. The returned reference stays valid for the rest of the program.
const std::vector<ControlDesign> &MainWindowDesign()
{
    static const std::vector<ControlDesign> table = build();
    return table;
}
