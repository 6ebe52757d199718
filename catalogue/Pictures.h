#pragma once
#include <QImage>
#include <QString>
#include <memory>

// The pictures and the sound of the Resources folder. A picture entry reads its file when first
// needed and then hands every caller the same picture for the rest of the run; a picture that
// could not be read is looked for again at the next call. Button pictures hold the face in their
// left half and its mask in their right half (black opaque, white transparent).
namespace catalogue {

using Picture = std::shared_ptr<const QImage>;

#define ZYL_PICTURES(X)                                                                        \
    X(RunAppBtn, "RunAppBtn.bmp") X(PauseBtn2, "PauseBtn2.bmp") X(Killsmall, "Kill-small.bmp") \
    X(ReadMOVEButton2, "ReadMOVEButton2.bmp") X(FootReleaceBtnE, "FootReleaceBtnE.bmp")        \
    X(FootRightBtnE, "FootRightBtnE.bmp") X(FootLeftBtnE, "FootLeftBtnE.bmp")                  \
    X(GroundingBtn, "GroundingBtn.bmp") X(GroundingBtn16, "GroundingBtn16.bmp")                \
    X(DebuggerEditCodesmall, "DebuggerEditCode-small.bmp")                                     \
    X(GoForwardsmall, "GoForward-small.bmp") X(GoBacksmall, "GoBack-small.bmp")                \
    X(RowAdd, "RowAdd.bmp") X(RowDelete, "RowDelete.bmp") X(ModuleSmallBtn, "ModuleSmallBtn.bmp") \
    X(ScreenShot, "ScreenShot.bmp") X(Serialbtn, "Serialbtn.bmp") X(DeleteBtn, "DeleteBtn.bmp")   \
    X(ZylAWPIC, "ZylAWPIC.bmp") X(ZylAWMSK, "ZylAWMSK.bmp") X(LogoPic, "LogoPic.bmp")             \
    X(LogoMsk, "LogoMsk.bmp")

#define ZYL_DECLARE_PICTURE(entry, file) Picture entry();
ZYL_PICTURES(ZYL_DECLARE_PICTURE)
#undef ZYL_DECLARE_PICTURE

// The snapshot click. It is tried once per run: a failed try is not repeated.
class SoundEffect {
public:
    explicit SoundEffect(QString path) : mPath(std::move(path)) {}
    const QString& Path() const { return mPath; }
    // Plays the sound through the sound service.
    void Play() const;

private:
    QString mPath;
};

std::shared_ptr<const SoundEffect> se033wav();

// End of a run: drops the cached sound (it stays tried).
void ReleaseSound();

// Tests only: back to the state at program start.
void ResetPicturesForTesting();

} // namespace catalogue
