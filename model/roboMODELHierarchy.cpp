// roboMODEL: the part tree. Every joint owns one group; the groups nest along the limbs, so a
// turned joint carries everything further out. Free, the body is the root; with a grounded
// foot that leg is built from the foot up and the body hangs from its hip.
#include "model/roboMODEL.h"

#include "model/Robo3DSupport.h"
#include "model/roboMODELInternal.h"

using robo3D::detail::PartModel;
using robo3D::detail::PartText;
using robo3D::detail::IsHeadJoint;
using robo3D::detail::PoseStop;

namespace {

// The part models of one leg.
struct LegParts {
    // Ordered from the foot to the hip. Both tables below fill these members by position, so a
    // member added or moved here must be added or moved at the same place in each table.
    PartModel footCover, footBracket, ankleBracket, crurisServo, crurisBracket, femuraServo,
        femuraBracket, hipBracketB;
};

const LegParts kLeftLegParts = {PartModel::LeftFootCoverN, PartModel::LeftFootBracket,
                                PartModel::LeftAnkleBracketN, PartModel::LeftCrurisServo,
                                PartModel::LeftCrurisBracket, PartModel::LeftFemuraServo,
                                PartModel::LeftFemuraBracket, PartModel::LeftHipBracketB};
const LegParts kRightLegParts = {PartModel::RightFootCoverN, PartModel::RightFootBracket,
                                 PartModel::RightAnkleBracketN, PartModel::RightCrurisServo,
                                 PartModel::RightCrurisBracket, PartModel::RightFemuraServo,
                                 PartModel::RightFemuraBracket, PartModel::RightHipBracketB};

} // namespace

// Fills each joint's group from the foot inwards and nests it in the next one, ending in body
// joint 24, so turning a joint carries the parts nearer the foot. The foot parts use mCvc on both
// sides; the ankle bracket takes mCvc on the left and mCvd on the right.
void roboMODEL::BuildLegFromHip(bool left, const MyDiffuseColor* bracket)
{
    const int32_t b = left ? 0 : 18;  // first joint of the leg
    const LegParts& p = left ? kLeftLegParts : kRightLegParts;
    const scene3d::Vector3D& ankleOffset = left ? mCvc : mCvd;
    const int32_t legMax = left ? mLeftLegMax : mRightLegMax;
    const QByteArray& hipBracket = left ? mLeftHipBracketMaxA : mRightHipBracketMaxA;

    // The cover has to go in first: SoleOf measures item 0 of this group to find the sole.
    Joint(b).AppendObject(PartText(p.footCover), &mCvc, nullptr);
    Joint(b).AppendObject(PartText(p.footBracket), &mCvc, bracket);
    Joint(b + 1).AppendObject(Joint(b));
    Joint(b + 1).AppendObject(PartText(p.ankleBracket), &ankleOffset, bracket);
    Joint(b + 2).AppendObject(Joint(b + 1));
    Joint(b + 2).AppendObject(PartText(p.crurisServo), nullptr);
    Joint(b + 2).AppendObject(PartText(p.crurisBracket), bracket);
    Joint(b + 3).AppendObject(Joint(b + 2));
    Joint(b + 3).AppendObject(PartText(p.femuraServo), nullptr);
    Joint(b + 3).AppendObject(PartText(p.femuraBracket), bracket);
    // With mHipYawUse, a legMax of b + 5 puts that joint between b + 3 and b + 4. Without it
    // legMax has to be b + 4 (4 left, 22 right), because b + 5 is then not joined to the body.
    Joint(legMax).AppendObject(Joint(b + 3));
    Joint(legMax).AppendObject(hipBracket, bracket);
    if (mHipYawUse) {
        Joint(b + 4).AppendObject(Joint(b + 5));
        Joint(b + 4).AppendObject(PartText(p.hipBracketB), bracket);
    }
    Joint(24).AppendObject(Joint(b + 4));
}

