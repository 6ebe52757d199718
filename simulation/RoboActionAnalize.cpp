// The analysis of a program text: preparation, the declaration pass, the interpretation pass
// with its dispatch, the expansion of the segments into frames and the camera and grounding
// pass.
//
// The working text does not change after the declaration pass, so each line is sorted once
// into what it does (its row of the dispatch) and every jump's target is found once; the
// interpretation then only follows the lines.
#include "simulation/RoboActionClass.h"

#include "shared/NumberFormat.h"

#include "platform/Services.h"
#include "simulation/RoboActionText.h"

#include <QHash>
#include <QStringList>

#include <cmath>

using namespace RoboActionText;

namespace {

enum class Row {
    Nothing,
    For,
    Next,
    Speed,
    HighSpeedOn,
    HighSpeedOff,
    Move,
    End,
    Gosub,
    Goto,
    Return,
    Delay,
    Wait,
    Camera,
    Grounding,
    BodyPosition,
    BodyAngle,
    Assignment,
};

// One line of the working text, sorted.
struct ProgramLine {
    Row row = Row::Nothing;
    QString text;       // the trimmed line, without a trailing comment (markers: the whole line)
    QString word;       // markers: the second word
    int32_t n = 0;      // the number that the second word begins with
    int32_t target = 0; // jumps: the label line, 0 when there is none
};

// The preparation: line ends, TABs and runs of spaces, spaces around "=" and the MOVE24
// shorthand; the working text as lines.
QStringList PrepareText(const QString& text)
{
    QString working = text;
    working.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    working.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    working.replace(QLatin1Char('\t'), QLatin1Char(' '));
    while (working.contains(QLatin1String("  ")))
        working.replace(QLatin1String("  "), QLatin1String(" "));
    working.replace(QLatin1String(" ="), QLatin1String("="));
    working.replace(QLatin1String("= "), QLatin1String("="));
    working.replace(QLatin1String("MOVE24 "), QLatin1String("MOVE G24,"), Qt::CaseInsensitive);
    return working.split(QLatin1Char('\r'));
}

bool EndsAsMarker(const QString& line)
{
    return line.endsWith(QLatin1String("-->"));
}

// The row of a marker line (a trimmed line that begins with a quote).
void SortMarker(const QString& t, ProgramLine& line)
{
    if (!EndsAsMarker(t))
        return;
    auto is = [&](const char* keyword) { return BeginsWith(t, QLatin1String(keyword)); };
    Row row = Row::Nothing;
    if (is("'<--CAMERA "))
        row = Row::Camera;
    else if (is("'<--FOOT_GROUNDING ") || is("'<--FOOTGROUNDING "))
        row = Row::Grounding;
    else if (is("'<--BODY_POS ") || is("'<--POSITION "))
        row = Row::BodyPosition;
    else if (is("'<--BODY_ANGLE ") || is("'<--ROTATION "))
        row = Row::BodyAngle;
    if (row == Row::Nothing)
        return;
    line.row = row;
    line.text = t;
    line.word = Word(t, 2).trimmed();
}

// The row of a trimmed, non-empty line.
ProgramLine SortLine(const QString& trimmed)
{
    ProgramLine line;
    if (trimmed.startsWith(QLatin1Char('\''))) {
        SortMarker(trimmed, line); // a comment line is never anything else
        return line;
    }
    if (BeginsWithWord(trimmed, QStringLiteral("REM")))
        return line;

    const QString c = WithoutComment(trimmed);
    auto is = [&](const char* keyword) { return BeginsWith(c, QLatin1String(keyword)); };
    auto isWord = [&](const char* keyword) { return BeginsWithWord(c, QLatin1String(keyword)); };
    line.text = c;
    line.n = ZylAction::ToInt32(LeadingNumber(Word(c, 2)));

    if (is("FOR "))
        line.row = Row::For;
    else if (is("NEXT "))
        line.row = Row::Next;
    else if (is("SPEED "))
        line.row = Row::Speed;
    else if (isWord("HIGHSPEED SETON"))
        line.row = Row::HighSpeedOn;
    else if (isWord("HIGHSPEED SETOFF"))
        line.row = Row::HighSpeedOff;
    else if (is("MOVE G"))
        line.row = Row::Move;
    else if (isWord("GOTO AUTO"))
        line.row = Row::Nothing;
    else if (isWord("END") || isWord("GOTO MAIN") || isWord("STOP"))
        line.row = Row::End;
    else if (is("GOSUB "))
        line.row = Row::Gosub;
    else if (is("GOTO "))
        line.row = Row::Goto;
    else if (isWord("RETURN"))
        line.row = Row::Return;
    else if (is("DELAY "))
        line.row = Row::Delay;
    else if (isWord("WAIT"))
        line.row = Row::Wait;
    else if (c.contains(QLatin1Char('=')) && !isWord("IF") && !isWord("ELSEIF"))
        line.row = Row::Assignment; // conditions are no assignments
    return line;
}

// Finds label lines: the first line whose trimmed text begins with the label, ignoring case.
// A label is a jump's second word and ":", so only lines that begin with a name and a colon can
// hold it; they are kept by the text before their first colon.
class LabelIndex {
public:
    explicit LabelIndex(const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString t = lines[i].trimmed();
            const qsizetype colon = t.indexOf(QLatin1Char(':'));
            if (colon <= 0 || t.left(colon).contains(QLatin1Char(' ')))
                continue;
            mLines[t.left(colon + 1).toCaseFolded()].push_back({static_cast<int32_t>(i + 1), std::move(t)});
        }
    }

