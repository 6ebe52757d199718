#include "simulation/RoboActionProgram.h"

#include "shared/NumberFormat.h"

#include "simulation/ForNextRoboAction.h"
#include "simulation/RoboActionText.h"

using namespace RoboActionText;

namespace RoboActionProgramText {

namespace {

// One line of the text (no line end in it) prepared: TABs become spaces, runs of spaces one
// space, a space next to "=" goes, and "MOVE24 " becomes "MOVE G24,".
QString PrepareLine(QStringView raw)
{
    // TABs and runs of spaces.
    QString line;
    line.reserve(raw.size());
    for (QChar c : raw) {
        if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        if (c == QLatin1Char(' ') && !line.isEmpty() && line.back() == QLatin1Char(' '))
            continue;
        line.append(c);
    }
    // " =" and then "= " become "=": with single spaces, that is every space beside a "=".
    qsizetype kept = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char(' ')
            && ((i + 1 < line.size() && line[i + 1] == QLatin1Char('=')) || (i > 0 && line[i - 1] == QLatin1Char('='))))
            continue;
        line[kept++] = c;
    }
    line.truncate(kept);
    // The MOVE24 shorthand, ignoring case.
    static const QString kShort = QStringLiteral("MOVE24 ");
    static const QString kLong = QStringLiteral("MOVE G24,");
    for (qsizetype at = line.indexOf(u'4'); at >= 0; at = line.indexOf(u'4', at + 1)) {
        if (at >= 5 && at + 1 < line.size() && line[at + 1] == QLatin1Char(' ')
            && QStringView(line).mid(at - 5, kShort.size()).compare(kShort, Qt::CaseInsensitive) == 0) {
            line.replace(at - 5, kShort.size(), kLong);
            at += kLong.size() - kShort.size();
        }
    }
    return line;
}

} // namespace

