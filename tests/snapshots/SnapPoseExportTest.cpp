// Taking a pose snapshot on the fake clock (5 March 2011 09:07:03) and fake services.
#include "SnapshotTestSupport.h"

#include "snapshots/SnapPoseExport.h"
#include "snapshots/files/JPEGClass.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace snaptest;
using Answer = platform::MessageService::Answer;

namespace {

// Drives the pose snapshot export through its modal name dialog and checks what ends up on disk:
// the file name, the code stored as the JPEG comment and the stamp in the picture, besides the
// sound and the questions asked. The export does not return while the dialog is open, so a test
// queues its answer with RespondWith before the call, and a zero timer clicks the button once the
// modal loop runs. The fake clock stands still, so repeated exports propose the same name, which
// the collision cases build on.
class TakeSnapshot : public SnapshotFixture {
protected:
    // The dialog answers OK (after typing `name` when it is given) or Cancel.
    void RespondWith(bool ok, const QString& name = QString())
    {
        // isNull, not isEmpty, decides here: QString::fromUtf8("") is empty but not null, so the
        // case with an empty typed name clears the field, while the default argument leaves the
        // proposed name alone.
        WhenDialogOpens([ok, name](PoseShotNameWindow* w) {
            if (!name.isNull())
                w->NameEF()->setText(name);
            QTest::mouseClick(ok ? w->PushButton1() : w->PushButton2(), Qt::LeftButton);
        });
    }
    QString Target(const char* name) const { return SnapFolder() + QLatin1Char('/') + QLatin1String(name); }
    static QByteArray CommentOf(const QString& path) { return JPEGClass(path).GetComment(); }

    // The Japanese letters and the bare carriage return must come back unchanged, so a conversion
    // to a local code page or of line ends would show up in the comparisons with toUtf8().
    const QString kCode = QStringLiteral("'ポーズ\rMOVE G24,100,90");
};

TEST_F(TakeSnapshot, OKSavesTheDateTimeNameWithTheCodeAsComment)
{
    RespondWith(true);
    SnapPoseModule::DoExpotJPEGImage(Picture(), kCode);
    const QString path = Target("20110305090703.jpg");
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(CommentOf(path), kCode.toUtf8());
    EXPECT_EQ(services.sound.played.size(), 1);
    EXPECT_TRUE(services.sound.played.value(0).endsWith(QStringLiteral("se033wav.wav")));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "JPEG"));
    EXPECT_EQ(saved.size(), QSize(200, 200));
    // The source picture is plain blue, so red pixels can come only from the stamp. JPEG blurs
    // thin strokes, hence a lower bound instead of an exact count.
    EXPECT_GT(RedPixels(saved, QRect(10, 6, 150, 16)), 20); // the stamp is in the picture
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(TakeSnapshot, CancelSavesNothing)
{
    RespondWith(false);
    SnapPoseModule::DoExpotJPEGImage(Picture(), kCode);
    EXPECT_TRUE(QDir(SnapFolder()).entryList(QDir::Files).isEmpty());
    // The sound belongs to taking the snapshot, not to saving it, so it plays on Cancel too.
    EXPECT_EQ(services.sound.played.size(), 1);
}

