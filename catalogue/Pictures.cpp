/*
 * Hands out shared pictures and one sound from the Resources folder, each read on demand and then
 * kept in a file-wide slot. ZYL_PICTURES is expanded here into the slots, the public functions and
 * the test reset, which keeps the three in step. A picture slot holds no mark of a failed try,
 * while the sound slot does.
 */
#include "catalogue/Pictures.h"

#include "platform/ResourcesFolder.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>

namespace catalogue {

namespace {

struct PictureSlot {
    Picture pic;
};

Picture Load(PictureSlot& slot, const char* fileName)
{
    if (slot.pic)
        return slot.pic;
    const QString folder = platform::ResourcesFolder::Locate(); // may raise NilObjectError
    if (folder.isEmpty())
        return nullptr;
    QImage image(QDir(folder).filePath(QString::fromLatin1(fileName)));
    if (!image.isNull())
        slot.pic = std::make_shared<const QImage>(std::move(image));
    return slot.pic;
}

#define ZYL_PICTURE_SLOT(entry, file) PictureSlot g##entry;
ZYL_PICTURES(ZYL_PICTURE_SLOT)
#undef ZYL_PICTURE_SLOT

struct SoundSlot {
    std::shared_ptr<const SoundEffect> permaSound;
    bool loaded = false;
} gSound;

// A RIFF/WAVE header: the least a playable .wav has.
bool LooksLikeWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Bytes 0 to 3 must be RIFF and 8 to 11 WAVE; the four between are not looked at. A shorter
    // file fails on the size.
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

} // namespace

#define ZYL_DEFINE_PICTURE(entry, file) \
    Picture entry() { return Load(g##entry, file); }
ZYL_PICTURES(ZYL_DEFINE_PICTURE)
#undef ZYL_DEFINE_PICTURE

void SoundEffect::Play() const
{
    platform::Services::Sound().PlaySound(mPath);
}

std::shared_ptr<const SoundEffect> se033wav()
{
    if (!gSound.loaded) {
        // Set before Locate, so a raise there also uses up the try.
        gSound.loaded = true;
        const QString folder = platform::ResourcesFolder::Locate(); // may raise NilObjectError
        if (!folder.isEmpty()) {
            const QString path = QDir(folder).filePath(QStringLiteral("se033wav.wav"));
            if (LooksLikeWave(path))
                gSound.permaSound = std::make_shared<const SoundEffect>(path);
        }
    }
    return gSound.permaSound;
}

void ReleaseSound()
{
    // A caller still holding the sound keeps it alive; se033wav itself returns null from here on.
    gSound.permaSound.reset();
}

void ResetPicturesForTesting()
{
#define ZYL_RESET_PICTURE(entry, file) g##entry.pic.reset();
    ZYL_PICTURES(ZYL_RESET_PICTURE)
#undef ZYL_RESET_PICTURE
    gSound = SoundSlot();
}

} // namespace catalogue
