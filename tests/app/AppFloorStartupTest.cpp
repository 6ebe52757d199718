// A floor model that cannot be drawn, left as the user's floor (Preferences > Select 3DMF File
// copies the chosen file into the settings folder), never stops the start: the window draws the
// default floor and the user is told once which file failed and why.
#include "AppTestSupport.h"

#include "catalogue/PartModels.h"
#include "model/robo3D.h"
#include "model/roboMODEL.h"
#include "shared/ZylActionPrefer.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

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
        InstallSettings();
        ASSERT_TRUE(testsupport::WriteAll(FloorPath(), bytes));
    }
    // The settings name the user's floor `names` times.
    void InstallSettings(int names = 1)
    {
        ASSERT_TRUE(testsupport::WriteAll(QDir(Model3DFolder()).filePath(QStringLiteral("ZylRobo3D.prf")),
                                          QByteArray("gFloorName\nMy Floor\n").repeated(names) + "gFloorScaleX\n2\n"));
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

// How often a file is opened, as the system tells (inotify), from the watch's start on. Closes
// are watched too: the system merges an event with the one before it when they are the same.
class OpenCounter {
public:
    explicit OpenCounter(const QString& path)
        : mFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (mFd >= 0)
            mWatch = inotify_add_watch(mFd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
    }
    ~OpenCounter()
    {
        if (mFd >= 0)
            close(mFd);
    }
    bool Watching() const { return mFd >= 0 && mWatch >= 0; }
    int Opens()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = read(mFd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->mask & IN_OPEN)
                    ++mOpens;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return mOpens;
    }

private:
    int mFd;
    int mWatch = -1;
    int mOpens = 0;
};

// However many keys of the settings name the user's floor, its file is opened and read once,
// for the last of them.
TEST_F(AppFloorStartupTest, AFloorNamedByManyKeysIsReadOnce)
{
    InstallSettings(300);
    ASSERT_TRUE(testsupport::WriteAll(FloorPath(), "3DMetafile ( 1 6 Normal tableofcontents0> )\nBox ( )\n"));
    OpenCounter opens(FloorPath());
    ASSERT_TRUE(opens.Watching());
    app->Launch({});
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("My Floor"));
    EXPECT_EQ(robo3D::gFloorScale.X, 2);
    const scene3d::ObjectPtr floor = FloorOf(OnlyWindow());
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->MeshCount(), 1);
    EXPECT_TRUE(services.messages.shown.isEmpty());
    EXPECT_EQ(opens.Opens(), 1);
}

// A floor model file that is no regular file (a link to a device, a pipe, a folder) is refused
// as the opened file says, without reading it: the default floor is drawn and the message names
// the reason.
struct SpecialFloor {
    const char* name;
    std::function<bool(const QString& path)> make;
};

void PrintTo(const SpecialFloor& c, std::ostream* os)
{
    *os << c.name;
}

class AppSpecialFloorTable : public apptest::AppFixture, public ::testing::WithParamInterface<SpecialFloor> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        robo3D::InstallPreferHooks();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        ZylAction::SetModel3DPreferHandlers({}, {});
    }
};

TEST_P(AppSpecialFloorTable, IsRefusedAsNoRegularFile)
{
    const SpecialFloor& c = GetParam();
    const QString folder = QDir(settings.Preferences()).filePath(QStringLiteral("Brenmoor Utilities/ZylRobo3D"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(testsupport::WriteAll(QDir(folder).filePath(QStringLiteral("ZylRobo3D.prf")),
                                      "gFloorName\nMy Floor\ngFloorScaleX\n2\n"));
    const QString floorPath = QDir(folder).filePath(QStringLiteral("ZylActionFloor.3dmf"));
    ASSERT_TRUE(c.make(floorPath)) << c.name;
    app->Launch({});

    ASSERT_EQ(Windows().size(), 1) << c.name;
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Green Rect 20x20x1")) << c.name;
    EXPECT_EQ(robo3D::gFloorScale.X, 2) << c.name;
    ASSERT_FALSE(Windows()[0]->Robots().empty());
    const scene3d::ObjectPtr floor = Windows()[0]->Robots()[0]->mFloor;
    ASSERT_TRUE(floor) << c.name;
    scene3d::Object3D plate;
    ASSERT_TRUE(plate.AddShapeFromString(catalogue::GreenRect20()));
    EXPECT_EQ(floor->MeshCount(), plate.MeshCount()) << c.name;
    ASSERT_EQ(services.messages.shown.size(), 1) << c.name;
    const QString message = services.messages.shown[0];
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(floorPath) + QStringLiteral(": It is not a regular file.")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1Char('?'))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppSpecialFloorTable,
    ::testing::Values(
        SpecialFloor{"link_to_dev_null", [](const QString& p) { return QFile::link(QStringLiteral("/dev/null"), p); }},
        SpecialFloor{"link_to_dev_zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
        SpecialFloor{"pipe", [](const QString& p) { return mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        SpecialFloor{"folder", [](const QString& p) { return QDir().mkpath(p); }}),
    [](const ::testing::TestParamInfo<SpecialFloor>& info) { return std::string(info.param.name); });

} // namespace