TEST_F(TakeSnapshot, NoPicturePlaysTheSoundOnly)
{
    bool opened = false;
    WhenDialogOpens([&opened](PoseShotNameWindow* w) {
        opened = true;
        w->PushButton2_Action();
    });
    SnapPoseModule::DoExpotJPEGImage(QImage(), kCode);
    // Without a dialog no modal loop has run, so the zero timer is still pending. Running it here
    // gives `opened` a real chance to change, and keeps the timer from firing in a later test with
    // a reference to this dead local.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(PoseShotNameWindow::Existing(), nullptr);
    EXPECT_EQ(services.sound.played.size(), 1);
    EXPECT_TRUE(QDir(SnapFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(TakeSnapshot, ADeletedFolderIsMadeAgain)
{
    ASSERT_TRUE(QDir(SnapFolder()).removeRecursively());
    RespondWith(true);
    SnapPoseModule::DoExpotJPEGImage(Picture(), kCode);
    EXPECT_TRUE(QFileInfo(Target("20110305090703.jpg")).isFile());
}

TEST_F(TakeSnapshot, NoFolderAsksWhereWithTheSaveDialog)
{
    SnapPoseModule::gSnapPoseFolder.clear();
    const QString chosen = settings.Documents() + QStringLiteral("/mine.jpg");
    services.fileDialogs.answers.push_back(chosen);
    RespondWith(true);
    SnapPoseModule::DoExpotJPEGImage(Picture(), kCode);
    EXPECT_EQ(services.fileDialogs.lastDefaultName, QStringLiteral("20110305090703.jpg"));
    EXPECT_EQ(services.fileDialogs.lastFilters.size(), 1);
    EXPECT_EQ(CommentOf(chosen), kCode.toUtf8());

    // A cancelled save dialog saves nothing.
    RespondWith(true);
    // The one queued file name was used up by the first export, so the fake dialog now cancels.
    // The different text would show if the earlier file had been overwritten.
    SnapPoseModule::DoExpotJPEGImage(Picture(), QStringLiteral("other"));
    EXPECT_EQ(CommentOf(chosen), kCode.toUtf8());
}

TEST_F(TakeSnapshot, AnExistingNameAsks)
{
    const QString path = Target("20110305090703.jpg");
    ASSERT_TRUE(testsupport::WriteAll(path, "the first snapshot"));
    // The order of the cases matters because they share one folder: the first Alternate takes -2,
    // the second finds -2 in use and takes -3, and Action then replaces the first snapshot.
    struct Case {
        Answer answer;
        const char* written;     // the file that gets the new picture, or "" for none
    } const cases[] = {
        {Answer::Cancel, ""},
        {Answer::Alternate, "20110305090703-2.jpg"},
        {Answer::Alternate, "20110305090703-3.jpg"},
        {Answer::Action, "20110305090703.jpg"},
    };
    for (const Case& c : cases) {
        services.messages.answers = {c.answer};
        const int asked = services.messages.asked.size();
        RespondWith(true);
        SnapPoseModule::DoExpotJPEGImage(Picture(), kCode);
        EXPECT_EQ(services.messages.asked.size(), asked + 1);
        EXPECT_TRUE(services.messages.asked.last().contains(QStringLiteral("20110305090703.jpg")));
        if (*c.written)
            EXPECT_EQ(CommentOf(Target(c.written)), kCode.toUtf8()) << c.written;
    }
    // The first snapshot, -2 and -3; cancelling and replacing add no file.
    EXPECT_EQ(QDir(SnapFolder()).entryList(QDir::Files).size(), 3);
}

TEST_F(TakeSnapshot, TypedNamesAreMadeSafe)
{
    // Separators turn into '-', leading dots and control characters drop out, and a name with
    // nothing left falls back to the date and time.
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"../up/there", "-up-there.jpg"},
        {"...", "20110305090703.jpg"},
        {"", "20110305090703.jpg"},
        {"walk\tone", "walkone.jpg"},
        {"歩く", "歩く.jpg"},
    };
    for (const auto& c : cases) {
        // "..." and "" both end up as the date-time name, so the second of them meets an existing
        // file and needs the answer to replace it.
        services.messages.answers = {Answer::Action};
        RespondWith(true, QString::fromUtf8(c.typed));
        SnapPoseModule::DoExpotJPEGImage(Picture(), kCode);
        EXPECT_TRUE(QFileInfo(SnapFolder() + QLatin1Char('/') + QString::fromUtf8(c.file)).isFile()) << c.typed;
    }
    EXPECT_EQ(QDir(settings.Pictures()).entryList(QDir::Files).size(), 0); // nothing outside the folder
    // The character takes three bytes in UTF-8, so 300 of them make 900 bytes. The cut leaves 249,
    // which is 83 whole characters.
    EXPECT_EQ(SnapPoseModule::SanitizedName(QString(300, QChar(0x6B69)), QStringLiteral("x")).toUtf8().size(), 249);
}

TEST_F(TakeSnapshot, TheSeamReadsCommentsOfDroppedFiles)
{
    RespondWith(true);
    SnapPoseModule::DoExpotJPEGImage(Picture(), kCode);
    SnapPoseSnapshots link;
    EXPECT_EQ(link.JpegComment(Target("20110305090703.jpg")), kCode.toUtf8());
    // A folder or a missing file can be asked about as well, and gives an empty comment instead of
    // an error.
    EXPECT_EQ(link.JpegComment(SnapFolder()), QByteArray());
    EXPECT_EQ(link.JpegComment(Target("missing.jpg")), QByteArray());
}

} // namespace
