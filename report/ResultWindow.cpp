/*
 * Builds the attempt report dialog from a design table, then fills it from ScoreAttempt.
 * createControls walks kDesign in order, creating a button, labels, a picture canvas and a
 * two-page stacked panel whose pages take the rows with a page index. setLabel finds each label by
 * object name and fits every label text, design or report, into the room of its parent. The
 * constructor calls createControls first, because the report labels, panel and canvas are then
 * found by name.
 */
#include "ResultWindow.h"

#include "LabelFit.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <array>

namespace {

enum class Kind { Button, Label, Canvas, PagePanel };

// Where a control lives: directly on the window, or on a page of the panel.
constexpr int OnWindow = -1;

// One control of the report window; page is OnWindow or a panel page index, and fontPx, bold and
// align apply to labels only.
struct ResultDesignRow {
    const char *name;
    Kind kind;
    int page;
    QRect rect;  // window coordinates, also for the panel's children
    const char *text;
    int fontPx;  // 0: the default size
    bool bold;
    Qt::Alignment align;
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;

// The report window's controls in creation order.
const std::array<ResultDesignRow, 18> kDesign{{
    {"OKButton", Kind::Button, OnWindow, {367, 370, 80, 20}, "OK", 0, false, Centre},
    {"ScoreLabel", Kind::Label, OnWindow, {270, 328, 100, 20}, "Untitled", 18, true, Centre},
    {"Label10", Kind::Label, OnWindow, {172, 329, 67, 20}, "Score:", 0, false, Right},
    {"BannerLabel", Kind::Label, OnWindow, {20, 27, 428, 20}, "Untitled", 18, true, Centre},
    {"Canvas1", Kind::Canvas, OnWindow, {190, 70, 91, 80}, "", 0, false, Left},
    {"PagePanel1", Kind::PagePanel, OnWindow, {72, 162, 340, 152}, "", 0, false, Left},
    {"Label11", Kind::Label, 0, {187, 175, 67, 20}, "Difference", 0, true, Right},
    {"Label12", Kind::Label, 0, {295, 175, 82, 20}, "Penalty (%)", 0, true, Centre},
    {"Label8", Kind::Label, 0, {309, 269, 100, 20}, "Untitled", 0, false, Left},
    {"Label9", Kind::Label, 0, {309, 237, 100, 20}, "Untitled", 0, false, Left},
    {"Label7", Kind::Label, 0, {309, 204, 100, 20}, "Untitled", 0, false, Left},
    {"Label2", Kind::Label, 0, {197, 268, 100, 20}, "Untitled", 0, false, Left},
    {"Label3", Kind::Label, 0, {197, 236, 100, 20}, "Untitled", 0, false, Left},
    {"Label1", Kind::Label, 0, {197, 204, 100, 20}, "Untitled", 0, false, Left},
    {"Label5", Kind::Label, 0, {75, 268, 100, 20}, "Voltage (kV):", 0, false, Right},
    {"Label6", Kind::Label, 0, {75, 236, 100, 20}, "Phase (deg):", 0, false, Right},
    {"Label4", Kind::Label, 0, {75, 204, 100, 20}, "Speed (rpm):", 0, false, Right},
    {"Label13", Kind::Label, 1, {92, 223, 300, 32}, "Untitled", 18, false, Centre},
}};

} // namespace

QString GradePicture(std::int64_t grade)
{
    switch (grade) {
    case GradeExcellent:
        return QStringLiteral(":/assets/report/face1.svg");
    case GradePrettyGood:
        return QStringLiteral(":/assets/report/face2.svg");
    case GradeNotBad:
        return QStringLiteral(":/assets/report/face3.svg");
    case GradeNeedsPractice:
        return QStringLiteral(":/assets/report/face4.svg");
    case GradeDestroyed:
        return QStringLiteral(":/assets/report/face5.svg");
    case GradeTrophy:
        return QStringLiteral(":/assets/report/trophy.svg");
    // Any other code gives an empty path, which is passed to the canvas as it is.
    default:
        return QString();
    }
}

ResultWindow::ResultWindow(const AttemptResult &in, QWidget *parent)
    : OkOnlyDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Synchronisation Attempt Report"));
    setFixedSize(468, 410);
    setSizeGripEnabled(false);
    createControls();

