/*
 * Chooses between a drop's text and its first URL, gets a candidate text from the winner and tests
 * that for a pose. Accepts and Read both ask IsOnlyUrlsOf whether the text merely spells out the
 * dragged files, so they share one rule for what counts as dragged text. Accepts opens no file and
 * searches no text for a pose, so an accepted drop can still end without one.
 */
#include "mainwindow/export/PoseDropReader.h"

#include "mainwindow/export/TiffPoseReader.h"
#include "shared/ZylAction.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace {

bool HasSuffix(const QString& path, std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes)
        if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

bool IsTiff(const QString& path) { return HasSuffix(path, {".tif", ".tiff"}); }
bool IsJpeg(const QString& path) { return HasSuffix(path, {".jpg", ".jpeg"}); }

// One text line as a URL or a local path, to compare with the dragged URLs.
bool NamesUrl(const QString& line, const QUrl& url)
{
    if (line == url.toString() || line == url.toString(QUrl::FullyEncoded) || line == url.toDisplayString())
        return true;
    if (url.isLocalFile()) {
        const QString local = url.toLocalFile();
        if (line == local)
            return true;
        if (line.startsWith(QLatin1Char('/')) && QUrl::fromLocalFile(line) == url)
            return true;
    }
    const QUrl parsed(line, QUrl::TolerantMode);
    return parsed.isValid() && !parsed.scheme().isEmpty()
        && parsed.adjusted(QUrl::NormalizePathSegments) == url.adjusted(QUrl::NormalizePathSegments);
}

} // namespace

PoseDropReader::PoseDropReader(JpegCommentFunction jpegComment, Takes takes)
    : mJpegComment(std::move(jpegComment)), mTakes(takes)
{
}

bool PoseDropReader::IsPoseFile(const QString& path)
{
    return IsTiff(path) || IsJpeg(path);
}

bool PoseDropReader::IsOnlyUrlsOf(const QString& text, const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return false;
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
    bool anyLine = false;
    for (const QString& raw : text.split(kLineEnd)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        anyLine = true;
        bool named = false;
        // The assignment inside the condition keeps the match for the test after the loop.
        for (const QUrl& url : urls)
            if ((named = NamesUrl(line, url)))
                break;
        if (!named)
            return false;
    }
    // False for text of blank lines only, which Accepts and Read then count as dragged text.
    return anyLine;
}

bool PoseDropReader::Accepts(const QMimeData& drop)
{
    const QList<QUrl> urls = drop.hasUrls() ? drop.urls() : QList<QUrl>();
    if (drop.hasText() && !drop.text().isEmpty() && !IsOnlyUrlsOf(drop.text(), urls))
        return true;
    return !urls.isEmpty() && urls.first().isLocalFile() && IsPoseFile(urls.first().toLocalFile());
}

PoseDropReader::Result PoseDropReader::Read(const QString& text, const QList<QUrl>& urls) const
{
    Result result;
    // Text wins even when it holds no pose: with "hello" beside a TIFF the source is Text and the
    // file is not read. A FilesOnly reader skips this branch whatever the text.
    if (mTakes == Takes::TextAndFiles && !text.isEmpty() && !IsOnlyUrlsOf(text, urls)) {
        result.source = Source::Text;
        result.candidate = text;
    } else if (!urls.isEmpty()) {
        // Only the first dragged file counts.
        const QUrl& first = urls.first();
        const QString path = first.isLocalFile() ? first.toLocalFile() : QString();
        result.source = Source::OtherFile;
        if (!path.isEmpty() && IsTiff(path)) {
            result.source = Source::Tiff;
            result.candidate = TiffPoseReader::ReadPoseText(path);
        } else if (!path.isEmpty() && IsJpeg(path)) {
            result.source = Source::Jpeg;
            // Calling an empty std::function would throw; without one the source stays Jpeg and
            // the candidate empty.
            if (mJpegComment)
                result.candidate = ZylAction::ToUTF8(mJpegComment(path));
        }
    }
    if (result.candidate.contains(QLatin1String("MOVE"), Qt::CaseInsensitive))
        result.pose = result.candidate;
    return result;
}

PoseDropReader::Result PoseDropReader::Read(const QMimeData& drop) const
{
    return Read(drop.hasText() ? drop.text() : QString(), drop.hasUrls() ? drop.urls() : QList<QUrl>());
}
