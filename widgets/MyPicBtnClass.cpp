/*
 * Turns one source picture into four ready faces and switches between them as the pointer, the
 * value and the enabled state change. Event_Open ends in SetPic, which cuts the source into colour
 * and mask, derives the faces and applies the state set before. mPic holds the lasting face;
 * mDirect points to a passing one, for hover or a held press, and wins in ShownFace until Redraw
 * clears it. The mouse overrides pass positions to the Event_ methods, and a release inside an
 * enabled button settles Value and the face before Action is raised.
 */
#include "widgets/MyPicBtnClass.h"

#include "widgets/PictureFaces.h"
#include "platform/ControlTable.h"
#include "platform/HandlerGuard.h"
#include "platform/NilObjectError.h"

#include <QMouseEvent>
#include <QPainter>

MyPicBtnClass::MyPicBtnClass(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void MyPicBtnClass::SetBackdrop(const std::shared_ptr<const QImage>& picture)
{
    mBackdrop = picture ? *picture : QImage();
}

void MyPicBtnClass::Event_Open()
{
    if (mOpened)
        return;
    // Set before Open is raised, so a handler that shows the button or calls Event_Open cannot
    // start a second opening.
    mOpened = true;
    BtnPic = mBackdrop;
    mBackdrop = QImage();
    RaiseOpen();
    if (BtnPic.isNull())
        BtnPic = PictureFaces::DefaultButtonPicture(size());
    if (!BtnPic.isNull())
        SetPic(BtnPic);
}

void MyPicBtnClass::SetPic(const std::shared_ptr<const QImage>& source)
{
    SetPic(source ? *source : QImage());
}

void MyPicBtnClass::SetPic(const QImage& source)
{
    BtnPic = source;
    if (source.isNull())
        throw platform::NilObjectError("MyPicBtnClass.SetPic: no picture");

    // A 64 x 20 source gives 32 x 20 faces; one only 1 pixel wide gives null faces, and nothing is
    // painted.
    const QImage mask = PictureFaces::FaceMask(source);
    const QImage colour = PictureFaces::FaceColour(source);
    mDirect = nullptr;
    mUp = PictureFaces::WithMask(colour, mask);
    mDwn = PictureFaces::Pressed(mUp);
    mOvr = PictureFaces::Hover(mUp);
    mDis = PictureFaces::Disabled(mUp);

    // SetValue picks the up or down face without asking whether the button is enabled, so
    // SetEnable has to follow to put the disabled face back.
    SetValue(Value);
    SetEnable(isEnabled());
    Redraw();
}

void MyPicBtnClass::SetEnable(bool enabled)
{
    setEnabled(enabled);
    mPic = !enabled ? mDis : (Value ? mDwn : mUp);
    Redraw();
}

void MyPicBtnClass::SetValue(bool value)
{
    Value = value;
    mPic = value ? mDwn : mUp;
    Redraw();
}

void MyPicBtnClass::Event_Paint(QPainter& painter)
{
    const QImage& face = ShownFace();
    if (!face.isNull())
        painter.drawImage(0, 0, face);
}

void MyPicBtnClass::Event_MouseEnter()
{
    if (!Over || !isEnabled())
        return;
    setCursor(Qt::PointingHandCursor);
    if (!mOvr.isNull() && !Toggle && !Value)
        DrawDirectly(&mOvr);
}

void MyPicBtnClass::Event_MouseExit()
{
    if (!Over || !isEnabled())
        return;
    Redraw();
    setCursor(Qt::ArrowCursor);
}

bool MyPicBtnClass::Event_MouseDown(int, int)
{
    if (!isEnabled())
        return false;
    // A button that is on shows the up face while held. mPic is left alone, so Redraw brings back
    // the face from before the press.
    if (!mDwn.isNull())
        DrawDirectly(Value ? &mUp : &mDwn);
    return true;
}

void MyPicBtnClass::Event_MouseUp(int x, int y)
{
    if (Over) {
        if (!mOvr.isNull())
            DrawDirectly(&mOvr);
    } else {
        Redraw();
    }

    // The left column and the top row count as outside.
    const bool inside = x > 0 && x < width() && y > 0 && y < height();
    // In a button 20 pixels wide, x from 1 to 19 is inside. A release elsewhere leaves Value as it
    // was and raises no Action.
    if (!inside)
        return;

    if (!isEnabled()) {
        // Disabled while it was held: show the disabled face and raise nothing, so that a
        // command that was just switched off cannot run.
        mPic = mDis;
        Redraw();
        return;
    }
    if (Toggle)
        Value = !Value;
    mPic = Value ? mDwn : mUp;
    Redraw();
    RaiseAction();
}

void MyPicBtnClass::RegisterKind(platform::ControlTable& table)
{
    table.RegisterKind(QStringLiteral("PictureButton"), [](QWidget* parent, const platform::ControlSpec& row) {
        auto* button = new MyPicBtnClass(parent);
        const QVariantMap& p = row.properties;
        button->SetBackdrop(p.value(QStringLiteral("picture")).value<QImage>());
        button->Toggle = p.value(QStringLiteral("toggle"), false).toBool();
        button->Over = p.value(QStringLiteral("over"), false).toBool();
        // Set straight into the field because there are no faces yet; SetPic applies it when the
        // button opens.
        button->Value = p.value(QStringLiteral("value"), false).toBool();
        return button;
    });
}

void MyPicBtnClass::Redraw()
{
    mDirect = nullptr;
    update();
}

void MyPicBtnClass::DrawDirectly(const QImage* face)
{
    // Only the address is kept, so the face must be a member image, not a local one.
    mDirect = face;
    update();
}

void MyPicBtnClass::RaiseOpen()
{
    platform::HandlerGuard::Run(objectName() + QStringLiteral(".Open"), [this] {
        if (Open)
            Open();
        emit opened();
    });
}

void MyPicBtnClass::RaiseAction()
{
    platform::HandlerGuard::Run(objectName() + QStringLiteral(".Action"), [this] {
        if (Action)
            Action();
        emit action();
    });
}

void MyPicBtnClass::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Event_Paint(painter);
}

void MyPicBtnClass::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    platform::HandlerGuard::Run(objectName() + QStringLiteral(".Open"), [this] { Event_Open(); });
}

void MyPicBtnClass::enterEvent(QEnterEvent*)
{
    Event_MouseEnter();
}

void MyPicBtnClass::leaveEvent(QEvent*)
{
    Event_MouseExit();
}

void MyPicBtnClass::mousePressEvent(QMouseEvent* event)
{
    bool taken = false;
    platform::HandlerGuard::Run(objectName() + QStringLiteral(".MouseDown"), [&] {
        const QPoint at = event->position().toPoint();
        taken = Event_MouseDown(at.x(), at.y());
    });
    event->setAccepted(taken);
}

void MyPicBtnClass::mouseReleaseEvent(QMouseEvent* event)
{
    platform::HandlerGuard::Run(objectName() + QStringLiteral(".MouseUp"), [&] {
        const QPoint at = event->position().toPoint();
        Event_MouseUp(at.x(), at.y());
    });
}
