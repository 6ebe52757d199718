// The analysis of a program text: preparation, the declaration pass, the interpretation pass
// with its dispatch, the expansion of the segments into frames and the camera and grounding
// pass.
//
// The working text does not change after the declaration pass, so each line is sorted once
// (RoboActionProgram) and the interpretation only follows the lines: every interpreted line
// costs the same whatever the number of lines, variables or open loops.
#include "simulation/RoboActionClass.h"

#include "shared/NumberFormat.h"

#include "platform/Services.h"
#include "simulation/OpenLoops.h"
#include "simulation/RoboActionProgram.h"
#include "simulation/RoboActionText.h"

#include <QStringList>

#include <cmath>

using namespace RoboActionText;
using Row = RoboActionProgram::Row;

void RoboActionClass::Analize(const QString& text)
{
    if (mAnalysing || mAnalysed)
        return; // a run is analysed once
    // Whoever holds this run may drop it while waiting events run; keep it until the end.
    const std::shared_ptr<RoboActionClass> keepAlive = weak_from_this().lock();
    mAnalysing = true;
    SetBusy(true);
    struct Finish {
        RoboActionClass* run;
        ~Finish()
        {
            run->mAnalysing = false;
            run->SetBusy(false);
        }
    } finish{this};
    AnalizeText(text);

    mLine = 0;
    mStartTime = static_cast<double>(platform::Services::Clock().Microseconds());
    mTotalFrame = static_cast<int32_t>(mMOVE.size()) - 1;
    mAnalysed = true;
}

void RoboActionClass::AnalizeText(const QString& text)
{
    QStringList lines = RoboActionProgramText::Prepare(text);
    Segment open = mCalc[0];
    mTick = platform::Services::Clock().Ticks();

    // Pass 1: declarations. A CONST name is replaced by its value in the whole text, as a
    // whole name: each line takes the constants defined above it before it is read, and once
    // all are known every line takes the rest. (A value is a number and never a name, so the
    // order in which constants reach a line makes no difference.)
    // A text pass counts a step for each line and for each 64 characters of it.
    auto textSteps = [](const QString& line) { return 1 + static_cast<int64_t>(line.size()) / 64; };
    NameValues constants;
    for (QString& raw : lines) {
        CheckEventNowAndThen(textSteps(raw));
        ReplaceNames(raw, constants);
        const QStringView trimmed = QStringView(raw).trimmed();
        if (!trimmed.startsWith(QLatin1String("DIM "), Qt::CaseInsensitive)
            && !trimmed.startsWith(QLatin1String("CONST "), Qt::CaseInsensitive))
            continue; // no declaration: a quote cut into the keyword would only shorten it
        const QString t = WithoutComment(trimmed.toString());
        if (BeginsWith(t, QLatin1String("DIM "))) {
            mValiants.emplace_back(t);
        } else if (BeginsWith(t, QLatin1String("CONST "))) {
            const ValiableRoboAction constant(t);
            if (IsName(constant.mName))
                constants.Insert(constant.mName, QString::number(constant.mValue));
        }
    }
    for (QString& raw : lines) {
        CheckEventNowAndThen(textSteps(raw));
        ReplaceNames(raw, constants);
    }

    // The working text is final now: sort every line once.
    RoboActionProgram program(lines, mValiants);
    while (program.SortedCount() < program.LineCount()) {
        CheckEventNowAndThen(textSteps(lines[static_cast<qsizetype>(program.SortedCount())]));
        program.SortNext();
    }

    // Pass 2: interpretation.
    auto valueOf = [this](const RoboActionProgram::Value& value) {
        return value.variable > 0 ? mValiants[value.variable].mValue : value.number;
    };
    OpenLoops loops(program.ForCount(), program.NameCount());
    const int64_t lineCount = program.LineCount();
    std::vector<int32_t> returnStack;
    int64_t interpreted = 0;
    int64_t counter = 1;
    while (counter <= lineCount && !mStopInterpreting) {
        if (interpreted >= mLimits.mMaxLines) {
            mCut = CutReason::Lines;
            break;
        }
        ++interpreted;
        CheckEventNowAndThen();
        mLine = static_cast<int32_t>(counter);
        const RoboActionProgram::Line& line = program.At(counter);
        bool ended = false;

        switch (line.row) {
        case Row::Nothing:
            break;
        case Row::For: {
            // A FOR line reached again starts its loop afresh, as the newest loop.
            const RoboActionProgram::ForLine& forLine = program.For(line);
            ForNextRoboAction& loop = loops.Open(line.index, forLine.nameId);
            if (loop.mStartLine == 0)
                loop.mName = forLine.name; // the line's first loop (program lines count from 1)
            loop.mStartLine = static_cast<int32_t>(counter);
            loop.mValue = valueOf(forLine.start);
            loop.mMax = valueOf(forLine.limit);
            loop.mStep = forLine.hasStep ? valueOf(forLine.step) : 1;
            break;
        }
        case Row::Next:
            // The newest open loop of the name the line gives is the one it closes.
            if (const int closes = loops.Newest(line.index); closes >= 0) {
                ForNextRoboAction& loop = loops.Loop(closes);
                if (loop.CheckEndOfLoop())
                    loops.Close(closes);
                else
                    counter = loop.mStartLine;
            }
            break;
        case Row::Speed:
            if (!mSpeedHigh)
                open = AddSpeed(open, line.n, false);
            break;
        case Row::HighSpeedOn:
            mSpeedHigh = true;
            mSpeedNormal = mSpeed;
            mSpeed = ZylAction::ToInt32(robo3D::gHighSpeed);
            open = AddSpeed(open, mSpeed, true);
            break;
        case Row::HighSpeedOff:
            mSpeedHigh = false;
            if (mSpeedNormal != 0)
                mSpeed = mSpeedNormal;
            break;
        case Row::Move:
            open = AddMove(open, program.Move(line));
            break;
        case Row::End:
            ended = true;
            break;
        case Row::Gosub:
        case Row::Goto:
            if (line.target > 0) {
                if (line.row == Row::Gosub)
                    returnStack.push_back(static_cast<int32_t>(counter));
                counter = line.target;
            }
            break;
        case Row::Return:
            if (returnStack.empty()) {
                ended = true;
            } else {
                counter = returnStack.back();
                returnStack.pop_back();
            }
            break;
        case Row::Delay:
            open = AddDelay(open, line.n);
            break;
        case Row::Wait:
            if (line.n > 0)
                open = AddDelay(open, line.n);
            break;
        case Row::Camera:
            open = AddCamera(open, line.text);
            break;
        case Row::Grounding:
            open = AddGrounding(open, line.word);
            break;
        case Row::BodyPosition:
            open = AddBodyPosition(open, line.word);
            break;
        case Row::BodyAngle:
            open = AddBodyAngle(open, line.word);
            break;
        case Row::Assignment:
            if (const RoboActionProgram::Assignment& assignment = program.AssignmentOf(line); assignment.variable > 0)
                mValiants[assignment.variable].mValue = valueOf(assignment.value);
            break;
        }
        if (ended)
            break;
        ++counter;
    }

    // The loops still open stay with the run, the oldest first.
    for (ForNextRoboAction& loop : loops.InOrder())
        mForNext.push_back(std::move(loop));

    // The open segment joins the others only when it holds a move or a pause.
    if (open->CheckEnd())
        mCalc.push_back(open);

    Expand();
    FillCameraAndGrounding();
}

