// The limb operations named by text: each of the 21 texts to its operation, the swaps with and
// without hip yaw, the source ignored, any other text ignored.
#include "ViewWindowFixture.h"

#include "mainwindow/view/LimbOperations.h"

#include <QSlider>

using mainwindowview::LimbOperation;
using mainwindowview::LimbOperationOf;

namespace {

using ActionWindowLimbOperationsTest = mainwindowtest::ViewWindowFixture;
using K = LimbOperation::Kind;

// Every servo at its own value, inside the default type's limits.
void SetDistinctValues(ActionWindow* w)
{
    // The values run from 80 for servo 0 to 103 for servo 23, with no two alike, so a copy or swap
    // that takes the wrong servo shows up in the slider values.
    for (int s = 0; s < 24; ++s)
        w->ServoSLD(s)->setValue(80 + s);
}

TEST_F(ActionWindowLimbOperationsTest, EachTextNamesItsOperation)
{
    // The number beside each kind is that operation's argument: the group for a copy or reset, the
    // leg for grounding, the slider value for the camera pan. The swaps take none and carry 0. The
    // texts are matched as spelled, uneven wording included, such as "right side value" beside
    // "left side values".
    const std::vector<std::pair<QString, LimbOperation>> table = {
        {"Copy the right arm values to left", {K::CopyAngle, 3}},
        {"Copy the left arm to right", {K::CopyAngle, 4}},
        {"Replace the right arm values and the left", {K::SwapArms, 0}},
        {"Copy the right leg values to left", {K::CopyAngle, 5}},
        {"Copy the left leg values to right", {K::CopyAngle, 6}},
        {"Replace the right leg values and the left", {K::SwapLegs, 0}},
        {"Copy the right side value to left", {K::CopyAngle, 1}},
        {"Copy the left side values to right", {K::CopyAngle, 2}},
        {"Reset All motors", {K::ResetMotor, 0}},
        {"Reset the right side motors", {K::ResetMotor, 1}},
        {"Reset the left side motors", {K::ResetMotor, 2}},
        {"Reset the right arm motors", {K::ResetMotor, 3}},
        {"Reset the left arm motors", {K::ResetMotor, 4}},
        {"Reset the right leg motors", {K::ResetMotor, 5}},
        {"Reset the left leg motors", {K::ResetMotor, 6}},
        {"Grounding the right leg", {K::Grounding, 1}},
        {"Grounding the left leg", {K::Grounding, 2}},
        {"Grounding Free", {K::Grounding, 0}},
        {"Camera Position: Left 90", {K::CameraPan, -90}},
        {"Camera Position: Front", {K::CameraPan, 0}},
        {"Camera Position: Right 90", {K::CameraPan, 90}},
    };
    for (const auto& [text, operation] : table)
        EXPECT_EQ(LimbOperationOf(text), operation) << text.toStdString();
    // Two of these are near misses: "reset all motors" differs from a known text only in case, and
    // "Reset All motors " only by its trailing space. Matching must therefore neither fold case
    // nor trim.
    for (const char* other : {"", "All ON", "Default (rizuRUZAR)", "Detailed setting...", "reset all motors",
                              "Reset All motors ", "MOTOR #5is copied to the right"})
        EXPECT_EQ(LimbOperationOf(other).kind, K::None) << other;
}

// The dispatch on a real window does what the named operation does when called itself.
TEST_F(ActionWindowLimbOperationsTest, DoContextRunsTheNamedOperationFromEitherSource)
{
    // One window is driven by text and its twin by the direct call. Comparing the two spares the
    // test from spelling out the result of each operation.
    ActionWindow* byText = OpenWindow();
    ActionWindow* direct = OpenWindow();
    const std::vector<std::pair<QString, std::function<void(ActionWindow*)>>> cases = {
        {"Copy the right side value to left", [](ActionWindow* w) { w->DoCopyAngle(1); }},
        {"Copy the left leg values to right", [](ActionWindow* w) { w->DoCopyAngle(6); }},
        {"Reset the left arm motors", [](ActionWindow* w) { w->DoResetMotor(4); }},
        {"Reset All motors", [](ActionWindow* w) { w->DoResetMotor(0); }},
        {"Grounding the left leg", [](ActionWindow* w) { w->DoChangeGrounding(2, true); }},
        {"Camera Position: Right 90", [](ActionWindow* w) { w->CameraSLD(0)->setValue(90); }},
    };
    for (int source : {1, 2})
        for (const auto& [text, operation] : cases) {
            SCOPED_TRACE(testing::Message() << text.toStdString() << " from source " << source);
            // Both windows go back to the same state before every case, because the cases share
            // them and would otherwise build on each other. Grounding 0 and pan 10 differ from
            // what the grounding and camera cases set (2 and 90), so an operation that did nothing
            // would be noticed.
            for (ActionWindow* w : {byText, direct}) {
                SetDistinctValues(w);
                w->DoChangeGrounding(0, true);
                w->CameraSLD(0)->setValue(10);
            }
            byText->DoContext(source, text);
            operation(direct);
            EXPECT_EQ(SliderValues(byText), SliderValues(direct));
            EXPECT_EQ(JointAngles(*byText->mRobo), JointAngles(*direct->mRobo));
            EXPECT_EQ(byText->mRobo->mGrounding, direct->mRobo->mGrounding);
            EXPECT_EQ(byText->CameraSLD(0)->value(), direct->CameraSLD(0)->value());
        }
    // The comparisons above would also pass if neither window moved. The last case started from
    // pan 10, so 90 here proves that the text really took effect.
    EXPECT_EQ(byText->CameraSLD(0)->value(), 90);
}

TEST_F(ActionWindowLimbOperationsTest, SwapsExchangeTheirPairsAndLeaveTheRest)
{
    ActionWindow* w = OpenWindow();
    struct Case {
        const char* text;
        bool hipYaw;
        std::vector<std::pair<int, int>> pairs;
    };
    // Servos 5 and 23 are exchanged only with hip yaw in use; without it they must keep their 85
    // and 103.
    const std::vector<Case> cases = {
        {"Replace the right arm values and the left", false, {{12, 6}, {13, 7}, {14, 8}}},
        {"Replace the right leg values and the left", false, {{0, 18}, {1, 19}, {2, 20}, {3, 21}, {4, 22}}},
        {"Replace the right leg values and the left", true, {{0, 18}, {1, 19}, {2, 20}, {3, 21}, {4, 22}, {5, 23}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.hipYaw ? " with hip yaw" : " without hip yaw"));
        w->mRobo->mHipYawUse = c.hipYaw;
        SetDistinctValues(w);
        // Servo 0 is limited to 52..120, servo 4 to 76..190: both values of each pair fit both.
        auto expected = SliderValues(w);
        // In the arm case servo 12 starts at 92 and servo 6 at 86, so 86 is expected at 12 and 92
        // at 6. Servos outside the pairs keep their starting values.
        for (const auto& [a, b] : c.pairs)
            std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(b)]);
        w->DoContext(1, c.text);
        EXPECT_EQ(SliderValues(w), expected);
        EXPECT_EQ(JointAngles(*w->mRobo), expected);
        // A second swap, now from the other source, must undo the first and bring back 80 + s for
        // every servo. A source that was not handled would leave the sliders at the swapped
        // values.
        w->DoContext(2, c.text);
        auto twice = expected;
        for (const auto& [a, b] : c.pairs)
            std::swap(twice[static_cast<size_t>(a)], twice[static_cast<size_t>(b)]);
        EXPECT_EQ(SliderValues(w), twice);
    }
}

TEST_F(ActionWindowLimbOperationsTest, AnUnknownTextChangesNothing)
{
    ActionWindow* w = OpenWindow();
    SetDistinctValues(w);
    const auto before = SliderValues(w);
    const int grounding = w->mRobo->mGrounding;
    const int pan = w->CameraSLD(0)->value();
    // The last text is a known one with "!" added, so matching by prefix would run the arm copy
    // and change the distinct slider values.
    for (const char* text : {"", "All ON", "Detailed setting...", "Copy the right arm values to left!"})
        w->DoContext(1, text);
    EXPECT_EQ(SliderValues(w), before);
    EXPECT_EQ(w->CameraSLD(0)->value(), pan);
    EXPECT_EQ(w->mRobo->mGrounding, grounding);
}

} // namespace
