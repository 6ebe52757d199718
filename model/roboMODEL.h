#pragma once
// One robot in a 3D scene: 26 joints (0..23 servos, 24 the body and root of the part tree,
// 25 the spare root that takes the body when a foot is grounded), the tree of part models that
// hangs from them, the body placement, the grounding, bracket and goggle colours and, for the
// first robot of a scene, the floor and the handle on the scene camera.
//
// Every operation that poses the joints takes the body placement off the root first
// (BODYRESET) and puts it back afterwards (BODYPOSITION), so joints are always posed on a root
// at the origin. Posing operations never throw: a failing step ends the operation silently.

#include "model/MotorInfoClass.h"
#include "model/MyDiffuseColor.h"
#include "model/robo3D.h"
#include "scene3d/SceneView.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class roboMODEL {
public:
    /// Builds the model in view v at position p (the vector object itself becomes mBodyPos; a
    /// new (0, 0, 0) when null): joints, part tree, the scene set-up when v is empty, the rest
    /// pose. Head motor h is the head joint's number, -1 for none.
    roboMODEL(scene3d::SceneView* v, std::shared_ptr<scene3d::Vector3D> p, int32_t h, int32_t a,
              bool r, bool y);
    ~roboMODEL();
    roboMODEL(const roboMODEL&) = delete;
    roboMODEL& operator=(const roboMODEL&) = delete;

    // ---- construction ---------------------------------------------------------------------
    void InitMOTOR();
    void InitROBOT();

    // ---- object ------------------------------------------------------------------------------
    /// The root of the part tree: the group of joint 24 (the body, or the grounded foot).
    scene3d::GroupPtr ROBOT() const;
    /// Sets joint s to servo value a; nothing is re-posed or redrawn.
    void MOTOR(int32_t s, int32_t a);
    void Update();
    void BODYPOSITION();
    void BODYRESET();

    // ---- part hierarchy ----------------------------------------------------------------------
    /// Builds the part tree: grounding -1 first build, 0 free, 1 right foot, 2 left foot.
    void SetROBOT(int32_t grounding, bool update);

    // ---- camera ------------------------------------------------------------------------------
    void PanTiltCamera(int32_t code, int32_t value);
    void PanTiltCamera(bool update);
    void PointObjectAt(const scene3d::ObjectPtr& object, const scene3d::Vector3D& target);
    std::optional<scene3d::Vector3D> OrbitCylinder(const std::optional<scene3d::Vector3D>& centre,
                                                   double radius, double angle, double height);

    // ---- posing ------------------------------------------------------------------------------
    void MOVE(int32_t s, int32_t a, bool update);
    void MOVE(bool update);
    void moveALL(bool resetFirst);
    void moveARM(int32_t high, int32_t low, int32_t offset, bool resetFirst);
    void moveFOOT(int32_t first, int32_t last, int32_t offset, bool resetFirst);
    void resetFOOT(int32_t first, int32_t last, int32_t offset);
    void resetARM(int32_t high, int32_t low, int32_t offset);
    void resetALL();
    void MotorOrientation(int32_t leftMode, int32_t rightMode);
    void MotorOrientationLeft(int32_t mode) { MotorOrientation(mode, 0); }
    void MotorOrientationRight(int32_t mode) { MotorOrientation(0, mode); }
    /// Applies one simulation frame: its 24 servo values, posed in the model's grounding. True
    /// when the frame's grounding differs from the model's (the caller then calls
    /// ChangeGROUNDING with the frame's grounding).
    bool Action(const std::array<double, robo3D::kServoCount>& robo, int32_t grounding);
    /// The same for any frame object with mRobo (24 values) and mGrounding.
    template <class Frame> bool Action(const Frame& v)
    {
        std::array<double, robo3D::kServoCount> robo{};
        for (int i = 0; i < robo3D::kServoCount; ++i)
            robo[static_cast<size_t>(i)] = static_cast<double>(v.mRobo[i]);
        return Action(robo, static_cast<int32_t>(v.mGrounding));
    }

    // ---- grounding, body, floor, LED ---------------------------------------------------------
    /// Stores the grounding, rebuilds the part tree around the grounded foot and poses again.
    /// The new root is placed where it stood, so the robot does not jump; a newly grounded sole
    /// is set down flat on the floor top there, its heading kept. A body placement set since it
    /// was last applied (mBodyPos, mBodyAngle) is kept as the new root's placement instead.
    void ChangeGROUNDING(int32_t grounding, bool update);
    QString GroundingGet() const;
    void GroundingSet(const QString& text);
    void BODYMOVE(const QString& text, bool update);
    void BODYMOVE(const std::vector<double>& values, bool update);
    void SetFloor(bool replace);
    void SetLED(bool on);

    // ---- pose text ---------------------------------------------------------------------------
    /// Applies every MOVE line of the text, posing after each, and redraws once at the end.
    void MOVE(const QString& text);
    void MOVE(const char*) = delete;  // a pose text is a QString, never a flag
    QString analizeMOVE(const QString& line, int32_t& start, int32_t& count, int32_t& last);
    /// The pose as text: form 0 one "MOVE G24" line, 1 four "MOVE G6x" lines (CR LF), 255 48
    /// hexadecimal digits; any other form the empty text.
    QString GetMOVE(int32_t form) const;

    /// The self-collision report of the pose shown now ("" when no tested pair overlaps).
    QString ConflictCheck() const;

    // ---- properties --------------------------------------------------------------------------
    std::array<std::unique_ptr<MotorInfoClass>, robo3D::kJointCount> mMotor;
    QPointer<scene3d::SceneView> mSpace;
    scene3d::ObjectPtr mCamera;
    double mCameraPan = 0;
    double mCameraTilt = 0;
    double mCameraPos = 0;
    scene3d::ObjectPtr mFloor;
    int32_t mGrounding = 0;
    std::shared_ptr<scene3d::Vector3D> mBodyPos;
    scene3d::Vector3D mZeroVec;
    scene3d::Vector3D mBodyAngle;
    scene3d::Vector3D mCameraPOI;
    bool mHasBracketColor = false;
    QColor mBracketColor;
    int32_t mID = 0;
    scene3d::Vector3D mBodyReset;
    scene3d::GroupPtr mBody3D;
    QString mName;
    bool mVisible = false;
    QString mGlobalID;
    int32_t mHeadMotor = -1;
    int32_t mHeadAngle = 0;
    scene3d::Vector3D mCva;
    scene3d::Vector3D mCvb;
    scene3d::Vector3D mCvc;
    scene3d::Vector3D mCvd;
    scene3d::Vector3D mCve;
    int32_t mHeadReverse = 1;
    std::shared_ptr<robo3D::JointOrder> mMPO;
    bool mHipYawUse = false;
    int32_t mLeftLegMax = 4;
    int32_t mRightLegMax = 22;
    scene3d::ElementPtr mElementHead, mElementLeftHand, mElementRightHand, mElementBody,
        mElementLeftFemura, mElementRightFemura, mElementLeftCruris, mElementRightCruris,
        mElementLeftFoot, mElementRightFoot;
    MyDiffuseColor mLEDColor{QColor(0x00, 0x54, 0xFF)};
    bool mFloorVisible = false;
    scene3d::Vector3D mBodyRefer;

    /// Posing trace for tests and tools: called with ('T', joint) for every turn and ('R', joint)
    /// or ('F', joint) for every reset and force-reset, in order. Empty in the application.
    std::function<void(char, int32_t)> mJointTrace;

    static constexpr double kRootTurn = 3.14;   // the fixed turn of the root, floor and camera
    /// Height of the floor plate's top face, on which a grounded sole is set down.
    static constexpr double kFloorTop = -8;
    static inline const QColor kLEDOn = QColor(0x30, 0x30, 0x30);
    static inline const QColor kLEDOff = QColor(0x00, 0x54, 0xFF);