    // Line number of the label's definition, 0 when there is none.
    int32_t Find(const QString& label) const
    {
        const qsizetype colon = label.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            return 0;
        const auto found = mLines.constFind(label.left(colon + 1).toCaseFolded());
        if (found == mLines.constEnd())
            return 0;
        for (const Candidate& candidate : found.value()) {
            if (candidate.text.startsWith(label, Qt::CaseInsensitive))
                return candidate.line;
        }
        return 0;
    }

private:
    struct Candidate {
        int32_t line;
        QString text;
    };
    QHash<QString, std::vector<Candidate>> mLines;
};

} // namespace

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
    QStringList lines = PrepareText(text);
    Segment open = mCalc[0];
    mTick = platform::Services::Clock().Ticks();

    // Pass 1: declarations. A CONST name is replaced by its value in the whole text, as a
    // whole name: each line takes the constants defined above it before it is read, and once
    // all are known every line takes the rest. (A value is a number and never a name, so the
    // order in which constants reach a line makes no difference.)
    QHash<QString, QString> constants; // case-folded name -> value
    for (QString& raw : lines) {
        CheckEvent();
        ReplaceNames(raw, constants);
        const QString t = WithoutComment(raw.trimmed());
        if (t.isEmpty())
            continue;
        if (BeginsWith(t, QStringLiteral("DIM "))) {
            mValiants.emplace_back(t);
        } else if (BeginsWith(t, QStringLiteral("CONST "))) {
            const ValiableRoboAction constant(t);
            const QString key = constant.mName.toCaseFolded();
            if (IsName(constant.mName) && !constants.contains(key))
                constants.insert(key, QString::number(constant.mValue));
        }
    }
    for (QString& raw : lines) {
        CheckEvent();
        ReplaceNames(raw, constants);
    }

    // The working text is final now: sort every line once and find the jump targets.
    const LabelIndex labels(lines);
    std::vector<ProgramLine> program;
    program.reserve(static_cast<size_t>(lines.size()));
    for (const QString& raw : lines) {
        CheckEvent();
        const QString t = raw.trimmed();
        ProgramLine line = t.isEmpty() ? ProgramLine() : SortLine(t);
        if (line.row == Row::Gosub || line.row == Row::Goto) {
            const QString word = Word(line.text, 2);
            line.target = word.isEmpty() ? 0 : labels.Find(MarkerName(line.text));
        }
        program.push_back(std::move(line));
    }

    // Pass 2: interpretation.
    const auto lineCount = static_cast<int64_t>(program.size());
    std::vector<int32_t> returnStack;
    int64_t interpreted = 0;
    int64_t counter = 1;
    while (counter <= lineCount && !mStopInterpreting) {
        if (interpreted >= mLimits.mMaxLines) {
            mCut = CutReason::Lines;
            break;
        }
        ++interpreted;
        CheckEvent();
        mLine = static_cast<int32_t>(counter);
        const ProgramLine& line = program[static_cast<size_t>(counter - 1)];
        bool ended = false;

        switch (line.row) {
        case Row::Nothing:
            break;
        case Row::For: {
            // A FOR line reached again starts its loop afresh.
            for (size_t i = mForNext.size() - 1; i >= 1; --i) {
                if (mForNext[i].mStartLine == counter) {
                    mForNext.erase(mForNext.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
            mForNext.emplace_back(line.text, static_cast<int32_t>(counter), *this);
            break;
        }
        case Row::Next:
            for (size_t i = mForNext.size() - 1; i >= 1; --i) {
                ForNextRoboAction& loop = mForNext[i];
                if (!loop.CheckNext(line.text))
                    continue;
                if (loop.CheckEndOfLoop())
                    mForNext.erase(mForNext.begin() + static_cast<std::ptrdiff_t>(i));
                else
                    counter = loop.mStartLine;
                break;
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
            open = AddMove(open, line.text);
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
            SetValiableValue(line.text);
            break;
        }
        if (ended)
            break;
        ++counter;
    }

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
        CheckEvent();
        mCalc[s]->SetStepAngle();
        total += mCalc[s]->mCounter;
    }
    mMOVE.reserve(1 + static_cast<size_t>(std::min<int64_t>(total, mLimits.mMaxFrames)));

    int64_t made = 0;
    for (size_t s = 1; s < mCalc.size(); ++s) {
        CheckEvent();
        const MoveCalcClass& segment = *mCalc[s];
        int64_t count = segment.mCounter;
        if (made + count > mLimits.mMaxFrames) {
            count = mLimits.mMaxFrames - made;
            mCut = CutReason::Frames;
        }
        const size_t first = mMOVE.size();
        for (int64_t k = 1; k <= count; ++k)
            mMOVE.push_back(segment.CalcMOVE(static_cast<double>(k)));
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
        CheckEvent();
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
