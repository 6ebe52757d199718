#include "model/Robo3DSupport.h"

#include "platform/LocalizedText.h"
#include "platform/ResourcesFolder.h"
#include "platform/UserFolders.h"

#if __has_include("app/catalogue/PartModels.h")
#include "app/catalogue/PartModels.h"
#define ZYL_MODEL_HAS_CATALOGUE 1
#endif

#include <QDir>
#include <QFile>
#include <QHash>

#include <cmath>

namespace robo3D::detail {

QString Word(BodyWord word)
{
    using platform::Localized;
    switch (word) {
    case BodyWord::Left: return Localized(QStringLiteral("ZylAction.kBnLeft"), QStringLiteral("Left"));
    case BodyWord::Right: return Localized(QStringLiteral("ZylAction.kBnRight"), QStringLiteral("Right"));
    case BodyWord::Ankle: return Localized(QStringLiteral("ZylAction.kBnAnkle"), QStringLiteral("Ankle"));
    case BodyWord::Knee: return Localized(QStringLiteral("ZylAction.kBnKnee"), QStringLiteral("Knee"));
    case BodyWord::Hip: return Localized(QStringLiteral("ZylAction.kBnHip"), QStringLiteral("Hip"));
    case BodyWord::Shoulder: return Localized(QStringLiteral("ZylAction.kBnShoulder"), QStringLiteral("Shoulder"));
    case BodyWord::Elbow: return Localized(QStringLiteral("ZylAction.kBnElbow"), QStringLiteral("Elbow"));
    case BodyWord::Hand: return Localized(QStringLiteral("ZylAction.kBnHand"), QStringLiteral("Hand"));
    case BodyWord::Head: return Localized(QStringLiteral("ZylAction.kBnHead"), QStringLiteral("Head"));
    case BodyWord::AbdAdd: return Localized(QStringLiteral("ZylAction.kBnAbdAdd"), QStringLiteral("Abd/Add"));
    case BodyWord::FlexExt: return Localized(QStringLiteral("ZylAction.kBnFlexExt"), QStringLiteral("Flex/Ext"));
    case BodyWord::Rotate: return Localized(QStringLiteral("ZylAction.kBnRotate"), QStringLiteral("Rotate"));
    case BodyWord::Space: return Localized(QStringLiteral("ZylAction.kBnSpace"), QString());
    }
    return QString();
}

namespace {

// Until the resource catalogue serves them: each file read once per run.
[[maybe_unused]] QByteArray ResourceText(const QString& fileName)
{
    static QHash<QString, QByteArray> cache;
    auto it = cache.find(fileName);
    if (it != cache.end())
        return it.value();
    QByteArray text;
    const QString path = platform::ResourcesFolder::FilePath(fileName);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        text = file.readAll();
    cache.insert(fileName, text);
    return text;
}

const char* const kPartNames[] = {
    "BodyBracket", "BodyCover", "HeadCover", "Goggle",
    "LeftShoulderBracket", "LeftUpperArmServo", "LeftUpperArmBracket", "LeftForeArmServo", "LeftForeArmBracket",
    "RightShoulderBracket", "RightUpperArmServo", "RightUpperArmBracket", "RightForeArmServo", "RightForeArmBracket",
    "LeftHipBracket", "LeftHipBracketA", "LeftHipBracketB", "LeftFemuraServo", "LeftFemuraBracket",
    "LeftCrurisServo", "LeftCrurisBracket", "LeftAnkleBracketN", "LeftFootBracket", "LeftFootCoverN",
    "RightHipBracket", "RightHipBracketA", "RightHipBracketB", "RightFemuraServo", "RightFemuraBracket",
    "RightCrurisServo", "RightCrurisBracket", "RightAnkleBracketN", "RightFootBracket", "RightFootCoverN",
};

} // namespace

#ifdef ZYL_MODEL_HAS_CATALOGUE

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

QByteArray PartText(PartModel part)
{
    using namespace catalogue;
    static QByteArray (*const members[])() = {
        BodyBracket, BodyCover, HeadCover, Goggle,
        LeftShoulderBracket, LeftUpperArmServo, LeftUpperArmBracket, LeftForeArmServo, LeftForeArmBracket,
        RightShoulderBracket, RightUpperArmServo, RightUpperArmBracket, RightForeArmServo, RightForeArmBracket,
        LeftHipBracket, LeftHipBracketA, LeftHipBracketB, LeftFemuraServo, LeftFemuraBracket,
        LeftCrurisServo, LeftCrurisBracket, LeftAnkleBracketN, LeftFootBracket, LeftFootCoverN,
        RightHipBracket, RightHipBracketA, RightHipBracketB, RightFemuraServo, RightFemuraBracket,
        RightCrurisServo, RightCrurisBracket, RightAnkleBracketN, RightFootBracket, RightFootCoverN,
    };
    static_assert(std::size(members) == std::size(kPartNames));
    return members[static_cast<int>(part)]();
}

#else  // until the resource catalogue is built

QByteArray FloorPlateText(int plate)
{
    static const char* const names[] = {"GreenRect20", "GreenRect50", "GreenRect100", "GreenRect200"};
    if (plate < 0 || plate > 3)
        return QByteArray();
    return ResourceText(QLatin1String(names[plate]) + QLatin1String(".3dmf"));
}

QByteArray PartText(PartModel part)
{
    return ResourceText(QLatin1String(kPartNames[static_cast<int>(part)]) + QLatin1String(".3dmf"));
}

#endif

QString MakerFolder()
{
    using platform::UserFolders;
    QString base = UserFolders::Path(UserFolders::Kind::Preferences);
    if (base.isEmpty())
        base = UserFolders::Path(UserFolders::Kind::Documents);
    if (base.isEmpty())
        return QString();
    UserFolders::CreateFolder(base);
    QDir dir(base);
    if (!dir.exists() || !dir.mkpath(QStringLiteral("Brenmoor Utilities")))
        return QString();
    return dir.filePath(QStringLiteral("Brenmoor Utilities"));
}

QString FormatNumber(double value)
{
    QString s = QString::number(value, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

double ReadNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int start = i;
    while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.')))
        ++i;
    bool ok = false;
    double v = t.left(i).toDouble(&ok);
    if (!ok || i == start)
        return 0;
    return std::isfinite(v) ? v : 0;
}

} // namespace robo3D::detail
