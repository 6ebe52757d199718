// The fitted weights of the encoding guess keep what the reading costs rely on.
#include "shared/GuessWeights.h"

#include <gtest/gtest.h>

using ZylAction::GuessWeights;

// Cp932Table gives a character that two codes hold the commoner of their classes, as the cheaper
// one: that holds only while a commoner class never costs more than a rarer one. And no weight
// is below 0: a character never makes a reading likelier than no character.
TEST(GuessWeights, ACommonerClassNeverCostsMoreAndNoWeightIsBelowZero)
{
    const GuessWeights& w = GuessWeights::Fitted();
    const int classes[] = {w.kana, w.common, w.sign, w.necSign, w.rare, w.rarest};
    for (int k = 0; k + 1 < 6; ++k)
        EXPECT_LE(classes[k], classes[k + 1]) << "class " << k;
    for (int v : {w.kana, w.foreign, w.wordLetter, w.otherSign, w.combiningMark, w.oddNeighbour, w.utf8Margin,
                  w.utf8MarginPerSequence, w.eucJpMargin, w.eucJpLonePairMargin})
        EXPECT_GE(v, 0);
}
