// The TIFF pose reader and writer against real libtiff: fixtures are made here with libtiff
// itself (or byte by byte, for a directory whose pixels are missing), and written pictures are
// read back with libtiff, not with the reader under test.
#include "mainwindow/export/TiffPoseReader.h"
#include "mainwindow/export/TiffPoseWriter.h"

#include "TestTiffs.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace {

// All ASCII, so the same bytes serve as the expected text, as the tag content handed to libtiff
// and as the raw text built into a file by hand.
const char* kPose = "MOVE G24,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,"
                    "100,100,100,100,100,100,100,100";

using testtiffs::MakeTiff;

// Low byte first, as the "II" header announces: tag 258 (0x0102) becomes 02 01.
void Put16(QByteArray& b, uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void Put32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// A little-endian TIFF whose directory is complete but whose one strip lies far past the end
// of the file: readable only by a reader that decodes no pixels.
QByteArray TiffWithoutPixels(const QByteArray& pageName) {
    // One 12-byte directory entry. In TIFF terms type 2 is text, 3 a 16-bit and 4 a 32-bit number;
    // the value field holds the number itself or, for text longer than four bytes, its offset in
    // the file.
    struct Entry { uint16_t tag, type; uint32_t count, value; };
    // Must equal the number of entries listed below, since the text offset is computed from it.
    // The entries stand in ascending tag order, as TIFF asks.
    const uint32_t entryCount = 9;
    // The text follows the directory: 8 bytes of header, 2 of entry count, 9 * 12 of entries and 4
    // of next-directory offset put it at 122. The name needs at least four characters, because
    // with its terminating zero a shorter one would have to sit in the entry itself.
    const uint32_t textOffset = 8 + 2 + entryCount * 12 + 4;
    const std::vector<Entry> entries = {
        {256, 3, 1, 64}, {257, 3, 1, 64}, {258, 3, 1, 8}, {262, 3, 1, 1},
        {273, 4, 1, 10'000'000}, // StripOffsets: far past the end
        {277, 3, 1, 1}, {278, 3, 1, 64}, {279, 4, 1, 64 * 64},
        {285, 2, uint32_t(pageName.size() + 1), textOffset},
    };
    // The explicit length keeps the zero byte; without it the array would end after three
    // characters and shift every later offset.
    QByteArray b("II*\0", 4);
    Put32(b, 8);
    Put16(b, uint16_t(entries.size()));
    for (const Entry& e : entries) {
        Put16(b, e.tag);
        Put16(b, e.type);
        Put32(b, e.count);
        // A 16-bit value fills the first two bytes of the four-byte field, and zeros pad the rest
        // so that the entry stays 12 bytes long.
        if (e.type == 3) {
            Put16(b, uint16_t(e.value));
            Put16(b, 0);
        } else {
            Put32(b, e.value);
        }
    }
    Put32(b, 0); // no next directory
    b.append(pageName).append('\0');
    return b;
}

// A failed assertion here leaves only this helper, and the calling test runs on. The file is
// closed on return, so a reader opened afterwards finds all the bytes.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class TiffPoseTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return QDir(dir.path()).filePath(name); }
    // googletest builds a new fixture for each test, so every test starts with an empty folder,
    // which is deleted with its contents afterwards.
    QTemporaryDir dir;
};

// A null text means the tag is not written at all, while "" writes an empty tag; the reader has to
// fall back to the description in both cases.
struct ReadCase {
    const char* name;
    const char* pageName;
    const char* description;
    const char* expected;
};

