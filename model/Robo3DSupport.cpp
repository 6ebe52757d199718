/*
 * Passes the robot model's requests for localized words, model texts, the maker folder and number
 * formats on to the ZylAction and catalogue functions. Word, FloorPlateText and PartText pick the
 * function by an enum value or a number and return an empty result for a value they do not know.
 */
#include "model/Robo3DSupport.h"

#include "catalogue/PartModels.h"
#include "shared/NumberFormat.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionTexts.h"

#include <iterator>

namespace robo3D::detail {

QString Word(BodyWord word)
{
    switch (word) {
    case BodyWord::Left: return ZylAction::kBnLeft();
    case BodyWord::Right: return ZylAction::kBnRight();
    case BodyWord::Ankle: return ZylAction::kBnAnkle();
    case BodyWord::Knee: return ZylAction::kBnKnee();
    case BodyWord::Hip: return ZylAction::kBnHip();
    case BodyWord::Shoulder: return ZylAction::kBnShoulder();
    case BodyWord::Elbow: return ZylAction::kBnElbow();
    case BodyWord::Hand: return ZylAction::kBnHand();
    case BodyWord::Head: return ZylAction::kBnHead();
    case BodyWord::AbdAdd: return ZylAction::kBnAbdAdd();
    case BodyWord::FlexExt: return ZylAction::kBnFlexExt();
    case BodyWord::Rotate: return ZylAction::kBnRotate();
    case BodyWord::Space: return ZylAction::kBnSpace();
    }
    // Reached only by a value outside BodyWord. The switch has no default, so a compiler can warn
    // when a new word lacks its case.
    return QString();
}

QByteArray FloorPlateText(int plate)
{
    switch (plate) {
    case 0: return catalogue::GreenRect20();
    case 1: return catalogue::GreenRect50();
    case 2: return catalogue::GreenRect100();
    case 3: return catalogue::GreenRect200();
    default: return QByteArray();
    }
}

// The enum value is the index into a table of functions: HeadCover is 2 and calls the third entry.
// Entries in the wrong order would still compile and return the text of another part. Only the
// chosen function is called.
QByteArray PartText(PartModel part)
{
    using namespace catalogue;
    // In the order of PartModel.
    static QByteArray (*const members[])() = {
        BodyBracket, BodyCover, HeadCover, Goggle,
        LeftShoulderBracket, LeftUpperArmServo, LeftUpperArmBracket, LeftForeArmServo, LeftForeArmBracket,
        RightShoulderBracket, RightUpperArmServo, RightUpperArmBracket, RightForeArmServo, RightForeArmBracket,
        LeftHipBracket, LeftHipBracketA, LeftHipBracketB, LeftFemuraServo, LeftFemuraBracket,
        LeftCrurisServo, LeftCrurisBracket, LeftAnkleBracketN, LeftFootBracket, LeftFootCoverN,
        RightHipBracket, RightHipBracketA, RightHipBracketB, RightFemuraServo, RightFemuraBracket,
        RightCrurisServo, RightCrurisBracket, RightAnkleBracketN, RightFootBracket, RightFootCoverN,
    };
    // Compares 34 entries with the last enum value 33 plus 1. It catches a missing entry but not a
    // swapped pair, and it works only while RightFootCoverN stays last in PartModel.
    static_assert(std::size(members) == static_cast<std::size_t>(PartModel::RightFootCoverN) + 1);
    const auto index = static_cast<std::size_t>(part);
    // A negative value becomes a huge index in the cast and fails this test too.
    return index < std::size(members) ? members[index]() : QByteArray();
}

QString MakerFolder()
{
    return ZylAction::GetBrenmoorPreferFolder();
}

QString FormatNumber(double value)
{
    return ZylAction::FormatNumber(value, QString::fromLatin1(ZylAction::kPatternReal));
}

double ReadNumber(const QString& text)
{
    return ZylAction::ReadNumber(text);
}

} // namespace robo3D::detail
