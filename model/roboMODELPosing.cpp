// roboMODEL: posing. Setting an angle never moves anything; these operations turn the joint
// groups so the 3D body shows the stored angles, in the order the grounding asks for (a
// grounded leg is posed from the foot up). Chain position k is the joint named by mMPO[k].
#include "model/roboMODEL.h"

#include "model/roboMODELInternal.h"

using robo3D::detail::PoseStop;

// Takes a joint number, while TurnPosition takes a chain position and looks the joint up through
// JointAt. The trace, when set, is called before the turn.
void roboMODEL::TurnJoint(int32_t j)
{
    MotorInfoClass& joint = Joint(j);
    if (mJointTrace)
        mJointTrace('T', j);
    joint.Orientation();
}

void roboMODEL::TurnPosition(int32_t k)
{
    MotorInfoClass& joint = JointAt(k);
    // Reports the joint's own number rather than k, so traces from both variants can be compared.
    if (mJointTrace)
        mJointTrace('T', joint.mID);
    joint.Orientation();
}

void roboMODEL::ResetJoint(int32_t j, bool force)
{
    MotorInfoClass& joint = Joint(j);
    // 'F' marks a forced reset and 'R' a plain one; resetALL forces, resetARM and resetFOOT do
    // not.
    if (mJointTrace)
        mJointTrace(force ? 'F' : 'R', j);
    joint.Reset(force);
}

void roboMODEL::ResetPosition(int32_t k, bool force)
{
    MotorInfoClass& joint = JointAt(k);
    if (mJointTrace)
        mJointTrace(force ? 'F' : 'R', joint.mID);
    joint.Reset(force);
}

// Both ends are included and the direction follows the arguments: (23, 18) turns 23 first and 18
// last. There is no empty range, since from > to counts down instead of doing nothing.
void roboMODEL::TurnPositions(int32_t from, int32_t to)
{
    if (from <= to) {
        for (int32_t k = from; k <= to; ++k)
            TurnPosition(k);
    } else {
        for (int32_t k = from; k >= to; --k)
            TurnPosition(k);
    }
}

void roboMODEL::ResetPositions(int32_t from, int32_t to, bool force)
{
    if (from <= to) {
        for (int32_t k = from; k <= to; ++k)
            ResetPosition(k, force);
    } else {
        for (int32_t k = from; k >= to; --k)
            ResetPosition(k, force);
    }
}

// A negative angle changes no joint and just poses the stored angles again, whatever s is. With an
// angle of 0 or more, a joint number out of range returns without posing. The 10 to 190 limit of
// the pose text is not applied here.
void roboMODEL::MOVE(int32_t s, int32_t a, bool update)
{
    try {
        if (a >= 0) {
            if (s < 0 || s >= robo3D::kJointCount)
                return;
            Joint(s).SetAngle(a);
        }
        Repose(true, update);
    } catch (const PoseStop&) {
    }
}

// Poses without resetting first. ChangeGROUNDING uses it straight after SetROBOT, when the groups
// are new and hold no earlier turns to undo.
void roboMODEL::MOVE(bool update)
{
    try {
        Repose(false, update);
    } catch (const PoseStop&) {
    }
}

void roboMODEL::Repose(bool resetFirst, bool update)
{
    BODYRESET();
    moveALL(resetFirst);
    BODYPOSITION();
    if (update)
        Update();
}

// Arm joints turn from the hand inwards (8, 7, 6), the opposite of the order in which resetALL
// resets them. PoseStop is caught here, so a caller such as Repose still goes on to BODYPOSITION.
void roboMODEL::moveALL(bool resetFirst)
{
    try {
        if (resetFirst)
            resetALL();
        switch (mGrounding) {
        case 0:
            for (int32_t j = 17; j >= 6; --j)
                TurnJoint(j);
            MotorOrientationLeft(2);
            MotorOrientationRight(2);
            break;
        case 1:
        case 2:
            if (mHeadMotor > 0)
                TurnJoint(mHeadMotor);
            for (int32_t j = 17; j >= 6; --j)
                TurnJoint(j);
            // Mode 2 goes to the grounded leg and mode 1 to the hanging one.
            if (mGrounding == 1)
                MotorOrientation(1, 2);
            else
                MotorOrientation(2, 1);
            break;
        default:
            break;
        }
    } catch (const PoseStop&) {
    }
}

// Mode 1 turns a leg from its lowest chain position up, mode 2 from its highest down. The order of
// the four tests matters: for both (1, 2) and (2, 1) the hanging leg is turned before the grounded
// leg.
void roboMODEL::MotorOrientation(int32_t leftMode, int32_t rightMode)
{
    try {
        if (leftMode == 1)
            TurnPositions(0, mLeftLegMax);
        if (rightMode == 2)
            TurnPositions(mRightLegMax, 18);
        if (rightMode == 1)
            TurnPositions(18, mRightLegMax);
        if (leftMode == 2)
            TurnPositions(mLeftLegMax, 0);
    } catch (const PoseStop&) {
    }
}