    // The report is worked out once, before the window shows.
    m_report = ScoreAttempt(in);
    // Names do not follow the rows: Label1, Label3 and Label2 sit at y 204, 236 and 268, the
    // speed, phase and voltage rows, and Label7, Label9 and Label8 hold their penalties.
    setLabel("Label1", m_report.SpeedDifference);
    setLabel("Label2", m_report.VoltDifference);
    setLabel("Label3", m_report.PhaseDifference);
    setLabel("Label7", m_report.SpeedPenalty);
    setLabel("Label9", m_report.PhasePenalty);
    setLabel("Label8", m_report.VoltPenalty);
    setLabel("Label13", m_report.TripMessage);
    setLabel("ScoreLabel", m_report.Score);
    setLabel("BannerLabel", m_report.Banner);
    // PageTrip shows Label13 with the trip message; PageTable shows the differences and penalties.
    findChild<QStackedWidget *>(QStringLiteral("PagePanel1"))->setCurrentIndex(m_report.Page);
    findChild<PictureCanvas *>(QStringLiteral("Canvas1"))->setPicture(GradePicture(m_report.Grade));
}

void ResultWindow::setLabel(const char *name, const std::string &text)
{
    // The name must match a label created by createControls.
    auto *label = findChild<QLabel *>(QLatin1String(name));
    // A label may widen within its page (or the window's margins) for a long text.
    const bool onWindow = label->parentWidget() == this;
    // The room is in the label's parent coordinates: on the window it is the full height and x 8
    // to 460 of the 468-wide window, and on a page it is the whole panel, 340 by 152.
    const QRect room = onWindow ? QRect(0, 0, width(), height()).adjusted(8, 0, -8, 0)
                                : QRect(QPoint(0, 0), findChild<QStackedWidget *>(QStringLiteral("PagePanel1"))->size());
    FitLabelText(label, QString::fromStdString(text), room);
}

void ResultWindow::createControls()
{
    QStackedWidget *panel = nullptr;
    // The PagePanel row fills these, so it must come before every row with a page index; until
    // then the entries are null.
    std::array<QWidget *, 2> pages{};
    QPoint panelOrigin;

    for (const ResultDesignRow &d : kDesign) {
        QWidget *parent = this;
        QRect rect = d.rect;
        if (d.page != OnWindow) {
            parent = pages[static_cast<std::size_t>(d.page)];
            // Page rows hold window coordinates in the table and are moved into page coordinates
            // here: Label11 at (187, 175) minus the panel origin (72, 162) lands at (115, 13).
            rect.translate(-panelOrigin);
        }

        QWidget *w = nullptr;
        switch (d.kind) {
        case Kind::Button: {
            auto *button = new QPushButton(QString::fromLatin1(d.text), parent);
            button->setDefault(true);
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this, &ResultWindow::OKButton_Action);
            w = button;
            break;
        }
        case Kind::Label: {
            auto *label = new QLabel(QString::fromLatin1(d.text), parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(d.align);
            QFont font = label->font();
            // fontPx 0 keeps the inherited size; bold is set either way, so a false row clears any
            // inherited bold.
            if (d.fontPx > 0)
                font.setPixelSize(d.fontPx);
            font.setBold(d.bold);
            label->setFont(font);
            w = label;
            break;
        }
        case Kind::Canvas:
            w = new PictureCanvas(parent);
            break;
        case Kind::PagePanel:
            panel = new QStackedWidget(parent);
            // Two pages, matching ReportPage: 0 for the table and 1 for the trip message.
            for (std::size_t i = 0; i < pages.size(); ++i) {
                pages[i] = new QWidget(panel);
                pages[i]->setObjectName(QStringLiteral("PagePanel1_page%1").arg(i));
                panel->addWidget(pages[i]);
            }
            panel->setCurrentIndex(0);
            // The origin is kept for the page rows that follow, while the panel itself uses its
            // rect unchanged as a child of the window.
            panelOrigin = d.rect.topLeft();
            w = panel;
            break;
        }
        w->setObjectName(QLatin1String(d.name));
        w->setGeometry(rect);
        // Design texts are fitted after setGeometry, against the final position; a page label's
        // lookup of PagePanel1 works because that row comes earlier.
        if (d.kind == Kind::Label)
            setLabel(d.name, d.text);
    }
}

void ResultWindow::OKButton_Action()
{
    accept();
}
