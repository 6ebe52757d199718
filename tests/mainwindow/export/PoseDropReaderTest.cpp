// The pose text of a drop: dragged text, test-made TIFF pictures (real libtiff) and JPEG
// comments through a fake comment function, with the file drags of Linux desktops, which carry
// their files' URLs or paths as text too.
#include "mainwindow/export/PoseDropReader.h"
#include "shared/ZylAction.h"
#include "TestTiffs.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

const char* kPose = "MOVE G24,100,90,100,100,100,100,100,100,100,100,100,100,100,100,100,100,"
                    "100,100,100,100,100,100,100,100";

using Source = PoseDropReader::Source;

using testtiffs::MakeTiff;
using testtiffs::WriteBytes;

class PoseDropReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTiff(Path("page.tif"), kPose, "a description");
        MakeTiff(Path("description.tif"), nullptr, kPose);
        MakeTiff(Path("neither.tif"), nullptr, nullptr);
        MakeTiff(Path("notpose.tif"), "Holiday", nullptr);
        testtiffs::MakeCutTiff(Path("cut.tif"), kPose);
        // Pose text in a file that only claims to be a TIFF: not a picture, so no pose.
        WriteBytes(Path("text.tif"), QByteArray(kPose) + "\r\n");
        WriteBytes(Path("pose.txt"), QByteArray(kPose) + "\r\n");
        WriteBytes(Path("snap.jpg"), "jpeg");
        WriteBytes(Path("plain.jpg"), "jpeg");
        WriteBytes(Path("SNAP.JPEG"), "jpeg");
        comments[Path("snap.jpg")] = QByteArray("'pose\r\n") + kPose;
        comments[Path("SNAP.JPEG")] = kPose;
    }

    QString Path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
    QUrl Url(const char* name) const { return QUrl::fromLocalFile(Path(name)); }

    // The snapshot module's comment reader, faked: the comment of each listed file, else none.
    PoseDropReader Reader()
    {
        return PoseDropReader([this](const QString& path) {
            ++commentReads;
            return comments.value(path);
        });
    }

    QTemporaryDir dir;
    QHash<QString, QByteArray> comments;
    int commentReads = 0;
};

TEST_F(PoseDropReaderTest, EachKindOfDropGivesItsPoseOrNothing)
{
    struct Case {
        const char* what;
        QString text;
        QList<QUrl> urls;
        Source source;
        QString pose; // null: no pose
    };
    const QString pose = QString::fromUtf8(kPose);
    const QString crPose = QStringLiteral("'pose\r\n") + pose;
    const QList<Case> cases = {
        {"text with MOVE", QStringLiteral("SPEED 5\rmove g6a,90,90,90,90,90,90\r"), {}, Source::Text,
         QStringLiteral("SPEED 5\rmove g6a,90,90,90,90,90,90\r")},
        {"text without MOVE", QStringLiteral("SPEED 5\rWAIT\r"), {}, Source::Text, QString()},
        {"TIFF: page name", {}, {Url("page.tif")}, Source::Tiff, pose},
        {"TIFF: image description only", {}, {Url("description.tif")}, Source::Tiff, pose},
        {"TIFF: neither", {}, {Url("neither.tif")}, Source::Tiff, QString()},
        {"TIFF: a page name without MOVE", {}, {Url("notpose.tif")}, Source::Tiff, QString()},
        {"TIFF: cut", {}, {Url("cut.tif")}, Source::Tiff, QString()},
        {"TIFF: not a TIFF", {}, {Url("text.tif")}, Source::Tiff, QString()},
        {"TIFF: missing", {}, {Url("gone.tif")}, Source::Tiff, QString()},
        {"JPEG with a comment", {}, {Url("snap.jpg")}, Source::Jpeg, crPose},
        {"JPEG, upper-case suffix", {}, {Url("SNAP.JPEG")}, Source::Jpeg, pose},
        {"JPEG without a comment", {}, {Url("plain.jpg")}, Source::Jpeg, QString()},
        {"another file type", {}, {Url("pose.txt")}, Source::OtherFile, QString()},
        {"only the first file counts", {}, {Url("pose.txt"), Url("page.tif")}, Source::OtherFile, QString()},
        {"a second file is ignored", {}, {Url("page.tif"), Url("plain.jpg")}, Source::Tiff, pose},
        {"a file that is not local", {}, {QUrl(QStringLiteral("https://example.org/page.tif"))}, Source::OtherFile,
         QString()},
        {"nothing at all", {}, {}, Source::Nothing, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PoseDropReader::Result result = Reader().Read(c.text, c.urls);
        EXPECT_EQ(result.source, c.source);
        ASSERT_EQ(result.pose.has_value(), !c.pose.isNull());
        if (result.pose)
            EXPECT_EQ(*result.pose, c.pose);
    }
}

TEST_F(PoseDropReaderTest, AFileDragsUrlsAsTextAreNotText)
{
    // What desktop file managers put beside the URL list: the URLs (encoded or not), the paths,
    // one a line with any line end.
    MakeTiff(Path("my pose.tif"), kPose, nullptr);
    const QUrl spaced = Url("my pose.tif");
    const QList<QList<QUrl>> drags = {{Url("page.tif")}, {spaced}, {spaced, Url("plain.jpg")}};
    for (const QList<QUrl>& urls : drags) {
        QStringList encoded, decoded, paths;
        for (const QUrl& url : urls) {
            encoded << url.toString(QUrl::FullyEncoded);
            decoded << url.toString();
            paths << url.toLocalFile();
        }
        for (const QString& text : {encoded.join("\r\n") + "\r\n", decoded.join("\n"), paths.join("\r"),
                                    "  " + encoded.join("\n") + "  \n\n"}) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_TRUE(PoseDropReader::IsOnlyUrlsOf(text, urls));
            const PoseDropReader::Result result = Reader().Read(text, urls);
            EXPECT_EQ(result.source, Source::Tiff);
            ASSERT_TRUE(result.pose.has_value());
            EXPECT_EQ(*result.pose, QString::fromUtf8(kPose));
        }
    }
}

