// The link's session without a line or a clock: each reply is handed in with the time it came,
// so the checks of the wire's pace, the settling wait and the words are tested as they are.
#include "controller/LinkSession.h"

#include "shared/ZylActionTexts.h"

#include <gtest/gtest.h>

namespace {

using Answer = LinkSession::Answer;

constexpr qint64 kByte = LinkSession::kWireByteNs;
constexpr qint64 kMs = 1'000'000;

// A session under way: its first byte (FA) went out at 0 and came back after two byte times.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.Begin();
        EXPECT_TRUE(session.BeforeSend(3, QStringLiteral("first"))); // what came before belongs to no one
        EXPECT_FALSE(session.Damaged());
        Send(0xFA, Answer::Echo, 0);
        Reply("FA", 2 * kByte + 100'000);
        ASSERT_FALSE(session.Damaged());
    }

    void Send(uint8_t byte, Answer expected, qint64 at)
    {
        session.Sent(byte, expected, at);
        session.WentOut();
        sentAt = at;
    }
    LinkSession::Taken Reply(const char* hex, qint64 at)
    {
        return session.Take(QByteArray::fromHex(hex), at, QStringLiteral("reading servo 7"));
    }

    LinkSession session;
    qint64 sentAt = 0;
};

TEST_F(SessionTest, WhatMakesAReplyDamaged)
{
    // The byte sent, what the board may answer, the bytes that came and after how long.
    struct Case {
        const char* name;
        uint8_t sent;
        Answer expected;
        const char* bytes;
        qint64 after;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"an echo in time", 0xD2, Answer::Echo, "D2", 2 * kByte, false},
        {"a slow echo", 0xD2, Answer::Echo, "D2", 900 * kMs, false},
        {"a wrong echo", 0xD2, Answer::Echo, "D3", 2 * kByte, true},
        {"a position", 0x00, Answer::Position, "40", 2 * kByte, false},
        {"a position no servo can hold", 0x00, Answer::Position, "FF", 2 * kByte, false},
        {"any memory byte", 0x00, Answer::Any, "7E", 3 * kByte, false},
        {"faster than the wire allows", 0x00, Answer::Position, "40", kByte, true},
        {"two bytes at once", 0x00, Answer::Position, "4023", 3 * kByte, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Send(c.sent, c.expected, 10 * kMs);
        const LinkSession::Taken taken = Reply(c.bytes, 10 * kMs + c.after);
        EXPECT_FALSE(taken.lost);
        EXPECT_EQ(taken.reply, static_cast<uint8_t>(QByteArray::fromHex(c.bytes).at(0)));
        EXPECT_EQ(session.Damaged(), c.damaged);
        EXPECT_EQ(session.DamageStep(), c.damaged ? QStringLiteral("reading servo 7") : QString());
    }
}

