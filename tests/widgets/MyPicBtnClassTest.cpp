/*
 * Drives a picture button through its life: picture in, opening, pointer input, state changes, and
 * building from a layout table. Opening turns one picture into four masked faces. The tests then
 * compare two things: mPic, the face remembered for the current value and enabled state, and
 * ShownFace(), which may differ from it while the button is held or hovered. Most tests call the
 * Event_ methods directly and need Open() first. Two send real Qt mouse events to a shown window
 * instead, to cover the path through Qt's dispatch.
 */
#include "WidgetTestSupport.h"

#include "widgets/MyPicBtnClass.h"
#include "widgets/PictureFaces.h"
#include "platform/ControlRegistry.h"
#include "platform/ControlTable.h"
#include "platform/HandlerGuard.h"
#include "platform/NilObjectError.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Chosen so that each derived face gives exact, distinct numbers: halved it is 100, 50, 25;
// brightened by 1.2 it is 240, 120, 60, still below 255 so nothing is capped; the disabled grey
// takes the largest channel, 200.
constexpr QRgb kFace = qRgb(200, 100, 50);

// A 16 x 16 button picture: an orange face, opaque except for a transparent top-left pixel.
QImage ButtonPicture()
{
    // The picture is twice the face's width: columns 0-15 hold the colour and columns 16-31 the
    // mask, where black is opaque and white transparent. The white pixel at x = 16 therefore
    // clears face pixel (0, 0).
    return MakeImage(32, 16, [](int x, int y) {
        if (x < 16)
            return kFace;
        return (x == 16 && y == 0) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    });
}

void Send(QWidget& w, QEvent::Type type, QPoint at)
{
    const QPointF local(at);
    // On a release the button that went up is named as the cause but is no longer among the held
    // buttons, hence NoButton in the second place.
    QMouseEvent event(type, local, w.mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

class PicBtn : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reports shown are static state that outlives a test, and one test below counts the
        // messages exactly, so each test starts from a clean record.
        platform::HandlerGuard::ResetShownReports();
        button.resize(16, 16);
        button.Over = true;
        // The picture must be in place before Open(), which takes the backdrop over and derives
        // the faces from it.
        button.SetBackdrop(ButtonPicture());
        button.Action = [this] { ++actions; };
    }

    void Open() { button.Event_Open(); }

    // A press and a release at one point.
    void Click(int x, int y)
    {
        // A refused press gets no release, so a click outside the hit area or on a disabled button
        // ends here.
        if (button.Event_MouseDown(x, y))
            button.Event_MouseUp(x, y);
    }

    // Declared before the button so that the fake services exist before it is built and outlast
    // its destruction.
    testsupport::ScopedServices services;
    MyPicBtnClass button;
    int actions = 0;
};

} // namespace

