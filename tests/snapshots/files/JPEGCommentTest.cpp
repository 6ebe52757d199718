// Writing the comment segment, assembling and saving the image, and saving a snapshot picture.
#include "snapshots/files/JPEGClass.h"
#include "snapshots/files/JPEGEncoder.h"
#include "snapshots/files/JPEGMarkerModule.h"

#include "JPEGTestBytes.h"
#include "support/FakeServices.h"
#include "support/TempSettings.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using jpegtest::Bytes;

namespace {

// Checks how a comment gets into a JPEG and when the result may reach the disk. The tests build a
// JPEGClass from literal bytes or from the encoder, set a comment, then look at the segment list,
// the assembled bytes or the saved file. Setting a comment edits only the list in memory; Save
// then writes it if the list holds a scan and an end marker, and otherwise leaves the target alone
// and shows a message. The fake services stand in for message boxes and the save dialog, so the
// tests can count both.
std::vector<int> Codes(JPEGClass& jpeg)
{
    std::vector<int> codes;
    for (const auto& m : jpeg.Markers())
        codes.push_back(m->mID);
    return codes;
}

// The patch gives the picture edges and a second colour, so the later pixel comparison says more
// than it would on a flat area.
QImage TestPicture()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QPainter p(&image);
    p.fillRect(8, 8, 20, 12, QColor(250, 220, 20));
    return image;
}

class JPEGComment : public ::testing::Test {
protected:
    testsupport::ScopedServices services;
    QTemporaryDir dir;
};

// `count` is the length of the list after the comment went in, so it tells an insertion from a
// replacement.
struct PlacementCase {
    const char* what;
    const char* data;
    int index; // where the comment lands
    qsizetype count;
};

TEST_F(JPEGComment, PlacementAfterTheLastAPPnOrAtIndexTwo)
{
    // After APP0 the list is SOI, APP0, COM, DQT, EOI: index 2 of 5. Without an APPn segment index
    // 2 is used as well, which puts one table before the comment. A list of one segment has no
    // index 2, so the comment goes to its end. An existing comment keeps its place and the count
    // stays 6.
    const PlacementCase cases[] = {
        {"after APP0", "FF D8 FF E0 00 02 FF DB 00 02 FF D9", 2, 5},
        {"after APP1", "FF D8 FF E0 00 02 FF E1 00 02 FF DB 00 02 FF D9", 3, 6},
        {"no APPn: after the DQT", "FF D8 FF DB 00 02 FF C4 00 02 FF D9", 2, 5},
        {"an existing comment is replaced in place",
         "FF D8 FF E0 00 02 FF DB 00 02 FF C4 00 02 FF FE 00 03 'x' FF D9", 4, 6},
        {"SOI alone", "FF D8", 1, 2},
    };
    for (const PlacementCase& c : cases) {
        const QByteArray data = Bytes(c.data);
        JPEGClass jpeg(&data, QString());
        // The return value tells whether the text had to be cut, so false is the good result here.
        EXPECT_FALSE(jpeg.SetComment(QByteArray("pose")));
        ASSERT_EQ(jpeg.Markers().size(), c.count) << c.what;
        const auto& m = jpeg.Markers()[c.index];
        EXPECT_EQ(m->mID, 0xFE) << c.what;
        // The length field counts itself but not the marker: 2 + 4 letters = 6.
        EXPECT_EQ(m->Bytes(), Bytes("FF FE 00 06 'pose'")) << c.what;
        EXPECT_EQ(m->mName, QStringLiteral("COM"));
        EXPECT_EQ(jpeg.GetComment(), QByteArray("pose")) << c.what;
    }
}

TEST_F(JPEGComment, LaterOffsetsMoveByTheSegmentAndSecondTextReplaces)
{
    // The segments start at 0, 2, 6, 10 and 15. The comment takes over offset 6, and the 7 new
    // bytes push DQT to 13, the scan to 17 and the end marker to 22.
    const QByteArray data = Bytes("FF D8 FF E0 00 02 FF DB 00 02 FF DA 00 02 11 FF D9");
    JPEGClass jpeg(&data, QString());
    std::vector<uint64_t> before;
    for (const auto& m : jpeg.Markers())
        before.push_back(m->mPos);
    jpeg.SetComment(QByteArray("abc")); // n = 3: 7 bytes
    const auto& list = jpeg.Markers();
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list[2]->mPos, before[2]);
    // From index 3 on, a segment's old index is one lower, because the comment now sits at index
    // 2.
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(list[i]->mPos, before[i - 1] + 7) << i;

    jpeg.SetComment(QStringLiteral("second"));
    EXPECT_EQ(jpeg.Markers().size(), 6);
    EXPECT_EQ(jpeg.GetComment(), QByteArray("second"));
    EXPECT_EQ(jpeg.GetJpegData(false), Bytes("FF D8 FF E0 00 02 FF FE 00 08 'second' FF DB 00 02 FF DA 00 02 11 FF D9"));
    // Leaving out APPn and COM.
    EXPECT_EQ(jpeg.GetJpegData(true), Bytes("FF D8 FF DB 00 02 FF DA 00 02 11 FF D9"));
}

