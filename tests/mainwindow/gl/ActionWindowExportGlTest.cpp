// The view's exports with real OpenGL (software, under xvfb-run), libtiff and the FFmpeg
// libraries: TIFF pictures and movies written through the window's commands are read back with
// the libraries themselves; pose shots reach a recording snapshot module.
#include "mainwindow/ExportWindowFixture.h"
#include "mainwindow/export/TestMovies.h"

#include "mainwindow/export/MovieWriter.h"
#include "model/robo3D.h"
#include "platform/BevelButton.h"
#include "platform/Timer.h"
#include "scene3d/view/OffscreenRenderer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "support/TempSettings.h"
#include "widgets/MyPicBtnClass.h"

#include <QFile>
#include <QScrollBar>

#include <gtest/gtest.h>
#include <tiffio.h>


using mainwindowtest::ExportWindowFixture;

namespace {

// The pose line of a robot whose 24 servos stand at 100.
QString NeutralPose()
{
    QString line = QStringLiteral("MOVE G24");
    for (int s = 0; s < 24; ++s)
        line += QStringLiteral(",100");
    return line;
}

// What libtiff reads of a written picture.
struct TiffFacts {
    bool opened = false;
    uint32_t width = 0, height = 0;
    uint16_t samples = 0, bits = 0, photometric = 0;
    std::optional<QString> pageName, description;
    QRgb corner = 0; // the top-left pixel
};

TiffFacts ReadTiff(const QString& path)
{
    TiffFacts facts;
    TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        return facts;
    facts.opened = true;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &facts.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &facts.height);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &facts.samples);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &facts.bits);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &facts.photometric);
    const char* text = nullptr;
    if (TIFFGetField(tif, TIFFTAG_PAGENAME, &text) == 1)
        facts.pageName = QString::fromUtf8(text);
    if (TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &text) == 1)
        facts.description = QString::fromUtf8(text);
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tif)));
    if (row.size() >= 3 && TIFFReadScanline(tif, row.data(), 0, 0) == 1)
        facts.corner = qRgb(row[0], row[1], row[2]);
    TIFFClose(tif);
    return facts;
}

using testmovies::FileBytes;
using testmovies::MovieFacts;
using testmovies::ReadBack;

// A program whose run has exactly ten frames.
const QString kTenFrames = QStringLiteral("'ten frames\rMOVE G6A,118\rEND\r");

class ActionWindowExportGlTest : public ExportWindowFixture {
protected:
    void SetUp() override
    {
        ExportWindowFixture::SetUp();
        QString why;
        if (!scene3d::OffscreenRenderer::OpenGLAvailable(&why))
            GTEST_SKIP() << "no OpenGL here: " << why.toStdString();
    }
    QString Picture(const char* name) const { return QDir(settings.Pictures()).filePath(QLatin1String(name)); }
    QString Movie(const char* name) const { return QDir(settings.Movies()).filePath(QLatin1String(name)); }
};

