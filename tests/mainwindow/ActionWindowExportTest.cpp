// The exports as far as they go without OpenGL (the offscreen platform has none): the pose
// shot's size menu, the movie settings dialog, and the message that names what is missing.
#include "ExportWindowFixture.h"

#include "platform/BevelButton.h"
#include "scene3d/view/OffscreenRenderer.h"
#include "widgets/MyPicBtnClass.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSlider>

using mainwindowtest::ExportWindowFixture;

namespace {

// Adds nothing to the fixture and only gives these tests their suite name.
class ActionWindowExportTest : public ExportWindowFixture {};

TEST_F(ActionWindowExportTest, PoseShotSizeMenuHasEightRowsAndStartsAt200)
{
    ActionWindow* w = OpenWindow();
    platform::BevelButton* menu = w->SavePoseSizeBB();
    QStringList rows;
    for (int i = 0; i < menu->RowCount(); ++i)
        rows << menu->List(i);
    EXPECT_EQ(rows, (QStringList{"400x400", "300x300", "256x256", "200x200", "128x128", "100x100", "64x64", "32x32"}));
    // The index counts from 0, so 3 is the fourth row, "200x200".
    EXPECT_EQ(menu->MenuValue(), 3);
}

// Without OpenGL every export says so, once, and goes no further: no dialog, no file, nothing
// handed to the snapshot module.
TEST_F(ActionWindowExportTest, WithoutOpenGLEachExportNamesIt)
{
    // The expected messages appear only where OpenGL is missing, so the test is skipped elsewhere.
    if (scene3d::OffscreenRenderer::OpenGLAvailable())
        GTEST_SKIP() << "OpenGL is available here";
    // The movie export needs a run. Without one it would return silently and show no message about
    // OpenGL.
    ActionWindow* w = WindowWithRun(QStringLiteral("MOVE G6A,118\rEND\r"));
    ASSERT_TRUE(w->mAction);
    // Answers lie ready so that an export which wrongly went on to a dialog would get a path to
    // write to. The checks after the loop would then find the dialog's title or the file.
    services.fileDialogs.answers = {QDir(settings.Pictures()).filePath("a.tif"), QDir(settings.Pictures()).filePath("b.tif"),
                                    QDir(settings.Movies()).filePath("Movie.mov")};
    const std::vector<std::pair<const char*, std::function<void()>>> exports = {
        {"picture", [w] { w->DoExportPicture(); }},
        {"sized picture", [w] { w->DoExpotTiffImage(64, 64, QString()); }},
        {"movie", [w] { w->DoExportMovie(); }},
        {"pose shot", [w] { w->SavePoseCB_Action(w->SavePoseCB()); }},
    };
    for (const auto& [name, run] : exports) {
        SCOPED_TRACE(name);
        services.messages.shown.clear();
        run();
        // Stops the test unless there is exactly one message, since the next line reads the first
        // entry.
        ASSERT_EQ(services.messages.shown.size(), 1);
        EXPECT_TRUE(services.messages.shown[0].contains("OpenGL")) << services.messages.shown[0].toStdString();
    }
    EXPECT_TRUE(services.fileDialogs.titles.isEmpty());
    EXPECT_EQ(settingsAsked, 0);
    EXPECT_TRUE(snapshots.pictures.isEmpty());
    EXPECT_TRUE(FilesIn(settings.Pictures()).isEmpty());
    EXPECT_TRUE(FilesIn(settings.Movies()).isEmpty());
}

TEST_F(ActionWindowExportTest, MovieWithoutARunDoesNothing)
{
    ActionWindow* w = OpenWindow();
    // Without a run the export returns before it looks for OpenGL, so no message appears even
    // where OpenGL is missing.
    w->DoExportMovie();
    EXPECT_TRUE(services.messages.shown.isEmpty());
    EXPECT_TRUE(services.fileDialogs.titles.isEmpty());
    EXPECT_EQ(settingsAsked, 0);
}

// A run that holds no frame (a program that makes no motion) has nothing to record: the
// export says so before any dialog, with or without OpenGL.
TEST_F(ActionWindowExportTest, MovieOfARunWithoutFramesSaysSo)
{
    ActionWindow* w = WindowWithRun(QStringLiteral("'nothing moves\rEND\r"));
    ASSERT_TRUE(w->mAction);
    // The run exists but has no frames, which sets this case apart from the one without a run:
    // here the user is told why nothing is recorded.
    ASSERT_EQ(w->mAction->mTotalFrame, 0);
    services.fileDialogs.answers = {QDir(settings.Movies()).filePath("Movie.mov")};
    // Clears what making the run may have shown, so that only the export's message is counted.
    services.messages.shown.clear();
    w->DoExportMovie();
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains("no frames to record")) << services.messages.shown[0].toStdString();
    EXPECT_TRUE(services.fileDialogs.titles.isEmpty());
    EXPECT_EQ(settingsAsked, 0);
    EXPECT_TRUE(FilesIn(settings.Movies()).isEmpty());
}

TEST_F(ActionWindowExportTest, PoseShotWithoutTheSnapshotModuleSaysSo)
{
    ActionWindow* w = OpenWindow();
    SnapshotLink::Install(nullptr);
    w->SavePoseCB_Action(w->SavePoseCB());
    ASSERT_EQ(services.messages.shown.size(), 1);
    // The message has to be about snapshots even where OpenGL is missing too, so the module is
    // checked first.
    EXPECT_TRUE(services.messages.shown[0].contains("snapshots")) << services.messages.shown[0].toStdString();
}

TEST(MovieSettingsDialogTest, OffersTheEncodersBestFirstWithAQuality)
{
    // The dialog keeps the order of this list, so the caller puts the best encoder first and it is
    // preselected.
    MovieSettingsDialog dialog({"libx264", "mpeg4", "mjpeg"});
    QComboBox* box = dialog.EncoderBox();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "H.264 (libx264)");
    EXPECT_EQ(box->itemText(1), "MPEG-4 (mpeg4)");
    EXPECT_EQ(box->itemText(2), "Motion JPEG (mjpeg)");
    // Chosen gives the bare encoder name, not the caption "H.264 (libx264)" shown in the box.
    EXPECT_EQ(dialog.Chosen().encoder, "libx264");
    EXPECT_EQ(dialog.Chosen().quality, MovieSettingsDialog::kDefaultQuality);

    box->setCurrentIndex(2);
    dialog.QualitySlider()->setValue(30);
    // Chosen follows the controls as they stand now; the dialog needn't be accepted first.
    EXPECT_EQ(dialog.Chosen().encoder, "mjpeg");
    EXPECT_EQ(dialog.Chosen().quality, 30);
    EXPECT_EQ(dialog.QualitySlider()->minimum(), 0);
    EXPECT_EQ(dialog.QualitySlider()->maximum(), 100);
}

TEST(MovieSettingsDialogTest, WithoutEncodersOKCannotBePressed)
{
    MovieSettingsDialog dialog({});
    // The dialog is searched for its button box, and findChild gives null when there is none,
    // hence the check before use.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // With an empty list there is no encoder to choose, so Cancel is the only one of the two
    // buttons that can be pressed.
    EXPECT_FALSE(buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)->isEnabled());
}

} // namespace
