#pragma once
// The robot model's links to its neighbours: the localized body-part words, the floor plates of
// the Resources folder, the maker folder and the shared number formats. Kept in one place so
// the rest of the module reads as plain robot code.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>

namespace robo3D::detail {

enum class BodyWord { Left, Right, Ankle, Knee, Hip, Shoulder, Elbow, Hand, Head, AbdAdd, FlexExt, Rotate, Space };

/// The localized body-part word in the user's language.
QString Word(BodyWord word);

/// Text of a floor plate of the Resources folder: 0 GreenRect20, 1 GreenRect50, 2 GreenRect100,
/// 3 GreenRect200.
QByteArray FloorPlateText(int plate);

/// The part models of the robot, named as their files in the Resources folder.
enum class PartModel {
    BodyBracket, BodyCover, HeadCover, Goggle,
    LeftShoulderBracket, LeftUpperArmServo, LeftUpperArmBracket, LeftForeArmServo, LeftForeArmBracket,
    RightShoulderBracket, RightUpperArmServo, RightUpperArmBracket, RightForeArmServo, RightForeArmBracket,
    LeftHipBracket, LeftHipBracketA, LeftHipBracketB, LeftFemuraServo, LeftFemuraBracket,
    LeftCrurisServo, LeftCrurisBracket, LeftAnkleBracketN, LeftFootBracket, LeftFootCoverN,
    RightHipBracket, RightHipBracketA, RightHipBracketB, RightFemuraServo, RightFemuraBracket,
    RightCrurisServo, RightCrurisBracket, RightAnkleBracketN, RightFootBracket, RightFootCoverN,
};

/// The 3DMF text of a part model (read once per run; empty when its file is missing).
QByteArray PartText(PartModel part);

/// The maker folder "Brenmoor Utilities" (created when missing); empty when there is none.
QString MakerFolder();

/// A number in the pattern "#.##########".
QString FormatNumber(double value);
/// The leading number of a text (0 when there is none).
double ReadNumber(const QString& text);

/// Default table entries of robo3D::Init; the settings reader mends bad reverses and limits
/// with them.
bool DefaultDirOf(int32_t robotType, int servo);
int32_t DefaultReverseOf(int32_t robotType, int servo);
std::pair<int32_t, int32_t> DefaultLimitOf(int32_t robotType, int servo);

} // namespace robo3D::detail
