// A floor model that cannot be drawn, left as the user's floor (Preferences > Select 3DMF File
// copies the chosen file into the settings folder), never stops the start: the window draws the
// default floor and the user is told once which file failed and why.
#include "AppTestSupport.h"

#include "catalogue/PartModels.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "shared/ZylActionPrefer.h"

#include <QDir>

namespace {

struct BadFloor {
    const char* name;
    QByteArray bytes;
    const char* why; // what the message says of the file
};

void PrintTo(const BadFloor& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray ReaderFixture(const char* name)
{
    return testsupport::ReadAll(QStringLiteral(ZYL_SOURCE_DIR "/tests/scene3d/data/") + QLatin1String(name));
}

class AppFloorStartupTest : public apptest::AppFixture, public ::testing::WithParamInterface<BadFloor> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        robo3D::InstallPreferHooks(); // as the executable does before its start
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        ZylAction::SetModel3DPreferHandlers({}, {});
    }

    QString Model3DFolder() const
    {
        return QDir(settings.Preferences()).filePath(QStringLiteral("Brenmoor Utilities/ZylRobo3D"));
    }
    QString FloorPath() const { return QDir(Model3DFolder()).filePath(QStringLiteral("ZylActionFloor.3dmf")); }

    // The settings name the user's floor, and its file holds these bytes.
    void InstallFloor(const QByteArray& bytes)
    {
        ASSERT_TRUE(testsupport::WriteAll(QDir(Model3DFolder()).filePath(QStringLiteral("ZylRobo3D.prf")),
                                          "gFloorName\nMy Floor\ngFloorScaleX\n2\n"));
        ASSERT_TRUE(testsupport::WriteAll(FloorPath(), bytes));
    }

    // The floor the first robot of a window put into its scene.
    static scene3d::ObjectPtr FloorOf(ActionWindow* w)
    {
        if (!w || w->Robots().empty() || !w->Robots()[0])
            return nullptr;
        return w->Robots()[0]->mFloor;
    }
};

TEST_P(AppFloorStartupTest, StartsWithTheDefaultFloorAndSaysOnceWhichFileFailed)
{
    const BadFloor& c = GetParam();
    ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
    InstallFloor(c.bytes);
    app->Launch({});

    ASSERT_EQ(Windows().size(), 1) << c.name;
    const scene3d::ObjectPtr floor = FloorOf(OnlyWindow());
    ASSERT_TRUE(floor) << c.name;
    scene3d::Object3D plate;
    ASSERT_TRUE(plate.AddShapeFromString(catalogue::GreenRect20()));
    EXPECT_EQ(floor->MeshCount(), plate.MeshCount()) << c.name;
    EXPECT_GT(floor->MeshCount(), 0) << c.name;
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Green Rect 20x20x1")) << c.name;
    EXPECT_EQ(robo3D::gFloorScale.X, 2) << c.name << ": the rest of the settings is read";

    ASSERT_EQ(services.messages.shown.size(), 1) << c.name;
    const QString message = services.messages.shown[0];
    EXPECT_TRUE(message.contains(QStringLiteral("\"My Floor\""))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(FloorPath()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String(c.why))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Green Rect 20x20x1"))) << message.toStdString();

    // Another window draws the same floor and says nothing more.
    app->DoFileNew();
    ASSERT_EQ(Windows().size(), 2);
    const scene3d::ObjectPtr second = FloorOf(Windows()[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->MeshCount(), plate.MeshCount());
    EXPECT_EQ(services.messages.shown.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppFloorStartupTest,
    ::testing::Values(
        BadFloor{"group_names_itself", ReaderFixture("group_names_itself.3dmf"), "nested too deeply"},
        BadFloor{"group_names_itself_by_number", ReaderFixture("group_names_itself_by_number.3dmf"),
                 "nested too deeply"},
        BadFloor{"groups_name_each_other", ReaderFixture("groups_name_each_other.3dmf"), "nested too deeply"},
        BadFloor{"nothing_to_draw", "3DMetafile ( 1 6 Normal tableofcontents0> )\n# no geometry\n",
                 "nothing to draw"},
        BadFloor{"binary", QByteArray("3DMF\0\0\0\x10\x01\x06\0\0", 12), "Binary 3DMF"},
        BadFloor{"truncated", "3DMetafile ( 1 6 Normal tableofcontents0> )\nTriangle ( 0 0 0 1 0",
                 "cut short"}),
    [](const ::testing::TestParamInfo<BadFloor>& info) { return std::string(info.param.name); });

// A floor model that reads is the window's floor, and nothing is said.
TEST_F(AppFloorStartupTest, AFloorModelThatReadsIsDrawn)
{
    InstallFloor("3DMetafile ( 1 6 Normal tableofcontents0> )\nBox ( ) Triangle ( 0 0 0 1 0 0 0 1 0 )\n");
    app->Launch({});
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("My Floor"));
    const scene3d::ObjectPtr floor = FloorOf(OnlyWindow());
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->MeshCount(), 1);
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

} // namespace
