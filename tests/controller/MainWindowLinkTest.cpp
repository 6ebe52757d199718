// The link with the real main window: its Controller menu starts the direction tasks, and the
// results reach its boxes and sliders through the window's own handlers; live drive reaches the
// board.
#include "LinkFixture.h"

#include "controller/TransmitLink.h"
#include "mainwindow/definition/ActionWindow.h"
#include "menus/FileTypes.h"
#include "menus/MenuBar1.h"
#include "menus/MenuRouter.h"
#include "platform/Timer.h"
#include "widgets/MyActionFieldClass.h"

#include <QCheckBox>
#include <QSlider>

using namespace linktest;

namespace {

class MainWindowLinkTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        CloseMainWindow(); // the recording stand-in steps aside
        FileTypes::_Initialize();
        ControllerLink::Install(&link);
        main = new ActionWindow;
        main->SetFile(QString());
    }
    void TearDown() override
    {
        if (main) {
            if (auto* editor = qobject_cast<MyActionFieldClass*>(main->Controls().Find(QStringLiteral("MoveEF"))))
                main->mPrevSave = editor->Text(); // nothing to ask about
            main->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControllerLink::Install(nullptr);
        LinkTest::TearDown();
        MenuBar1::Release();
        FileTypes::Release();
    }

    TransmitLink link;
    QPointer<ActionWindow> main;
};

TEST_F(MainWindowLinkTest, ReadDirectionFromTheMenuTicksTheWindowsBoxes)
{
    peer.SetIntRom(4016, 0x01);
    peer.SetIntRom(4017, 0x02);
    peer.SetIntRom(4018, 0x80);
    menus::MenuRouter::Refresh(main);
    main->Handlers().Invoke(QStringLiteral("ControlReadDirection"), -1);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA B3 B0 0F 00 B3 B1 0F 00 B3 B2 0F 00"));
    for (int c = 0; c < 24; ++c)
        EXPECT_EQ(main->ServoCB(c)->isChecked(), c == 0 || c == 9 || c == 23) << c;
}

TEST_F(MainWindowLinkTest, WriteDirectionFromTheMenuSendsTheWindowsBoxes)
{
    for (int c = 0; c < 24; ++c)
        main->ServoCB(c)->setChecked(c == 1 || c == 16);
    menus::MenuRouter::Refresh(main);
    main->Handlers().Invoke(QStringLiteral("ControlWriteDirection"), -1);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(peer.IntRom(4016), 0x02);
    EXPECT_EQ(peer.IntRom(4017), 0x00);
    EXPECT_EQ(peer.IntRom(4018), 0x01);
}

TEST_F(MainWindowLinkTest, AGroupReadSetsTheWindowsSliders)
{
    for (int c = 0; c < 6; ++c)
        peer.SetPosition(c, 90 + c);
    ControllerLink::Link()->DoComm(1, 1);
    ASSERT_TRUE(WaitIdle());
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(main->ServoSLD(c)->value(), 90 + c) << c;
}

TEST_F(MainWindowLinkTest, LiveDriveMovesEveryServoChangedSinceTheLastSendOnTheBoard)
{
    ASSERT_TRUE(main->mRobo); // the sliders drive live only with a target robot
    peer.SetReplyDelayUs(3000); // the second move waits for the line
    main->mServoDirectMove = true;
    main->ServoSLD(0)->setValue(110);
    main->ServoSLD(1)->setValue(80);
    main->ServoSLD(0)->setValue(112);
    main->ServoDirectMoveTimer()->Fire();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(peer.Position(0), 112);
    EXPECT_EQ(peer.Position(1), 80);
}

TEST_F(MainWindowLinkTest, AReadUnderLiveDriveIsShownButNeverDrivesAServo)
{
    // Servo 7 stands at 80; its position comes back damaged into another valid one (90). The
    // read shows it, but nothing of the read goes back to the board.
    ASSERT_TRUE(main->mRobo);
    for (int c = 6; c < 12; ++c) {
        main->ServoSLD(c)->setValue(100);
        peer.SetPosition(c, 70 + c);
    }
    peer.SetPosition(7, 80);
    peer.GarbleReply(3, 80 ^ 90); // FA, D8, channel 6, [channel 7]
    main->mServoDirectMove = true;
    ControllerLink::Link()->DoComm(1, 2);
    auto settled = [this] {
        TransmitWindow* w = TransmitWindow::Existing();
        return (!w || !w->Busy()) && main->ServoDirectMoveTimer()->GetMode() == platform::Timer::Mode::Off;
    };
    ASSERT_TRUE(RunUntil(settled));
    EXPECT_EQ(main->ServoSLD(7)->value(), 90); // shown: one read cannot tell
    EXPECT_EQ(main->ServoSLD(8)->value(), 78);
    EXPECT_EQ(peer.Position(7), 80);
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D8 00 00 00 00 00 00"));

    // The user's own change still drives the servo.
    peer.ClearLog();
    main->ServoSLD(7)->setValue(85);
    ASSERT_TRUE(RunUntil([this] { return main->ServoDirectMoveTimer()->GetMode() == platform::Timer::Mode::Off; }));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(peer.Position(7), 85);
}

TEST_F(MainWindowLinkTest, AReadDropsALiveDriveSendOfTheSameServoStillWaiting)
{
    // The user moved servo 7 and the send waits for the timer; a read then writes the board's
    // value into the slider: the send would only echo it, so it goes.
    ASSERT_TRUE(main->mRobo);
    peer.SetPosition(7, 80);
    main->mServoDirectMove = true;
    main->ServoSLD(7)->setValue(120);
    main->SetServoSlider(7, 90);
    main->ServoDirectMoveTimer()->Fire();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(peer.Received().isEmpty()) << HexOf(peer.Received()).toStdString();
    EXPECT_EQ(peer.Position(7), 80);
}

} // namespace
