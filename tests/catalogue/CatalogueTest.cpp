/*
 * Checks how the catalogue's entry functions turn files of the Resources folder into models,
 * pictures and a sound, and how long they keep them. The fixture's tests write files into a
 * temporary folder, call an entry, change or remove the file and call again, so the second answer
 * shows what was kept. A model or sound settles on its first call, even a failed one, while a
 * picture is tried again until it can be read. What the entries keep outlives a test, so the
 * fixture resets it before and after each one. The last test leaves the fixture aside and inspects
 * the files in the source tree.
 */
#include "catalogue/PartModels.h"
#include "catalogue/Pictures.h"
#include "platform/NilObjectError.h"
#include "platform/ResourcesFolder.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using platform::ResourcesFolder;
using testsupport::WriteAll;

namespace {

// A Resources folder of our own for each test, and every catalogue entry back to unread.
class CatalogueTest : public ::testing::Test {
protected:
    // The folder and its override have to be in place before a test calls an entry, because a
    // model's first read is the one that counts.
    void SetUp() override
    {
        mResources = mRoot.filePath("Resources");
        QDir().mkpath(mResources);
        ResourcesFolder::SetOverride(mResources);
        catalogue::ResetModelsForTesting();
        catalogue::ResetPicturesForTesting();
    }
    // The override, the unavailable flag and the loaded entries are shared by the whole process,
    // so they are undone here even though only one test sets the flag.
    void TearDown() override
    {
        ResourcesFolder::SetOverride(QString());
        ResourcesFolder::SetExecutableUnavailable(false);
        catalogue::ResetModelsForTesting();
        catalogue::ResetPicturesForTesting();
    }
    QString Res(const QString& name) const { return QDir(mResources).filePath(name); }

    // A white BMP laid out as a button picture, two halves of w pixels side by side: Button(32,
    // 32) gives an image of 64 by 32.
    static QByteArray Button(int w, int h)
    {
        QImage image(2 * w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }

    // Deleted with its contents when the test ends. Resources lies one level below it, so that a
    // test can also put a file beside the folder.
    QTemporaryDir mRoot;
    QString mResources;
};

} // namespace

TEST_F(CatalogueTest, ModelIsReadOnceAndKeptForTheRun)
{
    ASSERT_TRUE(WriteAll(Res("GreenRect20.3dmf"), "first\r\ntext"));
    EXPECT_EQ(catalogue::GreenRect20(), QByteArray("first\r\ntext")); // bytes unchanged
    ASSERT_TRUE(WriteAll(Res("GreenRect20.3dmf"), "changed"));
    EXPECT_EQ(catalogue::GreenRect20(), QByteArray("first\r\ntext"));
    QFile::remove(Res("GreenRect20.3dmf"));
    EXPECT_EQ(catalogue::GreenRect20(), QByteArray("first\r\ntext"));
}

TEST_F(CatalogueTest, MissingModelStaysMissingEvenWhenPutInPlaceLater)
{
    // This failed call is what settles the entry: it counts as the one read, so the file written
    // next is not looked at.
    EXPECT_TRUE(catalogue::GreenRect50().isEmpty());
    ASSERT_TRUE(WriteAll(Res("GreenRect50.3dmf"), "late"));
    EXPECT_TRUE(catalogue::GreenRect50().isEmpty());
}

TEST_F(CatalogueTest, EmptyModelFileAndOneMemberLoadsNoOther)
{
    ASSERT_TRUE(WriteAll(Res("Goggle.3dmf"), ""));
    ASSERT_TRUE(WriteAll(Res("HeadCover.3dmf"), "head"));
    // An empty file gives the same empty result as a missing one. Had this call loaded the other
    // models too, HeadCover would answer "head" below.
    EXPECT_TRUE(catalogue::Goggle().isEmpty());
    // HeadCover was not touched by the Goggle call: a change before its first call is seen.
    ASSERT_TRUE(WriteAll(Res("HeadCover.3dmf"), "head2"));
    EXPECT_EQ(catalogue::HeadCover(), QByteArray("head2"));
}

// The search goes neither up to the parent folder nor down into subfolders.
TEST_F(CatalogueTest, FilesOutsideTheFolderAreNotFound)
{
    ASSERT_TRUE(WriteAll(mRoot.filePath("BodyCover.3dmf"), "beside"));
    ASSERT_TRUE(WriteAll(Res("sub/BodyBracket.3dmf"), "below"));
    EXPECT_TRUE(catalogue::BodyCover().isEmpty());
    EXPECT_TRUE(catalogue::BodyBracket().isEmpty());
}

TEST_F(CatalogueTest, UnreachableExecutableRaisesOnceThenGivesEmptyText)
{
    // SetUp's override has to go first, so that finding the folder depends on the executable
    // again.
    ResourcesFolder::SetOverride(QString());
    ResourcesFolder::SetExecutableUnavailable(true);
    EXPECT_THROW(catalogue::LeftHipBracketA(), platform::NilObjectError);
    // The call that threw already used up the entry's one read, so this one returns empty text
    // without looking for the folder again.
    EXPECT_NO_THROW(EXPECT_TRUE(catalogue::LeftHipBracketA().isEmpty()));
}

TEST_F(CatalogueTest, ReleaseDropsTextsButKeepsMembersLoaded)
{
    ASSERT_TRUE(WriteAll(Res("BodyCover.3dmf"), "cover"));
    EXPECT_EQ(catalogue::BodyCover(), QByteArray("cover"));
    catalogue::ReleaseModels();
    // The file is still there, but the entry counts as read and is not loaded again.
    // ResetModelsForTesting, in contrast, puts entries back to unread.
    EXPECT_TRUE(catalogue::BodyCover().isEmpty());
}

TEST_F(CatalogueTest, PicturesAreSharedAndRetriedUntilRead)
{
    // Unlike a missing model, a null picture is not kept, so the call after the file is written
    // finds it.
    EXPECT_EQ(catalogue::RunAppBtn(), nullptr);
    ASSERT_TRUE(WriteAll(Res("RunAppBtn.bmp"), Button(32, 32)));
    const catalogue::Picture first = catalogue::RunAppBtn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(64, 32));
    EXPECT_EQ(catalogue::RunAppBtn().get(), first.get()); // the same object, never a copy
    QFile::remove(Res("RunAppBtn.bmp"));
    EXPECT_EQ(catalogue::RunAppBtn().get(), first.get());
}