// A byte already in when the write of the byte it would answer returns came before that byte
// could be answered, unless the write itself was held up that long.
TEST_F(SessionTest, AByteInWhenAQuickWriteReturnsIsNoReply)
{
    struct Case {
        const char* name;
        qint64 pending;
        qint64 returnedAfter;
        bool wirePace;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"nothing in", 0, 10'000, false, false},
        {"a byte in as the write returns", 1, 10'000, false, true},
        {"a byte in after a write held up", 1, 2 * kByte, false, false},
        {"a byte in while a stop finishes the frame", 1, 10'000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        session.SetWirePace(c.wirePace);
        Send(0xFA, Answer::Echo, 10 * kMs);
        session.Written(c.pending, 10 * kMs + c.returnedAfter, QStringLiteral("closing"));
        EXPECT_EQ(session.Damaged(), c.damaged);
        session.SetWirePace(false);
    }
}

TEST_F(SessionTest, AReplyIsLostOnlyWhenTheLineWasSeenEmptyAfterItsTimeOut)
{
    // Looked at in time and empty, then read late (this thread was held up): the reply waited on
    // the line, and counts, without its lateness counting as the board's.
    Send(0xE6, Answer::Echo, 10 * kMs);
    session.SeenEmpty(10 * kMs + 999 * kMs);
    EXPECT_FALSE(session.TimedOut(10 * kMs + 999 * kMs));
    EXPECT_EQ(session.TimeLeftNs(10 * kMs + 999 * kMs), kMs);
    const LinkSession::Taken late = Reply("E6", 10 * kMs + 3000 * kMs);
    EXPECT_FALSE(late.lost);
    EXPECT_EQ(late.reply, 0xE6);
    EXPECT_FALSE(session.Damaged());
    EXPECT_LT(session.SettledAtNs() - (10 * kMs + 3000 * kMs), 100 * kMs);

    // Seen empty once the second had passed: whatever comes after is lost, not damage.
    Send(0xE6, Answer::Echo, 4000 * kMs);
    session.SeenEmpty(4000 * kMs + 1000 * kMs);
    const LinkSession::Taken lost = Reply("00", 4000 * kMs + 1001 * kMs);
    EXPECT_TRUE(lost.lost);
    EXPECT_FALSE(session.Damaged());
    session.MarkLost();
    session.MarkDamaged(QStringLiteral("later")); // the first fault is the one told
    EXPECT_FALSE(session.Damaged());
    session.FrameEnded();
    EXPECT_FALSE(session.Lost());

    // The next byte has its own second.
    Send(0xE6, Answer::Echo, 6000 * kMs);
    EXPECT_FALSE(Reply("E6", 6000 * kMs + 3 * kByte).lost);
}

TEST_F(SessionTest, AStrayCannotShortenTheSettlingWait)
{
    // A stray taken as the last reply came early; the wait still covers a few byte times and the
    // adapter's burst after it, with or without an adapter.
    Send(0x00, Answer::Position, 50 * kMs);
    Reply("40", 50 * kMs + 2 * kByte);
    EXPECT_FALSE(session.Damaged());
    EXPECT_EQ(session.SettledAtNs(), 50 * kMs + 2 * kByte + 3 * kByte);
    session.SetAdapterBurstNs(16 * kMs);
    EXPECT_EQ(session.SettledAtNs(), 50 * kMs + 2 * kByte + 3 * kByte + 16 * kMs);
}

TEST_F(SessionTest, ASlowBoardSetsTheSettlingWait)
{
    Send(0x00, Answer::Position, 50 * kMs);
    Reply("40", 50 * kMs + 40 * kMs);
    Send(0x00, Answer::Position, 100 * kMs);
    Reply("41", 100 * kMs + 3 * kMs);
    EXPECT_EQ(session.SettledAtNs(), 103 * kMs + 40 * kMs);
}

TEST_F(SessionTest, BytesNobodyAskedFor)
{
    // Between replies they are damage; before the first byte and at the wire's pace they are not.
    session.Unasked(false, QStringLiteral("idle"));
    EXPECT_FALSE(session.Damaged());
    session.SetWirePace(true);
    session.Unasked(true, QStringLiteral("stopping"));
    EXPECT_TRUE(session.BeforeSend(1, QStringLiteral("stopping")));
    EXPECT_FALSE(session.Damaged());
    Send(0x00, Answer::Position, 10 * kMs);
    Reply("4041", 10 * kMs + kByte); // not looked at
    EXPECT_FALSE(session.Damaged());
    EXPECT_EQ(session.WirePaceNextNs(), 10 * kMs + 2 * kByte);
    session.SetWirePace(false);
    EXPECT_TRUE(session.BeforeSend(1, QStringLiteral("between replies")));
    EXPECT_TRUE(session.Damaged());
    EXPECT_EQ(session.DamageStep(), QStringLiteral("between replies"));
    session.Begin();
    session.Unasked(true, QStringLiteral("before the first byte"));
    EXPECT_FALSE(session.Damaged());
}

TEST(LinkSessionWords, EachStepInWords)
{
    struct Case {
        const char* task;
        const char* step;
        int32_t servo;
        int32_t group;
        const char* words;
    };
    const std::vector<Case> cases = {
        {"GET_SERVO_POS", "READ(STOP)", 0, 0, "stopping the controller"},
        {"GET_SERVO_POS", "READ(GET_G6C)", 0, 0, "reading servos 12-17"},
        {"GET_SERVO_POS_GROUP", "READ(GET_G6)", 0, 4, "reading servos 18-23"},
        {"GET_SERVO_STATUS", "READ_SRAM_768", 7, 12, "reading the status of servo 7"},
        {"SERVO_ALLON", "CHECK_SERVO_POS", 3, 0, "reading servo 3"},
        {"SERVO_ALLON", "WRITE_SRAM_768", 3, 0, "storing the position of servo 3"},
        {"SERVO_ALLOFF", "SERVO_OFF", 8, 2, "switching servo 8 off"},
        {"MOVE_SERVO_POS", "MOVE_SERVO", 9, 0, "moving servo 9"},
        {"WRITE_SERVO_DIRECTION", "WRITE_RAM_DIRECTION_G8B", 0, 0, "writing the directions of servos 8-15"},
        {"READ_SERVO_DIRECTION", "READ_ROM_DIRECTION", 0, 0, "reading the directions"},
    };
    for (const Case& c : cases) {
        LinkSession::Place place;
        place.exchange = "STATUS_COMMAND";
        place.taskUnderWay = true;
        place.task = QString::fromLatin1(c.task);
        place.step = QString::fromLatin1(c.step);
        place.servo = c.servo;
        place.group = c.group;
        EXPECT_EQ(LinkSession::StepLabel(place), QString::fromLatin1(c.words)) << c.step;
    }
    LinkSession::Place exchange;
    exchange.exchange = QByteArray(1, '\xF7');
    exchange.address = 1266;
    EXPECT_EQ(LinkSession::StepLabel(exchange), QStringLiteral("reading or writing the memory at 1266"));
    exchange.exchange = "PROGRAM_INFORMATION";
    EXPECT_EQ(LinkSession::StepLabel(exchange), QStringLiteral("reading the program information"));
}

TEST(LinkSessionWords, TheDirectionNoteFollowsTheTaskScript)
{
    // The step the write ended in, whether a byte of it went out, and the state of G8A-G8C.
    struct Case {
        const char* step;
        bool bytesOut;
        const char* a;
        const char* b;
        const char* c;
    };
    const std::vector<Case> cases = {
        {"WRITE_ROM_DIRECTION_G8A", true, "new or old", "old", "old"},
        {"WRITE_RAM_DIRECTION_G8A", true, "new or old", "old", "old"},
        {"WRITE_RAM_DIRECTION_G8A", false, "new or old", "old", "old"},
        {"WRITE_ROM_DIRECTION_G8B", true, "new", "new or old", "old"},
        {"WRITE_ROM_DIRECTION_G8B", false, "new or old", "old", "old"},
        {"WRITE_RAM_DIRECTION_G8C", true, "new", "new", "new or old"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkSession::DirectionWriteNote(QString::fromLatin1(c.step), c.bytesOut),
                  LinkSession::kDirectionsInPart.arg(QString::fromLatin1(c.a), QString::fromLatin1(c.b),
                                                     QString::fromLatin1(c.c), ZylAction::kMenu_ControllerReadDirection()))
            << c.step << " " << c.bytesOut;
    }
    // Nothing of the first write went out, or the task ended at its stop byte.
    EXPECT_EQ(LinkSession::DirectionWriteNote(QStringLiteral("WRITE_ROM_DIRECTION_G8A"), false),
              LinkSession::kDirectionsNothingWritten);
    EXPECT_EQ(LinkSession::DirectionWriteNote(QStringLiteral("READ(STOP)"), true), LinkSession::kDirectionsNothingWritten);
    // The script the note follows is the task's own.
    EXPECT_EQ(LinkSession::Script(QStringLiteral("WRITE_SERVO_DIRECTION")).size(), 7);
    EXPECT_EQ(LinkSession::Script(QStringLiteral("GET_SERVO_POS")),
              (QStringList{"READ(STOP)", "READ(GET_G6A)", "READ(GET_G6B)", "READ(GET_G6C)", "READ(GET_G6D)"}));
}

TEST(LinkSessionSteps, TheTableScriptsEveryTask)
{
    // Each task's steps in order; a task that goes through its channels one by one starts the
    // next channel at its first step after the stop.
    struct Case {
        const QString& task;
        QStringList script;
        const char* afterLast;
    };
    const std::vector<Case> cases = {
        {LinkSession::kGetServoPosGroup, {"READ(STOP)", "READ(GET_G6)"}, "READ(GET_G6)"},
        {LinkSession::kGetServoPos,
         {"READ(STOP)", "READ(GET_G6A)", "READ(GET_G6B)", "READ(GET_G6C)", "READ(GET_G6D)"}, "READ(GET_G6A)"},
        {LinkSession::kServoAllOn,
         {"READ(STOP)", "READ_SERVO_POS", "CHECK_SERVO_POS", "MOVE_SERVO_POS", "WRITE_SRAM_800", "WRITE_SRAM_768",
          "SERVO_ON"},
         "READ_SERVO_POS"},
        {LinkSession::kGetServoStatus,
         {"READ(STOP)", "READ_SRAM_768", "READ_SERVO_POS", "CHECK_SERVO_POS", "MOVE_SERVO_POS", "WRITE_SRAM_800",
          "WRITE_SRAM_768", "SERVO_ON"},
         "READ_SRAM_768"},
        {LinkSession::kServoAllOff, {"READ(STOP)", "SERVO_OFF"}, "SERVO_OFF"},
        {LinkSession::kMoveServoPos, {"READ(STOP)", "MOVE_SERVO"}, "MOVE_SERVO"},
        {LinkSession::kWriteServoDirection,
         {"READ(STOP)", "WRITE_ROM_DIRECTION_G8A", "WRITE_RAM_DIRECTION_G8A", "WRITE_ROM_DIRECTION_G8B",
          "WRITE_RAM_DIRECTION_G8B", "WRITE_ROM_DIRECTION_G8C", "WRITE_RAM_DIRECTION_G8C"},
         "WRITE_ROM_DIRECTION_G8A"},
        {LinkSession::kReadServoDirection, {"READ(STOP)", "READ_ROM_DIRECTION"}, "READ_ROM_DIRECTION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task.toStdString());
        EXPECT_EQ(LinkSession::Script(c.task), c.script);
        for (qsizetype i = 0; i + 1 < c.script.size(); ++i)
            EXPECT_EQ(LinkSession::NextStep(c.task, c.script.at(i)), c.script.at(i + 1));
        EXPECT_EQ(LinkSession::NextStep(c.task, c.script.last()), QString::fromLatin1(c.afterLast));
        EXPECT_TRUE(LinkSession::NextStep(c.task, QStringLiteral("NO_SUCH_STEP")).isEmpty());
    }
}

TEST(LinkSessionSteps, TheClosingQueryIsAnsweredByItsEchoesThenItsValue)
{
    // Whatever the read before it was (a memory byte may be anything), the closing query's command,
    // channel and address bytes come back as themselves, and only its last answer is a value.
    LinkSession::Place place;
    place.exchange = "PROGRAM_INFORMATION";
    place.memoryStep = 3;
    EXPECT_EQ(LinkSession::ExpectedAnswer(place), Answer::Any);
    struct Query {
        const char* name;
        QByteArray frame;
        std::vector<Answer> answers;
    };
    const std::vector<Query> queries = {
        {"the last position once more", *ControllerFrames::ServoPosition(23), {Answer::Echo, Answer::Echo, Answer::Position}},
        {"the last program byte once more", *ControllerFrames::MemoryRead(ControllerFrames::cEXTROM_READ, 15),
         {Answer::Echo, Answer::Echo, Answer::Echo, Answer::Any}},
        {"the last direction mask once more", *ControllerFrames::MemoryRead(ControllerFrames::cINTROM_READ, 4018),
         {Answer::Echo, Answer::Echo, Answer::Echo, Answer::Any}},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        place.closingFrame = q.frame;
        for (int i = 0; i < static_cast<int>(q.answers.size()); ++i) {
            place.closingIndex = i;
            EXPECT_EQ(LinkSession::ExpectedAnswer(place), q.answers.at(static_cast<size_t>(i))) << i;
        }
        // An FA stray where the first answer is awaited does not fit.
        EXPECT_FALSE(ControllerFrames::AnswerFits(Answer::Echo, static_cast<uint8_t>(q.frame.at(0)), ControllerFrames::cSTOP));
    }
    EXPECT_EQ(ControllerFrames::MemoryRead(ControllerFrames::cEXTROM_READ, 15)->toHex(' ').toUpper(), QByteArray("F2 0F 00 00"));
    EXPECT_FALSE(ControllerFrames::MemoryRead(ControllerFrames::cSRAM_WRITE, 15).has_value());
    EXPECT_FALSE(ControllerFrames::MemoryRead(ControllerFrames::cINTROM_READ, 4096).has_value());
}

} // namespace
