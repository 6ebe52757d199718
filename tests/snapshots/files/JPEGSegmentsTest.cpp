// Reading JPEG marker segments: small byte fixtures -> codes, offsets, lengths and comment, from
// memory and from a file alike, and hostile data that must end the parse cleanly.
#include "snapshots/files/JPEGClass.h"
#include "snapshots/files/JPEGMarkerModule.h"

#include "JPEGTestBytes.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using jpegtest::Bytes;
using JPEGMarkerModule::FindJPEGMarker;

namespace {

// Checks the reading side: which segments a run of bytes is split into, with their codes, offsets
// and lengths, and which comment comes out. A table of small byte strings goes through the parser
// twice, from memory and from a file, and both must give the same result. Further tests move
// markers across the edges of the file reads, feed random bytes and very long inputs, and bound
// how much of a large file is read for its comment. Lengths include the two marker bytes, and scan
// data counts towards the segment before it.
struct Parsed {
    std::vector<int> codes;
    std::vector<uint64_t> pos;
    std::vector<uint64_t> len;
    QByteArray comment;
};

Parsed Describe(JPEGClass& jpeg)
{
    Parsed p;
    p.comment = jpeg.GetComment(); // first: it must not depend on the full list being read
    for (const auto& m : jpeg.Markers()) {
        p.codes.push_back(m->mID);
        p.pos.push_back(m->mPos);
        p.len.push_back(m->mLen);
    }
    return p;
}

// `codes`, `pos` and `len` run in parallel, with one entry per expected segment.
struct SegmentCase {
    const char* what;
    const char* data;
    std::vector<int> codes;
    std::vector<uint64_t> pos;
    std::vector<uint64_t> len;
    const char* comment;
};

// Fill bytes are treated differently by place. Between ordinary segments FF FF ends the list, but
// in scan data the search goes on: in the restart marker case D1 starts at 13 and takes FF D1 44
// FF, four bytes, so EOI starts at 17. A length that runs past the data is cut to it: FFFF with
// two letters left gives 2 + 2 + 2 = 6. A comment length below 2 keeps only the marker's two bytes
// and ends the list.
const SegmentCase kCases[] = {
    {"SOI and EOI", "FF D8 FF D9", {0xD8, 0xD9}, {0, 2}, {2, 2}, ""},
    {"bytes before the SOI belong to no segment", "00 11 22 FF D8 FF D9", {0xD8, 0xD9}, {3, 5}, {2, 2}, ""},
    {"an empty comment", "FF D8 FF FE 00 02 FF D9", {0xD8, 0xFE, 0xD9}, {0, 2, 6}, {2, 4, 2}, ""},
    {"the first of two comments", "FF D8 FF FE 00 04 'ab' FF FE 00 04 'cd' FF D9",
     {0xD8, 0xFE, 0xFE, 0xD9}, {0, 2, 8, 14}, {2, 6, 6, 2}, "ab"},
    {"a fill byte after the SOI ends the list", "FF D8 FF FF FE 00 04 'ab' FF D9", {0xD8}, {0}, {2}, ""},
    {"a fill byte after a length segment ends the list", "FF D8 FF E0 00 02 FF FF FE 00 04 'ab' FF D9",
     {0xD8, 0xE0}, {0, 2}, {2, 4}, ""},
    {"scan data, stuffed bytes and restart markers",
     "FF D8 FF DA 00 02 11 FF 00 22 FF D0 33 FF D1 44 FF FF D9",
     {0xD8, 0xDA, 0xD0, 0xD1, 0xD9}, {0, 2, 10, 13, 17}, {2, 8, 3, 4, 2}, ""},
    {"a comment after the scan", "FF D8 FF DA 00 02 11 FF FE 00 05 'xyz' FF D9",
     {0xD8, 0xDA, 0xFE, 0xD9}, {0, 2, 7, 14}, {2, 5, 7, 2}, "xyz"},
    {"data after EOI belongs to no segment", "FF D8 FF D9 FF FE 00 04 'ab'", {0xD8, 0xD9}, {0, 2}, {2, 2}, ""},
    {"a last byte FF is no marker", "FF D8 FF", {0xD8}, {0}, {2}, ""},
    {"a scan cut off ends the list, cut at the end", "FF D8 FF DA 00 02 11 22", {0xD8, 0xDA}, {0, 2}, {2, 6}, ""},
    {"a restart segment with nothing after it", "FF D8 FF DA 00 02 FF D0 01 02 FF", {0xD8, 0xDA, 0xD0},
     {0, 2, 6}, {2, 4, 5}, ""},
    {"no SOI: no segments", "FF D9 FF FE 00 04 'ab'", {}, {}, {}, ""},
    {"empty data", "", {}, {}, {}, ""},
    {"a length of FFFF at the end is cut to the data", "FF D8 FF FE FF FF 'ab'", {0xD8, 0xFE}, {0, 2}, {2, 6}, "ab"},
    {"a length field cut off", "FF D8 FF E0 00", {0xD8}, {0}, {2}, ""},
    {"a comment whose length is too short", "FF D8 FF FE 00 00 FF D9", {0xD8, 0xFE}, {0, 2}, {2, 2}, ""},
    {"APP0, APP1 and tables", "FF D8 FF E0 00 02 FF E1 00 03 01 FF DB 00 02 FF D9",
     {0xD8, 0xE0, 0xE1, 0xDB, 0xD9}, {0, 2, 6, 11, 15}, {2, 4, 5, 4, 2}, ""},
};

class JPEGSegments : public ::testing::Test {
protected:
    // The counter gives each call a new name, so a JPEGClass that still reads an earlier file does
    // not have it overwritten.
    QString FileOf(const QByteArray& data)
    {
        const QString path = dir.filePath(QStringLiteral("f%1.jpg").arg(++count));
        EXPECT_TRUE(testsupport::WriteAll(path, data));
        return path;
    }
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(JPEGSegments, FixturesFromMemoryAndFromAFile)
{
    // Both objects see the same bytes, so a difference between them points to the reading layer,
    // not to the parser.
    for (const SegmentCase& c : kCases) {
        const QByteArray data = Bytes(c.data);
        JPEGClass fromMemory(&data, QString());
        JPEGClass fromFile(FileOf(data));
        for (JPEGClass* jpeg : {&fromMemory, &fromFile}) {
            const Parsed p = Describe(*jpeg);
            EXPECT_EQ(p.codes, c.codes) << c.what;
            EXPECT_EQ(p.pos, c.pos) << c.what;
            EXPECT_EQ(p.len, c.len) << c.what;
            EXPECT_EQ(p.comment, QByteArray(c.comment)) << c.what;
        }
        // Parsed segments give their own bytes back.
        for (const auto& m : fromMemory.Markers())
            EXPECT_EQ(m->Bytes(), data.mid(qsizetype(m->mPos), qsizetype(m->mLen))) << c.what;
    }
}

TEST_F(JPEGSegments, AWholeCommentIsNoneWhenTheFileEndsInsideIt)
{
    // GetComment hands out what is there, while GetWholeComment insists on the length the segment
    // claims. A length of 5 promises three letters; with only 'ab' left, the first gives "ab" and
    // the second nothing. Ending exactly with the data still counts as whole, even without an EOI.
    struct Case {
        const char* what;
        const char* data;
        const char* comment;      // GetComment
        const char* wholeComment; // GetWholeComment
    };
    const Case cases[] = {
        {"a whole comment", "FF D8 FF FE 00 04 'ab' FF D9", "ab", "ab"},
        {"a comment that ends with the file", "FF D8 FF FE 00 04 'ab'", "ab", "ab"},
        {"cut one byte short", "FF D8 FF FE 00 05 'ab'", "ab", ""},
        {"a length of FFFF at the end", "FF D8 FF FE FF FF 'ab'", "ab", ""},
        {"a comment whose length is too short", "FF D8 FF FE 00 00 FF D9", "", ""},
        {"no comment", "FF D8 FF D9", "", ""},
    };
    for (const Case& c : cases) {
        const QByteArray data = Bytes(c.data);
        JPEGClass fromMemory(&data, QString());
        JPEGClass fromFile(FileOf(data));
        for (JPEGClass* jpeg : {&fromMemory, &fromFile}) {
            EXPECT_EQ(jpeg->GetWholeComment(), QByteArray(c.wholeComment)) << c.what;
            EXPECT_EQ(jpeg->GetComment(), QByteArray(c.comment)) << c.what;
        }
    }
    // A comment the program sets is whole.
    const QByteArray data = Bytes("FF D8 FF D9");
    JPEGClass set(&data, QString());
    set.SetComment(QByteArray("MOVE G24,60"));
    EXPECT_EQ(set.GetWholeComment(), QByteArray("MOVE G24,60"));
}

TEST_F(JPEGSegments, NamesLastAPPnAndGetMarker)
{
    const QByteArray data = Bytes("FF D8 FF E0 00 02 FF E1 00 02 FF DB 00 02 FF D9");
    JPEGClass jpeg(&data, QString());
    // An index into Markers(), counting SOI as 0, so APP1 is 2.
    EXPECT_EQ(jpeg.GetLastAPPnMarkerIndex(), 2);
    ASSERT_TRUE(jpeg.GetMarker(0xDB));
    EXPECT_EQ(jpeg.GetMarker(0xDB)->mName, QStringLiteral("DQT"));
    // The APPn segments share one name; only mID tells APP0 from APP1.
    EXPECT_EQ(jpeg.Markers()[1]->mName, QStringLiteral("APPn"));
    EXPECT_EQ(jpeg.Markers()[0]->mDesc, QStringLiteral("Start of Image"));
    EXPECT_EQ(jpeg.GetMarker(0xC0), nullptr);

    const QByteArray plain = Bytes("FF D8 FF DB 00 02 FF D9");
    JPEGClass noApp(&plain, QString());
    EXPECT_EQ(noApp.GetLastAPPnMarkerIndex(), -1);
}

TEST_F(JPEGSegments, FindMarker)
{
    // FF 00 at 1 is a stuffed byte and FF FF at 3 is no marker, so the first hit is FF D8 at 4.
    // The FF at 7 is the last byte and has no code after it.
    const QByteArray data = Bytes("00 FF 00 FF FF D8 11 FF");
    const auto bytes = JPEGBytes::FromMemory(data);
    EXPECT_EQ(FindJPEGMarker(bytes.get(), 0, 0), 4);      // any marker; FF FF steps by one
    EXPECT_EQ(FindJPEGMarker(bytes.get(), 0, 0xD8), 4);
    EXPECT_EQ(FindJPEGMarker(bytes.get(), 0, 0xD9), -1);
    EXPECT_EQ(FindJPEGMarker(bytes.get(), 5, 0), -1);     // the last FF has no code byte
    EXPECT_EQ(FindJPEGMarker(bytes.get(), 7, 0), -1);     // at size - 1
    EXPECT_EQ(FindJPEGMarker(bytes.get(), 100, 0), -1);
    // Null data counts as not found.
    EXPECT_EQ(FindJPEGMarker(nullptr, 0, 0), -1);
}

TEST_F(JPEGSegments, MarkerScanAcrossTheFileWindow)
{
    // Wherever the edges of the file reads fall (they grow from 4 KB to 16 KB), a marker split
    // across two reads is still found.
    std::vector<int64_t> places;
    // The edges are 4096, 12288 and 28672, with nine positions around each. One byte before an
    // edge, FF and FE fall into different reads; three bytes before it, the two length bytes do.
    for (int64_t edge : {int64_t(4096), int64_t(4096 + 8192), int64_t(4096 + 8192 + 16384)})
        for (int64_t at = edge - 4; at <= edge + 4; ++at)
            places.push_back(at);
    for (int64_t at : places) {
        QByteArray data = Bytes("FF D8 FF DA 00 02");
        // Fills up to `at`, so that the comment's FF lands exactly there. The filler holds no FF,
        // so the scan has no earlier marker to stop at.
        data += QByteArray(qsizetype(at - data.size()), '\x11');
        data += Bytes("FF FE 00 04 'ok' FF D9");
        JPEGClass jpeg(FileOf(data));
        EXPECT_EQ(jpeg.GetComment(), QByteArray("ok")) << at;
        ASSERT_EQ(jpeg.Markers().size(), 4) << at;
        EXPECT_EQ(jpeg.Markers()[2]->mPos, uint64_t(at));
    }
}

TEST_F(JPEGSegments, FilesThatAreNoPictures)
{
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    const QString folder = dir.filePath(QStringLiteral("folder.jpg"));
    QDir().mkpath(folder);
    // A missing file, a folder, an empty file and an empty path end alike: no segments, no comment
    // and no error to handle.
    for (const QString& path : {missing, folder, FileOf(QByteArray()), QString()}) {
        JPEGClass jpeg(path);
        EXPECT_EQ(jpeg.GetComment(), QByteArray()) << path.toStdString();
        EXPECT_TRUE(jpeg.Markers().isEmpty());
        EXPECT_EQ(jpeg.File(), path); // remembered all the same
    }
    // The constructor for data in memory accepts a null pointer and behaves as if the data were
    // empty.
    JPEGClass none(static_cast<const QByteArray*>(nullptr), QString());
    EXPECT_TRUE(none.Markers().isEmpty());
    EXPECT_EQ(none.GetComment(), QByteArray());
}

TEST_F(JPEGSegments, RandomBytesNeverCrash)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20110305);
    for (int round = 0; round < 200; ++round) {
        QByteArray data(random.bounded(1, 4000), Qt::Uninitialized);
        // About a quarter of the bytes become FF, far more than the 1 in 256 of even chance, so
        // the parser keeps meeting markers and odd lengths.
        for (char& c : data)
            c = char(random.bounded(256) < 64 ? 0xFF : random.bounded(256)); // many markers
        // Data without an SOI gives no segments at all, so every second round gets one in front to
        // take the parser further.
        if (round % 2)
            data.prepend(Bytes("FF D8"));
        JPEGClass jpeg(&data, QString());
        const QByteArray comment = jpeg.GetComment();
        uint64_t end = 0;
        // What must hold for any input: segments stay inside the data, keep their order and do not
        // overlap. Gaps are allowed, as bytes before the SOI belong to no segment.
        for (const auto& m : jpeg.Markers()) {
            EXPECT_LE(m->mPos + m->mLen, uint64_t(data.size()));
            EXPECT_GE(m->mPos, end);
            end = m->mPos + m->mLen;
        }
        EXPECT_LE(comment.size(), data.size());
    }
}

