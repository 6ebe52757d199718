// The command and memory exchanges and the controller information exchange on the real line.
#include "LinkFixture.h"

#include <QLineEdit>

#include <algorithm>

using namespace linktest;

namespace {

using ExchangeTest = LinkTest;

// The tests start an exchange on the TransmitWindow that Link() gives, let the event loop run
// until it ends, and compare the bytes the peer on the other end received with the frames
// expected. Direct commands and memory operations end with the port still open, so they are
// awaited with WaitFinish and closed by hand. The information exchange closes the port itself and
// is awaited with WaitIdle. The peer's log runs on between exchanges, so a test that looks at one
// of several clears it first. The last tests take the port away and let the chooser stand for the
// port dialog.
struct BuilderCase {
    const char* name;
    std::function<bool(TransmitWindow&)> build;
    // The value build must return and also whether anything goes out; replies is compared only
    // when this is true.
    bool sent;
    const char* bytes;
    int replies;  // bytes kept in mReadData
};

TEST_F(ExchangeTest, BuildersSendTheirFramesAndKeepTheReplies)
{
    // Addresses travel low byte first: 4016 is 0x0FB0 and goes out as B0 0F, 800 is 0x0320 and
    // goes out as 20 03. An INTROM read sends a whole frame for each address and keeps one byte of
    // each, so twelve bytes sent leave three. An INTROM write sends its data byte twice. Group
    // reads keep a byte for each byte sent, seven or nine. Among the refused calls, two bytes from
    // 1257 reach 1258 and two from 4095 reach 4096, so the whole range counts and not just its
    // start.
    const std::vector<BuilderCase> cases = {
        {"INTROM read 4016 x3", [](TransmitWindow& l) { return l.Cmd_INTROM_READ(4016, 3); }, true,
         "B3 B0 0F 00 B3 B1 0F 00 B3 B2 0F 00", 3},
        {"SRAM write 800", [](TransmitWindow& l) { return l.Cmd_SRAM_WRITE(800, Hex("5A")); }, true, "F8 20 03 5A", 1},
        {"INTROM write 4017", [](TransmitWindow& l) { return l.Cmd_INTROM_WRITE(4017, Hex("07")); }, true,
         "B4 4B B1 0F 07 07", 1},
        {"SRAM read 768", [](TransmitWindow& l) { return l.Cmd_SRAM_READ(768, 1); }, true, "F7 00 03 00", 1},
        {"group read G6A", [](TransmitWindow& l) { return l.Cmd_SERVO_POS_GET_GROUP(4); }, true,
         "D7 00 00 00 00 00 00", 7},
        {"group read of eight", [](TransmitWindow& l) { return l.Cmd_SERVO_POS_GET_GROUP(0); }, true,
         "D3 00 00 00 00 00 00 00 00", 9},
        {"group read DB", [](TransmitWindow& l) { return l.Cmd_SERVO_POS_GET_GROUP(8); }, true, "DB 00 00 00 00 00 00", 7},
        {"servo on 3", [](TransmitWindow& l) { return l.Cmd_SERVO_SET(3, true); }, true, "E7 03", 2},
        {"servo off 3", [](TransmitWindow& l) { return l.Cmd_SERVO_SET(3, false); }, true, "E8 03", 2},
        {"stop", [](TransmitWindow& l) { return l.RbCmdSend("STATUS_COMMAND", Hex("FA")); }, true, "FA", 1},
        // Refused before anything goes out.
        {"group code the board does not answer", [](TransmitWindow& l) { return l.Cmd_SERVO_POS_GET_GROUP(9); }, false, "", 0},
        {"servo 24", [](TransmitWindow& l) { return l.Cmd_SERVO_SET(24, true); }, false, "", 0},
        {"SRAM write outside the link's places", [](TransmitWindow& l) { return l.Cmd_SRAM_WRITE(0, Hex("01")); }, false, "", 0},
        {"SRAM write over the end of a place", [](TransmitWindow& l) { return l.Cmd_SRAM_WRITE(1257, Hex("0102")); }, false, "", 0},
        {"INTROM write 4019", [](TransmitWindow& l) { return l.Cmd_INTROM_WRITE(4019, Hex("01")); }, false, "", 0},
        {"INTROM read past 4095", [](TransmitWindow& l) { return l.Cmd_INTROM_READ(4095, 2); }, false, "", 0},
        {"empty write", [](TransmitWindow& l) { return l.Cmd_SRAM_WRITE(800, QByteArray()); }, false, "", 0},
        {"read of no bytes", [](TransmitWindow& l) { return l.Cmd_SRAM_READ(768, 0); }, false, "", 0},
        {"unknown command name", [](TransmitWindow& l) { return l.RbCmdSend("NO_SUCH_COMMAND", Hex("01")); }, false, "", 0},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        peer.ClearLog();
        TransmitWindow* link = Link();
        EXPECT_EQ(c.build(*link), c.sent);
        if (c.sent) {
            ASSERT_TRUE(WaitFinish());
            EXPECT_TRUE(link->mMcpFinish);
            EXPECT_TRUE(link->mMcpOpen); // the port stays open after a direct command or memory operation
            EXPECT_EQ(link->mReadData.size(), c.replies);
        } else {
            EXPECT_FALSE(link->Busy());
        }
        // Gives a byte sent too late or by mistake time to arrive, which matters most for the
        // refused cases, where the log must still be empty.
        RunFor(20);
        EXPECT_EQ(HexOf(peer.Received()), HexOf(Hex(c.bytes)));
        // A direct command leaves the port open, and the next case is to start from a closed one.
        link->RbPortClose();
    }
    // The accepted writes must have changed the board's memory, not just looked right on the wire.
    EXPECT_EQ(peer.Sram(800), 0x5A);
    EXPECT_EQ(peer.IntRom(4017), 0x07);
}

TEST_F(ExchangeTest, MemoryReadKeepsTheMemoryBytesInOrder)
{
    peer.SetIntRom(4016, 0x11);
    peer.SetIntRom(4017, 0x22);
    peer.SetIntRom(4018, 0x33);
    TransmitWindow* link = Link();
    ASSERT_TRUE(link->Cmd_INTROM_READ(4016, 3));
    ASSERT_TRUE(WaitFinish());
    // Twelve bytes went out, but the replies to the command and address bytes are left out of
    // mReadData.
    EXPECT_EQ(HexOf(link->mReadData), QStringLiteral("11 22 33"));
}

TEST_F(ExchangeTest, ControllerInformationRunsTheWholeScriptAndShowsTheDecodedFields)
{
    // The acknowledgement has a value found nowhere else in the data, so it would stand out if it
    // slipped into mInfoCtrlr, which must hold the six controller bytes alone.
    peer.SetInformationAck(0x77);
    peer.SetControllerBytes(Hex("02 02 05 40 BE 05"));
    peer.SetSram(1266, 0x3F);
    peer.SetSram(1267, 0xED);
    // Eight characters of name and eight bytes of date, time and size fill the sixteen addresses
    // written below.
    const QByteArray program = QByteArray("ROBOT01 ") + Hex("07 06 17 0C 3A 22 00 01");
    for (int a = 0; a < 16; ++a)
        peer.SetExtRom(a, static_cast<uint8_t>(program.at(a)));

    TransmitWindow* link = Link();
    ASSERT_TRUE(link->RbCmdSend("CONTROLER_INFORMATION", QByteArray()));
    // Has to be read before the event loop runs, as the end of the exchange replaces this text.
    EXPECT_EQ(link->Msg(), QStringLiteral("Loading Controller Information...9600 baud"));
    ASSERT_TRUE(WaitIdle());

    // After F0 00 the link sends back the first five controller bytes, each drawing the next one.
    // The two F7 frames read SRAM 1266 (0x04F2) and 1267 (0x04F3). That makes 7 + 4 + 4 = 15
    // bytes, and sixteen program reads of four bytes bring it to 79.
    QByteArray script = Hex("F0 00 02 02 05 40 BE F7 F2 04 00 F7 F3 04 00");
    for (int a = 0; a < 16; ++a)
        script += Hex("F2") + QByteArray(1, static_cast<char>(a)) + Hex("00 00");
    EXPECT_EQ(script.size(), 79);
    script += Hex("F2 0F 00 00"); // the closing query: nothing trails the program bytes, and no FA
    EXPECT_EQ(HexOf(peer.Received()), HexOf(script));
    EXPECT_EQ(HexOf(link->mInfoCtrlr), QStringLiteral("02 02 05 40 BE 05"));
    EXPECT_FALSE(link->mMcpOpen);
    EXPECT_FALSE(link->isVisible());
    EXPECT_EQ(link->Msg(), TransmitWindow::kDisconnected);

    CntlrInfoWindow* info = CntlrInfoWindow::Existing();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    // Worked out from the bytes set above: 0x40 is 64 and 0xBE is 190; 3F and ED are joined with
    // the lower address first; 07 06 17 is 2007/06/23 and 0C 3A 22 is 12:58:34. The size has its
    // low byte first, so 00 01 is 0x0100, or 256.
    const QStringList expected = {"2", "2.5", "64K Byte", "190 Byte", "5", "3FED", "ROBOT01 ", "2007/06/23",
                                  "12:58:34", "256 Byte"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(info->CtrlrEF(i)->text(), expected.at(i)) << i;
}

TEST_F(ExchangeTest, ASecondInformationRunStartsClean)
{
    TransmitWindow* link = Link();
    ASSERT_TRUE(link->RbCmdSend("CONTROLER_INFORMATION", QByteArray()));
    ASSERT_TRUE(WaitIdle());
    CntlrInfoWindow* first = CntlrInfoWindow::Existing();
    ASSERT_NE(first, nullptr);

    peer.SetControllerBytes(Hex("09 01 00 20 10 03"));
    peer.SetSram(1266, 0x00);
    peer.SetSram(1267, 0x0A);
    peer.ClearLog();
    ASSERT_TRUE(Link()->RbCmdSend("CONTROLER_INFORMATION", QByteArray()));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(peer.Received().size(), 83); // 79 and the closing query
    EXPECT_EQ(HexOf(Link()->mInfoCtrlr), QStringLiteral("09 01 00 20 10 03"));
    EXPECT_EQ(HexOf(Link()->mInfoChecksum), QStringLiteral("00 0A"));
    // Program bytes added to those of the first run would make 32.
    EXPECT_EQ(Link()->mInfoProg.size(), 16);
    EXPECT_EQ(CntlrInfoWindow::Existing(), first); // the open window is filled again
    EXPECT_EQ(first->CtrlrEF(0)->text(), QStringLiteral("9"));
    EXPECT_EQ(first->CtrlrEF(1)->text(), QStringLiteral("1.0"));
    // The leading zeros stay: 00 and 0A are shown as four digits.
    EXPECT_EQ(first->CtrlrEF(5)->text(), QStringLiteral("000A"));
}

// The robot moves (its servos on, every servo of the groups sent to 150, the board driving them a
// degree at a time) when the user opens Controller Information: the exchange only asks, so every
// servo still goes where it was sent.
TEST_F(ExchangeTest, ControllerInformationLeavesAMovingRobotGoingWhereItWasSent)
{
    // Sixteen of the 24 channels; the others keep 0 in targets and are not checked.
    const std::vector<int> servos = {0, 1, 2, 3, 4, 6, 7, 8, 12, 13, 14, 18, 19, 20, 21, 22};
    Link()->DoComm(2, 0);
    ASSERT_TRUE(WaitIdle());
    peer.SetMoveStepUs(20000); // 50 degrees in a second
    std::array<int32_t, 24> targets{};
    for (int c : servos)
        targets[static_cast<size_t>(c)] = 150;
    Link()->DoComm(5, 0, targets);
    ASSERT_TRUE(WaitIdle());
    // Desired is where the board was told to go, while Position follows it step by step, so the
    // targets can be checked while the servos still move.
    for (int c : servos)
        ASSERT_EQ(peer.Desired(c), 150) << c;
    // The move began with an FA of its own, which would spoil the search for FA below.
    peer.ClearLog();
    ASSERT_TRUE(Link()->RbCmdSend("CONTROLER_INFORMATION", QByteArray()));
    ASSERT_TRUE(WaitIdle());
    ASSERT_NE(CntlrInfoWindow::Existing(), nullptr);
    EXPECT_TRUE(messages.asked.isEmpty());
    const QByteArray sent = peer.Received();
    EXPECT_EQ(sent.size(), 83);
    EXPECT_FALSE(sent.contains(static_cast<char>(0xFA))) << HexOf(sent).toStdString();
    for (int c : servos)
        EXPECT_EQ(peer.Desired(c), 150) << c;
    // At 20 ms a degree even a full 150 degrees takes three seconds, so the limit must leave room
    // for that.
    EXPECT_TRUE(RunUntil([&] {
        return std::all_of(servos.begin(), servos.end(), [&](int c) { return peer.Position(c) == 150; });
    }, 10000));
    for (int c : servos)
        EXPECT_TRUE(peer.ServoOn(c)) << c;
}

TEST_F(ExchangeTest, NoPortChosenAndTheDialogCancelledSendsNothing)
{
    ZylAction::gPortInfo.reset();
    TransmitWindow* link = Link();
    EXPECT_FALSE(link->RbCmdSend("CONTROLER_INFORMATION", QByteArray()));
    EXPECT_EQ(chooserCalls, 1);
    // Cancelling is the user's own choice, so it brings neither a message nor a beep.
    EXPECT_TRUE(messages.asked.isEmpty());
    EXPECT_EQ(sound.beeps, 0);
    RunFor(50);
    EXPECT_EQ(peer.ReceivedCount(), 0);
    EXPECT_FALSE(link->Busy());
    EXPECT_FALSE(link->isVisible()) << "the window stayed open with nothing to show";
}

TEST_F(ExchangeTest, ATaskEndedWithoutAPortClosesItsWindow)
{
    ZylAction::gPortInfo.reset();
    TransmitWindow* link = Link();
    link->DoComm(3, 0); // all servos off: the window opens for the task
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_FALSE(link->Busy());
    EXPECT_FALSE(link->isVisible());
    EXPECT_EQ(peer.ReceivedCount(), 0);
}

TEST_F(ExchangeTest, ThePortChosenInTheDialogIsUsedAtOnce)
{
    ZylAction::gPortInfo.reset();
    // The chooser returns nothing and leaves its port in gPortInfo. The link looks there again
    // afterwards, so the same Cmd_SERVO_SET call goes on to send its frame.
    chooser = [] { ZylAction::gPortInfo = std::make_shared<SerialPortInfo>(QStringLiteral("ttyZYL0"), QString(), QString()); };
    TransmitWindow* link = Link();
    ASSERT_TRUE(link->Cmd_SERVO_SET(1, true));
    ASSERT_TRUE(WaitFinish());
    EXPECT_EQ(HexOf(peer.Received()), QStringLiteral("E7 01"));
}

} // namespace
