#include "AboutWindow.h"

#include "LabelFit.h"
#include "PictureCanvas.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPushButton>

#include <array>

namespace {

// One information line: index is its slot in m_infoLabels and the number InfoLabel_MouseDown
// tests; rect is its starting geometry.
struct InfoDesign {
    int index;
    QRect rect;
    const char *text;  // nullptr: the web site's host
};

// Creation order of the information lines; each sits at 44 + 32 x index.
const std::array<InfoDesign, 5> kInfoDesign{{
    {0, {300, 44, 251, 20}, "Generator Veltrane"},
    {1, {300, 76, 234, 20}, "Untitled"},
    {3, {300, 140, 234, 20}, "Untitled"},
    {4, {300, 172, 234, 20}, nullptr},
    {2, {300, 108, 234, 20}, "Untitled"},
}};

const QColor kLinkColour(4, 51, 255);

// A long information line may run on to the window's right margin.
void setLineText(QLabel *label, const QString &text)
{
    // The fit area keeps the label's left, top and height but ends at x 580, 20 px inside the
    // 600-wide window, so a label at x 300 may grow to 280 px wide.
    const QRect g = label->geometry();
    FitLabelText(label, text, QRect(g.left(), g.top(), 580 - g.left(), g.height()));
}

} // namespace

std::optional<QString> VersionLine(const VersionData &version)
{
    QString stage;
    // Stage texts start with a space so they join the number directly: StageCode 1 with 2.4.0
    // gives "Version - 2.4.0 ALPHA release".
    switch (version.StageCode) {
    case 0:
        stage = QStringLiteral(" Development release");
        break;
    case 1:
        stage = QStringLiteral(" ALPHA release");
        break;
    case 2:
        stage = QStringLiteral(" BETA release");
        break;
    case 3:
        stage = QStringLiteral(" FINAL release");
        break;
    // With an unknown stage the constructor sets nothing, so the version label keeps its
    // placeholder.
    default:
        return std::nullopt;
    }
    return QStringLiteral("Version - %1.%2.%3%4")
        .arg(QString::number(version.MajorVersion), QString::number(version.MinorVersion),
             QString::number(version.BugVersion), stage);
}

QString CopyrightLine(const VersionData &version)
{
    return QStringLiteral("Copyright - ") + QString::fromStdString(version.Copyright);
}

QString AbbreviatedDate(const DateValue &date)
{
    static const std::array<const char *, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 falls back to Jan rather than indexing past the table, so month 0
    // prints as Jan; day and year are printed as given.
    const int m = date.Month >= 1 && date.Month <= 12 ? date.Month : 1;
    return QStringLiteral("%1 %2, %3")
        .arg(QLatin1String(months[static_cast<std::size_t>(m - 1)]))
        .arg(date.Day)
        .arg(date.Year);
}

QString BuildDateLine(const DateValue &date)
{
    return QStringLiteral("Build date - ") + AbbreviatedDate(date);
}

InfoLabel::InfoLabel(int index, QWidget *parent)
    : QLabel(parent), m_index(index)
{
    setObjectName(QStringLiteral("InfoLabel_%1").arg(index));
}

void InfoLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press is reported, and every press still reaches QLabel's own handling.
    if (event->button() == Qt::LeftButton)
        emit mouseDown(this);
    QLabel::mousePressEvent(event);
}

QPointer<AboutWindow> AboutWindow::s_instance;

AboutWindow *AboutWindow::instance(QWidget *parent, const QUrl &feedBase)
{
    // s_instance is a QPointer, so it also reads null once the window has been deleted, not only
    // after done() clears it.
    if (!s_instance)
        s_instance = new AboutWindow(parent, feedBase);
    return s_instance;
}

AboutWindow *AboutWindow::current()
{
    return s_instance;
}

AboutWindow::AboutWindow(QWidget *parent, const QUrl &feedBase)
    : OkOnlyDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The window blocks the whole application and deletes itself once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("About Morlith"));
    setFixedSize(600, 290);
    setSizeGripEnabled(false);
    createControls();

    // The check runs in the background; the lines below do not wait for it.
    m_updateLabel->startCheck(feedBase);

    const VersionData &version = AppVersion();
    if (const auto line = VersionLine(version))
        setLineText(infoLabel(1), *line);
    setLineText(infoLabel(2), CopyrightLine(version));
    setLineText(infoLabel(3), BuildDateLine(BuildDate()));
}

AboutWindow::~AboutWindow()
{
    // The pointer is cleared only while this window is still the registered one, so deleting an
    // older window leaves a newer instance registered.
    if (s_instance == this)
        s_instance = nullptr;
}

void AboutWindow::createControls()
{
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("PushButton1"));
    m_okButton->setGeometry(500, 250, 80, 20);
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &AboutWindow::PushButton1_Action);

    m_canvas = new PictureCanvas(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(46, 44, 205, 194);
    m_canvas->setPicture(QStringLiteral(":/assets/about/synchroscope.svg"));

    // The list is sized before the loop because the table is not in index order (2 is created
    // last), so each label is stored at its own index.
    m_infoLabels.resize(static_cast<qsizetype>(kInfoDesign.size()));
    for (const InfoDesign &d : kInfoDesign) {
        auto *label = new InfoLabel(d.index, this);
        label->setGeometry(d.rect);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (d.text) {
            setLineText(label, QString::fromLatin1(d.text));
        } else {
            // The web site, drawn as a link.
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
            QPalette palette = label->palette();
            // WindowText is the role a QLabel draws its text with, so this colours the host name
            // like a link.
            palette.setColor(QPalette::WindowText, kLinkColour);
            label->setPalette(palette);
            label->setCursor(Qt::PointingHandCursor);
            setLineText(label, SiteHostName());
            label->setToolTip(UpdatePageUrl().toString());
        }
        connect(label, &InfoLabel::mouseDown, this, &AboutWindow::InfoLabel_MouseDown);
        m_infoLabels[d.index] = label;
    }
    m_updateLabel = new UpdateLabel(this, QRect(41, 250, 447, 20));
}

InfoLabel *AboutWindow::infoLabel(int index) const
{
    return index >= 0 && index < m_infoLabels.size() ? m_infoLabels[index] : nullptr;
}

void AboutWindow::PushButton1_Action()
{
    accept();
}

void AboutWindow::InfoLabel_MouseDown(InfoLabel *label)
{
    // Every label emits mouseDown, but only the web-site label, index 4, opens a page.
    if (label->Index() == 4)
        QDesktopServices::openUrl(UpdatePageUrl());
}

void AboutWindow::done(int result)
{
    // Once closed, this window no longer answers for the About command: the
    // next one is built afresh and runs a new check.
    if (s_instance == this)
        s_instance = nullptr;
    OkOnlyDialog::done(result);
}