TEST_F(TiffPoseTest, PoseTextIsThePageNameElseTheImageDescription) {
    const ReadCase cases[] = {
        {"both", kPose, "a description", kPose},
        {"page name only", kPose, nullptr, kPose},
        {"description only", nullptr, kPose, kPose},
        {"empty page name", "", kPose, kPose},
        {"neither", nullptr, nullptr, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path("case.tif");
        // MakeTiff's assertion would not stop this loop, so the previous case's picture is removed
        // lest its text be read in place of a missing one.
        QFile::remove(path);
        MakeTiff(path, c.pageName, c.description);
        TiffPoseReader reader(path);
        EXPECT_TRUE(reader.IsOpen());
        EXPECT_EQ(reader.PoseText(), QString::fromUtf8(c.expected));
        EXPECT_EQ(TiffPoseReader::ReadPoseText(path), QString::fromUtf8(c.expected));
    }
}

TEST_F(TiffPoseTest, PixelsAreNeverDecoded) {
    const QString path = Path("nopixels.tif");
    WriteBytes(path, TiffWithoutPixels(kPose));
    TiffPoseReader reader(path);
    EXPECT_TRUE(reader.IsOpen()) << reader.Messages().toStdString();
    EXPECT_EQ(reader.PageName(), QString::fromUtf8(kPose));
}

TEST_F(TiffPoseTest, BadFilesGiveNoTextAndPrintNothing) {
    MakeTiff(Path("whole.tif"), kPose, nullptr);
    QFile whole(Path("whole.tif"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // libtiff writes the directory after the pixels: cut inside it.
    WriteBytes(Path("cut.tif"), bytes.left(bytes.size() - 20));
    // Two bytes short of the 8-byte TIFF header.
    WriteBytes(Path("header.tif"), bytes.left(6));
    WriteBytes(Path("text.tif"), "MOVE G24,100,100\r\n");
    WriteBytes(Path("empty.tif"), QByteArray());
    // A directory claiming a text far longer than the file.
    QByteArray lying = TiffWithoutPixels("short");
    // Offset 110 is the count field of the ninth entry, the page name: 8 + 2 bytes, eight entries
    // of 12, then its tag and type. Setting the three low bytes turns the count from 6 into
    // 0x00FFFFFF, about 16.7 million.
    lying[8 + 2 + 8 * 12 + 4] = char(0xFF);
    lying[8 + 2 + 8 * 12 + 5] = char(0xFF);
    lying[8 + 2 + 8 * 12 + 6] = char(0xFF);
    WriteBytes(Path("lying.tif"), lying);

    // The last name is never created, which covers a path without a file.
    for (const char* name : {"cut.tif", "header.tif", "text.tif", "empty.tif", "lying.tif", "missing.tif"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        TiffPoseReader reader(Path(name));
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(reader.PoseText().isEmpty());
        EXPECT_EQ(printed, "");
        // Whether a damaged file counts as open is left to the reader; if it does not, there must
        // be a message.
        if (!reader.IsOpen()) {
            EXPECT_FALSE(reader.Messages().isEmpty());
        }
    }
}

// A picture whose every pixel differs, so rows, columns and channels cannot be confused.
QImage Gradient(int width, int height) {
    // Channels stay below 256 up to 13 columns and 9 rows; beyond that red or green would wrap and
    // pixels could repeat. Pixel (2, 1) is red 40, green 30, blue 22. The half-transparent alpha
    // shows whether the writer drops it without darkening the colours.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 20, y * 30, (x + y) * 7 + 1, 128));
    return image;
}

TEST_F(TiffPoseTest, WrittenPictureReadsBackAsEightBitRgbWithItsOneTag) {
    const struct {
        TiffPoseWriter::TextTag tag;
        ttag_t written;
        ttag_t other;
    } cases[] = {
        {TiffPoseWriter::TextTag::PageName, TIFFTAG_PAGENAME, TIFFTAG_IMAGEDESCRIPTION},
        {TiffPoseWriter::TextTag::ImageDescription, TIFFTAG_IMAGEDESCRIPTION, TIFFTAG_PAGENAME},
    };
    const QImage picture = Gradient(7, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.written));
        const QString path = Path("written.tif");
        QString error;
        ASSERT_TRUE(TiffPoseWriter::Write(path, picture, c.tag, QString::fromUtf8(kPose), &error))
            << error.toStdString();

        TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(tif, nullptr);
        uint32_t width = 0, height = 0;
        uint16_t samples = 0, bits = 0, photometric = 0, planar = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
        // The defaulted call also accepts a file that leaves this tag out, since contiguous
        // samples are the TIFF default.
        TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
        EXPECT_EQ(width, 7u);
        EXPECT_EQ(height, 5u);
        EXPECT_EQ(samples, 3);
        EXPECT_EQ(bits, 8);
        EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
        EXPECT_EQ(planar, PLANARCONFIG_CONTIG);
        const char* text = nullptr;
        // The text belongs to the open TIFF handle, so it is compared before TIFFClose.
        ASSERT_EQ(TIFFGetField(tif, c.written, &text), 1);
        EXPECT_STREQ(text, kPose);
        EXPECT_EQ(TIFFGetField(tif, c.other, &text), 0);

        std::vector<uint8_t> row(size_t(TIFFScanlineSize(tif)));
        // Guards the indexing below, which reaches byte 6 * 3 + 2 = 20 of the row.
        ASSERT_EQ(row.size(), 7u * 3);
        for (uint32_t y = 0; y < height; ++y) {
            ASSERT_EQ(TIFFReadScanline(tif, row.data(), y, 0), 1);
            for (uint32_t x = 0; x < width; ++x) {
                const QRgb expected = picture.pixel(int(x), int(y));
                EXPECT_EQ(row[x * 3 + 0], qRed(expected)) << x << "," << y;
                EXPECT_EQ(row[x * 3 + 1], qGreen(expected)) << x << "," << y;
                EXPECT_EQ(row[x * 3 + 2], qBlue(expected)) << x << "," << y;
            }
        }
        TIFFClose(tif);
        EXPECT_EQ(TiffPoseReader::ReadPoseText(path), QString::fromUtf8(kPose));
    }
}

TEST_F(TiffPoseTest, NonAsciiTextComesBackUnchanged) {
    // The three kana take nine bytes in UTF-8, and the carriage return must survive as well. With
    // no page name written, the text comes back through the description fallback.
    const QString text = QStringLiteral("'ポーズ\rMOVE G24,100");
    const QString path = Path("utf8.tif");
    ASSERT_TRUE(TiffPoseWriter::Write(path, Gradient(3, 3), TiffPoseWriter::TextTag::ImageDescription, text));
    EXPECT_EQ(TiffPoseReader::ReadPoseText(path), text);
}

TEST_F(TiffPoseTest, FailedWritesSayWhyAndKeepTheOldFile) {
    const QString path = Path("old.tif");
    WriteBytes(path, "old contents");
    QString error;
    // A null image has nothing to write, and the refusal must leave the existing file as it was.
    EXPECT_FALSE(TiffPoseWriter::Write(path, QImage(), TiffPoseWriter::TextTag::PageName, kPose, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old contents"));

    // Cleared so that the first failure's message cannot satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(TiffPoseWriter::Write(Path("no/such/folder/x.tif"), Gradient(2, 2),
                                       TiffPoseWriter::TextTag::PageName, kPose, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("no/such/folder/x.tif")));
}

} // namespace
