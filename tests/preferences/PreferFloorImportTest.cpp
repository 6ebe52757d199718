// Preferences > Floor > Select 3DMF File reads the chosen file as the floor would be read before
// anything is replaced: a file that cannot be read or holds nothing to draw is refused there with
// the reader's reason, and the former floor (the user floor file and its name) stays, after OK
// and at a later start.
#include "PreferDialogFixture.h"

#include "support/CaseName.h"
#include "support/Costly3DMFTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QByteArray kFormerFloor =
    "3DMetafile ( 1 6 Normal tableofcontents0> )\nContainer ( Box ( ) AttributeSet ( ) DiffuseColor ( 0 0 1 ) )\n";
const QByteArray kOtherFloor = "3DMetafile ( 1 6 Normal tableofcontents0> )\nTriangle ( 0 0 0 1 0 0 0 1 0 )\n";

struct BrokenFloor {
    const char* name;
    QByteArray bytes;
    const char* why; // the reader's reason, as the message gives it
};

void PrintTo(const BrokenFloor& c, std::ostream* os)
{
    *os << c.name;
}

class PreferFloorImport : public prefertest::PreferDialogFixture {
protected:
    QString UserFloorFile() const { return Maker() + QStringLiteral("/ZylRobo3D/ZylActionFloor.3dmf"); }

    // A file of the user's documents, as the open dialog will answer it.
    QString Offer(const QString& name, const QByteArray& bytes)
    {
        const QString path = settings.Documents() + QLatin1Char('/') + name;
        EXPECT_TRUE(testsupport::WriteAll(path, bytes));
        services.fileDialogs.answers.push_back(path);
        return path;
    }

    // The user's floor so far: "Former.3dmf", imported and installed through the dialog.
    void InstallFormerFloor()
    {
        Offer(QStringLiteral("Former.3dmf"), kFormerFloor);
        Run([](PreferWindow* w) {
            w->PopupMenu1_Change(5);
            w->OkBtn_Action();
        });
        ASSERT_EQ(robo3D::gFloorName, QStringLiteral("Former.3dmf"));
        ASSERT_EQ(testsupport::ReadAll(UserFloorFile()), kFormerFloor);
        ASSERT_TRUE(services.messages.shown.isEmpty());
    }

    void ExpectFormerFloor(const char* name)
    {
        EXPECT_EQ(testsupport::ReadAll(UserFloorFile()), kFormerFloor) << name;
        EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Former.3dmf")) << name;
        EXPECT_EQ(robo3D::gFloor3D, kFormerFloor) << name;
    }
};

class PreferBrokenFloorImport : public PreferFloorImport, public ::testing::WithParamInterface<BrokenFloor> {};

TEST_P(PreferBrokenFloorImport, IsRefusedWithTheReasonAndTheFormerFloorStays)
{
    const BrokenFloor& c = GetParam();
    InstallFormerFloor();
    const QString broken = Offer(QStringLiteral("Broken.3dmf"), c.bytes);
    Run([&c](PreferWindow* w) {
        w->PopupMenu1_Change(5);
        EXPECT_FALSE(w->mUse3DMF) << c.name;
        EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Former.3dmf")) << c.name;
        w->OkBtn_Action();
    });
    ExpectFormerFloor(c.name);
    ASSERT_EQ(services.messages.shown.size(), 1) << c.name;
    const QString message = services.messages.shown[0];
    EXPECT_TRUE(message.contains(QLatin1String(c.why))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(broken))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("the former floor stays"))) << message.toStdString();

    // A later start draws the former floor and says nothing.
    robo3D::Init();
    ZylAction::ReadPrefer();
    ExpectFormerFloor(c.name);
    EXPECT_EQ(services.messages.shown.size(), 1) << c.name;
}

QByteArray BinaryBytes()
{
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 37);
    return binary;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreferBrokenFloorImport,
    ::testing::Values(
        BrokenFloor{"binary", QByteArray("3DMF\0\0\0\x10\x01\x06\0\0", 12), "Binary 3DMF"},
        BrokenFloor{"bytes that are not text", BinaryBytes(), "not text"},
        BrokenFloor{"truncated", "3DMetafile ( 1 6 Normal tableofcontents0> )\nTriangle ( 0 0 0 1 0", "cut short"},
        BrokenFloor{"a group naming itself", "3DMetafile ( 1 6 Normal tableofcontents0> )\ng: DisplayGroup ( g> )\n",
                    "nested too deeply"},
        BrokenFloor{"nothing to draw", "3DMetafile ( 1 6 Normal tableofcontents0> )\n# no geometry\n",
                    "nothing to draw"},
        BrokenFloor{"a million empty faces drawn 20 times", testsupport::EmptyFacesDrawnOften(1'000'000, 20),
                    "too many elements"}),
    [](const ::testing::TestParamInfo<BrokenFloor>& info) { return testsupport::CaseName(info.param.name); });

// A file refused after a good import of the same opening leaves that import to be installed.
TEST_F(PreferFloorImport, ARefusedFileKeepsTheImportBeforeIt)
{
    InstallFormerFloor();
    Offer(QStringLiteral("Other.3dmf"), kOtherFloor);
    Offer(QStringLiteral("Broken.3dmf"), "3DMetafile ( 1 6 Normal tableofcontents0> )\n");
    Run([](PreferWindow* w) {
        w->PopupMenu1_Change(5);
        w->PopupMenu1_Change(5);
        EXPECT_TRUE(w->mUse3DMF);
        EXPECT_EQ(w->FloorDataNameST()->text(), QStringLiteral("Other.3dmf"));
        w->OkBtn_Action();
    });
    EXPECT_EQ(testsupport::ReadAll(UserFloorFile()), kOtherFloor);
    EXPECT_EQ(robo3D::gFloorName, QStringLiteral("Other.3dmf"));
    EXPECT_EQ(services.messages.shown.size(), 1);
}

} // namespace