TEST_F(JPEGComment, EmptyTextAndTheLongestText)
{
    // With SOI and EOI only, index 2 is the end of the list, so the comment follows EOI. Empty
    // text still makes a segment, whose length of 2 covers just the length field.
    const QByteArray data = Bytes("FF D8 FF D9");
    JPEGClass empty(&data, QString());
    empty.SetComment(QByteArray());
    EXPECT_EQ(empty.GetJpegData(false), Bytes("FF D8 FF D9 FF FE 00 02"));

    JPEGClass longest(&data, QString());
    // The 16-bit length field holds at most 65535 and counts its own two bytes, which leaves 65533
    // for text. With the marker the segment is 65537 bytes long, more than 16 bits can hold, so
    // mLen has to be wider than the field in the file.
    EXPECT_FALSE(longest.SetComment(QByteArray(65533, 'a')));
    const auto com = longest.GetMarker(0xFE);
    EXPECT_EQ(com->mLen, 65537u);
    EXPECT_EQ(com->Bytes(0, 4), Bytes("FF FE FF FF"));

    // Over the limit: cut at a character boundary, never in the middle of one.
    const QString text = QString(40000, QChar(0x00E9)); // two bytes each in UTF-8
    // The 80000 bytes must shrink to 65533 at most. That number is odd and would split a two-byte
    // character, so 65532 bytes remain, which is 32766 characters.
    JPEGClass cut(&data, QString());
    EXPECT_TRUE(cut.SetComment(text));
    const QByteArray stored = cut.GetComment();
    EXPECT_EQ(stored.size(), 65532);
    EXPECT_EQ(QString::fromUtf8(stored), QString(32766, QChar(0x00E9)));

    // A Japanese text goes in as UTF-8 and comes back as the same bytes.
    JPEGClass japanese(&data, QString());
    const QString pose = QStringLiteral("'ポーズ\rMOVE G24,100");
    EXPECT_FALSE(japanese.SetComment(pose));
    EXPECT_EQ(japanese.GetComment(), pose.toUtf8());
}

TEST_F(JPEGComment, NoImageGetsNoCommentAndNoFile)
{
    // Without an SOI there is no segment list, so the comment has nowhere to go and Save has
    // nothing to write. The old file must survive the refusal.
    const QByteArray data = Bytes("00 11 22");
    JPEGClass jpeg(&data, QString());
    jpeg.SetComment(QByteArray("x"));
    EXPECT_TRUE(jpeg.Markers().isEmpty());
    const QString path = dir.filePath(QStringLiteral("old.jpg"));
    ASSERT_TRUE(testsupport::WriteAll(path, "old picture"));
    EXPECT_FALSE(jpeg.Save(false, path));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("old picture"));
    EXPECT_EQ(services.messages.shown.size(), 1);
}

