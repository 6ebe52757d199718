// The playback clock with a fake microsecond clock: the first tick, late ticks that pass over
// frames, key frames never passed over, pause and resume, the end; and the event pump of the
// analysis, which runs at its interval while the clock is read only now and then.
#include "SimulationFixture.h"

using namespace simtest;

namespace {

constexpr int64_t kFrame = 30000; // microseconds per frame with the default time unit

class PlaybackClockTest : public SimulationTest {
protected:
    // Frames 1..50 (key at 50), 51..53 (a pause, key at 53), 54..103 (key at 103).
    void SetUp() override
    {
        SimulationTest::SetUp();
        services.clock.micro = 1'000'000;
        run = Analyse(QStringList{"MOVE G6A,190", "DELAY 90", "MOVE G6A,100"});
        ASSERT_EQ(run->mTotalFrame, 103);
        ASSERT_EQ(run->mStartTime, 1'000'000);
    }
    int32_t Tick(int64_t microseconds)
    {
        services.clock.Advance(microseconds);
        const MoveValueClass* frame = run->NowMove();
        return frame ? run->mLine : -1;
    }
    std::shared_ptr<RoboActionClass> run;
};

TEST_F(PlaybackClockTest, FirstTickGivesFrameOne)
{
    run->Action();
    EXPECT_TRUE(run->mAction);
    EXPECT_EQ(run->CalcTime(), -1);
    const MoveValueClass* frame = run->NowMove();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, &run->mMOVE[1]);
    EXPECT_EQ(run->mLine, 1);
    EXPECT_EQ(Tick(kFrame), 1);      // due 0, held at 1
    EXPECT_EQ(Tick(kFrame), 1);      // due 1
    EXPECT_EQ(Tick(kFrame), 2);
}

TEST_F(PlaybackClockTest, FirstFrameThatIsAKeyReanchorsTheClock)
{
    auto still = Analyse(QStringList{"DELAY 30", "MOVE G6A,190"}); // frame 1: the start segment's key
    ASSERT_TRUE(still->mMOVE[1].mKeyFrame);
    still->Action();
    ASSERT_NE(still->NowMove(), nullptr);
    EXPECT_EQ(still->mLine, 1);
    EXPECT_EQ(still->CalcTime(), 1); // frame 1 is due right now
}

TEST_F(PlaybackClockTest, LateTickPassesOverOrdinaryFrames)
{
    run->Action();
    run->NowMove();
    EXPECT_EQ(Tick(6 * kFrame), 5);  // due 5: frames 2..4 passed over
    EXPECT_EQ(Tick(kFrame), 6);
    EXPECT_EQ(Tick(20 * kFrame), 26);
}

TEST_F(PlaybackClockTest, KeyFrameIsNeverPassedOver)
{
    run->Action();
    run->NowMove();
    EXPECT_EQ(Tick(47 * kFrame), 46);
    // Five frames late, with the key frame 50 among them: 50 is shown and the clock set to it.
    EXPECT_EQ(Tick(5 * kFrame), 50);
    EXPECT_EQ(run->CalcTime(), 50);
    EXPECT_EQ(Tick(kFrame), 51);
    // Far beyond the pause's key frame 53 and the end: 53 first, then on from there.
    EXPECT_EQ(Tick(100 * kFrame), 53);
    EXPECT_EQ(Tick(10 * kFrame), 63);
    EXPECT_EQ(Tick(1000 * kFrame), 103);
    EXPECT_EQ(Tick(kFrame), -1);     // the end: nothing more
    EXPECT_EQ(run->mLine, 103);
}

TEST_F(PlaybackClockTest, TickFiveFramesLate)
{
    struct Case {
        int32_t current;
        int32_t given;     // the frame given by a tick five frames late
        int32_t nextGiven; // and by the tick one frame time after it
    };
    // From 40: no key frame among 41..45. From 48: the key frame 50 is the 2nd of 49..53.
    const Case cases[] = {{40, 45, 46}, {48, 50, 51}};
    for (const Case& c : cases) {
        run->mLine = c.current;
        run->Action();
        ASSERT_EQ(Tick(kFrame), c.current) << c.current;
        EXPECT_EQ(Tick(5 * kFrame), c.given) << c.current;
        EXPECT_EQ(Tick(kFrame), c.nextGiven) << c.current;
        run->Stop();
    }
}

