#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QMimeData;

// The pose text that a drop onto a main window or its 3D view carries: dragged text, an
// exported TIFF picture (its page name, else its image description; see TiffPoseReader) or a
// JPEG pose snapshot (its comment). Only the first dragged file counts. What it finds is a pose
// only when it holds the letters "MOVE" (any case); the caller pastes it (DoPasteMoveData).
//
// A file drag on Linux also carries its files' URLs or paths as text: text made only of the
// dragged files' URLs or paths is not dragged text, and the file decides. Files other than
// TIFF (".tif", ".tiff") and JPEG (".jpg", ".jpeg") pictures, and files that are not local,
// give nothing.
//
// JPEG comments come through a function (the snapshot module's, reached through the snapshot
// seam); without one a JPEG gives nothing. A reader made for files only (the 3D view's) takes
// no dragged text at all and reads the first file. Nothing here shows a message or touches a
// window.
class PoseDropReader {
public:
    // The comment of a JPEG file as raw bytes, empty when there is none.
    using JpegCommentFunction = std::function<QByteArray(const QString& path)>;

    enum class Source {
        Nothing, // neither text nor a file to read
        Text,    // the dragged text
        Tiff,    // the first file, a TIFF picture
        Jpeg,    // the first file, a JPEG picture
        OtherFile, // the first file, of a type that carries no pose (or not a local file)
    };

    struct Result {
        Source source = Source::Nothing;
        QString candidate;           // the text found, before the "MOVE" test
        std::optional<QString> pose; // the candidate when it holds "MOVE"
    };

    enum class Takes { TextAndFiles, FilesOnly };

    explicit PoseDropReader(JpegCommentFunction jpegComment = {}, Takes takes = Takes::TextAndFiles);

    // text: the drop's text (null or empty when it carries none); urls: its files, first first.
    Result Read(const QString& text, const QList<QUrl>& urls) const;
    Result Read(const QMimeData& drop) const;
    // Only the pose: nothing when the drop carries none.
    std::optional<QString> PoseText(const QMimeData& drop) const { return Read(drop).pose; }

    // True for a file name that ends in ".tif", ".tiff", ".jpg" or ".jpeg" (any case): the
    // files whose drop may carry a pose.
    static bool IsPoseFile(const QString& path);
    // True when every non-empty line of the text is one of the URLs (in any of their usual
    // spellings) or local paths of the dragged files; false for text without such lines.
    static bool IsOnlyUrlsOf(const QString& text, const QList<QUrl>& urls);
    // True for a drop that a reader of text and files takes: dragged text (not only the files'
    // URLs or paths) or a first file that is a local TIFF or JPEG picture. A drop target
    // refuses the others.
    static bool Accepts(const QMimeData& drop);

private:
    JpegCommentFunction mJpegComment;
    Takes mTakes;
};
