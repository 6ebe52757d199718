// Program files as bytes: the two roboScript headers read and written, Shift-JIS text, line ends,
// and byte-for-byte round trips of the app's own saves.
#include "mainwindow/program/ProgramFileCodec.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const char* data, size_t size)
{
    return QByteArray(data, static_cast<qsizetype>(size));
}
#define BYTES(literal) Bytes(literal, sizeof(literal) - 1)

const QByteArray kHeader1 = BYTES("This is roboScript file\r\nDo not edit this contents !\0\0\3");
const QByteArray kHeader2 = BYTES("This is roboScripts file!\r\nDo not edit this contents!\r\n");

struct LoadCase {
    const char* what;
    QByteArray bytes;
    QString text; // CR line ends
    int kind;
    bool max1;
};

TEST(ProgramFileCodec, HeadersAre55Bytes)
{
    EXPECT_EQ(ProgramFileCodec::Header1(), kHeader1);
    EXPECT_EQ(ProgramFileCodec::Header2(), kHeader2);
    EXPECT_EQ(kHeader1.size(), 55);
    EXPECT_EQ(kHeader2.size(), 55);
}

TEST(ProgramFileCodec, FilesLoadToTheirTextAndKind)
{
    const QString japanese = QString::fromUtf8("'歩行テスト 表示");
    const std::vector<LoadCase> cases = {
        {"kind 0, Shift-JIS with a Japanese comment, DIR lines and a block",
         BYTES("'\x95\xE0\x8D\x73\x83\x65\x83\x58\x83\x67 \x95\x5C\x8E\xA6\r\nDIR G24,1,0\r\n'<--ROBOTINITIALSTATE-->\r\n"
               "'<--/ROBOTINITIALSTATE-->\r\nEND\r\n"),
         japanese + "\rDIR G24,1,0\r'<--ROBOTINITIALSTATE-->\r'<--/ROBOTINITIALSTATE-->\rEND\r", 0, false},
        {"form 1", kHeader1 + "MOVE24  99,\rSPEED 5\r", "MOVE24  99,\rSPEED 5\r", 1, false},
        {"form 2 with WAIT lines", kHeader2 + "SPEED 5\r\nWAIT 500\r\nWAIT\r\n", "SPEED 5\rWAIT 500\rWAIT\r", 2, true},
        {"form 1 with only 00 00 03 partly: a third 00 stays",
         BYTES("This is roboScript file\r\nDo not edit this contents !\0\0\0\3END"), QString(QChar(0)) + "\3END", 1, false},
        {"form 1 missing its 03", BYTES("This is roboScript file\r\nDo not edit this contents !\0END"), "END", 1, false},
        {"form 1 header in lower case", BYTES("this is roboscript file\r\ndo not edit this contents !\0\0\3A"), "A", 1,
         false},
        {"header text past the 64th byte", QByteArray(40, ' ') + kHeader1 + "END", QString(40, ' ') + "This is roboScript file\rDo not edit this contents !" + QChar(0) + QChar(0) + QChar(3) + "END", 0,
         false},
        {"empty file", QByteArray(), QString(), 0, false},
        {"cut header", BYTES("This is roboScript file\r\nDo not edit"), "This is roboScript file\rDo not edit", 0, false},
    };
    for (const LoadCase& test : cases) {
        SCOPED_TRACE(test.what);
        const ProgramFileCodec::Loaded loaded = ProgramFileCodec::Load(test.bytes);
        EXPECT_EQ(loaded.text, test.text);
        EXPECT_EQ(loaded.kind, test.kind);
        EXPECT_EQ(loaded.max1, test.max1);
    }
}

TEST(ProgramFileCodec, Form1LineEndsBecomeCrLfAfterTheHeaderIsRemoved)
{
    const ProgramFileCodec::Header header = ProgramFileCodec::CheckRsfType(kHeader1 + "A\rB\nC\r\nD");
    EXPECT_EQ(header.kind, 1);
    EXPECT_EQ(header.text, QByteArray("A\r\nB\r\nC\r\nD"));
}

