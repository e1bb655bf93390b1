/*
 * Builds the settings sheet at fixed pixel positions and ties every control straight to the
 * simulation. CreateControls() registers each control in m_controls under its design name, and the
 * accessors look controls up by that same spelling. Event_Open() then starts the update check and
 * checks the controls that match the simulation's current values. Since checking runs their
 * handlers, those values pass back through them. Only the frequency and dial handlers emit
 * panelChanged(); the instability and sync handlers only write fields.
 */
#include "SettingsWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

#include "Canvas.h"
#include "Instruments.h"
#include "RgbColour.h"
#include "SettingsControls.h"
#include "UpdateLabel.h"

namespace {

constexpr int kWidth = 579;
constexpr int kHeight = 489;

} // namespace

SettingsWindow::SettingsWindow(Simulation &sim, const QUrl &feedBase, QWidget *parent)
    : OkOnlyDialog(parent), m_sim(sim), m_feedBase(feedBase)
{
    // A sheet over the main window: fixed size, no title-bar buttons; OK (or
    // Return) closes it.
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    Event_Open();
}

void SettingsWindow::CreateControls()
{
    // Positions are given in window coordinates; the parent's offset in the window is subtracted
    // so a child lands at the same spot. Example: a radio button at left 40 inside a box whose
    // origin maps to x 20 is set at x 20 in the box. This is why a box must be placed before its
    // children.
    auto place = [this](QWidget *w, const QString &key, QWidget *parent, int l, int t, int wd, int h) {
        const QPoint origin = parent == this ? QPoint() : parent->mapTo(this, QPoint());
        w->setGeometry(l - origin.x(), t - origin.y(), wd, h);
        // Key RadioHZbutton(1) gives object name RadioHZbutton_1; the registry keeps the key with
        // its parentheses.
        w->setObjectName(QString(key).replace('(', '_').remove(')'));
        m_controls.insert(key, w);
    };

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    place(m_ok, QStringLiteral("PushButton1"), this, 479, 447, 80, 20);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &SettingsWindow::PushButton1_Action);

    static const char *const kLevels[] = {"None (Easy)", "Light", "Medium", "Heavy (Difficult)"};
    auto instabilityGroup = [&](const QString &boxName, const QString &title, int left, const QString &prefix,
                                int lastWidth, void (SettingsWindow::*handler)(int)) {
        auto *box = new QGroupBox(title, this);
        place(box, boxName, this, left, 265, 157, 170);
        // Buttons are keyed prefix1 to prefix4 and report level n-1, so VoltButton3 sets level 2.
        // Button 4 sits at y 301+96 = 397. The handler runs only for the button turning on, not
        // for the one being unchecked.
        for (int n = 1; n <= 4; ++n) {
            auto *b = new QRadioButton(QLatin1String(kLevels[n - 1]), box);
            place(b, prefix + QString::number(n), box, left + 20, 301 + 32 * (n - 1), n == 4 ? lastWidth : 100, 20);
            connect(b, &QRadioButton::toggled, this, [this, handler, n](bool on) {
                if (on)
                    (this->*handler)(n - 1);
            });
        }
    };
    instabilityGroup(QStringLiteral("GroupBox1"), QStringLiteral("Voltage instability"), 20,
                     QStringLiteral("VoltButton"), 126, &SettingsWindow::VoltButton_Action);
    instabilityGroup(QStringLiteral("GroupBox2"), QStringLiteral("Frequency instability"), 197,
                     QStringLiteral("FreqButton"), 128, &SettingsWindow::FreqButton_Action);

    auto *hzBox = new QGroupBox(QStringLiteral("System Frequency (Hz)"), this);
    place(hzBox, QStringLiteral("GroupBox11"), this, 374, 265, 185, 113);
    for (int i = 0; i < 2; ++i) {
        // The leading :: names the class, because inside this class the bare name is the accessor
        // method.
        auto *b = new ::RadioHZbutton(i, i == 0 ? QStringLiteral("50 Hz") : QStringLiteral("60 Hz"), hzBox);
        place(b, QStringLiteral("RadioHZbutton(%1)").arg(i), hzBox, 394, 301 + 32 * i, 100, 20);
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (on)
                RadioHZbutton_Action(b->Index());
        });
    }

    auto *dialBox = new QGroupBox(QStringLiteral("Scope dial type"), this);
    place(dialBox, QStringLiteral("GroupBox12"), this, 95, 20, 358, 233);
    // The lamps sit under the three previews, which are placed at 115, 226 and 338.
    const int lampLeft[3] = {154, 266, 376};
    for (int i = 0; i < 3; ++i) {
        auto *lamp = new ::OvalIndicator(i, dialBox);
        place(lamp, QStringLiteral("OvalIndicator(%1)").arg(i), dialBox, lampLeft[i], 168, 20, 20);
    }
    // Previews, left to right: pointer, 36 LEDs, 24 LEDs.
    const auto preview = [&](const QString &name, int left, void (SettingsWindow::*handler)(PaintCanvas &, QPainter &)) {
        auto *canvas = new PaintCanvas(dialBox);
        // The handler captures this; the canvas is a child of the dialog, so it is destroyed with
        // it.
        canvas->setPaintHandler([this, handler](PaintCanvas &c, QPainter &g) { (this->*handler)(c, g); });
        place(canvas, name, dialBox, left, 56, 100, 100);
    };
    preview(QStringLiteral("Canvas2"), 338, &SettingsWindow::Canvas2_Paint);
    preview(QStringLiteral("Canvas1"), 226, &SettingsWindow::Canvas1_Paint);
    preview(QStringLiteral("Canvas3"), 115, &SettingsWindow::Canvas3_Paint);

    m_segments = new SegmentedButton(dialBox);
    place(m_segments, QStringLiteral("SegmentedButtonDial"), dialBox, 163, 209, 222, 24);
    // Three 74-pixel segments exactly fill the 222-pixel row. Segment ids 0 to 2 line up with lamp
    // indices and with dialTYPE minus one.
    for (const char *caption : {"Option 1", "Option 2", "Option 3"})
        m_segments->AddSegment(QLatin1String(caption), 74);
    connect(m_segments, &SegmentedButton::pressed, this, &SettingsWindow::SegmentedButtonDial_Pressed);

    m_syncBox = new QCheckBox(QStringLiteral("Sync Window ON"), this);
    place(m_syncBox, QStringLiteral("CheckBoxSyncWin"), this, 374, 390, 185, 20);
    connect(m_syncBox, &QCheckBox::toggled, this, &SettingsWindow::CheckBoxSyncWin_Action);

    // Made outside place(), so the label keeps the object name its own constructor gives; only the
    // registry entry is added.
    m_update = new ::UpdateLabel(this, QRect(20, 449, 447, 20));
    m_update->setText(QStringLiteral("XX"));
    m_update->setAlignment(Qt::AlignCenter);
    m_controls.insert(QStringLiteral("UpdateLabel"), m_update);
}

