// The one writer of the number patterns, the leading-number reader and Real -> Int32.
#include "shared/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZylAction;

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(FormatNumber, PatternTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        // "###": servo values in MOVE lines
        {100, "###", "100"}, {76, "###", "76"}, {0, "###", "0"}, {7, "###", "7"},
        {99.5, "###", "100"}, {99.49, "###", "99"}, {0.4, "###", "0"}, {0.5, "###", "1"},
        {-0.5, "###", "-1"}, {-0.4, "###", "0"}, {-12, "###", "-12"}, {1234, "###", "1234"},
        {2.5, "###", "3"}, {3.5, "###", "4"}, {-2.5, "###", "-3"},
        // "-#.0": body position and angle values
        {0.5, "-#.0", "0.5"}, {-0.5, "-#.0", "-0.5"}, {0, "-#.0", "0.0"}, {-0.04, "-#.0", "0.0"},
        {-0.05, "-#.0", "-0.1"}, {12.34, "-#.0", "12.3"}, {12.35, "-#.0", "12.4"}, {0.15, "-#.0", "0.2"},
        {-180, "-#.0", "-180.0"}, {3, "-#.0", "3.0"}, {-7.25, "-#.0", "-7.3"}, {0.95, "-#.0", "1.0"},
        // "-#.000": the 3D view's status line
        {-0.25, "-#.000", "-0.250"}, {0, "-#.000", "0.000"}, {1.23456, "-#.000", "1.235"},
        {-0.0004, "-#.000", "0.000"}, {-12.0005, "-#.000", "-12.001"},
        // "#.00"
        {0.03, "#.00", "0.03"}, {1, "#.00", "1.00"}, {1.005, "#.00", "1.01"}, {2.675, "#.00", "2.68"},
        {-0.004, "#.00", "0.00"}, {-0.005, "#.00", "-0.01"}, {12.3, "#.00", "12.30"},
        // "#.##########": settings files
        {1, "#.##########", "1"}, {0.03, "#.##########", "0.03"}, {20, "#.##########", "20"},
        {0.1 + 0.2, "#.##########", "0.3"}, {-0.5, "#.##########", "-0.5"}, {0, "#.##########", "0"},
        {1.0 / 3, "#.##########", "0.3333333333"}, {2.0 / 3, "#.##########", "0.6666666667"},
        {0.00000000004, "#.##########", "0"}, {0.00000000005, "#.##########", "0.0000000001"},
        {-0.00000000004, "#.##########", "0"}, {123456.789, "#.##########", "123456.789"},
        {0.6, "#.##########", "0.6"}, {1e-5, "#.##########", "0.00001"},
        // huge values keep their whole digits
        {1e20, "###", "100000000000000000000"}, {-1e20, "-#.0", "-100000000000000000000.0"},
        {4294967296.0, "#.##########", "4294967296"},
        // not numbers
        {std::nan(""), "###", "0"}, {inf, "-#.0", "0"}, {-inf, "#.00", "0"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QLatin1String(c.pattern)).toStdString(), c.text)
            << c.value << " with " << c.pattern;
}

TEST(FormatNumber, NegativeZeroHasNoSign)
{
    EXPECT_EQ(FormatNumber(-0.0, QLatin1String(kPatternBody)), QLatin1String("0.0"));
    EXPECT_EQ(FormatNumber(-0.0, QLatin1String(kPatternServo)), QLatin1String("0"));
}

TEST(FormatNumber, ReadNumberGivesTheWrittenValueBack)
{
    for (double v : {0.03, 20.0, -0.5, 1.0 / 3, 123.25, -180.0, 0.0, 1e-10, 98765.4321})
        EXPECT_NEAR(ReadNumber(FormatNumber(v, QLatin1String(kPatternReal))), v, 5e-11) << v;
}

struct ReadCase {
    const char* text;
    double value;
};

TEST(ReadNumber, LeadingNumberTable)
{
    const ReadCase cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {".5", 0.5}, {"-.5", -0.5}, {"+.5", 0.5}, {"-", 0},
        {".", 0}, {"-.", 0}, {"+", 0}, {"12", 12}, {"-12", -12}, {"12.75x", 12.75}, {"12.", 12},
        {"  42", 42}, {"\t7", 7}, {"0.03", 0.03}, {"100,76,145", 100}, {"1.5e3", 1500}, {"2E-2", 0.02},
        {"1e", 1}, {"1e+", 1}, {"3ex", 3}, {"1.2.3", 1.2}, {"--5", 0}, {"- 5", 0}, {"007", 7},
        {"1,000", 1}, {"x12", 0}, {"\n12", 0}, {"１２", 0}, {"0x1F", 0}, {"-0", 0}, {"1e-400", 0},
    };
    for (const ReadCase& c : cases)
        EXPECT_DOUBLE_EQ(ReadNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ReadNumber, HugeValuesStayFinite)
{
    EXPECT_EQ(ReadNumber(u"1e999"), std::numeric_limits<double>::max());
    EXPECT_EQ(ReadNumber(u"-1e999"), -std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isfinite(ReadNumber(QString(400, QLatin1Char('9')))));
    EXPECT_TRUE(std::isfinite(ReadNumber(u"1e99999999999999999999999")));
}

TEST(ToInt32, TruncatesTowardZeroAndSaturates)
{
    struct Case {
        double value;
        int32_t result;
    };
    const Case cases[] = {
        {0, 0}, {1.9, 1}, {-1.9, -1}, {2147483646.9, 2147483646}, {2147483647.0, 2147483647},
        {2147483648.0, 2147483647}, {1e300, 2147483647}, {-2147483648.0, -2147483647 - 1},
        {-2147483649.5, -2147483647 - 1}, {-1e300, -2147483647 - 1}, {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInt32(c.value), c.result) << c.value;
    EXPECT_EQ(ReadInt32(u"145.9,93"), 145);
    EXPECT_EQ(ReadInt32(u"-99999999999"), -2147483647 - 1);
    EXPECT_EQ(ReadInt32(u"abc"), 0);
}

} // namespace
