// The words the encoding guess knows where EUC-JP kanji and half-width katakana share their bytes.
#include "shared/KanjiWords.h"

#include "IcuEncoded.h"

#include <QString>

#include <gtest/gtest.h>

using namespace ZylAction;

using testsupport::IcuEncoded;

// Runs of kanji (every byte of them a half-width katakana in Shift-JIS) that split wholly into
// words, and runs that do not: a pair that is no word, a word and a kanji left over.
TEST(KanjiWords, RunsOfKanjiSplitIntoWordsOrNot)
{
    struct Case {
        const char* kanji;
        bool splits;
    };
    const Case cases[] = {
        {"発生", true},       {"関係", true},       {"調整", true},      {"移動", true},
        {"使用禁止", true},   {"制限範囲", true},   {"不可能", true},    {"抑言", false},
        {"凅整動", false},    {"移動発", false},    {"英遍", false},
    };
    for (const Case& c : cases) {
        const QByteArray euc = IcuEncoded(QString::fromUtf8(c.kanji), "EUC-JP");
        ASSERT_EQ(euc.size(), 2 * QString::fromUtf8(c.kanji).size()) << c.kanji;
        for (char b : euc)
            ASSERT_TRUE(static_cast<unsigned char>(b) >= 0xA1 && static_cast<unsigned char>(b) <= 0xDF) << c.kanji;
        EXPECT_EQ(KanjiWords::SplitsIntoWords(euc), c.splits) << c.kanji;
    }
}

// A run that splits into words counts for the kanji, one that does not a little against them, a
// lone kanji not at all; where the letters around the run are a katakana word too ("ｶｽﾃﾗ" is
// "興致") nothing counts.
TEST(KanjiWords, WhatARunSaysForTheKanji)
{
    const QByteArray word = IcuEncoded(QStringLiteral("'発生"), "EUC-JP");
    const QByteArray none = IcuEncoded(QStringLiteral("'抑言"), "EUC-JP");
    const QByteArray lone = IcuEncoded(QStringLiteral("'発"), "EUC-JP");
    const QByteArray castella = IcuEncoded(QStringLiteral("'ｶｽﾃﾗ"), "Shift_JIS");
    const QByteArray longer = IcuEncoded(QStringLiteral("'ｶｽﾃﾗｰ"), "Shift_JIS");
    EXPECT_LT(KanjiWords::RunHalfBits(word, 1, 5), 0);
    EXPECT_GT(KanjiWords::RunHalfBits(none, 1, 5), 0);
    EXPECT_EQ(KanjiWords::RunHalfBits(lone, 1, 3), 0);
    EXPECT_TRUE(KanjiWords::IsKnownKatakanaWord(castella.sliced(1)));
    EXPECT_EQ(KanjiWords::RunHalfBits(castella, 1, 5), 0);
    // The letters are ｶｽﾃﾗｰ, which is no known word: the kanji words count.
    EXPECT_LT(KanjiWords::RunHalfBits(longer, 1, 5), 0);
}