QRadioButton *SettingsWindow::VoltButton(int n) const
{
    // An unknown key yields null from the hash, and then from the cast, so an n outside 1 to 4
    // returns null.
    return qobject_cast<QRadioButton *>(control(QStringLiteral("VoltButton%1").arg(n)));
}

QRadioButton *SettingsWindow::FreqButton(int n) const
{
    return qobject_cast<QRadioButton *>(control(QStringLiteral("FreqButton%1").arg(n)));
}

QRadioButton *SettingsWindow::RadioHZbutton(int index) const
{
    return qobject_cast<QRadioButton *>(control(QStringLiteral("RadioHZbutton(%1)").arg(index)));
}

::OvalIndicator *SettingsWindow::OvalIndicator(int index) const
{
    return qobject_cast<::OvalIndicator *>(control(QStringLiteral("OvalIndicator(%1)").arg(index)));
}

// ---------------------------------------------------------------------------
// Opening

void SettingsWindow::Event_Open()
{
    // Runs first, so the label is blank before anything else on the sheet is set.
    m_update->startCheck(m_feedBase);

    // Selecting a button runs its handler, which writes the same value back.
    if (m_sim.FregInstab >= 0 && m_sim.FregInstab <= 3)
        FreqButton(int(m_sim.FregInstab) + 1)->setChecked(true);
    // A value outside 0 to 3 leaves the whole group unchecked.
    if (m_sim.VoltInstab >= 0 && m_sim.VoltInstab <= 3)
        VoltButton(int(m_sim.VoltInstab) + 1)->setChecked(true);
    // This runs RadioHZbutton_Action(), whose panelChanged() reaches no receiver yet, since
    // nothing can connect before the constructor returns.
    RadioHZbutton(m_sim.App().is50Hz() ? 0 : 1)->setChecked(true);

    // The style in force: segment and lamp only; the main window's page is left alone.
    const std::int64_t type = m_sim.App().dialTYPE;
    // setSelectedSegmentIndex() emits no pressed(), so neither dialTYPE nor the scope page is
    // touched.
    m_segments->setSelectedSegmentIndex(DialStyleIndex(type));
    lightLamp(type);

    // Every opening starts with the synchronising window off, as the box shows.
    m_syncBox->setChecked(false);
    // A new box is already unchecked, so setChecked(false) emits no toggled; the direct call is
    // what writes SyncWindow.
    CheckBoxSyncWin_Action();
}

