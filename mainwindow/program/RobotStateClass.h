#pragma once
// One robot's section of the initial-state block: name, visibility, body position and angle,
// bracket colour, foot grounding and the 24 servo values. Writes its section, applies one
// robot-level line of a block being read, and fills itself from a robot model.

#include "scene3d/Vector3D.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

class roboMODEL;

class RobotStateClass {
public:
    virtual ~RobotStateClass() = default;

    QString mName;
    int32_t mID = 0;       // not written, read or used
    QString mGlobalID;     // the value of the section's "<--ROBOT " line
    QColor mBracketColor = QColor(0, 0, 0);
    bool mHasBracketColor = false;
    bool mVisible = true;
    scene3d::Vector3D mPos;  // body position (the model's mBodyPos)
    scene3d::Vector3D mRot;  // body angle about X, Y, Z in radians
    int32_t mGrounding = 0;  // 0 free, 1 right foot, 2 left foot
    std::array<int32_t, 24> mMove{};
    bool mUp = false;        // to be filled again from its robot when the block is written

    // Text forms. Get: "FREE" / "RIGHT" / "LEFT" ("" for another value). Set: "RIGHT" 1,
    // "LEFT" 2, anything else 0.
    QString Grounding() const;
    void SetGrounding(const QString& text);
    // "r,g,b" as decimal integers; set reads three whole numbers, kept within 0..255.
    QString BracketColor() const;
    void SetBracketColor(const QString& text);
    // "-X,Y,-Z" with one decimal; set negates X and Z back.
    QString Pos() const;
    void SetPos(const QString& text);
    // The angles in degrees with one decimal; set takes degrees.
    QString Rot() const;
    void SetRot(const QString& text);
    // "ON" / "OFF"; set: "OFF", "FALSE", "HIDE", "0", "NO" (any case) hide, else show.
    QString mVisibleS() const;
    void SetVisibleS(const QString& text);
    // "G24" and ",value" per servo; set reads fields 2..25 (field 1 is not looked at).
    QString Move() const;
    void SetMove(const QString& text);

    // The section: ROBOT, NAME, [VISIBLE OFF], BODY_POS, BODY_ANGLE, [BRACKET], FOOTGROUNDING,
    // MOVE, /ROBOT, each line ending in CR LF.
    virtual QString GetInitialState() const;
    // Applies one robot-level line (keyword any case); unknown keywords change nothing.
    virtual void SetInitialState(const QString& keyword, const QString& value);
    // Fills the state from a robot model (copies of its vectors). Raises
    // platform::NilObjectError for a model without its body position or a servo joint.
    virtual void SetRobotState(const roboMODEL& robot);
};
