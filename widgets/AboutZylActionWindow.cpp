/*
 * Builds a modal box from a table of labels and canvases and closes it on a press or Escape. The
 * constructor sizes the window, creates the controls, fills in the texts known only at run time
 * and then fits the labels; painting later goes from each canvas through its Paint handler to
 * DrawThroughMask. The mClosed flag tells Instance that a box is finished even while its object
 * still exists.
 */
#include "widgets/AboutZylActionWindow.h"

#include "widgets/AboutLayout.h"
#include "widgets/AboutTexts.h"
#include "widgets/PictureCanvas.h"
#include "platform/FramesOnScreen.h"
#include "platform/HandlerGuard.h"

#include <QCloseEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace {

// The QPointer turns null by itself when the box is destroyed, so the shared reference is not left
// pointing at a deleted window.
QPointer<AboutZylActionWindow>& TheAboutWindow()
{
    static QPointer<AboutZylActionWindow> instance;
    return instance;
}

} // namespace

const QList<platform::ControlSpec>& AboutZylActionWindow::ControlLayout()
{
    // Built once, at the first call. The empty caption of StaticText3 and the "v 1.0.0" of
    // StaticText5 are replaced after the controls exist.
    static const QList<platform::ControlSpec> table = {
        AboutLayout::Label("StaticText2", 275, 141, 237, 74,
              AboutTexts::MakerNotice() + QStringLiteral("\r\r") + AboutTexts::MakerWebAddress() + QStringLiteral("\r")
                  + AboutTexts::MakerMailAddress(),
              10, "center"),
        AboutLayout::Label("StaticText3", 36, 244, 500, 97, QString(), 11, "left"),
        AboutLayout::Label("StaticText4", 36, 223, 117, 23, QStringLiteral("Special Thanks:"), 14, "left"),
        AboutLayout::Label("StaticText5", 235, 96, 117, 23, QStringLiteral("v 1.0.0"), 14, "left"),
        AboutLayout::Canvas("Canvas1", 15, 15, 200, 200),
        AboutLayout::Canvas("Canvas2", 215, 14, 300, 80),
    };
    return table;
}

// The order matters: FitLabel measures against size(), which Layout sets, and against the label
// texts, which are final only after StaticText5_Open.
AboutZylActionWindow::AboutZylActionWindow(AboutArtwork artwork, QWidget* parent)
    : QDialog(parent), mArtwork(std::move(artwork))
{
    Layout();
    CreateControls();
    StaticText5_Open(*StaticText5());
    // The texts are all in place: each label made to fit them with this system's fonts.
    AboutLayout::FitLabel(*StaticText2(), size());
    AboutLayout::FitLabel(*StaticText3(), size());
    AboutLayout::FitLabel(*StaticText4(), size());
    AboutLayout::FitLabel(*StaticText5(), size());
}

AboutZylActionWindow* AboutZylActionWindow::Instance()
{
    QPointer<AboutZylActionWindow>& instance = TheAboutWindow();
    // A closed box can outlive its closing for a moment, because its deletion comes later than
    // done(). The pointer is then still set, and IsClosed keeps that box from being handed out
    // again.
    if (!instance || instance->IsClosed())
        instance = new AboutZylActionWindow();
    return instance;
}

void AboutZylActionWindow::ShowModal()
{
    // With WA_DeleteOnClose set, exec() deletes the dialog before it returns, so no member may be
    // touched after this line, and the caller's pointer is dead too.
    exec();
}

void AboutZylActionWindow::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    setWindowTitle(QString());
    // The size has to be set before the centring below, which places the window by it.
    resize(530, 320);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Centred over the window in front, on its monitor (on the monitor under the pointer when no
    // window of the app is in front).
    platform::FramesOnScreen::PlaceCentredOver(this, QApplication::activeWindow());
}

void AboutZylActionWindow::CreateControls()
{
    _CreateControls0();
}

void AboutZylActionWindow::_CreateControls0()
{
    AboutLayout::RegisterKinds(mTable);
    mTable.Build(this, ControlLayout(), mControls);
    // The Label factory converts line breaks only in the caption it is given, so text set
    // afterwards must go through ForLabel here.
    StaticText3()->setText(AboutTexts::ForLabel(AboutTexts::SpecialThanks()));
    // Capturing this is sound as long as the canvases are children of the box and are destroyed
    // with it.
    Canvas1()->Paint = [this](PictureCanvas& c, QPainter& g) { Canvas1_Paint(c, g); };
    Canvas2()->Paint = [this](PictureCanvas& c, QPainter& g) { Canvas2_Paint(c, g); };
}

QLabel* AboutZylActionWindow::StaticText2() const { return mControls.Get<QLabel>(QStringLiteral("StaticText2")); }
QLabel* AboutZylActionWindow::StaticText3() const { return mControls.Get<QLabel>(QStringLiteral("StaticText3")); }
QLabel* AboutZylActionWindow::StaticText4() const { return mControls.Get<QLabel>(QStringLiteral("StaticText4")); }
QLabel* AboutZylActionWindow::StaticText5() const { return mControls.Get<QLabel>(QStringLiteral("StaticText5")); }
PictureCanvas* AboutZylActionWindow::Canvas1() const { return mControls.Get<PictureCanvas>(QStringLiteral("Canvas1")); }
PictureCanvas* AboutZylActionWindow::Canvas2() const { return mControls.Get<PictureCanvas>(QStringLiteral("Canvas2")); }

void AboutZylActionWindow::StaticText5_Open(QLabel& label)
{
    label.setText(AboutTexts::VersionLabel());
}

void AboutZylActionWindow::Canvas1_Paint(PictureCanvas& canvas, QPainter& g)
{
    DrawThroughMask(g, canvas.size(), mArtwork.ZylAWPIC, mArtwork.ZylAWMSK);
}

void AboutZylActionWindow::Canvas2_Paint(PictureCanvas& canvas, QPainter& g)
{
    DrawThroughMask(g, canvas.size(), mArtwork.LogoPic, mArtwork.LogoMsk);
}

bool AboutZylActionWindow::Event_MouseDown(int, int)
{
    close();
    return false;
}

void AboutZylActionWindow::done(int result)
{
    // Set before QDialog::done, which emits the finished signals: a slot that calls Instance()
    // then gets a new box and not this one.
    mClosed = true;
    QDialog::done(result);
}

void AboutZylActionWindow::mousePressEvent(QMouseEvent* event)
{
    platform::HandlerGuard::Run(QStringLiteral("AboutZylActionWindow.MouseDown"), [&] {
        const QPoint at = event->position().toPoint();
        Event_MouseDown(at.x(), at.y());
    });
    event->accept();
}

void AboutZylActionWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // Closing a visible dialog reaches done() through reject(), but a hidden one is accepted
    // without it, so the flag is set here as well. An ignored close leaves it unchanged.
    if (event->isAccepted())
        mClosed = true;
}

void AboutZylActionWindow::keyPressEvent(QKeyEvent* event)
{
    // The box closes by a press, and by Escape as every box of the desktop does; other keys
    // do nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    // Accepted for other keys too, so they do not travel on to a parent, and QDialog's own
    // handling of Enter is bypassed.
    event->accept();
}