// The same leg with the nesting reversed: joint b + 4 carries the body and the foot becomes the
// root. Parts shift by one joint, because a joint now carries what lies on its body side: the
// femura bracket sits in b + 3 when hanging but in b + 2 here. Joint 24 must already hold the
// head, arms and other leg, since its group moves as a whole.
void roboMODEL::BuildLegFromFoot(bool left, const MyDiffuseColor* bracket)
{
    const int32_t b = left ? 0 : 18;
    const LegParts& p = left ? kLeftLegParts : kRightLegParts;
    const scene3d::Vector3D& ankleOffset = left ? mCvc : mCvd;
    const int32_t legMax = left ? mLeftLegMax : mRightLegMax;
    const QByteArray& hipBracket = left ? mLeftHipBracketMaxA : mRightHipBracketMaxA;

    Joint(b + 4).AppendObject(Joint(24));
    if (mHipYawUse) {
        Joint(b + 5).AppendObject(Joint(b + 4));
        Joint(b + 5).AppendObject(PartText(p.hipBracketB), bracket);
    }
    Joint(b + 3).AppendObject(Joint(legMax));
    Joint(b + 3).AppendObject(hipBracket, bracket);
    Joint(b + 2).AppendObject(Joint(b + 3));
    Joint(b + 2).AppendObject(PartText(p.femuraBracket), bracket);
    Joint(b + 2).AppendObject(PartText(p.femuraServo), nullptr);
    Joint(b + 1).AppendObject(Joint(b + 2));
    Joint(b + 1).AppendObject(PartText(p.crurisServo), nullptr);
    Joint(b + 1).AppendObject(PartText(p.crurisBracket), bracket);
    Joint(b).AppendObject(Joint(b + 1));
    Joint(b).AppendObject(PartText(p.ankleBracket), &ankleOffset, bracket);
    // The body group moves to the spare root; the foot becomes the new root.
    Joint(25).mModel = Joint(24).mModel;
    // Cleared before the next append; otherwise the leg would be added to the body group it
    // already carries through b + 4, closing a loop. RootFrameFor relies on this swap when it
    // reads joint 25 for the body and 24 for the grounded foot.
    Joint(24).mModel.reset();
    Joint(24).AppendObject(Joint(b));
    Joint(24).AppendObject(PartText(p.footCover), &mCvc, nullptr);
    Joint(24).AppendObject(PartText(p.footBracket), &mCvc, bracket);
}