// ---------------------------------------------------------------------------
// Handlers

void SettingsWindow::VoltButton_Action(int level)
{
    m_sim.VoltInstab = level;
}

void SettingsWindow::FreqButton_Action(int level)
{
    m_sim.FregInstab = level;
}

void SettingsWindow::RadioHZbutton_Action(int index)
{
    // Any index other than 0 or 1 is ignored, with no signal.
    if (index != 0 && index != 1)
        return;
    m_sim.SetBusFrequency(index == 0 ? 50 : 60);
    emit panelChanged();
}

void SettingsWindow::SegmentedButtonDial_Pressed(int segment)
{
    SharedSettings &app = m_sim.App();
    // Example: segment 1 sets dialTYPE 2. An out-of-range segment keeps the old style but still
    // refreshes the display.
    if (segment >= 0 && segment <= 2)
        app.dialTYPE = segment + 1;
    showDialType();
}

void SettingsWindow::showDialType()
{
    // Switches the main window's scope page through the simulation, relights the lamp and asks the
    // main window to apply the result.
    m_sim.ShowScopePage();
    lightLamp(m_sim.App().dialTYPE);
    emit panelChanged();
}

// Exactly one lamp lit: the one under the style in force (any odd value counts as 3).
void SettingsWindow::lightLamp(std::int64_t dialType)
{
    const int lit = DialStyleIndex(dialType);
    for (int i = 0; i < 3; ++i)
        OvalIndicator(i)->setFillColor(fromRgb(i == lit ? LampOnColour : LampOffColour));
}

void SettingsWindow::CheckBoxSyncWin_Action()
{
    // Reads the box rather than a toggled argument, so the direct call from Event_Open() works
    // too.
    m_sim.App().SyncWindow = m_syncBox->isChecked();
}

void SettingsWindow::PushButton1_Action()
{
    // The target is drawn before the dialog closes, so the main window sees it on its next apply.
    m_sim.RunUpTarget = m_sim.DrawRunUpTarget();
    accept();  // ends this instance; the next Settings press builds a new one
}

// ---------------------------------------------------------------------------
// Previews

void SettingsWindow::Canvas1_Paint(PaintCanvas &canvas, QPainter &g)
{
    // Each preview paints into its canvas's current rectangle, which CreateControls() sets to 100
    // by 100.
    PaintLed36(g, QRectF(canvas.rect()), DialPosDark);
}

void SettingsWindow::Canvas2_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintLed24(g, QRectF(canvas.rect()), DialPosDark);
}

void SettingsWindow::Canvas3_Paint(PaintCanvas &canvas, QPainter &g)
{
    // Canvas3 is the pointer preview, the leftmost of the three.
    PaintPointerScopePreview(g, QRectF(canvas.rect()));
}