TEST_F(PicBtn, OpeningDerivesTheFacesAndShowsTheNormalOne)
{
    Open();
    EXPECT_TRUE(button.Backdrop().isNull()); // taken over, so only the button paints
    ASSERT_EQ(button.mUp.size(), QSize(16, 16));
    EXPECT_EQ(Rgb(button.mUp.pixel(5, 5)), kFace);
    EXPECT_EQ(Rgb(button.mDwn.pixel(5, 5)), qRgb(100, 50, 25));
    EXPECT_EQ(Rgb(button.mOvr.pixel(5, 5)), qRgb(240, 120, 60));
    EXPECT_EQ(Rgb(button.mDis.pixel(5, 5)), qRgb(200, 200, 200));
    // The mask must survive into every derived face: the corner stays clear, and its neighbour
    // shows that the clearing does not spread.
    for (const QImage* face : {&button.mUp, &button.mDwn, &button.mOvr, &button.mDis}) {
        EXPECT_EQ(qAlpha(face->pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(face->pixel(1, 0)), 255);
    }
    EXPECT_EQ(button.mPic, button.mUp);
    EXPECT_EQ(button.ShownFace(), button.mUp);
}

TEST_F(PicBtn, PaintingDrawsTheCurrentFaceThroughItsMask)
{
    Open();
    button.SetValue(true);
    QImage screen(16, 16, QImage::Format_ARGB32);
    screen.fill(Qt::transparent);
    // Leaving out DrawWindowBackground matters: a filled background would make the corner opaque
    // and hide whether the mask was used.
    button.render(&screen, QPoint(), QRegion(), QWidget::DrawChildren); // no window background
    EXPECT_EQ(screen.pixel(5, 5), qRgba(100, 50, 25, 255));
    EXPECT_EQ(qAlpha(screen.pixel(0, 0)), 0);
}

TEST_F(PicBtn, ClicksAtTheEdgesOfTheHitArea)
{
    Open();
    struct Case {
        int x, y;
        bool raises;
    };
    // The hit area runs from 1 to 15 on both axes for a 16 x 16 button. Row 0 and column 0 are
    // outside although they belong to the widget, while 15 still counts and 16 does not.
    const Case cases[] = {
        {0, 5, false},  {5, 0, false},   {0, 0, false},  {-1, 5, false}, {16, 5, false},
        {5, 16, false}, {15, 15, true},  {1, 1, true},   {15, 1, true},  {8, 8, true},
        {5, -3, false}, {40, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        actions = 0;
        Click(c.x, c.y);
        EXPECT_EQ(actions, c.raises ? 1 : 0);
    }
}

TEST_F(PicBtn, ToggleFlipsValueOnEveryClickAndRaisesAction)
{
    button.Toggle = true;
    bool valueSeen = false;
    button.Action = [&] {
        ++actions;
        valueSeen = button.Value; // the owner sees the new value
    };
    Open();
    Click(5, 5);
    EXPECT_TRUE(button.Value);
    EXPECT_TRUE(valueSeen);
    EXPECT_EQ(button.mPic, button.mDwn);
    Click(5, 5);
    EXPECT_FALSE(button.Value);
    EXPECT_FALSE(valueSeen);
    EXPECT_EQ(button.mPic, button.mUp);
    EXPECT_EQ(actions, 2);
}

TEST_F(PicBtn, ButtonInItsOnStatePreviewsTheUpFaceWhileHeld)
{
    Open();
    // Toggle is not set here, so the click raises the action but leaves Value as it was, and the
    // release brings the pressed face back.
    button.SetValue(true);
    EXPECT_EQ(button.ShownFace(), button.mDwn);
    ASSERT_TRUE(button.Event_MouseDown(5, 5));
    EXPECT_EQ(button.ShownFace(), button.mUp);
    button.Event_MouseUp(5, 5);
    EXPECT_TRUE(button.Value);
    EXPECT_EQ(button.ShownFace(), button.mDwn);
    EXPECT_EQ(actions, 1);
}

TEST_F(PicBtn, HeldButtonShowsThePressedFace)
{
    Open();
    ASSERT_TRUE(button.Event_MouseDown(5, 5));
    EXPECT_EQ(button.ShownFace(), button.mDwn);
    EXPECT_EQ(button.mPic, button.mUp); // only drawn, not remembered
}

TEST_F(PicBtn, DisabledInTheOpenHandlerShowsTheDisabledFace)
{
    // The handler runs inside Event_Open, before the faces are derived, so opening has to pick the
    // first face from the state the handler leaves behind.
    button.Open = [this] { button.SetEnable(false); };
    Open();
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.mPic, button.mDis);
    EXPECT_EQ(button.ShownFace(), button.mDis);
}

TEST_F(PicBtn, ValueSetBeforeOpeningSurvives)
{
    button.SetValue(true);
    Open();
    EXPECT_EQ(button.mPic, button.mDwn);
}

TEST_F(PicBtn, SetValueIgnoresTheEnabledStateUntilItIsSetAgain)
{
    Open();
    button.SetEnable(false);
    button.SetValue(true);
    EXPECT_EQ(button.mPic, button.mDwn);
    // The button is already disabled, yet this call must still choose the face again; an early
    // return for an unchanged state would leave mDwn showing.
    button.SetEnable(false);
    EXPECT_EQ(button.mPic, button.mDis);
    button.SetEnable(true);
    EXPECT_EQ(button.mPic, button.mDwn);
}

TEST_F(PicBtn, HoverShowsTheHoverFaceAndThePointingHand)
{
    Open();
    button.Event_MouseEnter();
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.ShownFace(), button.mOvr);
    button.Event_MouseExit();
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(button.ShownFace(), button.mUp);
}

TEST_F(PicBtn, ToggleOrOnButtonGetsTheCursorButNoHoverFace)
{
    for (const bool toggle : {true, false}) {
        MyPicBtnClass b;
        b.resize(16, 16);
        b.Over = true;
        b.Toggle = toggle;
        // Each pass has exactly one reason to suppress the hover face: a toggle button that is
        // off, then a plain button that is on.
        b.Value = !toggle;
        b.SetBackdrop(ButtonPicture());
        b.Event_Open();
        b.Event_MouseEnter();
        EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b.ShownFace(), b.mPic);
        EXPECT_NE(b.ShownFace(), b.mOvr);
    }
}