TEST(ProgramFileCodec, Form2KeepsItsLineEnds)
{
    const ProgramFileCodec::Header header = ProgramFileCodec::CheckRsfType(kHeader2 + "A\rB\r\n");
    EXPECT_EQ(header.kind, 2);
    EXPECT_TRUE(header.max1);
    EXPECT_EQ(header.text, QByteArray("A\rB\r\n"));
}

TEST(ProgramFileCodec, SavesWriteTheHeaderOfTheirKind)
{
    const QString text = QString::fromUtf8("'テスト\rDELAY 500\rdelay 10\rSPEED 3");
    EXPECT_EQ(ProgramFileCodec::Save(text, 0).bytes, BYTES("'\x83\x65\x83\x58\x83\x67\r\nDELAY 500\r\ndelay 10\r\nSPEED 3"));
    EXPECT_EQ(ProgramFileCodec::Save(text, 1).bytes,
              kHeader1 + BYTES("'\x83\x65\x83\x58\x83\x67\rDELAY 500\rdelay 10\rSPEED 3"));
    EXPECT_EQ(ProgramFileCodec::Save(text, 2).bytes,
              kHeader2 + BYTES("'\x83\x65\x83\x58\x83\x67\r\nWAIT 500\r\nWAIT 10\r\nSPEED 3"));
}

TEST(ProgramFileCodec, AShiftJisTrailByteIsNeverTakenForALetter)
{
    // 83 44 is one character whose second byte is "D": "\x83\x44" "ELAY " is no DELAY.
    const QByteArray body = BYTES("'\x83\x44" "ELAY 5\r\n");
    EXPECT_EQ(ProgramFileCodec::AddRsfHeader(body, 2), kHeader2 + body);
}

TEST(ProgramFileCodec, UnmappableCharactersAreNamed)
{
    const ProgramFileCodec::Saved saved = ProgramFileCodec::Save(QString::fromUtf8("'😀 é\rEND"), 0);
    EXPECT_EQ(saved.unmappable, QString::fromUtf8("😀é"));
}

// A look-alike keeps its CP932 bytes and is named with the character it will read back as.
TEST(ProgramFileCodec, LookAlikesAreNamedWithWhatTheyReadBackAs)
{
    const ProgramFileCodec::Saved saved = ProgramFileCodec::Save(QString::fromUtf8("'Папуа — ¥100\rEND"), 0);
    EXPECT_EQ(saved.bytes.toHex(' '), QByteArray::fromHex("27 8450 8470 8481 8485 8470 20 815c 20 5c 31 30 30 0d0a 454e44").toHex(' '));
    EXPECT_TRUE(saved.unmappable.isEmpty());
    const QList<ZylAction::TextEncoding::LookAlike> expected{{0x2014, 0x2015}, {0x00A5, 0x005C}};
    EXPECT_TRUE(saved.lookAlikes == expected);
    EXPECT_FALSE(saved.Exact());
}

TEST(ProgramFileCodec, TheAppsOwnSavesReloadByteForByte)
{
    const QString text = QString::fromUtf8("'歩行テスト\rDIR G6A,1,0,1,0,1,0\rMOVE G24,100,76\rWAIT 500\rEND\r");
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        const QByteArray saved = ProgramFileCodec::Save(text, kind).bytes;
        const ProgramFileCodec::Loaded loaded = ProgramFileCodec::Load(saved);
        EXPECT_EQ(loaded.kind, kind);
        EXPECT_EQ(loaded.text, text);
        EXPECT_EQ(ProgramFileCodec::Save(loaded.text, loaded.kind).bytes, saved);
    }
}

TEST(ProgramFileCodec, BinaryAndNulFilledBytesLoadWithoutHarm)
{
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>((i * 37) & 0xFF));
    const ProgramFileCodec::Loaded noise = ProgramFileCodec::Load(binary);
    EXPECT_EQ(noise.kind, 0);
    const ProgramFileCodec::Loaded nuls = ProgramFileCodec::Load(QByteArray(1000, '\0'));
    EXPECT_EQ(nuls.kind, 0);
    EXPECT_EQ(nuls.text.size(), 1000);
}

} // namespace
