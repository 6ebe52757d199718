/*
 * Shows the splash for the first document and lets its own timer alone close it. The constructor
 * sets up the window, creates the controls from the ControlLayout table together with the timer,
 * fills in the texts and then fits the labels to them. Timer1_Action sets mClosingByTimer and
 * calls close(); closeEvent and done refuse while that flag is unset. mClosed then tells Instance
 * that the window is finished even if the object has not been destroyed yet.
 */
#include "widgets/WelcomeWindow.h"

#include "widgets/AboutLayout.h"
#include "widgets/AboutTexts.h"
#include "widgets/PictureCanvas.h"
#include "platform/FramesOnScreen.h"
#include "platform/Timer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QScreen>

namespace {

const QColor kBackground(0xF9, 0xFF, 0xEE);

// The QPointer turns null when the window is destroyed, so Instance does not find a dangling
// address here.
QPointer<WelcomeWindow>& TheWelcomeWindow()
{
    static QPointer<WelcomeWindow> instance;
    return instance;
}

} // namespace

const QList<platform::ControlSpec>& WelcomeWindow::ControlLayout()
{
    // StaticText1 runs from x 215 to 399 and StaticText2 starts at 370, so in this table they
    // share 29 pixels of width. The rows are created in this order.
    static const QList<platform::ControlSpec> table = {
        AboutLayout::Canvas("Canvas1", 10, 10, 200, 200),
        // The labels let the window's pale colour show through instead of painting it themselves:
        // the address and notice labels overlap, and an opaque one hid the other's text.
        AboutLayout::Label("StaticText3", 215, 110, 500, 70, QString(), 11, "left"),
        AboutLayout::Label("StaticText2", 370, 180, 183, 34, AboutTexts::MakerNotice(), 10, "center"),
        AboutLayout::Label("StaticText1", 215, 180, 184, 31,
                           AboutTexts::MakerWebAddress() + QStringLiteral("\r") + AboutTexts::MakerMailAddress(), 10, "left"),
        AboutLayout::Canvas("Canvas2", 210, 10, 300, 80),
        AboutLayout::Label("StaticText5", 228, 86, 117, 23, QStringLiteral("v 1.0.0"), 14, "left"),
    };
    return table;
}

WelcomeWindow::WelcomeWindow(AboutArtwork artwork, QWidget* parent) : QDialog(parent), mArtwork(std::move(artwork))
{
    Layout();
    CreateControls();
    // Replaces the version text from the table, so it has to come before the label is fitted.
    StaticText5_Open(*StaticText5());
    // The texts are all in place: each label made to fit them with this system's fonts.
    AboutLayout::FitLabel(*StaticText3(), size());
    AboutLayout::FitLabel(*StaticText2(), size());
    AboutLayout::FitLabel(*StaticText1(), size());
    AboutLayout::FitLabel(*StaticText5(), size());
}

WelcomeWindow* WelcomeWindow::Instance()
{
    QPointer<WelcomeWindow>& instance = TheWelcomeWindow();
    if (!instance || instance->IsClosed())
        instance = new WelcomeWindow();
    return instance;
}

void WelcomeWindow::ShowAtFirstDocument(bool& appStart, const std::function<void(WelcomeWindow&)>& runModal)
{
    if (appStart)
        return;
    // exec() deletes a window that has WA_DeleteOnClose before it returns, so the splash must not
    // be used after that call; the QPointer is null by then.
    QPointer<WelcomeWindow> splash = Instance();
    if (!splash->IsClosed()) {
        if (runModal)
            runModal(*splash);
        else
            splash->exec();
    }
    appStart = true;
}

void WelcomeWindow::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setWindowTitle(QStringLiteral("Welcome"));
    resize(560, 210);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    const QRect area = platform::FramesOnScreen::AreaOf(nullptr); // the monitor under the pointer
    // Centres the window: on a 1920 x 1080 area at (0, 0) the centre (959, 539) less the window's
    // own (279, 104) puts the corner at (680, 435).
    if (!area.isEmpty())
        move(area.center() - rect().center());
}

void WelcomeWindow::CreateControls()
{
    _CreateControls0();
}

void WelcomeWindow::_CreateControls0()
{
    AboutLayout::RegisterKinds(mTable);
    const QList<platform::ControlSpec>& table = ControlLayout();
    // The timer comes after the logo canvas and before the version label.
    for (const platform::ControlSpec& row : table) {
        // The timer is made only on reaching this row, so the name must stay in the table; with no
        // timer nothing could close the window.
        if (row.name == QLatin1String("StaticText5")) {
            mTimer1 = new platform::Timer(this, kShowMs, platform::Timer::Mode::Single);
            mTimer1->setObjectName(QStringLiteral("Timer1"));
            mTimer1->Action = [this] { Timer1_Action(); };
        }
        mTable.Create(this, row, mControls);
    }
    StaticText3()->setText(AboutTexts::ForLabel(AboutTexts::SpecialThanks()));
    Canvas1()->Paint = [this](PictureCanvas& c, QPainter& g) { Canvas1_Paint(c, g); };
    Canvas2()->Paint = [this](PictureCanvas& c, QPainter& g) { Canvas2_Paint(c, g); };
}

// The names must match the rows of ControlLayout.
PictureCanvas* WelcomeWindow::Canvas1() const { return mControls.Get<PictureCanvas>(QStringLiteral("Canvas1")); }
QLabel* WelcomeWindow::StaticText3() const { return mControls.Get<QLabel>(QStringLiteral("StaticText3")); }
QLabel* WelcomeWindow::StaticText2() const { return mControls.Get<QLabel>(QStringLiteral("StaticText2")); }
QLabel* WelcomeWindow::StaticText1() const { return mControls.Get<QLabel>(QStringLiteral("StaticText1")); }
PictureCanvas* WelcomeWindow::Canvas2() const { return mControls.Get<PictureCanvas>(QStringLiteral("Canvas2")); }
QLabel* WelcomeWindow::StaticText5() const { return mControls.Get<QLabel>(QStringLiteral("StaticText5")); }

void WelcomeWindow::Canvas1_Paint(PictureCanvas& canvas, QPainter& g)
{
    DrawThroughMask(g, canvas.size(), mArtwork.ZylAWPIC, mArtwork.ZylAWMSK);
}

void WelcomeWindow::Canvas2_Paint(PictureCanvas& canvas, QPainter& g)
{
    DrawThroughMask(g, canvas.size(), mArtwork.LogoPic, mArtwork.LogoMsk);
}

void WelcomeWindow::Timer1_Action()
{
    mClosingByTimer = true;
    close();
}

void WelcomeWindow::StaticText5_Open(QLabel& label)
{
    label.setText(AboutTexts::VersionLabel());
}

void WelcomeWindow::done(int result)
{
    if (!mClosingByTimer)
        return;
    // Set before the base call, which ends the modal loop and emits the finished signals, so
    // whoever they reach already sees IsClosed() true.
    mClosed = true;
    QDialog::done(result);
}

void WelcomeWindow::closeEvent(QCloseEvent* event)
{
    if (!mClosingByTimer) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    // For a visible window QDialog's handler has already gone through reject() and done(); a
    // hidden one is just accepted, and mClosed is set here.
    if (event->isAccepted())
        mClosed = true;
}

void WelcomeWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys neither close the splash nor reach other windows.
    event->accept();
}
