// The playback clock of a run: the frame due now against the microsecond clock. A late timer
// passes over ordinary frames but never over a key frame (a segment's exact end pose): the key
// frame is shown and the clock is set back so that it is due at this moment.
#include "simulation/RoboActionClass.h"

#include "shared/NumberFormat.h"

#include "platform/Services.h"
#include "simulation/RoboActionText.h"

#include <cmath>

using namespace RoboActionText;

namespace {

double Now()
{
    return static_cast<double>(platform::Services::Clock().Microseconds());
}

// Microseconds per frame (one time unit); a unit that makes no sense counts as 30 ms.
double FrameMicroseconds()
{
    return robo3D::gTimeUnitMicro > 0 ? robo3D::gTimeUnitMicro : 30000.0;
}

int32_t FrameAt(double now, double startTime)
{
    return ZylAction::ToInt32(std::floor((now - startTime) / FrameMicroseconds()));
}

} // namespace

int32_t RoboActionClass::CalcTime() const
{
    return FrameAt(Now(), mStartTime);
}

void RoboActionClass::Action()
{
    if (!mAnalysed)
        return; // nothing to play before the analysis has finished
    mAction = true;
    if (mLine == mTotalFrame)
        mLine = 1; // played to the end: start again
    mStartTime = Now() - (static_cast<double>(mLine) - 1) * FrameMicroseconds();
}

const MoveValueClass* RoboActionClass::NowMove()
{
    // The frames really held, whatever a caller wrote into mTotalFrame.
    const int32_t total = std::min<int32_t>(mTotalFrame, static_cast<int32_t>(mMOVE.size()) - 1);
    if (!mAnalysed || total <= 0)
        return nullptr;
    const double now = Now();
    const int32_t due = std::max<int32_t>(std::min(FrameAt(now, mStartTime), total), 1);
    if (mLine >= total)
        return nullptr;

    int32_t chosen = due;
    for (int32_t i = std::max<int32_t>(mLine, 0) + 1; i <= due; ++i) {
        if (mMOVE[static_cast<size_t>(i)].mKeyFrame) {
            chosen = i;
            mStartTime = now - static_cast<double>(i) * FrameMicroseconds();
            break;
        }
    }
    mLine = chosen;
    return &mMOVE[static_cast<size_t>(mLine)];
}

const MoveValueClass* RoboActionClass::LastMove() const
{
    if (!mAnalysed || mMOVE.size() < 2)
        return nullptr;
    return &mMOVE.back();
}

void RoboActionClass::Stop()
{
    mStopTime = Now();
    mAction = false;
}
