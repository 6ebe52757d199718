/*
 * Turns a built part tree into lists of names that tests can compare. Each part text is parsed
 * once, and the address of its shared geometry becomes the key by which PartName recognises later
 * objects made from the same text. Describe lists one group without descending, taking PartName
 * for parts and JointOf for nested groups. UsePartModels has to run before the first name lookup,
 * because the name table is filled once and then kept.
 */
#include "ModelTestSupport.h"

#include "model/Robo3DSupport.h"
#include "platform/ResourcesFolder.h"

#include <QHash>

#include <cstdlib>

namespace modeltest {

using robo3D::detail::PartModel;

namespace {

// The index into this table is cast to PartModel, so the order must follow that enum; one
// misplaced entry would mislabel parts.
const char* const kNames[] = {
    "BodyBracket", "BodyCover", "HeadCover", "Goggle",
    "LeftShoulderBracket", "LeftUpperArmServo", "LeftUpperArmBracket", "LeftForeArmServo", "LeftForeArmBracket",
    "RightShoulderBracket", "RightUpperArmServo", "RightUpperArmBracket", "RightForeArmServo", "RightForeArmBracket",
    "LeftHipBracket", "LeftHipBracketA", "LeftHipBracketB", "LeftFemuraServo", "LeftFemuraBracket",
    "LeftCrurisServo", "LeftCrurisBracket", "LeftAnkleBracketN", "LeftFootBracket", "LeftFootCoverN",
    "RightHipBracket", "RightHipBracketA", "RightHipBracketB", "RightFemuraServo", "RightFemuraBracket",
    "RightCrurisServo", "RightCrurisBracket", "RightAnkleBracketN", "RightFootBracket", "RightFootCoverN",
};

// Geometry of each part model -> its name (objects made from one text share its geometry).
const QHash<const void*, QString>& GeometryNames()
{
    // The keys are bare addresses, so they identify a part only while its geometry outlives the
    // temporary object that loaded it.
    static const QHash<const void*, QString> names = [] {
        QHash<const void*, QString> h;
        for (int i = 0; i < int(std::size(kNames)); ++i) {
            scene3d::Object3D o;
            o.AddShapeFromString(robo3D::detail::PartText(static_cast<PartModel>(i)));
            if (o.MeshCount() > 0)
                h.insert(o.MeshAt(0)->Geometry.get(), QLatin1String(kNames[i]));
        }
        return h;
    }();
    return names;
}

} // namespace

void UsePartModels()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A variable that is set but empty counts as unset.
    const char* env = std::getenv("ZYL_MODEL_RESOURCES");
    platform::ResourcesFolder::SetOverride(env && *env ? QString::fromLocal8Bit(env)
                                                       : QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
}

QString PartName(const scene3d::Element3D* element)
{
    auto object = dynamic_cast<const scene3d::Object3D*>(element);
    if (!object || object->MeshCount() == 0)
        return QString();
    return GeometryNames().value(object->MeshAt(0)->Geometry.get());
}

int JointOf(const roboMODEL& model, const scene3d::Element3D* group)
{
    for (int j = 0; j < robo3D::kJointCount; ++j)
        if (model.mMotor[j] && model.mMotor[j]->mModel.get() == group)
            return j;
    // Describe shows such a foreign group as J-1.
    return -1;
}

QStringList Describe(const roboMODEL& model, const scene3d::GroupPtr& group)
{
    QStringList out;
    if (!group)
        return out;
    for (const auto& item : group->Items()) {
        if (item->IsGroup())
            out << QStringLiteral("J%1").arg(JointOf(model, item.get()));
        else
            out << PartName(item.get());
    }
    return out;
}

} // namespace modeltest
