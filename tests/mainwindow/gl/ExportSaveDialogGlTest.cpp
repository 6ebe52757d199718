// The picture and movie exports through the real save dialog: a name typed without an extension
// is written with the export's own (".tif", ".mov"), and the folder becomes the dialogs' start
// only once the file is written.
#include "mainwindow/ExportWindowFixture.h"
#include "mainwindow/RealSaveDialog.h"

#include "platform/DialogFolder.h"
#include "scene3d/view/OffscreenRenderer.h"

#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>

using mainwindowtest::ExportWindowFixture;

namespace {

class ExportSaveDialogGlTest : public ExportWindowFixture {
protected:
    void SetUp() override
    {
        ExportWindowFixture::SetUp();
        platform::DialogFolder::Reset();
        QString why;
        if (!scene3d::OffscreenRenderer::OpenGLAvailable(&why))
            GTEST_SKIP() << "no OpenGL here: " << why.toStdString();
    }
    void TearDown() override
    {
        platform::DialogFolder::Reset();
        ExportWindowFixture::TearDown();
    }
    // Runs an export with the real save dialog, typing `typed` into its name field in `folder`.
    void ExportTyping(const std::function<void()>& run, const QString& folder, const QString& typed)
    {
        EXPECT_TRUE(mainwindowtest::SaveThroughRealDialog(run, folder, typed)) << "no save dialog";
    }
};

TEST_F(ExportSaveDialogGlTest, ABareNameGetsTheExportsExtension)
{
    ActionWindow* w = WindowWithRun(QStringLiteral("'ten frames\rMOVE G6A,118\rEND\r"));
    const QString pictures = settings.Pictures();
    const QString movies = settings.Movies();
    ASSERT_TRUE(QDir().mkpath(pictures) && QDir().mkpath(movies));

    ExportTyping([w] { w->DoExportPicture(); }, pictures, QStringLiteral("pose"));
    EXPECT_EQ(FilesIn(pictures), QStringList{"pose.tif"});
    EXPECT_EQ(platform::DialogFolder::Start(), QDir::cleanPath(pictures));

    ExportTyping([w] { w->DoExportMovie(); }, movies, QStringLiteral("run"));
    EXPECT_EQ(FilesIn(movies), QStringList{"run.mov"});
    EXPECT_EQ(platform::DialogFolder::Start(), QDir::cleanPath(movies));
    EXPECT_TRUE(services.messages.shown.isEmpty()) << services.messages.shown.join('\n').toStdString();
}

} // namespace