QStringList Prepare(const QString& text)
{
    // Every line end (CR LF, LF or CR) ends a line; the text after the last one is a line too.
    QStringList lines;
    const QStringView view(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const QChar c = view[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(PrepareLine(view.mid(start, i - start)));
        if (c == QLatin1Char('\r') && i + 1 < view.size() && view[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines.append(PrepareLine(view.mid(start)));
    return lines;
}

} // namespace RoboActionProgramText

RoboActionProgram::RoboActionProgram(const QStringList& lines, const std::vector<ValiableRoboAction>& variables)
    : mText(lines)
    , mVariables(variables)
{
    mLines.reserve(static_cast<size_t>(lines.size()));

    // Variables: the first one of each name is the one a name stands for.
    for (size_t i = 1; i < variables.size(); ++i) {
        const auto id = static_cast<size_t>(mNames.Id(variables[i].mName));
        if (id >= mFirstVariable.size())
            mFirstVariable.resize(id + 1, 0);
        if (mFirstVariable[id] == 0)
            mFirstVariable[id] = i;
    }

    // Labels: a label is a jump's second word and ":", so only lines that begin with a name and
    // a colon can hold it; they are kept by the text before their first colon.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString t = lines[i].trimmed();
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        if (colon <= 0 || t.left(colon).contains(QLatin1Char(' ')))
            continue;
        mLabels[t.left(colon + 1).toCaseFolded()].push_back({static_cast<int32_t>(i + 1), std::move(t)});
    }
}

void RoboActionProgram::SortNext()
{
    const QString t = mText[static_cast<qsizetype>(mLines.size())].trimmed();
    mLines.push_back(t.isEmpty() ? Line() : Sort(t));
}

// Line number of the label's definition: the first line whose trimmed text begins with the
// label, ignoring case; 0 when there is none.
int32_t RoboActionProgram::LabelLine(const QString& label) const
{
    const qsizetype colon = label.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return 0;
    const auto found = mLabels.constFind(label.left(colon + 1).toCaseFolded());
    if (found == mLabels.constEnd())
        return 0;
    for (const LabelCandidate& candidate : found.value()) {
        if (candidate.text.startsWith(label, Qt::CaseInsensitive))
            return candidate.line;
    }
    return 0;
}

size_t RoboActionProgram::VariableNamed(const QString& name) const
{
    const int id = mNames.Find(name);
    if (id < 0 || static_cast<size_t>(id) >= mFirstVariable.size())
        return 0;
    return mFirstVariable[static_cast<size_t>(id)];
}

// The value of an expression as the variable store reads it: a number, the first DIM variable
// of that name, or else 1.
RoboActionProgram::Value RoboActionProgram::ValueOf(const QString& expression) const
{
    Value value;
    if (IsNumeric(expression)) {
        value.number = ZylAction::ToInt32(LeadingNumber(expression));
    } else if (const size_t variable = VariableNamed(expression); variable > 0) {
        value.number = 0;
        value.variable = variable;
    }
    return value;
}

// The first word holding "=" whose name is a DIM variable gives the line's one assignment.
RoboActionProgram::Assignment RoboActionProgram::AssignmentIn(const QString& line) const
{
    const QString equals = QStringLiteral("=");
    for (const QString& word : line.split(QLatin1Char(' '))) {
        if (!word.contains(QLatin1Char('=')))
            continue;
        if (const size_t variable = VariableNamed(Field(word, 1, equals)); variable > 0)
            return {variable, ValueOf(Field(word, 2, equals))};
    }
    return {};
}

// The row of a marker line (a trimmed line that begins with a quote).
void RoboActionProgram::SortMarker(const QString& t, Line& line) const
{
    if (!t.endsWith(QLatin1String("-->")))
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

// The row of a trimmed, non-empty line, and what the row needs of it.
RoboActionProgram::Line RoboActionProgram::Sort(const QString& trimmed)
{
    Line line;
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

    if (is("FOR ")) {
        line.row = Row::For;
        const ForNextRoboAction::Parts parts = ForNextRoboAction::Read(c);
        ForLine loop;
        loop.name = parts.mName;
        loop.nameId = mNames.Id(parts.mName);
        loop.start = ValueOf(parts.mStart);
        loop.limit = ValueOf(parts.mLimit);
        loop.hasStep = parts.mHasStep;
        if (parts.mHasStep)
            loop.step = ValueOf(parts.mStep);
        line.index = static_cast<int32_t>(mFors.size());
        mFors.push_back(std::move(loop));
    } else if (is("NEXT ")) {
        line.row = Row::Next;
        line.index = mNames.Id(c.mid(5)); // the loop it closes is named by the rest of the line
    } else if (is("SPEED ")) {
        line.row = Row::Speed;
    } else if (isWord("HIGHSPEED SETON")) {
        line.row = Row::HighSpeedOn;
    } else if (isWord("HIGHSPEED SETOFF")) {
        line.row = Row::HighSpeedOff;
    } else if (is("MOVE G")) {
        line.row = Row::Move;
        line.index = static_cast<int32_t>(mMoves.size());
        mMoves.emplace_back(c);
    } else if (isWord("GOTO AUTO")) {
        line.row = Row::Nothing;
    } else if (isWord("END") || isWord("GOTO MAIN") || isWord("STOP")) {
        line.row = Row::End;
    } else if (is("GOSUB ") || is("GOTO ")) {
        line.row = is("GOSUB ") ? Row::Gosub : Row::Goto;
        const QString label = Word(c, 2);
        line.target = label.isEmpty() ? 0 : LabelLine(label + QLatin1Char(':'));
    } else if (isWord("RETURN")) {
        line.row = Row::Return;
    } else if (is("DELAY ")) {
        line.row = Row::Delay;
    } else if (isWord("WAIT")) {
        line.row = Row::Wait;
    } else if (c.contains(QLatin1Char('=')) && !isWord("IF") && !isWord("ELSEIF")) {
        line.row = Row::Assignment; // conditions are no assignments
        line.index = static_cast<int32_t>(mAssignments.size());
        mAssignments.push_back(AssignmentIn(c));
    }
    return line;
}