TEST_F(CatalogueTest, HyphenatedFileNames)
{
    struct Row {
        catalogue::Picture (*entry)();
        const char* file;
    } rows[] = {
        {&catalogue::Killsmall, "Kill-small.bmp"},
        {&catalogue::DebuggerEditCodesmall, "DebuggerEditCode-small.bmp"},
        {&catalogue::GoForwardsmall, "GoForward-small.bmp"},
        {&catalogue::GoBacksmall, "GoBack-small.bmp"},
    };
    // The order matters: the name without the hyphen is tried first and must give null. As null is
    // not kept, the same entry can then be called again with its real file in place.
    for (const Row& r : rows) {
        // A file named after the entry is not the entry's file.
        ASSERT_TRUE(WriteAll(Res(QString::fromLatin1(r.file).remove('-')), Button(16, 16)));
        EXPECT_EQ(r.entry(), nullptr) << r.file;
        ASSERT_TRUE(WriteAll(Res(r.file), Button(16, 16)));
        EXPECT_NE(r.entry(), nullptr) << r.file;
    }
}

TEST_F(CatalogueTest, OddSizedOrBrokenPictures)
{
    ASSERT_TRUE(WriteAll(Res("LogoPic.bmp"), Button(10, 7)));
    ASSERT_NE(catalogue::LogoPic(), nullptr);
    // Button doubles the width, so 10 by 7 becomes 20 by 7. Neither the odd height nor the unusual
    // size leads to scaling or refusal.
    EXPECT_EQ(catalogue::LogoPic()->size(), QSize(20, 7)); // used unchanged
    // The text begins with the BMP signature but cannot be decoded, and the entry answers null as
    // for a missing file.
    ASSERT_TRUE(WriteAll(Res("LogoMsk.bmp"), "BM not really a picture"));
    EXPECT_EQ(catalogue::LogoMsk(), nullptr);
}

TEST_F(CatalogueTest, SoundIsTriedOnlyOnce)
{
    EXPECT_EQ(catalogue::se033wav(), nullptr);
    // The length is given because the literal contains zero bytes: without it QByteArray would
    // stop at the first one and keep 5 of the 12 bytes.
    ASSERT_TRUE(WriteAll(Res("se033wav.wav"), QByteArray("RIFF\x04\0\0\0WAVE", 12)));
    EXPECT_EQ(catalogue::se033wav(), nullptr);
}