TEST_F(PlaybackClockTest, PauseAndResume)
{
    run->Action();
    run->NowMove();
    EXPECT_EQ(Tick(41 * kFrame), 40);
    run->Stop();
    EXPECT_FALSE(run->mAction);
    EXPECT_EQ(run->mStopTime, static_cast<double>(services.clock.micro));
    services.clock.Advance(500 * kFrame); // time passes while paused
    run->Action();
    EXPECT_EQ(run->CalcTime(), 39);
    EXPECT_EQ(Tick(kFrame / 2), 39);      // within the first frame time
    EXPECT_EQ(Tick(kFrame / 2), 40);
    EXPECT_EQ(Tick(kFrame), 41);
}

TEST_F(PlaybackClockTest, TheEndAndARestart)
{
    run->Action();
    run->NowMove();
    EXPECT_EQ(Tick(1000 * kFrame), 50);
    EXPECT_EQ(Tick(1000 * kFrame), 53);
    EXPECT_EQ(Tick(1000 * kFrame), 103);
    EXPECT_EQ(run->NowMove(), nullptr);
    EXPECT_EQ(run->mLine, 103);
    EXPECT_EQ(run->LastMove(), &run->mMOVE[103]);
    run->Action(); // from the end: again from frame 1
    EXPECT_EQ(run->mLine, 1);
    EXPECT_EQ(run->CalcTime(), 0);
    EXPECT_EQ(Tick(kFrame), 1);
    EXPECT_EQ(Tick(kFrame), 2);
}

TEST_F(PlaybackClockTest, PositionBarOutsideTheTimelineIsSafe)
{
    for (int32_t line : {-5, 0, 200, std::numeric_limits<int32_t>::min()}) {
        run->mLine = line;
        run->Action();
        const MoveValueClass* frame = run->NowMove();
        if (line >= run->mTotalFrame) {
            EXPECT_EQ(frame, nullptr);
        } else {
            ASSERT_NE(frame, nullptr);
            EXPECT_GE(run->mLine, 1);
            EXPECT_LE(run->mLine, run->mTotalFrame);
        }
    }
}

TEST_F(SimulationTest, ProgramWithoutFramesGivesNothing)
{
    auto run = Analyse(QStringList{"' nothing to move", "SPEED 4"});
    ASSERT_TRUE(run->Analysed());
    run->Action();
    EXPECT_EQ(run->NowMove(), nullptr);
    EXPECT_EQ(run->LastMove(), nullptr);
}

TEST_F(SimulationTest, NoFrameBeforeTheAnalysisHasEnded)
{
    auto run = NewRun();
    EXPECT_EQ(run->NowMove(), nullptr);
    EXPECT_EQ(run->LastMove(), nullptr);
    run->Action();
    EXPECT_FALSE(run->mAction);

    // Handlers that run while the analysis lets events through meet a run without frames.
    int pumps = 0;
    services.pump.onPump = [&] {
        ++pumps;
        EXPECT_EQ(run->NowMove(), nullptr);
        EXPECT_EQ(run->LastMove(), nullptr);
        EXPECT_EQ(run->mTotalFrame, 0);
        run->Action();
        EXPECT_FALSE(run->mAction);
        run->Analize(Move24(150)); // a second analysis meanwhile is refused
    };
    class SteppingClock : public platform::ClockService {
    public:
        int64_t Ticks() override { return ++ticks; }
        int64_t Microseconds() override { return ticks * 16667; }
        int64_t ticks = 0;
    } clock;
    platform::ClockService* old = platform::Services::Install(&clock);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << Move24(i % 2 ? 190 : 10);
    run->Analize(Program(lines));
    platform::Services::Install(old);
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(services.pump.pumpsWithUserInput, 0);
    EXPECT_EQ(run->mTotalFrame, 50 + 199 * 100);
    EXPECT_NE(run->LastMove(), nullptr);
}

