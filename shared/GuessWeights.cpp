#include "shared/GuessWeights.h"

namespace ZylAction {

namespace {
#include "shared/GuessWeights.inc"
} // namespace

const GuessWeights& GuessWeights::Fitted()
{
    return kFittedGuessWeights;
}

} // namespace ZylAction