TEST_F(CatalogueTest, SoundPlaysThroughTheSoundService)
{
    // The fake services have to be in place before Play, so that the sound is recorded in played
    // instead of being heard.
    testsupport::ScopedServices services;
    ASSERT_TRUE(WriteAll(Res("se033wav.wav"), QByteArray("RIFF\x04\0\0\0WAVEfmt ", 16)));
    const auto sound = catalogue::se033wav();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(catalogue::se033wav().get(), sound.get());
    sound->Play();
    EXPECT_EQ(services.sound.played, QStringList{Res("se033wav.wav")});
    catalogue::ReleaseSound();
    // As with released models, the file still exists but the entry has had its one try, so it
    // stays null.
    EXPECT_EQ(catalogue::se033wav(), nullptr);
}

TEST(ShippedResources, EveryCatalogueFileIsInTheGeneratedFolder)
{
    const QDir shipped(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    for (const QString& name : catalogue::PartModelFileNames()) {
        QFile f(shipped.filePath(name));
        // A model file that cannot be opened ends the whole test here, so the pictures and the
        // logo are then not checked.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(f.readAll().startsWith("3DMetafile")) << name.toStdString();
    }
    // Every picture at the size its users draw it: a button picture twice the button's width.
    struct Pic {
        const char* file;
        QSize size;
    } pictures[] = {
        {"RunAppBtn.bmp", {64, 32}}, {"PauseBtn2.bmp", {64, 32}}, {"Kill-small.bmp", {32, 16}},
        {"ReadMOVEButton2.bmp", {64, 32}}, {"FootReleaceBtnE.bmp", {64, 32}}, {"FootRightBtnE.bmp", {64, 32}},
        {"FootLeftBtnE.bmp", {64, 32}}, {"GroundingBtn.bmp", {64, 32}}, {"GroundingBtn16.bmp", {32, 16}},
        {"DebuggerEditCode-small.bmp", {32, 16}}, {"GoForward-small.bmp", {32, 16}},
        {"GoBack-small.bmp", {32, 16}}, {"RowAdd.bmp", {32, 16}}, {"RowDelete.bmp", {32, 16}},
        {"ModuleSmallBtn.bmp", {32, 16}}, {"ScreenShot.bmp", {32, 16}}, {"Serialbtn.bmp", {64, 32}},
        {"DeleteBtn.bmp", {64, 32}}, {"ZylAWPIC.bmp", {200, 200}}, {"ZylAWMSK.bmp", {200, 200}},
        {"LogoPic.bmp", {300, 80}}, {"LogoMsk.bmp", {300, 80}},
    };
    for (const Pic& p : pictures) {
        const QImage image(shipped.filePath(p.file));
        // A missing or unreadable file gives a null image of size 0 by 0, so it fails this
        // comparison too and needs no check of its own.
        EXPECT_EQ(image.size(), p.size) << p.file;
    }
    // A button mask is black where the face is drawn and white at its transparent corners.
    const QImage run(shipped.filePath("RunAppBtn.bmp"));
    // The mask is the right half of the 64 pixel wide picture and starts at x = 32. Its centre is
    // therefore at (48, 16) and its top left corner at (32, 0).
    EXPECT_EQ(qGray(run.pixel(32 + 16, 16)), 0);
    EXPECT_EQ(qGray(run.pixel(32, 0)), 255);
    EXPECT_TRUE(QFile::exists(shipped.filePath("se033wav.wav")));

    // The logo's word lies whole inside the picture: the mask's border is white all round (a
    // word wider than the picture loses its last letter), and there is a word at all.
    const QImage logo(shipped.filePath("LogoMsk.bmp"));
    int opaque = 0;
    // Stays -1 if the mask has no dark pixel. That would pass the check on the right margin, so
    // the count of opaque pixels has to be checked as well.
    int rightmost = -1;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (qGray(logo.pixel(x, y)) < 128) {
                ++opaque;
                rightmost = std::max(rightmost, x);
                EXPECT_TRUE(x > 0 && y > 0 && x < logo.width() - 1 && y < logo.height() - 1) << x << "," << y;
            }
    EXPECT_GT(opaque, 500);
    // At a width of 300 the last dark column may be 295 at most, which leaves the four columns 296
    // to 299 free.
    EXPECT_LT(rightmost, logo.width() - 4);
}