// Builds the tree for the grounding passed in, without storing it in mGrounding, and puts the root
// into the scene. A negative grounding hangs both legs as 0 does but skips the clearing and the
// update, so it can run before mBody3D exists. ChangeGROUNDING and SetLED follow the call with a
// MOVE to pose the new groups.
void roboMODEL::SetROBOT(int32_t grounding, bool update)
{
    try {
        std::optional<MyDiffuseColor> bracketColor;
        if (mHasBracketColor)
            bracketColor.emplace(mBracketColor);
        // Null when no bracket colour is set; otherwise it points into the local copy and is valid
        // until this call returns.
        const MyDiffuseColor* bracket = bracketColor ? &*bracketColor : nullptr;

        if (grounding >= 0) {
            if (!mBody3D)
                throw PoseStop();  // never placed in a scene
            // Dropped so that the appends below start new groups instead of adding a second set of
            // parts to the old ones.
            for (int i = 0; i < robo3D::kJointCount; ++i)
                Joint(i).mModel.reset();
            // Counted down so that a removal does not shift the indexes still to be visited.
            for (int i = mBody3D->Count() - 1; i >= 0; --i)
                mBody3D->Remove(i);
        }

        // Body and head.
        MotorInfoClass& body = Joint(24);
        body.AppendObject(PartText(PartModel::BodyBracket), bracket);
        body.AppendObject(PartText(PartModel::BodyCover), &mCva, nullptr);
        // With mHeadMotor at 9 the cover and goggle turn with joint 9; with 0 they are fixed in
        // the body's own group.
        if (IsHeadJoint(mHeadMotor)) {
            MotorInfoClass& head = Joint(mHeadMotor);
            head.AppendObject(PartText(PartModel::HeadCover), &mCve, bracket);
            // SetLED changes mLEDColor and then calls SetROBOT, so that the goggle is built again
            // with the new colour.
            head.AppendObject(PartText(PartModel::Goggle), &mCve, &mLEDColor);
            body.AppendObject(head);
        } else {
            body.AppendObject(PartText(PartModel::HeadCover), &mCve, bracket);
            body.AppendObject(PartText(PartModel::Goggle), &mCve, &mLEDColor);
        }

        // Arms, from the hand inwards.
        Joint(8).AppendObject(PartText(PartModel::LeftForeArmServo), nullptr);
        Joint(8).AppendObject(PartText(PartModel::LeftForeArmBracket), bracket);
        Joint(7).AppendObject(Joint(8));
        Joint(7).AppendObject(PartText(PartModel::LeftUpperArmServo), nullptr);
        Joint(7).AppendObject(PartText(PartModel::LeftUpperArmBracket), bracket);
        Joint(6).AppendObject(Joint(7));
        Joint(6).AppendObject(PartText(PartModel::LeftShoulderBracket), bracket);
        body.AppendObject(Joint(6));
        Joint(14).AppendObject(PartText(PartModel::RightForeArmBracket), bracket);
        Joint(14).AppendObject(PartText(PartModel::RightForeArmServo), nullptr);
        Joint(13).AppendObject(Joint(14));
        Joint(13).AppendObject(PartText(PartModel::RightUpperArmBracket), bracket);
        Joint(13).AppendObject(PartText(PartModel::RightUpperArmServo), nullptr);
        Joint(12).AppendObject(Joint(13));
        Joint(12).AppendObject(PartText(PartModel::RightShoulderBracket), bracket);
        body.AppendObject(Joint(12));

        // Legs hanging from the hips.
        if (grounding <= 0 || grounding == 1) {
            // Hanging legs come before the grounded one: they attach to joint 24, which
            // BuildLegFromFoot afterwards turns into the foot's root.
            BuildLegFromHip(true, bracket);
            for (int32_t i = 0; i <= mLeftLegMax; ++i)
                JointAt(i).SetGrounding(false);
        }
        if (grounding <= 0 || grounding == 2) {
            BuildLegFromHip(false, bracket);
            for (int32_t i = 18; i <= mRightLegMax; ++i)
                JointAt(i).SetGrounding(false);
        }
        // The grounded leg, from the foot up.
        if (grounding == 1) {
            BuildLegFromFoot(false, bracket);
            for (int32_t i = 18; i <= mRightLegMax; ++i)
                JointAt(i).SetGrounding(true);
        } else if (grounding == 2) {
            BuildLegFromFoot(true, bracket);
            for (int32_t i = 0; i <= mLeftLegMax; ++i)
                JointAt(i).SetGrounding(true);
        }

        // The root's place in the scene.
        if (!mSpace)
            throw PoseStop();
        const scene3d::GroupPtr root = ROBOT();
        if (!root)
            throw PoseStop();
        const scene3d::GroupPtr& objects = mSpace->Objects();
        if (!mBody3D) {
            // The count before the append is the index of the new item: with 3 objects present the
            // root becomes item 3, named ROBOT#3. Later rebuilds put their root into the same
            // slot.
            mID = objects->Count();
            objects->Append(root);
            mBody3D = std::dynamic_pointer_cast<scene3d::Group3D>(objects->Item(mID));
            mName = QStringLiteral("ROBOT#") + QString::number(mID);
        } else {
            objects->SetItem(mID, root);
        }
        root->Yaw(kRootTurn);
        // Taken after the yaw and before BODYPOSITION, so it holds the assembly's own turn without
        // the body placement.
        mRootRest = *root->Orientation();
        BODYPOSITION();
        // The root is a new group after each rebuild, so a hidden robot has to be hidden again.
        if (!mVisible)
            root->SetVisible(false);
        if (grounding >= 0 && update)
            Update();
    } catch (const PoseStop&) {
    }
}
