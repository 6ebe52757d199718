#pragma once
// One simulation run: one rizuRUZAR program text simulated on one robot. The run is made from
// the robot's current state, analyses the program once into a timeline of frames (Analize)
// and is then played back against the microsecond clock (Action, NowMove, Stop).
//
// The analysis lets waiting events run (without user input) from time to time. The owner keeps
// the run in a std::shared_ptr; Analize holds a reference of its own while it works, so that a
// window that drops the run meanwhile never frees what the analysis still uses. No frame is
// handed out before the analysis has finished.

#include "simulation/ForNextRoboAction.h"
#include "simulation/FrameAllocator.h"
#include "simulation/MoveCalcClass.h"
#include "simulation/MoveValueClass.h"
#include "simulation/RoboStartState.h"
#include "simulation/SegmentArena.h"
#include "simulation/ValiableRoboAction.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class roboMODEL;

/// The busy wheel of the window that runs the analysis; shown while the analysis works. The run
/// keeps only a plain pointer (mChasing): a window that closes while its run is still analysed
/// sets the run's mChasing to nullptr before its wheel goes.
class RoboActionBusyWheel {
public:
    virtual ~RoboActionBusyWheel() = default;
    virtual void SetBusy(bool busy) = 0;
};

/// Bounds of one analysis, so that every program text ends.
struct RoboActionLimits {
    int64_t mMaxLines = 10'000'000;  ///< interpreted lines (pass 2, jumps and loops counted)
    int32_t mMaxFrames = 120'000;    ///< frames of the timeline, and also closed motion segments
};

class RoboActionClass : public std::enable_shared_from_this<RoboActionClass> {
public:
    /// Why an analysis stopped before the program's end.
    enum class CutReason {
        None,
        Lines,    ///< the bound on interpreted lines
        Frames,   ///< the bound on frames
        Segments, ///< the bound on motion segments (pauses too short to make a frame count too)
    };

    /// A run for a robot model; throws platform::NilObjectError for a missing model.
    RoboActionClass(const roboMODEL* model, RoboActionBusyWheel* busyWheel,
                    RoboActionLimits limits = RoboActionLimits());
    /// A run for a robot in the given state.
    RoboActionClass(const RoboStartState& robot, RoboActionBusyWheel* busyWheel,
                    RoboActionLimits limits = RoboActionLimits());

    // ---- analysis -------------------------------------------------------------------------
    /// Reads the whole program text (CR line ends; LF and CR LF are taken too) into frames.
    /// A run is analysed once; a second call does nothing.
    void Analize(const QString& text);
    /// True once Analize has finished.
    bool Analysed() const { return mAnalysed; }
    /// Why the analysis was cut, if it was.
    CutReason Cut() const { return mCut; }
    /// The whole reason for a cut analysis (the status line's help tag); empty when the program
    /// was read to its end.
    QString CutMessage() const;
    /// The same reason in a few words, short enough to stand in the status line beside the
    /// stop line or the play time; empty when the program was read to its end.
    QString CutNote() const;

    // ---- segment builders, variables (used by the analysis; public for the tests) ---------
    using Segment = std::shared_ptr<MoveCalcClass>;
    bool CheckCommand(const QString& line, const QString& keyword) const;
    Segment AddSpeed(const Segment& segment, int32_t speed, bool high);
    Segment AddDelay(const Segment& segment, int32_t milliseconds);
    Segment AddMove(const Segment& segment, const QString& line);
    Segment AddMove(const Segment& segment, const MoveLine& line);
    Segment AddGrounding(const Segment& segment, const QString& word);
    Segment AddCamera(const Segment& segment, const QString& line);
    Segment AddBodyPosition(const Segment& segment, const QString& text);
    Segment AddBodyAngle(const Segment& segment, const QString& text);
    QString MarkerName(const QString& line) const;
    int32_t GetValiableValue(const QString& expression) const;
    void SetValiableValue(const QString& line);
    // (The analysis reads every name once, before it interprets: see RoboActionProgram.)
    /// Lets waiting events run (never user input) when more than 5 ticks passed since mTick.
    void CheckEvent();
    /// Steps of the analysis (an interpreted line, a segment, a frame, or about 64 characters of
    /// a text pass): CheckEvent at every kStepsPerClockRead-th step, and at the first step after
    /// a segment was closed. Reading the clock costs more than most interpreted lines, and a few
    /// thousand steps take well under a tick, so the events run at the same interval.
    void CheckEventNowAndThen(int64_t steps = 1)
    {
        mStepsBeforeClock -= steps;
        if (mStepsBeforeClock > 0)
            return;
        mStepsBeforeClock = kStepsPerClockRead;
        CheckEvent();
    }
    static constexpr int64_t kStepsPerClockRead = 1024;

    // ---- playback clock -------------------------------------------------------------------
    /// Frame number of the current time (may be 0 or negative).
    int32_t CalcTime() const;
    /// Starts or resumes playback at mLine (at frame 1 after the end).
    void Action();
    /// The frame due now, or nullptr (at the end, without frames, or before the analysis ended).
    const MoveValueClass* NowMove();
    /// The last frame, or nullptr.
    const MoveValueClass* LastMove() const;
    /// Pauses playback; the next Action resumes at mLine.
    void Stop();

    // ---- state ----------------------------------------------------------------------------
    std::vector<MoveValueClass, FrameAllocator<MoveValueClass>> mMOVE; ///< frames 1..mTotalFrame; index 0 is empty
    std::vector<Segment> mCalc;          ///< 0: the start segment; 1..: the segments in program order
    int32_t mSpeed = 0;
    int32_t mGrounding = 0;
    double mStartTime = 0;               ///< microseconds: the moment frame 0 was due
    double mStopTime = 0;
    bool mAction = false;
    int32_t mSpeedNormal = 0;
    bool mSpeedHigh = false;
    int32_t mLine = 0;                   ///< the analysed line; 0 after the analysis; then the current frame
    int32_t mTotalFrame = 0;
    RoboActionBusyWheel* mChasing = nullptr;
    int64_t mTick = 0;
    std::vector<ValiableRoboAction> mValiants; ///< DIM variables from index 1
    std::vector<ForNextRoboAction> mForNext;   ///< open loops from index 1, the newest last

private:
    QString CutText(bool shortForm) const;
    void Init(const RoboStartState& robot, RoboActionLimits limits);
    void AnalizeText(const QString& text);
    Segment CloseAndOpen(const Segment& segment);
    Segment CloseAndOpen(const Segment& segment, const MoveLine& moveLine);
    template <class... Args>
    Segment NewSegment(Args&&... args)
    {
        return std::allocate_shared<MoveCalcClass>(SegmentAllocator<MoveCalcClass>(mSegmentMemory),
                                                   std::forward<Args>(args)...);
    }
    void NoteClosed(const MoveCalcClass& segment);
    void Expand();
    void FillCameraAndGrounding();
    void SetBusy(bool busy);

    RoboActionLimits mLimits;
    std::shared_ptr<SegmentArena> mSegmentMemory = std::make_shared<SegmentArena>(); ///< the segments' memory
    bool mAnalysing = false;
    bool mAnalysed = false;
    bool mStopInterpreting = false;
    CutReason mCut = CutReason::None;
    int64_t mClosedFrames = 0;           ///< frames of the segments closed so far
    int64_t mStepsBeforeClock = kStepsPerClockRead; ///< steps until CheckEventNowAndThen reads the clock
};