TEST_F(JPEGComment, EncodeCommentSaveParseKeepsCodesTextAndPixels)
{
    const QImage picture = TestPicture();
    const QByteArray encoded = JPEGEncoder::Encode(picture, 75);
    ASSERT_TRUE(encoded.startsWith(Bytes("FF D8")));
    JPEGClass original(&encoded, QString());
    std::vector<int> codes = Codes(original);
    // The code below relies on this: it inserts at an index of up to one past the last APPn
    // segment and takes the last code for the end marker.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes.back(), 0xD9);

    const QString path = dir.filePath(QStringLiteral("snap.jpg"));
    JPEGClass jpeg(&encoded, path);
    jpeg.SetComment(QStringLiteral("MOVE G24,100,90"));
    EXPECT_TRUE(jpeg.Save(false)); // no target given: the constructor's file, no dialog
    EXPECT_TRUE(services.fileDialogs.titles.isEmpty());

    JPEGClass reread(path);
    std::vector<int> expected = codes;
    // Repeats the placement rule on the untouched original: behind the last APPn segment, or index
    // 2 when the index comes back as -1.
    const int at = original.GetLastAPPnMarkerIndex() < 0 ? 2 : original.GetLastAPPnMarkerIndex() + 1;
    expected.insert(expected.begin() + at, 0xFE);
    EXPECT_EQ(Codes(reread), expected);
    EXPECT_EQ(reread.GetComment(), QByteArray("MOVE G24,100,90"));
    // Every other segment byte for byte: leaving the comment out gives the encoder's bytes again
    // (the encoder wrote no APPn segment of ours to lose, so compare without APPn both sides).
    JPEGClass originalAgain(&encoded, QString());
    EXPECT_EQ(reread.GetJpegData(true), originalAgain.GetJpegData(true));
    // The picture decodes to the same pixels as before the comment went in.
    QImage before, after;
    // The reference is the decoded encoder output, not `picture`: JPEG is lossy, so the painted
    // pixels would not come back exactly.
    ASSERT_TRUE(before.loadFromData(encoded, "JPEG"));
    ASSERT_TRUE(after.load(path, "JPEG"));
    EXPECT_EQ(before, after);
}

TEST_F(JPEGComment, SaveWithoutAnyFileAsksAndACancelWritesNothing)
{
    const QByteArray data = Bytes("FF D8 FF DA 00 02 11 FF D9");
    JPEGClass jpeg(&data, QString());
    EXPECT_FALSE(jpeg.Save(false)); // the fake dialog answers with a cancel
    // With neither a target nor a file from the constructor, the dialog opens with a stock name.
    EXPECT_EQ(services.fileDialogs.lastDefaultName, QStringLiteral("Untitled.jpg"));
    const QString chosen = dir.filePath(QStringLiteral("chosen.jpg"));
    services.fileDialogs.answers.push_back(chosen);
    // The cancelled attempt left no file name behind, so this call asks again and gets the queued
    // answer.
    EXPECT_TRUE(jpeg.Save(false));
    EXPECT_EQ(testsupport::ReadAll(chosen), data);
}

TEST_F(JPEGComment, SaveFailureKeepsTheOldFileAndTells)
{
    // The segment list is whole, so the failure comes from the write itself: the parent folder
    // does not exist, and Save does not make it.
    const QByteArray data = Bytes("FF D8 FF DA 00 02 11 FF D9");
    JPEGClass jpeg(&data, QString());
    const QString target = dir.filePath(QStringLiteral("no-such-folder/x.jpg"));
    EXPECT_FALSE(jpeg.Save(false, target));
    EXPECT_EQ(services.messages.shown.size(), 1);
    EXPECT_TRUE(services.messages.shown.value(0).contains(QStringLiteral("x.jpg")));
}

// A picture made by another tool whose comment's length field counts one byte more than the
// comment holds: the comment swallows the 0xFF of the next marker, and the segment list stops
// after it. Written back, the picture would be its first 50 bytes.
TEST_F(JPEGComment, ADamagedPictureIsNeverWrittenAndTheOriginalStays)
{
    const QByteArray damaged = testsupport::ReadAll(QStringLiteral(ZYL_TEST_DATA_DIR "/comment-length-one-too-long.jpg"));
    // Pins the test data: another file under this name would make the segment list below
    // meaningless.
    ASSERT_EQ(damaged.size(), 746);
    const QString path = dir.filePath(QStringLiteral("other-tool.jpg"));
    ASSERT_TRUE(testsupport::WriteAll(path, damaged));

    JPEGClass jpeg(path);
    EXPECT_EQ(Codes(jpeg), (std::vector<int>{0xD8, 0xE0, 0xFE}));
    EXPECT_FALSE(jpeg.IsWhole());
    // Replacing the bad comment with a good one does not make the list whole, since the segments
    // behind it were never read.
    jpeg.SetComment(QStringLiteral("MOVE G24,100,90"));
    EXPECT_FALSE(jpeg.Save(false)); // its own file
    EXPECT_EQ(testsupport::ReadAll(path), damaged);
    const QString other = dir.filePath(QStringLiteral("copy.jpg"));
    // Neither another target nor leaving out the APPn and COM segments gets round the refusal.
    EXPECT_FALSE(jpeg.Save(true, other));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(services.fileDialogs.titles.isEmpty());
    // One message per refused Save, each naming the target of that call, not the file the picture
    // came from.
    ASSERT_EQ(services.messages.shown.size(), 2);
    EXPECT_TRUE(services.messages.shown[0].contains(QStringLiteral("other-tool.jpg")));
    EXPECT_TRUE(services.messages.shown[0].contains(QStringLiteral("damaged")));
    EXPECT_TRUE(services.messages.shown[1].contains(QStringLiteral("copy.jpg")));
}

