// The movie export: the window's simulation run recorded frame by frame into a QuickTime movie
// (MovieWriter: time scale 600) whose comment is the program text. Every step-th frame of the
// run is recorded, and each recorded frame lasts its step of simulation time, so the movie plays
// as long as the run does. The position bar moves the run to each frame and poses the robots;
// the view is rendered after each step. The movie goes where the save dialog says, written
// beside it and renamed when complete, so a failed or cancelled export leaves no file behind.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/document/ActionWindowTr.h"
#include "mainwindow/document/MovieSettingsDialog.h"
#include "mainwindow/document/ViewPictureReport.h"

#include "mainwindow/export/MovieWriter.h"
#include "model/robo3D.h"
#include "platform/DialogFolder.h"
#include "platform/Services.h"
#include "platform/UserFolders.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>

namespace {

void Say(const QString& text)
{
    platform::Services::Messages().ShowMessage(text);
}

// Lines (CR, LF or CR LF ended) in the bytes.
int CountLines(const QByteArray& bytes)
{
    int lines = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

// "Movie.mov" in the user's Movies folder (made when missing); the bare name without one.
QString ProposedMovieFile()
{
    const QString name = QStringLiteral("Movie.mov");
    const QString folder = platform::UserFolders::Path(platform::UserFolders::Kind::Movies);
    if (folder.isEmpty())
        return name;
    platform::UserFolders::CreateFolder(folder);
    if (!QFileInfo(folder).isDir())
        return name;
    return QDir(folder).filePath(name);
}

} // namespace

void ActionWindow::DoExportMovie()
{
    const std::shared_ptr<RoboActionClass> run = mAction;
    if (!run)
        return;
    if (!run->Analysed() || run->mTotalFrame < 1) {
        Say(ActionWindowTr("There is no movie to make: the run has no frames to record."));
        return;
    }
    // The bar poses the robots only while the run stands still.
    if (run->mAction)
        PausePB_Action(PausePB());

    const QImage first = ViewPictureOrReport(*this, 0, 0);
    if (first.isNull())
        return;
    const std::vector<QString> encoders = MovieSettingsDialog::Encoders();
    if (encoders.empty()) {
        Say(ActionWindowTr("The movie cannot be made: the movie libraries (FFmpeg's libavcodec) offer no video "
                           "encoder here (H.264, MPEG-4 or Motion JPEG)."));
        return;
    }
    // The save dialog asks before it replaces a file.
    const QString path = platform::Services::FileDialogs().GetSaveFile(
        ActionWindowTr("Export Movie"), ProposedMovieFile(), {ActionWindowTr("QuickTime Movie (*.mov)")});
    if (path.isEmpty())
        return;
    const std::optional<MovieSettingsDialog::Choice> choice = MovieSettingsDialog::Ask(encoders, this);
    if (!choice)
        return;

    const QString program = MoveEF()->Text();
    bool cut = false;
    const QByteArray comment = MovieWriter::CommentBytes(program, &cut);
    const int step = MovieWriter::FrameStep(MovieWriter::kTimeScale, robo3D::gTimeUnit);
    MovieWriter movie;
    QString error;
    if (!movie.Open(path, first.width(), first.height(), choice->quality, program, &error, choice->encoder,
                    MovieWriter::FrameDuration(step, robo3D::gTimeUnit))) {
        Say(ActionWindowTr("The movie could not be made: %1").arg(error));
        return;
    }
    QScrollBar* bar = PlaySLD();
    if (bar->maximum() < run->mTotalFrame)
        bar->setMaximum(run->mTotalFrame);
    for (const int frame : MovieWriter::FrameNumbers(run->mTotalFrame, step)) {
        // The bar's handler moves the run to the frame and poses every robot with it.
        if (bar->value() != frame)
            bar->setValue(frame);
        else
            PlaySLD_ValueChanged(bar);
        const QImage picture = DoGetPicture(0, 0);
        if (picture.isNull()) {
            Say(ActionWindowTr("The movie could not be made: %1").arg(ViewPictureFailure(*this, 0, 0)));
            return;
        }
        if (!movie.AppendFrame(picture, &error)) {
            Say(ActionWindowTr("The movie could not be made: %1").arg(error));
            return;
        }
    }
    if (!movie.Finish(&error)) {
        Say(ActionWindowTr("The movie could not be saved: %1").arg(error));
        return;
    }
    platform::DialogFolder::NoteUsed(path);
    if (cut)
        Say(ActionWindowTr("The program is longer than a movie comment can hold (65,535 bytes): the movie's "
                           "comment keeps its first %1 lines.")
                .arg(CountLines(comment)));
    platform::Services::Desktop().OpenWithSystem(path);
}
