// Group resets, limb copies and the grounding of the target robot.
#include "mainwindow/definition/ActionWindow.h"

#include "menus/ControllerSeam.h"
#include "model/roboMODEL.h"
#include "widgets/MyPicBtnClass.h"

#include <QSlider>

#include <array>
#include <vector>

namespace {

// One reset kind: its servos in the order they are written, the group the live drive moves and
// the label the controller link reads to widen that move to a whole side.
struct ResetKind {
    std::vector<int> servos;
    int group;
    const char* label; // nullptr: mCommMode is left as it is
};

std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    if (from <= to)
        for (int s = from; s <= to; ++s)
            out.push_back(s);
    else
        for (int s = from; s >= to; --s)
            out.push_back(s);
    return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::array<ResetKind, 7>& ResetKinds()
{
    static const std::array<ResetKind, 7> kinds = {{
        {Join({Range(12, 17), Range(6, 11), Range(23, 18), Range(5, 0)}), 0, nullptr},
        {Join({Range(12, 17), Range(23, 18)}), 3, "RESET_RIGHT_LIVE_MOVE"},
        {Join({Range(6, 11), Range(5, 0)}), 2, "RESET_LEFT_LIVE_MOVE"},
        {Range(12, 17), 3, nullptr},
        {Range(6, 11), 2, nullptr},
        {Range(23, 18), 4, nullptr},
        {Range(5, 0), 1, nullptr},
    }};
    return kinds;
}

} // namespace

void ActionWindow::DoResetMotor(int32_t kind)
{
    if (!mRobo || kind < 0 || kind > 6)
        return;
    const ResetKind& reset = ResetKinds()[static_cast<size_t>(kind)];
    {
        ServoValueSettingGuard setting(*this);
        for (int s : reset.servos) {
            const int a = static_cast<int>(mRobo->mMotor[s]->GetInitialAngle());
            ServoSLD(s)->setValue(a);
            mRobo->MOVE(s, a, false);
        }
        mRobo->ChangeGROUNDING(mRobo->mGrounding, true);
    }
    // Under the caller's flag (the start of a run) nothing goes to the board.
    if (mServoValueSetting || !mServoDirectMove)
        return;
    std::array<int32_t, 24> positions{};
    for (int s = 0; s < 24; ++s)
        positions[static_cast<size_t>(s)] = ServoSLD(s)->value();
    if (reset.label)
        mCommMode = QString::fromLatin1(reset.label);
    if (ControllerLink* link = ControllerLink::Link())
        link->DoComm(5, reset.group, positions);
    // The link has read the side label when the move started; left in place it would widen
    // every later exchange of that group to the leg as well.
    if (reset.label)
        mCommMode.clear();
}

void ActionWindow::DoCopyAngle(int32_t kind)
{
    if (!mRobo)
        return;
    auto take = [this](int to, int from) { ServoSLD(to)->setValue(ServoSLD(from)->value()); };
    auto rightArmToLeft = [&] { for (int i = 0; i < 3; ++i) take(6 + i, 12 + i); };
    auto leftArmToRight = [&] { for (int i = 0; i < 3; ++i) take(12 + i, 6 + i); };
    auto rightLegToLeft = [&] { for (int n = mRobo->mLeftLegMax; n >= 0; --n) take(n, n + 18); };
    auto leftLegToRight = [&] { for (int n = mRobo->mRightLegMax; n >= 18; --n) take(n, n - 18); };
    switch (kind) {
    case 0: rightArmToLeft(); leftArmToRight(); rightLegToLeft(); leftLegToRight(); break;
    case 1: rightArmToLeft(); rightLegToLeft(); break;
    case 2: leftArmToRight(); leftLegToRight(); break;
    case 3: rightArmToLeft(); break;
    case 4: leftArmToRight(); break;
    case 5: rightLegToLeft(); break;
    case 6: leftLegToRight(); break;
    default: return;
    }
    mRobo->ChangeGROUNDING(mRobo->mGrounding, true);
}

void ActionWindow::DoChangeGrounding(int32_t grounding, bool update)
{
    if (grounding < 0 || grounding > 2)
        return;
    // The pressed button is the grounding last chosen here: choosing it again changes nothing.
    if (GroundingBB(grounding)->Value)
        return;
    for (int i = 0; i < 3; ++i) {
        GroundingBB(i)->SetValue(i == grounding);
        GroundingBB(i)->repaint();
    }
    if (mRobo)
        mRobo->ChangeGROUNDING(grounding, update);
}
