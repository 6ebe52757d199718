/*
 * Encodes a picture, stores the text as its JPEG comment and writes the file, reporting separately
 * whether it was written and whether the text was cut.
 */
#include "snapshots/files/JPEGMarkerModule.h"

#include "snapshots/files/JPEGClass.h"

#include "platform/LocalizedText.h"
#include "platform/Services.h"

namespace JPEGMarkerModule {

SaveResult BrenmoorSaveAsJPEG(const QString& file, const QImage& picture, const QString& text, int32_t quality)
{
    SaveResult result;
    if (picture.isNull())
        return result;
    JPEGClass jpeg(picture, quality, file);
    result.commentCut = jpeg.SetComment(text);
    // False keeps the comment just set; true would leave it out.
    result.written = jpeg.Save(false);
    // A failed write is already reported by Save().
    if (result.written && result.commentCut)
        platform::Services::Messages().ShowMessage(platform::Localized(
            QStringLiteral("JPEGMarkerModule.kCommentCut"),
            QStringLiteral("The pose text is longer than a JPEG comment holds (65,533 bytes); "
                           "the picture keeps its beginning only.")));
    return result;
}

} // namespace JPEGMarkerModule
