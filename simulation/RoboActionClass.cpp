// The run itself: construction from the robot, the segment builders, the variable store and the
// event-pump step. The analysis is in RoboActionAnalize.cpp, the playback clock in
// RoboActionClock.cpp.
#include "simulation/RoboActionClass.h"

#include "shared/NumberFormat.h"

#include "platform/LocalizedText.h"
#include "platform/Services.h"
#include "simulation/RoboActionText.h"

#include <QStringList>

using namespace RoboActionText;

namespace {

// The event pump runs when more than this many ticks (1/60 s) passed since it last ran.
constexpr int64_t kTicksBetweenEvents = 5;

} // namespace

RoboActionClass::RoboActionClass(const roboMODEL* model, RoboActionBusyWheel* busyWheel, RoboActionLimits limits)
{
    mChasing = busyWheel;
    Init(StartStateOf(model), limits);
}

RoboActionClass::RoboActionClass(const RoboStartState& robot, RoboActionBusyWheel* busyWheel, RoboActionLimits limits)
{
    mChasing = busyWheel;
    Init(robot, limits);
}

void RoboActionClass::Init(const RoboStartState& robot, RoboActionLimits limits)
{
    mLimits = limits;
    // Each list gets an entry at index 0 that is not a regular one, so the real entries count from
    // 1 and a variable index of 0 can mean none.
    mCalc.assign(1, nullptr);
    mMOVE.assign(1, MoveValueClass());
    mValiants.assign(1, ValiableRoboAction());
    mForNext.assign(1, ForNextRoboAction());
    // Segments opened before the first speed line take this speed, because CloseAndOpen hands on
    // mSpeed.
    mSpeed = 3;

    auto start = std::make_shared<MoveCalcClass>(mLine);
    start->SetStartAngle(robot);
    start->mGrounding = robot.mGrounding;
    start->mPosition = {robot.mBodyPos[0], robot.mBodyPos[1], robot.mBodyPos[2], 0};
    start->mRotation = {robot.mBodyAngle[0], robot.mBodyAngle[1], robot.mBodyAngle[2], 0};
    // The analysis takes this same object as its first open segment. Once closed it stands in
    // mCalc at 0 and again at 1, and Expand starts at 1, so its frames are made once.
    mCalc[0] = start;
}

namespace {

// What cut a run, in whole (for the help tag and messages) and short (for the status line).
struct CutTexts {
    const char* key;
    const char* message;
    const char* note;
    bool linesBound; // the bound is the line bound, else the frame bound
};

const CutTexts* TextsOf(RoboActionClass::CutReason reason)
{
    // Static, so that the returned pointer stays valid after the call.
    static const CutTexts kLines{"kCutLines", "Simulation stopped after %1 program lines: the program may never end.",
                                 "Cut at %1 lines: endless loop?", true};
    static const CutTexts kFrames{"kCutFrames", "Simulation stopped at %1 frames: the program is too long.",
                                  "Cut at %1 frames: too long", false};
    // The bound shown is the frame bound, because NoteClosed holds the number of segments to
    // mMaxFrames as well.
    static const CutTexts kSegments{"kCutSegments",
                                    "Simulation stopped after %1 motion segments: the program may never end.",
                                    "Cut at %1 motions: endless loop?", false};
    switch (reason) {
    case RoboActionClass::CutReason::Lines:
        return &kLines;
    case RoboActionClass::CutReason::Frames:
        return &kFrames;
    case RoboActionClass::CutReason::Segments:
        return &kSegments;
    case RoboActionClass::CutReason::None:
        break;
    }
    // CutText turns this into an empty string, its sign for a run that was not cut.
    return nullptr;
}

} // namespace

QString RoboActionClass::CutText(bool shortForm) const
{
    const CutTexts* texts = TextsOf(mCut);
    if (!texts)
        return QString();
    // The short form has a key of its own: a Lines cut gives RoboActionClass.kCutLines for the
    // message and RoboActionClass.kCutLinesNote for the note.
    const QString key = QStringLiteral("RoboActionClass.") + QLatin1String(texts->key) +
                        (shortForm ? QStringLiteral("Note") : QString());
    return platform::Localized(key, QString::fromUtf8(shortForm ? texts->note : texts->message))
        .arg(texts->linesBound ? mLimits.mMaxLines : mLimits.mMaxFrames);
}