// Turns one arm by chain position, from high down to low. The offset affects the reset alone: with
// 11, 6 and 2, positions 6 to 9 are reset but 11 to 6 are all turned.
void roboMODEL::moveARM(int32_t high, int32_t low, int32_t offset, bool resetFirst)
{
    try {
        if (resetFirst)
            resetARM(high, low, offset);
        for (int32_t k = high; k >= low; --k)
            TurnPosition(k);
        // resetARM has also reset the grounded leg, which carries the body and so the arm; that
        // leg has to be turned again. A free body has no such leg.
        if (mGrounding == 1)
            MotorOrientationRight(2);
        else if (mGrounding == 2)
            MotorOrientationLeft(2);
    } catch (const PoseStop&) {
    }
}

// Poses one leg, told apart by first: below 6 is the left, 18 and above the right. If it hangs
// while the other leg is grounded, the grounded leg is turned again afterwards, because resetFOOT
// resets both. If it is the grounded leg itself, its positions are turned from last downwards.
void roboMODEL::moveFOOT(int32_t first, int32_t last, int32_t offset, bool resetFirst)
{
    try {
        if (resetFirst)
            resetFOOT(first, last, offset);
        switch (mGrounding) {
        case 0:
            for (int32_t k = first; k <= last; ++k)
                TurnPosition(k);
            break;
        case 1:
            if (first < 6) {
                for (int32_t k = first; k <= last; ++k)
                    TurnPosition(k);
                MotorOrientationRight(2);
            } else {
                for (int32_t k = last; k >= 18; --k)
                    TurnPosition(k);
            }
            break;
        case 2:
            if (first >= 18) {
                for (int32_t k = first; k <= last; ++k)
                    TurnPosition(k);
                MotorOrientationLeft(2);
            } else {
                for (int32_t k = last; k >= 0; --k)
                    TurnPosition(k);
            }
            break;
        default:
            break;
        }
    } catch (const PoseStop&) {
    }
}

// Runs against the turning order of moveFOOT: the grounded leg from its lowest position up, then a
// hanging leg from its highest down. The offset spares the positions turned first. For 0, 5 and 2,
// a hanging left leg resets 5 to 2, a grounded one 0 to 3.
void roboMODEL::resetFOOT(int32_t first, int32_t last, int32_t offset)
{
    try {
        switch (mGrounding) {
        case 0:
            for (int32_t k = last; k >= first + offset; --k)
                ResetPosition(k, false);
            break;
        case 1:
            if (first < 6) {
                for (int32_t k = 18; k <= mRightLegMax; ++k)
                    ResetPosition(k, false);
                for (int32_t k = last; k >= first + offset; --k)
                    ResetPosition(k, false);
            } else {
                for (int32_t k = first; k <= last - offset; ++k)
                    ResetPosition(k, false);
            }
            break;
        case 2:
            if (first >= 18) {
                for (int32_t k = 0; k <= mLeftLegMax; ++k)
                    ResetPosition(k, false);
                for (int32_t k = last; k >= first + offset; --k)
                    ResetPosition(k, false);
            } else {
                for (int32_t k = first; k <= last - offset; ++k)
                    ResetPosition(k, false);
            }
            break;
        default:
            break;
        }
    } catch (const PoseStop&) {
    }
}

// The grounded leg is reset before the arm, the reverse of moveARM, which turns the arm and then
// the leg.
void roboMODEL::resetARM(int32_t high, int32_t low, int32_t offset)
{
    try {
        if (mGrounding == 1) {
            for (int32_t k = 18; k <= mRightLegMax; ++k)
                ResetPosition(k, false);
        } else if (mGrounding == 2) {
            for (int32_t k = 0; k <= mLeftLegMax; ++k)
                ResetPosition(k, false);
        }
        for (int32_t k = low; k <= high - offset; ++k)
            ResetPosition(k, false);
    } catch (const PoseStop&) {
    }
}

// Resets from the root outwards: the grounded leg, then the arms from the shoulder, then the
// hanging leg from its highest position down. A free body starts with the arms and treats both
// legs as hanging.
void roboMODEL::resetALL()
{
    try {
        auto arms = [this] {
            for (int32_t j : {6, 7, 8})
                ResetJoint(j, true);
            for (int32_t j : {12, 13, 14})
                ResetJoint(j, true);
        };
        switch (mGrounding) {
        case 0:
            arms();
            ResetPositions(mLeftLegMax, 0, true);
            ResetPositions(mRightLegMax, 18, true);
            break;
        case 1:
            ResetPositions(18, mRightLegMax, true);
            arms();
            ResetPositions(mLeftLegMax, 0, true);
            break;
        case 2:
            ResetPositions(0, mLeftLegMax, true);
            arms();
            ResetPositions(mRightLegMax, 18, true);
            break;
        default:
            break;
        }
    } catch (const PoseStop&) {
    }
}

// Poses one frame under the current grounding and returns true if the frame asks for another,
// which the caller then has to pass to ChangeGROUNDING. It does not call Update, so showing the
// result is also left to the caller. False can also mean that a PoseStop ended the frame early.
bool roboMODEL::Action(const std::array<double, robo3D::kServoCount>& robo, int32_t grounding)
{
    try {
        BODYRESET();
        for (int i = 0; i < robo3D::kServoCount; ++i)
            Joint(i).SetAngle(robo[static_cast<size_t>(i)]);
        moveALL(true);
        BODYPOSITION();
        // A change of grounding is left to ChangeGROUNDING, which keeps the newly grounded
        // foot where it stands.
        return grounding != mGrounding;
    } catch (const PoseStop&) {
        return false;
    }
}
