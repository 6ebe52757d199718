// Motion programs written the way hobbyists write them, analysed to their expected duration.
#include "SimulationFixture.h"

#include <QFile>

using namespace simtest;

namespace {

// Reads whole motion programs from the test data folder, has them analysed and checks the
// resulting frame list: length, poses, speed, camera, grounding and body movement. ReadProgram
// supplies the text and Analyse, from the fixture, returns a run whose mMOVE is indexed by frame
// number, with the played frames at 1 to mTotalFrame. The tests therefore assert the frame count
// before they index into it. A file that can't be opened gives an empty string, which the
// parameterised test rejects before analysing.
QString ReadProgram(const char* name)
{
    QFile file(QStringLiteral(ZYL_TEST_DATA_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The standard pose: every servo at 100 but these.
std::array<double, 24> StandardPose()
{
    std::array<double, 24> pose;
    pose.fill(100);
    // 0 and 18 are the first indices of the two legs' groups of six servos, so this sets 1 to 3
    // and 19 to 21.
    for (int leg : {0, 18}) {
        pose[leg + 1] = 76;
        pose[leg + 2] = 145;
        pose[leg + 3] = 93;
    }
    for (int arm : {6, 12}) {
        pose[arm + 1] = 30;
        pose[arm + 2] = 80;
    }
    return pose;
}

struct RealisticCase {
    const char* file;
    int32_t frames;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RealisticCase; failures then name the program instead of dumping bytes.
void PrintTo(const RealisticCase& c, std::ostream* os) { *os << c.file; }

class RealisticProgramTest : public SimulationTest, public ::testing::WithParamInterface<RealisticCase> {};

TEST_P(RealisticProgramTest, AnalysesToItsDuration)
{
    const QString text = ReadProgram(GetParam().file);
    ASSERT_FALSE(text.isEmpty());
    auto run = Analyse(text);
    EXPECT_EQ(run->Cut(), RoboActionClass::CutReason::None);
    EXPECT_EQ(run->mTotalFrame, GetParam().frames);
    EXPECT_NEAR(run->mTotalFrame * robo3D::gTimeUnit, GetParam().frames * 0.03, 1e-9);
    ASSERT_GT(run->mTotalFrame, 0);
    EXPECT_TRUE(run->mMOVE.back().mKeyFrame);
    for (int i = 1; i <= run->mTotalFrame; ++i) {
        for (double v : run->mMOVE[i].mRobo)
            ASSERT_TRUE(v >= 10 && v <= 190) << "frame " << i;
    }

    // The same text with the system's own CR line ends.
    QString cr = text;
    // The pairs must go first: replacing "\n" first would turn "\r\n" into "\r\r" and add an empty
    // line after each line.
    cr.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    EXPECT_EQ(Analyse(cr)->mTotalFrame, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Programs, RealisticProgramTest,
                         ::testing::Values(RealisticCase{"walk.bas", 86},      // 2.58 s
                                           RealisticCase{"ojigi.bas", 75},     // 2.25 s
                                           RealisticCase{"georeum.bas", 58},   // 1.74 s
                                           RealisticCase{"dance.bas", 175}));  // 5.25 s

TEST_F(SimulationTest, WalkEndsInTheStandardPose)
{
    auto run = Analyse(ReadProgram("walk.bas"));
    ASSERT_EQ(run->mTotalFrame, 86);
    EXPECT_EQ(run->mMOVE[86].mRobo, StandardPose());
    EXPECT_EQ(run->mMOVE[23].mRobo, StandardPose()); // the first standing up ends at frame 23
    EXPECT_TRUE(run->mMOVE[23].mKeyFrame);
    EXPECT_EQ(run->GetValiableValue("STEPS"), 3);
}

TEST_F(SimulationTest, GeoreumEndsInTheStandardPose)
{
    auto run = Analyse(ReadProgram("georeum.bas"));
    ASSERT_EQ(run->mTotalFrame, 58);
    EXPECT_EQ(run->mMOVE.back().mRobo, StandardPose());
    EXPECT_FALSE(run->mSpeedHigh);
    EXPECT_EQ(run->mSpeed, 3);
    EXPECT_EQ(run->mMOVE[39].mRobo[0], 90); // the first step at high speed: one frame
}

TEST_F(SimulationTest, OjigiRunsEveryBranchOfItsConditions)
{
    auto run = Analyse(ReadProgram("ojigi.bas"));
    ASSERT_EQ(run->mTotalFrame, 75);
    std::array<double, 24> pose = StandardPose();
    // Both entries are 100 in the standard pose, so 190 shows that the branch really ran.
    pose[6] = 190;  // ELSE branch
    pose[12] = 190; // ELSEIF branch
    EXPECT_EQ(run->mMOVE.back().mRobo, pose);
}

TEST_F(SimulationTest, DanceCameraGroundingAndBody)
{
    auto run = Analyse(ReadProgram("dance.bas"));
    ASSERT_EQ(run->mTotalFrame, 175);
    auto camera = [&](int frame) {
        const auto& c = run->mMOVE[frame].mCamera;
        return std::array<double, 3>{c[0], c[1], c[2]};
    };
    // Frame 1 still has the camera of StandingRobot; the program's own setting shows from frame 2.
    // The checks below also take neighbouring frames, to pin the exact frame of a change.
    EXPECT_EQ(camera(1), (std::array<double, 3>{10, 20, -30}));
    EXPECT_EQ(camera(2), (std::array<double, 3>{0, 10, 40}));
    EXPECT_EQ(camera(120), (std::array<double, 3>{0, 10, 40}));
    EXPECT_EQ(camera(121), (std::array<double, 3>{90, 10, 40}));
    EXPECT_EQ(camera(175), (std::array<double, 3>{90, 10, 40}));

    EXPECT_EQ(run->mMOVE[20].mGrounding, 0);
    EXPECT_EQ(run->mMOVE[21].mGrounding, 2);
    EXPECT_EQ(run->mMOVE[125].mGrounding, 2);
    EXPECT_EQ(run->mMOVE[126].mGrounding, 0);

    const MoveValueClass& turn = run->mMOVE[121];
    EXPECT_TRUE(turn.mPosChgX);
    EXPECT_EQ(turn.mPosition, (std::array<double, 4>{-1, 0, 2, 0}));
    EXPECT_TRUE(turn.mRotChgX);
    // 3.1415 is deliberate to the last digit: it gives 0.785375, while a full pi gives 0.785398,
    // far outside what EXPECT_DOUBLE_EQ accepts.
    EXPECT_DOUBLE_EQ(turn.mRotation[1], 45 * 3.1415 / 180);
    EXPECT_EQ(run->mMOVE.back().mRobo[6], 100); // "never reached" stays so
}

} // namespace