QString RoboActionClass::CutMessage() const
{
    return CutText(false);
}

QString RoboActionClass::CutNote() const
{
    return CutText(true);
}

bool RoboActionClass::CheckCommand(const QString& line, const QString& keyword) const
{
    return BeginsWithWord(line, keyword);
}

// ---- segment builders -----------------------------------------------------------------------

void RoboActionClass::NoteClosed(const MoveCalcClass& segment)
{
    // A line that closes a segment may have parsed a marker of any length; the segment bound
    // keeps such lines few, so the clock is read after each of them.
    mStepsBeforeClock = 1;
    // Callers push the segment before they come here, so the count below includes it and leaves
    // out only the start entry at index 0.
    mClosedFrames += segment.FrameCount();
    const auto segments = static_cast<int64_t>(mCalc.size()) - 1;
    // Reaching the bound is still allowed: with 120000 frames permitted, a total of 120000 goes on
    // and 120001 stops. Frames are tested first, so a run over both bounds reports Frames.
    if (mClosedFrames > mLimits.mMaxFrames) {
        // The interpreting loop reads this flag before it takes the next line, so the current line
        // still finishes and returns its new segment.
        mStopInterpreting = true;
        mCut = CutReason::Frames;
    } else if (segments > mLimits.mMaxFrames) {
        // Pauses shorter than a frame make segments without frames; without this bound an
        // endless polling loop would fill the memory with them.
        mStopInterpreting = true;
        mCut = CutReason::Segments;
    }
}

RoboActionClass::Segment RoboActionClass::CloseAndOpen(const Segment& segment)
{
    // From here mCalc shares ownership of the segment, so the plain pointer given to the new one
    // stays valid when the caller lets go of its own.
    mCalc.push_back(segment);
    NoteClosed(*segment);
    return NewSegment(mLine, segment.get(), mSpeed);
}

RoboActionClass::Segment RoboActionClass::CloseAndOpen(const Segment& segment, const MoveLine& moveLine)
{
    mCalc.push_back(segment);
    NoteClosed(*segment);
    // The move line goes straight into the constructor, so the new segment needs no SetMove call.
    return NewSegment(mLine, segment.get(), moveLine, mSpeed);
}

RoboActionClass::Segment RoboActionClass::AddSpeed(const Segment& segment, int32_t speed, bool high)
{
    // A speed of 0 or less counts as 1.
    const int32_t s = std::max<int32_t>(speed, 1);
    // Must be set before CloseAndOpen, which reads mSpeed for the segment it opens.
    mSpeed = s;
    // A segment that already holds a move or a pause keeps the speed it was built with, so the
    // change starts a new one. High speed starts a new one even when the open segment is still
    // empty.
    if (high || segment->CheckEnd())
        return CloseAndOpen(segment); // the new segment takes mSpeed
    segment->mSpeed = s;
    return segment;
}

RoboActionClass::Segment RoboActionClass::AddDelay(const Segment& segment, int32_t milliseconds)
{
    // A pause is put in a new segment in every case, so it never changes the moves before it. A
    // delay of 0 becomes 1 here, while the analysis skips a Wait of 0 before calling.
    Segment pause = CloseAndOpen(segment);
    pause->mDelay = std::max<int32_t>(milliseconds, 1);
    return pause;
}

RoboActionClass::Segment RoboActionClass::AddMove(const Segment& segment, const QString& line)
{
    return AddMove(segment, MoveLine(line));
}

RoboActionClass::Segment RoboActionClass::AddMove(const Segment& segment, const MoveLine& line)
{
    // SetMove is both the test and the storing: true means the open segment has taken the line,
    // false that the line must begin a new segment.
    if (segment->SetMove(line))
        return segment;
    return CloseAndOpen(segment, line);
}