TEST_F(JPEGSegments, MillionsOfRestartMarkersReadOnce)
{
    // 3 million restart segments, then a comment: the comment is found without keeping them.
    QByteArray data = Bytes("FF D8 FF DA 00 02");
    // Room for the 6 bytes of the head, 6,000,000 of restart markers and 9 of the tail, so
    // appending does not reallocate.
    data.reserve(6'000'020);
    for (int i = 0; i < 3'000'000; ++i)
        data.append(char(0xFF)).append(char(0xD0 + i % 8));
    data += Bytes("FF FE 00 05 'end' FF D9");
    JPEGClass jpeg(FileOf(data));
    EXPECT_EQ(jpeg.GetComment(), QByteArray("end"));
    // Drops the 9 bytes of comment and EOI and the last restart marker, so the search has to run
    // to the end of the file and come back with nothing.
    JPEGClass fresh(FileOf(data.left(data.size() - 11)));
    EXPECT_EQ(fresh.GetComment(), QByteArray());
}

TEST_F(JPEGSegments, CommentOfALargeFileReadsItsHeadOnly)
{
    QByteArray data = Bytes("FF D8 FF E0 00 04 00 00 FF FE 00 06 'pose' FF DA 00 02");
    // This filler holds no FF, so a reader that went on looking for the next marker would have to
    // go through all 8 MB.
    data += QByteArray(8 * 1024 * 1024, '\x42');
    data += Bytes("FF D9");
    JPEGClass jpeg(FileOf(data));
    EXPECT_EQ(jpeg.GetComment(), QByteArray("pose"));
    // The comment starts at offset 8, before the scan, so two windows are plenty. Building the
    // full list first would break this bound.
    EXPECT_LE(jpeg.Data()->BytesRead(), 2 * JPEGByteWindow::kWindowSize);
}

} // namespace