TEST_F(JPEGComment, OnlyAPictureWithItsScanAndEndMarkerIsWritten)
{
    const QByteArray encoded = JPEGEncoder::Encode(TestPicture(), 75);
    const qsizetype scan = encoded.indexOf(Bytes("FF DA"));
    ASSERT_GT(scan, 0);
    struct Case {
        const char* what;
        QByteArray data;
        // Expected of both IsWhole and Save, which must agree.
        bool written;
    };
    // A list counts as whole when it reaches a scan and an end marker. Chopping two bytes takes
    // away just the EOI. In the fill byte case both markers are in the data, but the list ends
    // after APP0 because FF FF is no marker there, so writing the list would lose the rest.
    const Case cases[] = {
        {"a whole picture", encoded, true},
        {"the smallest whole list", Bytes("FF D8 FF DA 00 02 11 FF D9"), true},
        {"cut inside the scan data", encoded.chopped(2), false},
        {"cut before the scan", encoded.left(scan), false},
        {"SOI and EOI without a scan", Bytes("FF D8 FF D9"), false},
        {"SOI alone", Bytes("FF D8"), false},
        {"a fill byte stops the list before the scan", Bytes("FF D8 FF E0 00 02 FF FF DA 00 02 11 FF D9"), false},
    };
    // Runs along with the message count, so a missing message shows up as well as an extra one
    // after a good save.
    int refused = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("target.jpg"));
        // Written afresh on each pass, so a refusal has an old file to keep and a save has one to
        // replace.
        ASSERT_TRUE(testsupport::WriteAll(path, "old picture"));
        JPEGClass jpeg(&c.data, QString());
        jpeg.SetComment(QByteArray("pose"));
        EXPECT_EQ(jpeg.IsWhole(), c.written) << c.what;
        EXPECT_EQ(jpeg.Save(false, path), c.written) << c.what;
        if (c.written) {
            EXPECT_TRUE(JPEGClass(path).IsWhole()) << c.what;
            // In the smallest list index 2 lies behind the scan, so this also reads back a comment
            // that stands between the scan data and EOI.
            EXPECT_EQ(JPEGClass(path).GetComment(), QByteArray("pose")) << c.what;
        } else {
            EXPECT_EQ(testsupport::ReadAll(path), QByteArray("old picture")) << c.what;
            ++refused;
        }
        EXPECT_EQ(services.messages.shown.size(), refused) << c.what;
    }
}

TEST_F(JPEGComment, BrenmoorSaveAsJPEG)
{
    const QString path = dir.filePath(QStringLiteral("pose.jpg"));
    // No picture: nothing written.
    EXPECT_FALSE(JPEGMarkerModule::BrenmoorSaveAsJPEG(path, QImage(), QStringLiteral("x"), 75).written);
    EXPECT_FALSE(QFile::exists(path));

    // The 75 is the quality handed to the encoder, and the result reports writing and cutting
    // separately, because a cut comment does not stop the save.
    const auto result = JPEGMarkerModule::BrenmoorSaveAsJPEG(path, TestPicture(), QStringLiteral("MOVE G24,1"), 75);
    EXPECT_TRUE(result.written);
    EXPECT_FALSE(result.commentCut);
    const QByteArray file = testsupport::ReadAll(path);
    EXPECT_TRUE(file.startsWith(Bytes("FF D8")));
    EXPECT_TRUE(file.endsWith(Bytes("FF D9")));
    JPEGClass reread(path);
    EXPECT_EQ(reread.GetComment(), QByteArray("MOVE G24,1"));
    EXPECT_TRUE(services.messages.shown.isEmpty());

    // A text too long for a comment is cut, and the user is told.
    const auto cut = JPEGMarkerModule::BrenmoorSaveAsJPEG(path, TestPicture(), QString(70000, QLatin1Char('a')), 75);
    EXPECT_TRUE(cut.written);
    EXPECT_TRUE(cut.commentCut);
    // Plain ASCII takes one byte per character, so the cut can use the full 65533 bytes.
    EXPECT_EQ(JPEGClass(path).GetComment().size(), 65533);
    EXPECT_EQ(services.messages.shown.size(), 1);
}

} // namespace