TEST_F(SimulationTest, CheckEventPumpsAfterMoreThanFiveTicks)
{
    auto run = NewRun();
    constexpr int64_t kTick = 1'000'000 / 60 + 1;
    run->mTick = 0;
    services.clock.micro = 5 * kTick;
    run->CheckEvent();
    EXPECT_EQ(services.pump.pumps, 0);
    services.clock.micro = 6 * kTick;
    run->CheckEvent();
    EXPECT_EQ(services.pump.pumps, 1);
    EXPECT_EQ(services.pump.pumpsWithUserInput, 0);
    EXPECT_EQ(run->mTick, 6);
    run->CheckEvent();
    EXPECT_EQ(services.pump.pumps, 1);
}

// A clock that is one tick later at every look, and counts the looks.
class TickPerLook : public platform::ClockService {
public:
    int64_t Ticks() override { return ++looks; }
    int64_t Microseconds() override { return looks * 16667; }
    int64_t looks = 0;
};

TEST_F(SimulationTest, LongAnalysisLetsEventsRunThroughoutWithoutReadingTheClockOnEveryLine)
{
    TickPerLook clock;
    platform::ClockService* old = platform::Services::Install(&clock);
    auto run = Analyse(QStringList{"L:", "GOTO L"}, RoboActionLimits{1'000'000, 120'000});
    platform::Services::Install(old);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::Lines);
    EXPECT_LT(clock.looks, 1'000'000 / 500); // the pump's own looks included
    // Every sixth look is more than five ticks after the last pump: the pump keeps running.
    EXPECT_GE(services.pump.pumps, 1'000'000 / 1024 / 6 - 2);
    EXPECT_EQ(services.pump.pumpsWithUserInput, 0);
}

TEST_F(SimulationTest, LinesThatCloseSegmentsReadTheClock)
{
    // A marker line may be long, so each line that closes a segment looks at the clock after it:
    // 1000 segments (of one still frame each, up to the bound) in about 3000 lines.
    TickPerLook clock;
    platform::ClockService* old = platform::Services::Install(&clock);
    auto run = Analyse(QStringList{"L:", "'<--CAMERA 1,2,3,0-->", "GOTO L"}, RoboActionLimits{10'000'000, 1000});
    platform::Services::Install(old);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::Frames);
    EXPECT_GE(clock.looks, 1000);
    EXPECT_GE(services.pump.pumps, 1000 / 6 - 1);
}

// A clock that moves ten ticks on at every look, so that the analysis lets events run often.
class TenTicksAStep : public platform::ClockService {
public:
    int64_t Ticks() override { return ticks += 10; }
    int64_t Microseconds() override { return ticks; }
    int64_t ticks = 0;
};

TEST_F(SimulationTest, DroppingTheRunDuringTheAnalysisIsSafe)
{
    auto holder = NewRun();
    std::weak_ptr<RoboActionClass> watch = holder;
    RoboActionClass* run = holder.get();
    services.pump.onPump = [&] { holder.reset(); }; // the window discards its run
    TenTicksAStep clock;
    platform::ClockService* old = platform::Services::Install(&clock);
    run->Analize(Program({Move24(190), Move24(100), Move24(190)}));
    platform::Services::Install(old);
    EXPECT_EQ(holder, nullptr);
    EXPECT_TRUE(watch.expired()); // freed once the analysis let go of it
}

class BusyWheel : public RoboActionBusyWheel {
public:
    void SetBusy(bool busy) override { states.push_back(busy); }
    std::vector<bool> states;
};

TEST_F(SimulationTest, BusyWheelTurnsWhileTheAnalysisWorks)
{
    BusyWheel wheel;
    auto run = std::make_shared<RoboActionClass>(StandingRobot(), &wheel);
    run->Analize(Move24(150));
    EXPECT_EQ(wheel.states, (std::vector<bool>{true, false}));
}

TEST_F(SimulationTest, WindowClosingDuringTheAnalysisLetsGoOfItsWheel)
{
    auto wheel = std::make_unique<BusyWheel>();
    auto run = std::make_shared<RoboActionClass>(StandingRobot(), wheel.get());
    services.pump.onPump = [&] {
        run->mChasing = nullptr; // the closing window lets go of its wheel first
        wheel.reset();
    };
    TenTicksAStep clock;
    platform::ClockService* old = platform::Services::Install(&clock);
    run->Analize(Program({Move24(190), Move24(100)}));
    platform::Services::Install(old);
    EXPECT_EQ(wheel, nullptr);
    EXPECT_EQ(run->mTotalFrame, 100);
}

} // namespace