void RoboActionClass::Expand()
{
    int64_t total = 0;
    for (size_t s = 1; s < mCalc.size(); ++s) {
        CheckEventNowAndThen();
        mCalc[s]->SetStepAngle();
        total += mCalc[s]->mCounter;
    }
    mMOVE.reserve(1 + static_cast<size_t>(std::min<int64_t>(total, mLimits.mMaxFrames)));

    int64_t made = 0;
    for (size_t s = 1; s < mCalc.size(); ++s) {
        CheckEventNowAndThen();
        const MoveCalcClass& segment = *mCalc[s];
        int64_t count = segment.mCounter;
        if (made + count > mLimits.mMaxFrames) {
            count = mLimits.mMaxFrames - made;
            mCut = CutReason::Frames;
        }
        const size_t first = mMOVE.size();
        for (int64_t k = 1; k <= count; ++k)
            segment.CalcMOVE(static_cast<double>(k), mMOVE.emplace_back(segment.mLine));
        if (count > 0) {
            // The segment's keys take effect at its first frame.
            MoveValueClass& frame = mMOVE[first];
            if (segment.mHasCamera)
                frame.mCamera = segment.mCamera;
            if (segment.mGrounding >= 0)
                frame.mGrounding = segment.mGrounding;
            frame.SetPosition(&segment);
            frame.SetRotation(&segment);
        }
        made += count;
        if (mCut == CutReason::Frames && made >= mLimits.mMaxFrames)
            break;
    }
}

void RoboActionClass::FillCameraAndGrounding()
{
    if (mMOVE.size() < 2)
        return; // no frames
    const size_t last = mMOVE.size() - 1;
    std::array<double, 3> key = {mMOVE[1].mCamera[0], mMOVE[1].mCamera[1], mMOVE[1].mCamera[2]};
    size_t keyFrame = 1;
    int32_t grounding = mMOVE[1].mGrounding;

    for (size_t i = 2; i <= last; ++i) {
        CheckEventNowAndThen();
        MoveValueClass& frame = mMOVE[i];
        if (frame.mGrounding < 0)
            frame.mGrounding = grounding;
        else
            grounding = frame.mGrounding;

        const std::array<double, 4> b = frame.mCamera;
        if (b[3] == 1) {
            // A cut: the frames since the last key hold it up to here.
            for (size_t j = keyFrame + 1; j < i; ++j)
                std::copy(key.begin(), key.end(), mMOVE[j].mCamera.begin());
            key = {b[0], b[1], b[2]};
            keyFrame = i;
        } else if (b[2] != 0 && (b[0] != key[0] || b[1] != key[1] || b[2] != key[2])) {
            // A smooth key: the frames since the last key move toward it.
            const auto span = static_cast<double>(i - keyFrame);
            for (int c = 0; c < 3; ++c) {
                const double step = (b[c] - key[c]) / span;
                for (size_t j = keyFrame + 1; j < i; ++j)
                    mMOVE[j].mCamera[c] = key[c] + static_cast<double>(j - keyFrame) * step;
            }
            key = {b[0], b[1], b[2]};
            keyFrame = i;
        } else {
            std::copy(key.begin(), key.end(), frame.mCamera.begin());
        }
    }
}