TEST_F(PicBtn, WithoutOverNoCursorNoHoverAndReleaseRedraws)
{
    button.Over = false;
    Open();
    const Qt::CursorShape before = button.cursor().shape();
    button.Event_MouseEnter();
    EXPECT_EQ(button.cursor().shape(), before);
    EXPECT_EQ(button.ShownFace(), button.mUp);
    ASSERT_TRUE(button.Event_MouseDown(5, 5));
    button.Event_MouseUp(30, 30); // outside: nothing raised, the current face is back
    EXPECT_EQ(button.ShownFace(), button.mUp);
    EXPECT_EQ(actions, 0);
}

TEST_F(PicBtn, ReleaseOutsideLeavesTheHoverFaceUntilTheNextRedraw)
{
    Open();
    ASSERT_TRUE(button.Event_MouseDown(5, 5));
    // x = 20 lies beyond the 16-pixel width, so no action is raised. With Over set, the release
    // shows the hover face even there, and it stays until the exit redraws the button.
    button.Event_MouseUp(20, 5);
    EXPECT_EQ(button.ShownFace(), button.mOvr);
    EXPECT_EQ(actions, 0);
    button.Event_MouseExit();
    EXPECT_EQ(button.ShownFace(), button.mUp);
}

TEST_F(PicBtn, DisabledButtonIgnoresThePointer)
{
    Open();
    button.SetEnable(false);
    const Qt::CursorShape before = button.cursor().shape();
    button.Event_MouseEnter();
    EXPECT_EQ(button.cursor().shape(), before);
    EXPECT_EQ(button.ShownFace(), button.mDis);
    EXPECT_FALSE(button.Event_MouseDown(5, 5));
    EXPECT_EQ(button.ShownFace(), button.mDis);
    button.Event_MouseExit();
    EXPECT_EQ(button.ShownFace(), button.mDis);
    EXPECT_EQ(actions, 0);
}

TEST_F(PicBtn, DisabledWhileHeldRaisesNothingOnRelease)
{
    Open();
    ASSERT_TRUE(button.Event_MouseDown(5, 5));
    button.SetEnable(false);
    // The release is called directly, without Qt filtering events for a disabled widget, so the
    // method itself has to check the enabled state.
    button.Event_MouseUp(5, 5);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(button.mPic, button.mDis);
    EXPECT_EQ(button.ShownFace(), button.mDis);
}