TEST_F(PoseDropReaderTest, RealTextBesideFilesIsTheDroppedText)
{
    const QList<QUrl> urls = {Url("page.tif")};
    // A URL of another file, a pose, or words: text, which wins over the file.
    for (const QString& text : {Url("plain.jpg").toString(), QStringLiteral("MOVE G6B,80,80,80,80,80,80"),
                                Url("page.tif").toString() + "\nMOVE G6B,80"}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(PoseDropReader::IsOnlyUrlsOf(text, urls));
        const PoseDropReader::Result result = Reader().Read(text, urls);
        EXPECT_EQ(result.source, Source::Text);
        EXPECT_EQ(result.pose.has_value(), text.contains("MOVE"));
    }
    EXPECT_FALSE(PoseDropReader::IsOnlyUrlsOf(QStringLiteral("\n\n"), urls));
    EXPECT_FALSE(PoseDropReader::IsOnlyUrlsOf(Url("page.tif").toString(), {}));
}

TEST_F(PoseDropReaderTest, WithoutACommentReaderAJpegGivesNothing)
{
    const PoseDropReader reader;
    const PoseDropReader::Result result = reader.Read(QString(), {Url("snap.jpg")});
    EXPECT_EQ(result.source, Source::Jpeg);
    EXPECT_FALSE(result.pose.has_value());
    // TIFF pictures need no snapshot module.
    EXPECT_TRUE(reader.Read(QString(), {Url("page.tif")}).pose.has_value());
}

TEST_F(PoseDropReaderTest, JpegCommentsAreDecodedAsTheSnapshotsWriteThem)
{
    // A Shift-JIS comment (older snapshots) and a UTF-8 one come back as the same text.
    const QString text = QStringLiteral("'ポーズ\r") + QString::fromUtf8(kPose);
    const QByteArray sjis = ZylAction::UTF8TOSJIS(text);
    ASSERT_NE(sjis, text.toUtf8());
    for (const QByteArray& bytes : {text.toUtf8(), sjis}) {
        comments[Path("snap.jpg")] = bytes;
        const auto pose = Reader().Read(QString(), {Url("snap.jpg")}).pose;
        ASSERT_TRUE(pose.has_value());
        EXPECT_EQ(*pose, text);
    }
    // Only the first file is read, and a text drop reads no file.
    commentReads = 0;
    Reader().Read(QString(), {Url("page.tif"), Url("snap.jpg")});
    Reader().Read(QStringLiteral("MOVE G24,100"), {});
    EXPECT_EQ(commentReads, 0);
}

TEST_F(PoseDropReaderTest, AFilesOnlyReaderTakesNoDraggedText)
{
    const PoseDropReader view([this](const QString& path) { return comments.value(path); },
                              PoseDropReader::Takes::FilesOnly);
    const PoseDropReader::Result text = view.Read(QString::fromUtf8(kPose), {});
    EXPECT_EQ(text.source, Source::Nothing);
    EXPECT_FALSE(text.pose.has_value());
    // Beside a picture, any text is left alone and the picture counts.
    for (const QString& words : {QStringLiteral("MOVE G6A,1,2,3,4,5,6"), Url("snap.jpg").toString()}) {
        const PoseDropReader::Result file = view.Read(words, {Url("snap.jpg")});
        EXPECT_EQ(file.source, Source::Jpeg);
        ASSERT_TRUE(file.pose.has_value());
        EXPECT_EQ(*file.pose, QStringLiteral("'pose\r\n") + QString::fromUtf8(kPose));
    }
    EXPECT_FALSE(view.Read(QString(), {Url("pose.txt")}).pose.has_value());
}

TEST_F(PoseDropReaderTest, ReadsAMimeDataDrop)
{
    QMimeData fileDrag;
    fileDrag.setUrls({Url("description.tif")});
    fileDrag.setText(Url("description.tif").toString()); // as file managers add it
    ASSERT_TRUE(Reader().PoseText(fileDrag).has_value());
    EXPECT_EQ(*Reader().PoseText(fileDrag), QString::fromUtf8(kPose));

    QMimeData textDrag;
    textDrag.setText(QStringLiteral("MOVE G6C,70,70,70,70,70,70"));
    EXPECT_EQ(Reader().PoseText(textDrag), std::optional<QString>(QStringLiteral("MOVE G6C,70,70,70,70,70,70")));

    QMimeData empty;
    EXPECT_FALSE(Reader().PoseText(empty).has_value());
}

} // namespace
