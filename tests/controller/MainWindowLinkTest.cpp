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
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA B3 B0 0F 00 B3 B1 0F 00 B3 B2 0F 00 B3 B2 0F 00"));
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
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA D8 00 00 00 00 00 00 D2 0B 00"));

    // The user's own change still drives the servo.
    peer.ClearLog();
    main->ServoSLD(7)->setValue(85);
    ASSERT_TRUE(RunUntil([this] { return main->ServoDirectMoveTimer()->GetMode() == platform::Timer::Mode::Off; }));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(peer.Position(7), 85);
}

TEST_F(MainWindowLinkTest, AReadKeepsALiveDriveChangeStillWaitingAndItGoesOut)
{
    // The user moved servo 7 and the send waits for the timer; a read then reports the board's
    // value: the slider keeps the user's value, which goes to the board.
    ASSERT_TRUE(main->mRobo);
    peer.SetPosition(7, 80);
    main->mServoDirectMove = true;
    main->ServoSLD(7)->setValue(120);
    main->SetServoSlider(7, 90);
    EXPECT_EQ(main->ServoSLD(7)->value(), 120);
    main->ServoDirectMoveTimer()->Fire();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("FA E6 07 78"));
    EXPECT_EQ(peer.Position(7), 120);
}

// The user stops a read (each stop of the link window) while a live-drive change of servo 7 waits
// for the line: the slider goes back to what the servo was last sent, the window's own change
// handling runs for it, and that value is not sent again as a live-drive move.
TEST_F(MainWindowLinkTest, AStopPutsTheSliderOfAWaitingLiveDriveChangeBackAndSendsNothing)
{
    ASSERT_TRUE(main->mRobo);
    const std::vector<std::pair<const char*, std::function<void(TransmitWindow&)>>> stops = {
        {"Force Disconnect", [](TransmitWindow& l) { l.FoceClose_Action(); }},
        {"Shift-click", [](TransmitWindow& l) { l.TaskPB_MouseDown(true); }},
        {"close box", [](TransmitWindow& l) { l.close(); }},
    };
    auto timerOff = [this] { return main->ServoDirectMoveTimer()->GetMode() == platform::Timer::Mode::Off; };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        messages.asked.clear();
        main->mServoDirectMove = true;
        peer.SetReplyDelayUs(0);
        main->ServoSLD(7)->setValue(90);
        main->ServoDirectMoveTimer()->Fire();
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(peer.Position(7), 90);
        peer.SetReplyDelayUs(8000); // the stop comes inside the D7 frame
        const int before = peer.ReceivedCount();
        ControllerLink::Link()->DoComm(1, 0);
        main->ServoSLD(7)->setValue(130);
        main->ServoDirectMoveTimer()->Fire(); // handed to the link, which is busy
        ASSERT_TRUE(RunUntil([&] { return peer.ReceivedCount() >= before + 3; }));
        stop(*TransmitWindow::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(RunUntil(timerOff));
        ASSERT_TRUE(WaitIdle());
        RunFor(100);
        EXPECT_EQ(main->ServoSLD(7)->value(), 90);
        EXPECT_EQ(peer.Position(7), 90);
        EXPECT_TRUE(timerOff());
        EXPECT_EQ(peer.ReceivedCount(), before + 8) << HexOf(peer.Received()).toStdString(); // FA and the D7 frame
        ASSERT_EQ(messages.asked.size(), 1);
        EXPECT_EQ(messages.asked.at(0), TransmitWindow::kLiveNotSent.arg(QStringLiteral("7")));
    }
}

// Orders of a user's live-drive changes of servo 7 and a read of group 2 (servos 6-11), whose board
// holds 80 for servo 7: after each, the slider shows what the servo was last sent, or the read's
// value where nothing was sent since, and the servo stands where its slider says.
TEST_F(MainWindowLinkTest, LiveDriveChangesAndReadsInAnyOrderLeaveTheSliderWithTheServo)
{
    ASSERT_TRUE(main->mRobo);
    struct Order {
        const char* name;
        std::function<void()> run;
        int slider;
    };
    auto read = [] { ControllerLink::Link()->DoComm(1, 2); };
    auto change = [this](int value) { main->ServoSLD(7)->setValue(value); };
    // The live-drive timer fires now, or is held until the test fires it.
    auto fire = [this] { main->ServoDirectMoveTimer()->Fire(); };
    auto hold = [this] { main->ServoDirectMoveTimer()->SetMode(platform::Timer::Mode::Off); };
    auto idle = [this] { ASSERT_TRUE(WaitIdle()); };
    const std::vector<Order> orders = {
        {"a change sent while the read runs",
         [&] { read(); change(120); fire(); idle(); }, 120},
        {"a change whose send still waits when the read ends",
         [&] { read(); change(120); hold(); idle(); fire(); idle(); }, 120},
        {"a change sent while the read runs, then another that waits",
         [&] { read(); change(120); fire(); change(125); hold(); idle(); fire(); idle(); },
         125},
        {"a change sent before the read",
         [&] { change(120); fire(); idle(); peer.SetPosition(7, 80); read(); idle(); },
         80},
        {"a read, then a change",
         [&] { read(); idle(); change(120); fire(); idle(); }, 120},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        main->mServoDirectMove = false;
        main->ServoSLD(7)->setValue(100);
        peer.SetReplyDelayUs(3000); // the read takes a while
        peer.SetPosition(7, 80);
        for (int c : {6, 8, 9, 10, 11})
            peer.SetPosition(c, 70 + c);
        main->mServoDirectMove = true;
        order.run();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(main->ServoSLD(7)->value(), order.slider);
        EXPECT_EQ(peer.Position(7), order.slider);
        EXPECT_EQ(main->ServoSLD(8)->value(), 78); // the read's other values are shown
        EXPECT_TRUE(TransmitWindow::Existing() == nullptr || !TransmitWindow::Existing()->Busy());
    }
}

} // namespace