RoboActionClass::Segment RoboActionClass::AddGrounding(const Segment& segment, const QString& word)
{
    // Expand applies a segment's grounding at its first frame. Set on a segment that already holds
    // a move, the new value would take effect before that move instead of after it.
    Segment open = segment->CheckEnd() ? CloseAndOpen(segment) : segment;
    int32_t grounding = 0; // FREE, and any word that is not known
    if (word.compare(QLatin1String("RIGHT-->"), Qt::CaseInsensitive) == 0)
        grounding = 1;
    else if (word.compare(QLatin1String("LEFT-->"), Qt::CaseInsensitive) == 0)
        grounding = 2;
    // All three codes are 0 or more, which Expand requires before it writes a grounding to a
    // frame; FREE is therefore a real key and not a missing one.
    mGrounding = grounding;
    open->mGrounding = grounding;
    return open;
}

RoboActionClass::Segment RoboActionClass::AddCamera(const Segment& segment, const QString& line)
{
    // Closes in every case, so that the camera key belongs to the start of a new segment and
    // cannot reach back over the moves already gathered.
    Segment open = CloseAndOpen(segment);
    open->SetCamera(line);
    return open;
}

RoboActionClass::Segment RoboActionClass::AddBodyPosition(const Segment& segment, const QString& text)
{
    // The open segment is offered the text first, and only a refusal costs a further closed
    // segment, which counts toward the segment bound.
    if (segment->SetBodyPosition(text))
        return segment;
    Segment open = CloseAndOpen(segment);
    open->SetBodyPosition(text);
    return open;
}

RoboActionClass::Segment RoboActionClass::AddBodyAngle(const Segment& segment, const QString& text)
{
    if (segment->SetBodyAngle(text))
        return segment;
    Segment open = CloseAndOpen(segment);
    open->SetBodyAngle(text);
    return open;
}

QString RoboActionClass::MarkerName(const QString& line) const
{
    return Word(line, 2) + QLatin1Char(':');
}

// ---- variables ------------------------------------------------------------------------------

int32_t RoboActionClass::GetValiableValue(const QString& expression) const
{
    // Numbers are tried before names, so a text that reads as a number is never looked up as a
    // variable.
    if (IsNumeric(expression))
        return ZylAction::ToInt32(LeadingNumber(expression));
    // With two variables of one name the first declared is found, here and in SetValiableValue
    // alike.
    for (size_t i = 1; i < mValiants.size(); ++i) {
        if (mValiants[i].mName.compare(expression, Qt::CaseInsensitive) == 0)
            return mValiants[i].mValue;
    }
    // A name that is not known counts as 1, not 0.
    return 1;
}

void RoboActionClass::SetValiableValue(const QString& line)
{
    const QString equals = QStringLiteral("=");
    // Splitting at spaces means that name, equals sign and value must stand together: A=B is one
    // word and gives A the value of B.
    for (const QString& word : line.split(QLatin1Char(' '))) {
        if (!word.contains(QLatin1Char('=')))
            continue;
        const QString name = Field(word, 1, equals);
        // A word whose name is no variable is passed over and the next word is tried; the first
        // match ends the search, so one call sets at most one variable.
        for (size_t i = 1; i < mValiants.size(); ++i) {
            if (mValiants[i].mName.compare(name, Qt::CaseInsensitive) == 0) {
                mValiants[i].mValue = GetValiableValue(Field(word, 2, equals));
                return;
            }
        }
    }
}

// ---- event pump -----------------------------------------------------------------------------

void RoboActionClass::CheckEvent()
{
    platform::ClockService& clock = platform::Services::Clock();
    // Exactly 5 ticks are not enough; the events run from the sixth on.
    if (clock.Ticks() - mTick > kTicksBetweenEvents) {
        platform::Services::Pump().Pump(true); // never user input while the analysis works
        // The clock is read again because handling the events takes time itself; the next interval
        // counts from their end.
        mTick = clock.Ticks();
    }
}

void RoboActionClass::SetBusy(bool busy)
{
    // Tested at each call, since events run during the analysis may close the window and clear
    // mChasing between showing the wheel and hiding it.
    if (mChasing)
        mChasing->SetBusy(busy);
}
