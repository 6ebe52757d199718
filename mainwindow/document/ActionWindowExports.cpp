// What the 3D view hands out as pictures: the TIFF exports (the view with the target robot's
// pose in the page name or the image description) and the pose shot with its size menu, which
// goes to the snapshot module. The TIFF bytes are TiffPoseWriter's.
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/document/ActionWindowTr.h"
#include "mainwindow/document/ViewPictureReport.h"

#include "mainwindow/export/TiffPoseWriter.h"
#include "menus/FileTypes.h"
#include "menus/SnapshotSeam.h"
#include "model/roboMODEL.h"
#include "platform/BevelButton.h"
#include "platform/DialogFolder.h"
#include "platform/Services.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>

namespace {

// The rows of the pose shot's size menu: caption and side of the square picture.
struct PoseShotSize {
    const char* text;
    int32_t size;
};
constexpr std::array<PoseShotSize, 8> kPoseShotSizes = {{
    {"400x400", 400}, {"300x300", 300}, {"256x256", 256}, {"200x200", 200},
    {"128x128", 128}, {"100x100", 100}, {"64x64", 64}, {"32x32", 32},
}};
constexpr int kPoseShotStartRow = 3;

// The size of a menu row; 0 (the view's own size) when no row is chosen.
int32_t PoseShotSide(int row)
{
    if (row < 0 || row >= static_cast<int>(kPoseShotSizes.size()))
        return 0;
    return kPoseShotSizes[static_cast<size_t>(row)].size;
}

// Asks where the TIFF picture goes, proposing the pose as hexadecimal text; empty on Cancel.
QString AskTiffTarget(const roboMODEL* robot)
{
    const QString name = (robot ? robot->GetMOVE(255) : QString()) + FileTypes::Extension(QStringLiteral("TiffImage"));
    return platform::Services::FileDialogs().GetSaveFile(ActionWindowTr("Export Picture"), name,
                                                         FileTypes::DialogFilters(QStringLiteral("TiffImage")));
}

// Writes the picture atomically and gives it the TIFF file codes; a failure is told.
void WriteTiff(const QString& path, const QImage& picture, TiffPoseWriter::TextTag tag, const QString& text)
{
    QString error;
    if (!TiffPoseWriter::Write(path, picture, tag, text, &error)) {
        platform::Services::Messages().ShowMessage(
            ActionWindowTr("The picture could not be saved as \u201c%1\u201d: %2").arg(QFileInfo(path).fileName(), error));
        return;
    }
    if (const FileTypes::FileType* type = FileTypes::Find(QStringLiteral("TiffImage")))
        FileTypes::WriteMacCodes(path, type->name, type->macCreator);
    platform::DialogFolder::NoteUsed(path);
}

} // namespace

void ActionWindow::DoExportPicture()
{
    const QImage picture = ViewPictureOrReport(*this, 0, 0);
    if (picture.isNull())
        return;
    const QString path = AskTiffTarget(mRobo.get());
    if (path.isEmpty())
        return;
    WriteTiff(path, picture, TiffPoseWriter::TextTag::PageName, mRobo ? mRobo->GetMOVE(0) : QString());
}

void ActionWindow::DoExpotTiffImage(int32_t width, int32_t height, const QString& description)
{
    const QImage picture = ViewPictureOrReport(*this, width, height);
    if (picture.isNull())
        return;
    const QString path = AskTiffTarget(mRobo.get());
    if (path.isEmpty())
        return;
    QString text = description;
    if (text.isEmpty() && mRobo)
        text = mRobo->GetMOVE(0);
    WriteTiff(path, picture, TiffPoseWriter::TextTag::ImageDescription, text);
}

void ActionWindow::SavePoseSizeBB_Open(QPushButton* button)
{
    auto* menu = qobject_cast<platform::BevelButton*>(button);
    if (!menu)
        return;
    for (const PoseShotSize& row : kPoseShotSizes)
        menu->AddRow(QString::fromLatin1(row.text));
    menu->SetMenuValue(kPoseShotStartRow);
}

void ActionWindow::SavePoseCB_Action(MyPicBtnClass*)
{
    DoReadMove();
    const int32_t side = PoseShotSide(SavePoseSizeBB()->MenuValue());
    MyActionFieldClass* editor = MoveEF();
    QString code = editor->Text().mid(editor->SelStart(), editor->SelLength());
    if (code.isEmpty() && mRobo)
        code = mRobo->GetMOVE(0);
    SnapshotLink* snapshots = SnapshotLink::Snapshots();
    if (!snapshots) {
        platform::Services::Messages().ShowMessage(ActionWindowTr("Pose snapshots are not available."));
        return;
    }
    const QImage picture = ViewPictureOrReport(*this, side, side);
    if (picture.isNull())
        return;
    snapshots->DoExpotJPEGImage(picture, code);
}
