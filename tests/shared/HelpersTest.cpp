// Hex text, protocol bytes, Boolean text and the message dialog of the shared module.
#include "shared/ZylAction.h"

#include "support/FakeServices.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace ZylAction;

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

TEST(HexStr, BytesBecomeTwoUpperCaseDigitsEach)
{
    struct Case {
        QByteArray bytes;
        const char* hex;
    };
    const Case cases[] = {
        {QByteArray(), ""},
        {Bytes({0x00, 0x1F, 0xFF}), "001FFF"},
        {Bytes({0x0A}), "0A"},
        {Bytes({0x80, 0x7F}), "807F"},
        {QStringLiteral("あ").toUtf8().left(2), "E381"},  // a two-byte character: four digits
        {QByteArray("\x82\xa0", 2), "82A0"},
        {QByteArray("AB"), "4142"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexStr(c.bytes), QLatin1String(c.hex)) << c.hex;
}

TEST(FormatHex, LeadingZeroBelowSixteen)
{
    struct Case {
        int32_t value;
        const char* hex;
    };
    const Case cases[] = {
        {0, "00"}, {1, "01"}, {15, "0F"}, {16, "10"}, {255, "FF"}, {256, "100"}, {4016, "FB0"},
        {0x7FFFFFFF, "7FFFFFFF"}, {-1, "0FFFFFFFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatHex(c.value), QLatin1String(c.hex)) << c.value;
}

TEST(IntToChrLow, OneRawByteForEveryValue)
{
    struct Case {
        int32_t value;
        int byte;
    };
    const Case cases[] = {
        {4016, 0xB0}, {4017, 0xB1}, {1255, 0xE7}, {1266, 0xF2}, {255, 0xFF}, {65535, 0xFF},
        {-1, 0xFF}, {0, 0x00}, {256, 0x00}, {128, 0x80}, {std::numeric_limits<int32_t>::min(), 0x00},
    };
    for (const Case& c : cases) {
        const QByteArray b = IntToChrLow(c.value);
        ASSERT_EQ(b.size(), 1) << c.value;
        EXPECT_EQ(static_cast<unsigned char>(b[0]), c.byte) << c.value;
    }
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(static_cast<unsigned char>(IntToChrLow(v)[0]), v);
}

TEST(NewString, RepeatsAndEmptyTextIsZeroByte)
{
    EXPECT_EQ(NewString(6, QByteArray()), QByteArray(6, '\0'));
    EXPECT_EQ(NewString(1, QByteArray()), QByteArray(1, '\0'));
    EXPECT_EQ(NewString(2, "ab"), QByteArray("abab"));
    EXPECT_EQ(NewString(0, "ab"), QByteArray());
    EXPECT_EQ(NewString(-3, "ab"), QByteArray());
    EXPECT_EQ(NewString(-3, QByteArray()), QByteArray());
    EXPECT_EQ(NewString(3, QByteArray("\x00\x01", 2)), QByteArray("\x00\x01\x00\x01\x00\x01", 6));
}

TEST(BoolText, StrToBoolAcceptsOnlyOneTrueAndYes)
{
    for (const char* t : {"1", "true", "True", "TRUE", "YES", "yes", "Yes", "yEs"})
        EXPECT_TRUE(StrToBool(QLatin1String(t))) << t;
    for (const char* t : {"0", "", "false", "on", "y", " 1", "1 ", "01", "-1", "2", "truth", "t", "no"})
        EXPECT_FALSE(StrToBool(QLatin1String(t))) << t;
    EXPECT_EQ(BoolToStr(true), QLatin1String("1"));
    EXPECT_EQ(BoolToStr(false), QLatin1String("0"));
    EXPECT_TRUE(StrToBool(BoolToStr(true)));
    EXPECT_FALSE(StrToBool(BoolToStr(false)));
}

// A message service that keeps every argument it was asked with.
class RecordingMessages : public platform::MessageService {
public:
    void ShowMessage(const QString& text) override { shown.append(text); }
    Answer Ask(const QString& m, const QString& e, const QString& a, const QString& c, const QString& alt) override
    {
        message = m, explanation = e, action = a, cancel = c, alternate = alt;
        ++asked;
        return answer;
    }
    Answer AskTitled(const QString& t, Icon i, const QString& m, const QString& e, const QString& a,
                     const QString& c, const QString& alt) override
    {
        title = t, icon = i;
        return Ask(m, e, a, c, alt);
    }
    QStringList shown;
    QString title, message, explanation, action, cancel, alternate;
    Icon icon = Icon::None;
    int asked = 0;
    Answer answer = Answer::Cancel;
};

class MsgDlgTest : public ::testing::Test {
protected:
    void SetUp() override { mOld = platform::Services::Install(&messages); }
    void TearDown() override { platform::Services::Install(mOld); }
    RecordingMessages messages;

private:
    platform::MessageService* mOld = nullptr;
};

TEST_F(MsgDlgTest, ButtonsAndAnswers)
{
    using A = platform::MessageService::Answer;
    struct Case {
        const char* cancel;
        const char* alternate;
        A pressed;
        int32_t result;
    };
    const Case cases[] = {
        {"", "", A::Action, 1},
        {"Cancel", "", A::Cancel, 0},
        {"Cancel", "", A::Action, 1},
        {"Cancel", "Don't Save", A::Alternate, 2},
        {"Cancel", "Don't Save", A::Cancel, 0},
        {"", "", A::Cancel, 0},       // closed some other way
        {"", "", A::Alternate, 0},    // no alternate button was shown
    };
    for (const Case& c : cases) {
        messages.answer = c.pressed;
        const int32_t r = MsgDlg(2, QStringLiteral("OK"), QLatin1String(c.cancel), QLatin1String(c.alternate),
                                 QStringLiteral("The port cannot be opened."), QString(), QString());
        EXPECT_EQ(r, c.result) << c.cancel << "/" << c.alternate;
        EXPECT_EQ(messages.cancel, QLatin1String(c.cancel));
        EXPECT_EQ(messages.alternate, QLatin1String(c.alternate));
        EXPECT_EQ(messages.action, QLatin1String("OK"));
        EXPECT_EQ(messages.message, QLatin1String("The port cannot be opened."));
    }
}

TEST_F(MsgDlgTest, TitleAndIconReachTheDialog)
{
    using Icon = platform::MessageService::Icon;
    const struct {
        int32_t code;
        Icon icon;
    } cases[] = {{0, Icon::Note}, {1, Icon::Caution}, {2, Icon::Stop}, {3, Icon::Question}, {-1, Icon::None}, {9, Icon::None}};
    for (const auto& c : cases) {
        MsgDlg(c.code, QStringLiteral("OK"), QString(), QString(), QStringLiteral("m"), QString(), QStringLiteral("Port"));
        EXPECT_EQ(messages.icon, c.icon) << c.code;
        EXPECT_EQ(messages.title, QLatin1String("Port"));
    }
    MsgDlg(2, QStringLiteral("OK"), QString(), QString(), QStringLiteral("m"), QString(), QString());
    EXPECT_TRUE(messages.title.isEmpty());  // an empty title is set as it is
}

TEST_F(MsgDlgTest, EmptyActionCaptionKeepsTheDefault)
{
    messages.answer = platform::MessageService::Answer::Action;
    EXPECT_EQ(MsgDlg(0, QString(), QString(), QString(), QStringLiteral("m"), QStringLiteral("why"), QStringLiteral("t")), 1);
    EXPECT_TRUE(messages.action.isEmpty());  // the service puts its own default caption there
    EXPECT_EQ(messages.explanation, QLatin1String("why"));
    EXPECT_EQ(messages.asked, 1);
}

TEST(Globals, StartValuesAndRelease)
{
    ReleaseGlobals();
    ASSERT_EQ(gRecent.size(), 1);
    EXPECT_TRUE(gRecent[0].isEmpty());
    EXPECT_FALSE(gPortInfo);
    EXPECT_TRUE(gPosWin.isNull());
    EXPECT_TRUE(gPrefer.isEmpty());

    gRecent << QStringLiteral("/tmp/a.bas");
    gPortInfo = std::make_shared<SerialPortInfo>(QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"),
                                                 QStringLiteral("/dev/ttyUSB0"));
    gPrefer = QStringLiteral("/tmp/ZylAction.prf");
    ReleaseGlobals();
    EXPECT_EQ(gRecent, QStringList{QString()});
    EXPECT_FALSE(gPortInfo);
    EXPECT_TRUE(gPrefer.isEmpty());
}

TEST(Globals, ClosedPaletteIsNeverReachedThroughPosWin)
{
    auto* palette = new QWidget;
    gPosWin = palette;
    EXPECT_EQ(gPosWin.data(), palette);
    delete palette;
    EXPECT_TRUE(gPosWin.isNull());

    gPosWin = new QWidget;
    delete gPosWin.data();
    ReleaseGlobals();
    EXPECT_TRUE(gPosWin.isNull());
}

} // namespace
