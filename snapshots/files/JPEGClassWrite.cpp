/*
 * Changes the comment of a parsed JPEG and writes the image back. Edits are made on the complete
 * segment list, and the output is the segments' bytes joined in order, so untouched segments come
 * out unchanged. Save() refuses a damaged or empty image before it touches the target, and it
 * tells the user about each refusal or failure itself; a cancelled dialog returns false silently.
 */
#include "snapshots/files/JPEGClass.h"

#include "platform/AtomicFile.h"
#include "platform/DialogFolder.h"
#include "platform/LocalizedText.h"
#include "platform/Services.h"

#include <QDir>

namespace {

void TellNotSaved(const QString& path, const QString& why)
{
    QString text = platform::Localized(QStringLiteral("JPEGClass.kSaveError"),
                                       QStringLiteral("The picture could not be saved."));
    if (!path.isEmpty())
        text += QLatin1Char('\n') + QDir::toNativeSeparators(path);
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    platform::Services::Messages().ShowMessage(text);
}

} // namespace

bool JPEGClass::IsDeletableMarker(uint8_t code)
{
    return (code >= 0xE0 && code <= 0xEF) || code == 0xFE;
}

QByteArray JPEGClass::GetJpegData(bool leaveOutAPPnAndCOM)
{
    QByteArray out;
    for (const auto& marker : Markers()) {
        // Segments marked mDel are skipped whatever the argument says.
        if (marker->mDel || (leaveOutAPPnAndCOM && IsDeletableMarker(marker->mID)))
            continue;
        out += marker->Bytes();
    }
    return out;
}

QByteArray JPEGClass::CommentBytes(const QString& text, int limit, bool* cut)
{
    QByteArray bytes = text.toUtf8();
    const bool tooLong = bytes.size() > limit;
    if (tooLong) {
        // bytes[end] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the
        // cut would split a character. With limit 4 and two 3-byte characters, end steps from 4
        // back to 3 and one whole character remains.
        qsizetype end = limit;
        // Back to the first byte of the character that would be split.
        while (end > 0 && (uint8_t(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    if (cut)
        *cut = tooLong;
    return bytes;
}

bool JPEGClass::SetComment(const QString& text)
{
    bool cut = false;
    const QByteArray bytes = CommentBytes(text, kMaxCommentBytes, &cut);
    // The result is ignored because the bytes already fit; `cut` holds the answer.
    SetComment(bytes);
    return cut;
}

bool JPEGClass::SetComment(const QByteArray& text)
{
    // Completes the list first, so that GetMarker() below returns a segment of the list itself and
    // not a temporary one from the unread part.
    Markers();
    auto& list = mMarker;
    if (list.isEmpty())
        return false; // no image to put a comment into
    const bool cut = text.size() > kMaxCommentBytes;
    const QByteArray bytes = cut ? text.left(kMaxCommentBytes) : text;

    auto marker = GetMarker(0xFE);
    if (!marker) {
        marker = std::make_shared<JPEGMarkerClass>();
        // For SOI, APP0, DQT the last APPn index is 1 and the comment goes in at 2. Without an
        // APPn segment, 1 stands in and gives 2 as well; the cap on the list size covers a list
        // holding SOI alone.
        int32_t i = GetLastAPPnMarkerIndex();
        if (i == -1)
            i = 1;
        list.insert(std::min<qsizetype>(i + 1, list.size()), marker);
    }
    const qsizetype n = bytes.size();
    QByteArray data;
    data.reserve(n + 4);
    // The length field is big-endian and counts itself but not the marker: 300 text bytes give
    // 302, stored as 01 2E. The longest comment, 65533 bytes, gives 65535, the most 16 bits hold.
    data.append(char(0xFF)).append(char(0xFE)).append(char((n + 2) >> 8)).append(char((n + 2) & 0xFF));
    data.append(bytes);
    marker->mData = data;
    // While a source is set, Bytes() reads from it and ignores mData, so the old comment would be
    // written again.
    marker->mSource.reset();
    marker->mSourcePos = 0;
    // A segment marked as deleted earlier would otherwise be skipped by GetJpegData().
    marker->mDel = false;
    marker->mDesc = QStringLiteral("コメント・マーカー");
    marker->mID = 0xFE;
    marker->mLen = uint64_t(n + 4);
    marker->mName = QStringLiteral("COM");
    // The comment's size may have changed, which shifts every segment behind it.
    ResetMarkerPosition();
    return cut;
}

void JPEGClass::ResetMarkerPosition()
{
    const auto& list = Markers();
    // The first segment keeps its position and the others are chained from it: position 0 with 2
    // bytes puts the second at 2, and 18 bytes there put the third at 20.
    for (qsizetype i = 1; i < list.size(); ++i)
        list[i]->mPos = list[i - 1]->mPos + list[i - 1]->DataSize();
}

bool JPEGClass::IsWhole()
{
    const auto& list = Markers();
    if (list.isEmpty() || list.last()->mID != 0xD9)
        return false;
    for (const auto& marker : list)
        if (marker->mID == 0xDA)
            return true;
    return false;
}

bool JPEGClass::Save(bool leaveOutAPPnAndCOM, const QString& file)
{
    QString target = !file.isEmpty() ? file : mFile;
    // A list that stops before the scan or the end marker holds only the head of a damaged
    // picture: writing it would put a few bytes in place of the picture.
    if (!Markers().isEmpty() && !IsWhole()) {
        TellNotSaved(target, platform::Localized(
                                 QStringLiteral("JPEGClass.kIncomplete"),
                                 QStringLiteral("The picture is damaged: its image data or its end marker "
                                                "could not be found. Nothing was written.")));
        return false;
    }
    // Collected in full before writing, because the segments may still read from the very file
    // that is about to be replaced.
    const QByteArray bytes = GetJpegData(leaveOutAPPnAndCOM);
    const bool chosen = target.isEmpty();
    if (chosen) {
        target = platform::Services::FileDialogs().GetSaveFile(
            QString(), QStringLiteral("Untitled.jpg"), {QStringLiteral("JPEG picture (*.jpg *.jpeg)")});
        if (target.isEmpty())
            return false; // cancelled
    }
    // Never an empty file in place of a picture.
    if (bytes.isEmpty()) {
        // Reached when the object has no segments, a case the damage test above lets through, or
        // when every segment was left out.
        TellNotSaved(target, platform::Localized(QStringLiteral("JPEGClass.kNoImage"),
                                                 QStringLiteral("There is no picture to save.")));
        return false;
    }
    QString error;
    if (!platform::AtomicFile::Write(target, bytes, &error)) {
        TellNotSaved(target, error);
        return false;
    }
    if (chosen)
        platform::DialogFolder::NoteUsed(target);
    return true;
}
