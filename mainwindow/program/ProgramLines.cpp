/*
 * Builds the program lines for poses, directions and markers, and runs searches and replacements
 * over whole program texts, keeping no state between calls. The pose and direction builders share
 * the same templates, so numbers and flags get the same order and commas. A built line carries no
 * final line end: PlaceLine adds the CR and picks the position, so it comes after the builder and
 * after the selection has been deleted. ReadDirections goes the other way and turns DIR lines back
 * into servo settings.
 */
#include "mainwindow/program/ProgramLines.h"

#include "model/robo3DMoveText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ProgramLines {

namespace {

const char* const kGroups[4] = {"G6A", "G6B", "G6C", "G6D"};

// The range is not checked here, so from + count must not pass 24. Group g is read with from = g *
// 6: G6C (g = 2) takes values 12 to 17.
template <class T, class Format>
QString Joined(const std::array<T, 24>& values, int from, int count, Format format)
{
    QString out;
    for (int i = from; i < from + count; ++i) {
        if (i > from)
            out += QLatin1Char(',');
        out += format(values[i]);
    }
    return out;
}

QString Number(int32_t value)
{
    return QString::number(value);
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The group lines (head + six values) of the groups a kind names, joined by CR.
template <class T, class Format>
QString GroupLines(const QString& lineKind, const char* head, const std::array<T, 24>& values, Format format)
{
    // The whole kind is compared, so "G6" selects all four groups while "G6B" selects only its
    // own. A kind that matches nothing skips every pass and leaves the text empty.
    const bool all = lineKind.compare(QLatin1String("G6"), Qt::CaseInsensitive) == 0;
    QString out;
    for (int g = 0; g < 4; ++g) {
        if (!all && lineKind.compare(QLatin1String(kGroups[g]), Qt::CaseInsensitive) != 0)
            continue;
        if (!out.isEmpty())
            out += QLatin1Char('\r');
        out += QLatin1String(head) + QLatin1String(kGroups[g]) + QLatin1Char(',') + Joined(values, g * 6, 6, format);
    }
    return out;
}

// Only 0 to 9 count; QChar::isDigit would also accept decimal digits of other scripts.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString ReplaceCaseless(QString text, const QString& needle, const QString& replacement)
{
    return text.replace(needle, replacement, Qt::CaseInsensitive);
}

} // namespace

QString Move24Line(const ServoValues& values)
{
    QString out = QStringLiteral("MOVE24");
    for (int32_t value : values) {
        // The extra space lines up two-digit and three-digit values: 90 gives "  90," and 100
        // gives " 100,". The last value keeps its comma too.
        if (value < 100)
            out += QLatin1Char(' ');
        out += QLatin1Char(' ') + QString::number(value) + QLatin1Char(',');
    }
    return out;
}

QString MoveG24Line(const ServoValues& values)
{
    return QStringLiteral("MOVE G24,") + Joined(values, 0, 24, Number);
}

QString PoseText(const QString& lineKind, int32_t documentKind, const ServoValues& values)
{
    // The document kind is applied before the form is chosen, so in kinds 1 and 2 the line kind
    // has no effect. In other kinds a name that is neither MOVE24 nor G24 falls through to the
    // group lines.
    QString kind = lineKind;
    if (documentKind == 1)
        kind = QStringLiteral("MOVE24");
    else if (documentKind == 2)
        kind = QStringLiteral("G24");
    if (kind.compare(QLatin1String("MOVE24"), Qt::CaseInsensitive) == 0)
        return Move24Line(values);
    if (kind.compare(QLatin1String("G24"), Qt::CaseInsensitive) == 0)
        return MoveG24Line(values);
    return GroupLines(kind, "MOVE ", values, Number);
}

QString DirText(const QString& lineKind, const DirectionFlags& flags)
{
    if (lineKind.compare(QLatin1String("G24"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DIR G24,") + Joined(flags, 0, 24, Flag);
    return GroupLines(lineKind, "DIR ", flags, Flag);
}

QString CameraLine(int32_t pan, int32_t tilt, int32_t zoom)
{
    return QStringLiteral("'<--CAMERA %1,%2,%3-->").arg(pan).arg(tilt).arg(zoom);
}

QString GroundingLine(const QString& grounding)
{
    return QStringLiteral("'<--FOOTGROUNDING ") + grounding + QStringLiteral("-->");
}

Insertion PlaceLine(const QString& text, qsizetype caret, const QString& line)
{
    // With the caret inside 0..size, and 0 handled first, the later read of text[caret - 1] stays
    // in range. An empty text also ends at the first test and gets no leading CR.
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    const QString written = line + QLatin1Char('\r');
    if (caret == 0)
        return {0, written};
    // Tested before the look at the preceding character, so the CR goes first at the very end
    // whatever the text ends with.
    if (caret == text.size())
        return {caret, QLatin1Char('\r') + written};
    if (text[caret - 1] == QLatin1Char('\r'))
        return {caret, written};
    // The search includes the caret's own position, so a caret just before a CR uses that CR. In
    // "AB\rCD" with the caret at 1, end is 2 and the line goes in at 3.
    const qsizetype end = text.indexOf(QLatin1Char('\r'), caret);
    if (end < 0) // inside the last line, which has no line end
        return {text.size(), QLatin1Char('\r') + written};
    return {end + 1, written};
}

std::vector<std::pair<int, bool>> ReadDirections(const QString& text)
{
    static const struct {
        const char* head;
        int first;
        int count;
    } kHeads[] = {{"DIR G24,", 0, 24}, {"DIR G6A,", 0, 6}, {"DIR G6B,", 6, 6}, {"DIR G6C,", 12, 6}, {"DIR G6D,", 18, 6}};
    std::vector<std::pair<int, bool>> settings;
    QString normal = text;
    // CR LF has to go first; replacing the lone LF first would turn each pair into two CRs.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    normal.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const QStringList lines = normal.split(QLatin1Char('\r'));
    for (const QString& raw : lines) {
        if (!raw.contains(QLatin1String("DIR G"), Qt::CaseInsensitive))
            continue; // cheap test first: most lines hold no DIR head
        QString line = raw.trimmed();
        if (robo3D::IsComment(line))
            continue;
        for (const auto& head : kHeads) {
            const QLatin1String name(head.head);
            const qsizetype at = line.indexOf(name, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            line.remove(at, name.size());
            const QStringList fields = line.split(QLatin1Char(','));
            for (int k = 0; k < head.count; ++k) {
                // A missing field counts as off, so each DIR line sets its whole group: "DIR
                // G6B,1,0,1" gives servo 6 on, 7 off, 8 on, and 9 to 11 off.
                const bool on = k < fields.size() && fields[k].trimmed() == QLatin1String("1");
                settings.emplace_back(head.first + k, on);
            }
            break;
        }
    }
    return settings;
}

QString ReverseSpeedValue(const QString& text, double angleUnit)
{
    static const QString kSpeed = QStringLiteral("SPEED ");
    // Converted speeds wait under this word so that a later pass cannot convert them again. With
    // an angleUnit of 60, speed 1 becomes 6; without the placeholder, pass 6 would turn it back
    // into 1.
    static const QString kPlaceholder = QStringLiteral("DEEPS ");
    QString out = text;
    for (int n = 1; n <= 15; ++n) {
        double converted = std::floor((360.0 / n) / angleUnit);
        // The negated test also catches NaN, which then becomes 1. Together with the cap at 15 it
        // keeps the cast to int in range, even for the infinity an angleUnit of 0 gives.
        if (!(converted >= 1))
            converted = 1;
        if (converted > 15)
            converted = 15;
        const QString digits = QString::number(n);
        const QString replacement = kPlaceholder + QString::number(static_cast<int>(converted));
        QString next;
        next.reserve(out.size());
        qsizetype from = 0;
        for (qsizetype at = out.indexOf(kSpeed, 0, Qt::CaseInsensitive); at >= 0;
             at = out.indexOf(kSpeed, at + 1, Qt::CaseInsensitive)) {
            const qsizetype value = at + kSpeed.size();
            if (QStringView(out).mid(value, digits.size()) != digits)
                continue;
            const qsizetype after = value + digits.size();
            // A digit after the match means a longer number: pass 1 must leave "SPEED 12" for pass
            // 12.
            if (after < out.size() && IsAsciiDigit(out[after]))
                continue;
            // from marks the first character not yet copied. The result grows in next while out
            // stays unchanged, so the search positions remain valid during the pass.
            next += QStringView(out).mid(from, at - from);
            next += replacement;
            from = after;
        }
        next += QStringView(out).mid(from);
        out = next;
    }
    return ReplaceCaseless(out, kPlaceholder, kSpeed);
}

QString WaitToDelay(const QString& text)
{
    return ReplaceCaseless(text, QStringLiteral("WAIT"), QStringLiteral("DELAY"));
}

} // namespace ProgramLines