TEST_F(ActionWindowExportGlTest, PictureExportWritesTheViewWithThePoseAsPageName)
{
    ActionWindow* w = OpenWindow();
    w->SetMotorAngle(NeutralPose());
    const QString path = Picture("pose.tif");
    services.fileDialogs.answers = {path};
    w->DoExportPicture();

    EXPECT_EQ(services.fileDialogs.lastDefaultName, QString(QStringLiteral("64").repeated(24) + ".tif"));
    EXPECT_TRUE(services.fileDialogs.lastFilters.join(';').contains("*.tif"));
    EXPECT_TRUE(services.messages.shown.isEmpty()) << services.messages.shown.join('\n').toStdString();
    const TiffFacts facts = ReadTiff(path);
    ASSERT_TRUE(facts.opened);
    EXPECT_EQ(facts.width, 400u); // the view's size in the layout
    EXPECT_EQ(facts.height, 400u);
    EXPECT_EQ(facts.samples, 3);
    EXPECT_EQ(facts.bits, 8);
    EXPECT_EQ(facts.photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(facts.pageName, NeutralPose());
    EXPECT_FALSE(facts.description);
    // The corner shows the sky, &hC8C8FF, in red, green, blue order.
    EXPECT_NEAR(qRed(facts.corner), 0xC8, 8);
    EXPECT_NEAR(qGreen(facts.corner), 0xC8, 8);
    EXPECT_NEAR(qBlue(facts.corner), 0xFF, 8);
    EXPECT_EQ(FilesIn(settings.Pictures()), QStringList{"pose.tif"});
}

TEST_F(ActionWindowExportGlTest, SizedPictureCarriesTheDescriptionElseThePose)
{
    ActionWindow* w = OpenWindow();
    w->SetMotorAngle(NeutralPose());
    struct Case {
        QString description;
        QString expected;
    };
    const Case cases[] = {
        {QString(), NeutralPose()},
        {QStringLiteral("MOVE G6A,80,90\rポーズ"), QStringLiteral("MOVE G6A,80,90\rポーズ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        const QString path = Picture("sized.tif");
        services.fileDialogs.answers = {path};
        w->DoExpotTiffImage(64, 48, c.description);
        const TiffFacts facts = ReadTiff(path);
        ASSERT_TRUE(facts.opened);
        EXPECT_EQ(facts.width, 64u);
        EXPECT_EQ(facts.height, 48u);
        EXPECT_EQ(facts.samples, 3);
        EXPECT_EQ(facts.description, c.expected);
        EXPECT_FALSE(facts.pageName);
    }
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(ActionWindowExportGlTest, CancelWritesNothing)
{
    ActionWindow* w = WindowWithRun(kTenFrames);
    // The save dialogs are cancelled.
    w->DoExportPicture();
    w->DoExpotTiffImage(32, 32, QString());
    w->DoExportMovie();
    EXPECT_EQ(services.fileDialogs.titles.size(), 3);
    EXPECT_EQ(settingsAsked, 0);
    // The movie's settings are cancelled after its file was chosen.
    settingsAnswer.reset();
    services.fileDialogs.answers = {Movie("Movie.mov")};
    w->DoExportMovie();
    EXPECT_EQ(settingsAsked, 1);

    EXPECT_TRUE(FilesIn(settings.Pictures()).isEmpty());
    EXPECT_TRUE(FilesIn(settings.Movies()).isEmpty());
    EXPECT_TRUE(FilesIn(settings.Documents()).isEmpty());
    EXPECT_TRUE(services.desktop.opened.isEmpty());
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

TEST_F(ActionWindowExportGlTest, AFailedPictureWriteIsTold)
{
    ActionWindow* w = OpenWindow();
    // The chosen folder is a file, so nothing can be written there.
    const QString notAFolder = MakeFile("plain.txt", "text");
    services.fileDialogs.answers = {notAFolder + "/pose.tif"};
    w->DoExportPicture();
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains("pose.tif")) << services.messages.shown[0].toStdString();
    EXPECT_EQ(FileBytes(notAFolder), QByteArray("text"));
}

TEST_F(ActionWindowExportGlTest, TenFrameMovieReadsBackWithItsComment)
{
    ActionWindow* w = WindowWithRun(kTenFrames);
    ASSERT_EQ(w->mAction->mTotalFrame, 10);
    const QString path = Movie("Movie.mov");
    services.fileDialogs.answers = {path};
    w->DoExportMovie();

    EXPECT_TRUE(services.messages.shown.isEmpty()) << services.messages.shown.join('\n').toStdString();
    // Proposed in the Movies folder; every installed encoder is offered.
    EXPECT_EQ(services.fileDialogs.lastDefaultName, path);
    EXPECT_EQ(offeredEncoders, MovieWriter::AvailableEncoders());
    const MovieFacts facts = ReadBack(path);
    ASSERT_TRUE(facts.opened);
    EXPECT_EQ(facts.width, 400);
    EXPECT_EQ(facts.height, 400);
    EXPECT_EQ(facts.frames, 10); // time scale 600: every frame of the run
    // The movie lasts as long as the run (ten frames of 30 ms), within one frame.
    ASSERT_GT(facts.timeBase.den, 0);
    const double seconds = double(facts.duration) * facts.timeBase.num / facts.timeBase.den;
    EXPECT_NEAR(seconds, 10 * 0.03, 0.03);
    EXPECT_EQ(facts.comment, kTenFrames);
    const QByteArray bytes = FileBytes(path);
    const qsizetype item = bytes.indexOf(QByteArray("\xA9" "cmt"));
    ASSERT_GE(item, 0);
    EXPECT_GT(bytes.indexOf(kTenFrames.toUtf8(), item), item);
    // Complete, renamed into place, opened; the bar and the robots at the last frame.
    EXPECT_EQ(FilesIn(settings.Movies()), QStringList{"Movie.mov"});
    EXPECT_EQ(services.desktop.opened, QStringList{path});
    EXPECT_EQ(w->PlaySLD()->value(), 10);
    EXPECT_EQ(static_cast<int>(w->mRobo->mMotor[0]->GetAngle()),
              static_cast<int>(w->mAction->mMOVE[10].mRobo[0]));
}

TEST_F(ActionWindowExportGlTest, MovieTakesEveryStepthFrame)
{
    ActionWindow* w = WindowWithRun(kTenFrames);
    // A time unit of 1/1800 s makes three of them one 1/600 s unit of the movie: frames 1, 4, 7, 10.
    robo3D::gTimeUnit = 1.0 / 1800.0;
    const QString path = Movie("steps.mov");
    services.fileDialogs.answers = {path};
    w->DoExportMovie();
    const MovieFacts facts = ReadBack(path);
    EXPECT_EQ(facts.frames, 4);
    // Four frames of three time units each: 12/1800 s for a run of 10/1800 s, within one
    // recorded frame.
    ASSERT_GT(facts.timeBase.den, 0);
    const double seconds = double(facts.duration) * facts.timeBase.num / facts.timeBase.den;
    EXPECT_NEAR(seconds, 10.0 / 1800.0, 3.0 / 1800.0);
    EXPECT_EQ(w->PlaySLD()->value(), 10);
}

TEST_F(ActionWindowExportGlTest, PlaybackPausesBeforeTheMovie)
{
    ActionWindow* w = OpenWindow();
    w->MoveEF()->SetText(kTenFrames);
    w->PlayPB_Action(w->PlayPB());
    services.clock.Advance(90000);
    w->Timer4()->Fire();
    ASSERT_TRUE(w->mAction->mAction);
    const QString path = Movie("Movie.mov");
    services.fileDialogs.answers = {path};
    w->DoExportMovie();
    EXPECT_FALSE(w->mAction->mAction);
    EXPECT_EQ(w->Timer4()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_FALSE(w->PlayPB()->isHidden());
    EXPECT_EQ(ReadBack(path).frames, 10);
}

TEST_F(ActionWindowExportGlTest, MissingEncoderIsToldBeforeAnyDialog)
{
    ActionWindow* w = WindowWithRun(kTenFrames);
    MovieSettingsDialog::SetEncoders(std::vector<QString>{});
    services.fileDialogs.answers = {Movie("Movie.mov")};
    w->DoExportMovie();
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains("movie libraries")) << services.messages.shown[0].toStdString();
    EXPECT_TRUE(services.fileDialogs.titles.isEmpty());
    EXPECT_EQ(settingsAsked, 0);
    EXPECT_TRUE(FilesIn(settings.Movies()).isEmpty());
}

TEST_F(ActionWindowExportGlTest, ALongProgramIsCutAtALineEndAndTheUserTold)
{
    // Comment lines of 100 bytes each, 700 of them (70,000 bytes), then the move.
    QString program;
    const QString line = QStringLiteral("'") + QString(98, QLatin1Char('x')) + QStringLiteral("\r");
    for (int i = 0; i < 700; ++i)
        program += line;
    program += QStringLiteral("MOVE G6A,118\rEND\r");
    ActionWindow* w = WindowWithRun(program);
    const QString path = Movie("Movie.mov");
    services.fileDialogs.answers = {path};
    w->DoExportMovie();

    const MovieFacts facts = ReadBack(path);
    ASSERT_TRUE(facts.opened);
    EXPECT_EQ(facts.comment, line.repeated(655)); // 65,500 bytes: the whole lines that fit
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].contains("65,535")) << services.messages.shown[0].toStdString();
    EXPECT_TRUE(services.messages.shown[0].contains("655")) << services.messages.shown[0].toStdString();
    EXPECT_EQ(services.desktop.opened, QStringList{path});
}

TEST_F(ActionWindowExportGlTest, AMovieThatCannotBeWrittenIsToldAndLeavesNothing)
{
    ActionWindow* w = WindowWithRun(kTenFrames);
    const QString notAFolder = MakeFile("plain.txt", "text");
    services.fileDialogs.answers = {notAFolder + "/Movie.mov"};
    w->DoExportMovie();
    ASSERT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown[0].startsWith("The movie could not be made"));
    EXPECT_TRUE(services.desktop.opened.isEmpty());
    EXPECT_EQ(FilesIn(settings.Documents()), QStringList{"plain.txt"});
}

TEST_F(ActionWindowExportGlTest, PoseShotHandsTheSizedPictureAndTheSelectionElseThePose)
{
    ActionWindow* w = OpenWindow();
    w->SetMotorAngle(NeutralPose());
    w->MoveEF()->SetText(QStringLiteral("'shot\rMOVE G6A,100,80\rMOVE G6B,120\rEND\r"));

    // No selection, the size menu as the window opens: 200 x 200 and the target robot's pose line.
    w->MoveEF()->SetSelStart(0);
    w->MoveEF()->SetSelLength(0);
    w->SavePoseCB_Action(w->SavePoseCB());
    ASSERT_EQ(snapshots.pictures.size(), 1);
    EXPECT_EQ(snapshots.pictures[0].size(), QSize(200, 200));
    EXPECT_EQ(snapshots.codes[0], w->mRobo->GetMOVE(0));

    // Two selected lines go as they are; the first row is 400 x 400.
    const QString selected = QStringLiteral("MOVE G6A,100,80\rMOVE G6B,120");
    w->MoveEF()->SetSelStart(6);
    w->MoveEF()->SetSelLength(static_cast<int>(selected.size()));
    w->SavePoseSizeBB()->ChooseRow(0);
    w->SavePoseCB_Action(w->SavePoseCB());
    ASSERT_EQ(snapshots.pictures.size(), 2);
    EXPECT_EQ(snapshots.pictures[1].size(), QSize(400, 400));
    EXPECT_EQ(snapshots.codes[1], selected);
    EXPECT_TRUE(services.messages.shown.isEmpty());
}

} // namespace
