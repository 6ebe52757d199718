#pragma once
// One joint of the articulated robot model.
//
// A joint knows its servo number and name, the axis it turns about and the pivot of the turn,
// its rest and current angle and the three signs that map a servo value onto a turn of the
// model (direction, reverse, grounding), and the 3D group mModel that carries the part models
// of the joint and the groups of the joints further out on the limb.
//
// Sign model: s = mDirection * mReverse * mGrounding (+1 or -1 for servos 0..23, 0 for the body
// joints 24 and 25). A servo value v is stored as the model angle s * (v - 100) + 100, and the
// same map turns a model angle back into the servo value. mAngle and mInitialAngle hold model
// angles; SetAngle / GetAngle / SetInitialAngle / GetInitialAngle speak servo values.

#include "model/MyDiffuseColor.h"
#include "scene3d/Group3D.h"
#include "scene3d/Object3D.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class MotorInfoClass {
public:
    /// Joint number n (0..25) and display name ("SERVO #n" when empty).
    MotorInfoClass(int32_t number, const QString& name);

    /// Axis code: bit 0 X, bit 1 Y, bit 2 Z (0..7); any other code leaves the axis as it was.
    /// Angle a is a servo value; the pivot is in the coordinates the part models are placed in.
    void Init(double angle, int32_t axisCode, const std::optional<scene3d::Vector3D>& pivot);

    /// Turns and places the group for the model angle x: it turns about the pivot, so the
    /// pivot stays where it was in the rest pose. mAngle is not changed.
    void Orientation(double x);
    /// Orientation with the current angle.
    void Orientation() { Orientation(mAngle); }
    /// Turns the group back to the rest orientation when the angle differs from the rest angle
    /// (always when force is true). mAngle is kept.
    void Reset(bool force = false);

    void SetAngle(double angle);
    double GetAngle() const;
    void SetInitialAngle(double angle);
    double GetInitialAngle() const;
    /// Sets the grounding sign (true: -1, the joint lies in a leg re-rooted at its foot),
    /// keeping the servo values of the current and the rest angle. The group is not moved.
    void SetGrounding(bool grounded);

    void SetDirection(bool flag);
    void SetDirection(bool flag, bool reversed);
    int32_t GetDirection() const;
    /// The direction flag that gives the current direction (false for joints 24 and 25).
    bool GetDirCmd() const;
    void SetReverse(double factor);
    void SetReverse(bool reversed);
    int32_t GetReverse() const;

    void AppendObject(const scene3d::GroupPtr& group);
    void AppendObject(const scene3d::ObjectPtr& object);
    void AppendObject(MotorInfoClass& joint);
    /// A new part from 3DMF text, tinted when a colour is given. A text the 3D layer cannot
    /// read still gives an (empty) item, so the item indices of the group stay as built.
    void AppendObject(const QByteArray& modelText, const MyDiffuseColor* color);
    /// As above, moved by the offset first; nothing is appended when the offset is missing.
    void AppendObject(const QByteArray& modelText, const scene3d::Vector3D* offset,
                      const MyDiffuseColor* color);
    static void SetDiffuseColor(scene3d::Object3D* object, const QColor& color);

    /// The model angle for display and tests.
    double ModelAngle() const { return mAngle; }
    double ModelInitialAngle() const { return mInitialAngle; }
    double GroundingSign() const { return mGrounding; }

    std::optional<scene3d::Quaternion> mInitialOrientation;
    std::optional<scene3d::Vector3D> mAboutAxis;
    std::optional<scene3d::Vector3D> mMotorAxis;
    double mLength = 0;
    int32_t mID = 0;
    double mAxisAngle = 0;
    std::optional<scene3d::Vector3D> mInitialPosition;
    scene3d::GroupPtr mModel;
    QString mName;
    bool mMotorON = false;
    int32_t mHeadMotor = 0;

protected:
    double Sign() const { return mDirection * mReverse * mGrounding; }

    double mInitialAngle = 0;
    double mAngle = 0;
    double mDirection = 0;
    double mGrounding = 0;
    double mReverse = 0;
};