TEST_F(PicBtn, PressDisableReleaseThroughMouseEventsRaisesNothing)
{
    QWidget window;
    window.resize(40, 40);
    // The window owns the button and deletes it, so the test must not.
    auto* b = new MyPicBtnClass(&window);
    b->resize(16, 16);
    b->Over = true;
    b->SetBackdrop(ButtonPicture());
    b->Action = [this] { ++actions; };
    int signals_ = 0;
    QObject::connect(b, &MyPicBtnClass::action, [&] { ++signals_; });
    window.show();
    ASSERT_TRUE(b->IsOpened()); // shown without an explicit open: it opened itself

    Send(*b, QEvent::MouseButtonPress, {5, 5});
    b->SetEnable(false);
    Send(*b, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(signals_, 0);
    EXPECT_EQ(b->ShownFace(), b->mDis);

    // The interrupted press must leave nothing behind: after enabling again, one full click raises
    // the handler and the signal once each.
    b->SetEnable(true);
    Send(*b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(b->ShownFace(), b->mDwn);
    Send(*b, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(signals_, 1);
}

TEST_F(PicBtn, FailingActionHandlerDoesNotEscapeTheEvent)
{
    QWidget window;
    auto* b = new MyPicBtnClass(&window);
    b->resize(16, 16);
    // The exception has to be caught before it unwinds into Qt's event dispatch, which does not
    // support that; it ends as one shown message instead.
    b->Action = [] { throw platform::NilObjectError("owner failed"); };
    window.show();
    Send(*b, QEvent::MouseButtonPress, {5, 5});
    Send(*b, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(services.messages.shown.size(), 1);
}

TEST_F(PicBtn, WithoutAPictureTheSubstituteFrameIsShown)
{
    button.SetBackdrop(QImage());
    Open();
    ASSERT_FALSE(button.BtnPic.isNull());
    // The substitute has the usual layout, face and mask side by side, so a 16 x 16 button gets a
    // 32 x 16 picture.
    EXPECT_EQ(button.BtnPic.size(), QSize(32, 16));
    EXPECT_EQ(qAlpha(button.mUp.pixel(0, 0)), 0);
    EXPECT_EQ(button.mUp.pixel(8, 8), qRgba(255, 255, 255, 255));
    EXPECT_EQ(button.mUp.pixel(8, 0), qRgba(0, 0, 0, 255));
}

TEST_F(PicBtn, OpenHandlerMayGiveThePicture)
{
    button.SetBackdrop(QImage());
    // The grey 9 also fills the mask half, which makes the face slightly transparent (255 - 9 =
    // 246), so the colour is compared without its alpha. The face is 4 x 4, half the picture's
    // width, whatever the button's size.
    button.Open = [this] { button.BtnPic = Filled(8, 4, qRgb(9, 9, 9)); };
    Open();
    EXPECT_EQ(button.mUp.size(), QSize(4, 4));
    EXPECT_EQ(Rgb(button.mUp.pixel(1, 1)), qRgb(9, 9, 9));
}

TEST_F(PicBtn, SetPicWithoutPictureFailsAndKeepsTheFaces)
{
    Open();
    // QImage shares its pixels until one side changes, so this copy keeps the old face for
    // comparison even if the button replaces its own.
    const QImage up = button.mUp;
    EXPECT_THROW(button.SetPic(QImage()), platform::NilObjectError);
    EXPECT_THROW(button.SetPic(std::shared_ptr<const QImage>()), platform::NilObjectError);
    EXPECT_TRUE(button.BtnPic.isNull());
    EXPECT_EQ(button.mUp, up);
}

TEST_F(PicBtn, PictureTooNarrowDrawsNothingAndStillClicks)
{
    // One column halves to a face width of 0, so no face can be derived. Clicking still works
    // because the hit area does not depend on a face.
    button.SetBackdrop(Filled(1, 16, qRgb(1, 2, 3)));
    Open();
    EXPECT_TRUE(button.mUp.isNull());
    EXPECT_TRUE(button.ShownFace().isNull());
    QImage screen(16, 16, QImage::Format_ARGB32);
    screen.fill(Qt::transparent);
    button.render(&screen, QPoint(), QRegion(), QWidget::DrawChildren); // no window background
    EXPECT_EQ(qAlpha(screen.pixel(5, 5)), 0);
    Click(5, 5);
    EXPECT_EQ(actions, 1);
}

TEST_F(PicBtn, SetPicReplacesTheFacesKeepingTheState)
{
    Open();
    button.SetValue(true);
    // The shared_ptr overload replaces the faces at once, without opening again. Value is still
    // true, so mPic becomes the new pressed face: 40, 80, 120 halved to 20, 40, 60.
    button.SetPic(std::make_shared<const QImage>(Filled(32, 16, qRgb(40, 80, 120)).copy()));
    EXPECT_EQ(Rgb(button.mUp.pixel(3, 3)), qRgb(40, 80, 120));
    EXPECT_EQ(button.mPic, button.mDwn);
    EXPECT_EQ(Rgb(button.mPic.pixel(3, 3)), qRgb(20, 40, 60));
}

TEST(PicBtnTable, LayoutKindCreatesAConfiguredButton)
{
    platform::ControlTable table;
    // The kind must be registered before Build, which looks up "PictureButton" by name.
    MyPicBtnClass::RegisterKind(table);
    platform::ControlRegistry registry;
    QWidget window;
    table.Build(&window,
                {{QStringLiteral("MoveReadBB"), -1, QStringLiteral("PictureButton"), 10, 20, 32, 32,
                  {{QStringLiteral("picture"), Filled(64, 32, qRgb(0, 0, 0))},
                   {QStringLiteral("toggle"), true},
                   {QStringLiteral("over"), true},
                   {QStringLiteral("enabled"), false}}},
                 {QStringLiteral("LRCopyCB"), 3, QStringLiteral("PictureButton"), 0, 0, 16, 16, {}}},
                registry);
    auto* read = registry.Get<MyPicBtnClass>(QStringLiteral("MoveReadBB"));
    EXPECT_EQ(read->geometry(), QRect(10, 20, 32, 32));
    EXPECT_TRUE(read->Toggle);
    EXPECT_TRUE(read->Over);
    // The window is not shown, so nothing has opened the buttons yet and no face exists before
    // this call.
    read->Event_Open();
    EXPECT_EQ(read->mPic, read->mDis);
    auto* copy = registry.Get<MyPicBtnClass>(QStringLiteral("LRCopyCB"), 3);
    EXPECT_EQ(copy->objectName(), QStringLiteral("LRCopyCB(3)"));
    copy->Event_Open();
    EXPECT_EQ(copy->mUp.size(), QSize(16, 16)); // the substitute frame
}