protected:
    QByteArray mLeftHipBracketMaxA;
    QByteArray mRightHipBracketMaxA;

private:
    // Takes the body placement off, turns every joint (after a reset when asked), puts the
    // placement back and redraws when asked.
    void Repose(bool resetFirst, bool update);

    MotorInfoClass& Joint(int32_t j) const;
    MotorInfoClass& JointAt(int32_t position) const;
    void TurnJoint(int32_t j);
    void TurnPosition(int32_t k);
    void ResetPosition(int32_t k, bool force);
    void ResetJoint(int32_t j, bool force);
    void TurnPositions(int32_t from, int32_t to);    // ascending, or descending when from > to
    void ResetPositions(int32_t from, int32_t to, bool force);
    void BuildLegFromHip(bool left, const MyDiffuseColor* bracket);
    void BuildLegFromFoot(bool left, const MyDiffuseColor* bracket);
    void SetUpScene();
    // The world transform of the group that becomes the root for grounding g.
    std::optional<scene3d::Matrix4> RootFrameFor(int32_t g) const;
    void PlaceRootAt(const scene3d::Matrix4& frame);
    // The sole of leg b (0 left, 18 right) in the coordinates of joint b's group: the centre of
    // the foot cover's underside.
    scene3d::Vector3D SoleOf(int32_t b) const;

    scene3d::Quaternion mRootRest;  // the root's orientation without the body rotation
    scene3d::Vector3D mPlacedPos;   // the body position BODYPOSITION last applied
};

namespace robo3D {

/// A new robot model in the view at the position, set up for the robot type. Throws
/// std::out_of_range for a type outside 0..3 before anything is made.
std::shared_ptr<roboMODEL> NewRoboMODEL(scene3d::SceneView* view, int32_t robotType,
                                        std::shared_ptr<scene3d::Vector3D> position);
/// Gives joints 0..23 the type's direction flags and reverse factors.
std::shared_ptr<roboMODEL> ApplyRoboDefault(std::shared_ptr<roboMODEL> model, int32_t robotType);

} // namespace robo3D
