// roboMODEL: the pose as MOVE text, read and written.
#include "model/roboMODEL.h"

#include "shared/NumberFormat.h"

#include "model/Robo3DSupport.h"
#include "model/roboMODELInternal.h"

#include <QStringList>

using robo3D::detail::PoseStop;

namespace {

// A servo value in the pattern "###": the whole number it rounds to (halves away from zero).
QString ServoText(double v)
{
    static const QString pattern = QString::fromLatin1(ZylAction::kPatternServo);
    return ZylAction::FormatNumber(v, pattern);
}

// Changes at most one occurrence, in place. An empty replacement deletes it, which is how
// analizeMOVE strips the leading "MOVE ".
void ReplaceFirstIgnoringCase(QString& s, const QString& what, const QString& with)
{
    const qsizetype at = s.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        s.replace(at, what.size(), with);
}

struct Group {
    const char* word;
    int32_t start;   // -1: keep the caller's start
    int32_t count;
    // Selects the limb that MOVE poses, not the end of the servo range: G6C has 14, which falls in
    // 12 to 17 and leads to that arm, while 24 leads to moveALL.
    int32_t last;
};

// The groups of eight or more servos cross limbs (G8A covers 0 to 7, a leg and part of an arm), so
// they use 24 and pose everything.
constexpr Group kGroups[] = {
    {"G6A", 0, 6, 4},  {"G6B", 6, 6, 8},   {"G6C", 12, 6, 14}, {"G6D", 18, 6, 22},
    {"G8A", 0, 8, 24}, {"G8B", 8, 8, 24},  {"G8C", 16, 8, 24},
    {"G12", 0, 12, 24}, {"G16", 0, 16, 24}, {"G24", 0, 24, 24},
};

// The lowest and highest servo value a pose text from outside may set.
constexpr int32_t kServoMin = 10;
constexpr int32_t kServoMax = 190;

} // namespace

// Returns the line without its "MOVE " head, so field 0 is the group word and the angles start at
// field 1. An empty result tells the caller to skip the line. For a word not in kGroups, start
// keeps the caller's value, count is 6 and last is 24.
QString roboMODEL::analizeMOVE(const QString& line, int32_t& start, int32_t& count, int32_t& last)
{
    QString s = line;
    if (s.startsWith(QLatin1String("MOVE24 "), Qt::CaseInsensitive))
        ReplaceFirstIgnoringCase(s, QStringLiteral("MOVE24 "), QStringLiteral("MOVE G24,"));
    if (!s.startsWith(QLatin1String("MOVE "), Qt::CaseInsensitive))
        return QString();
    count = 6;
    last = 24;
    ReplaceFirstIgnoringCase(s, QStringLiteral("MOVE "), QString());
    const QString word = s.section(QLatin1Char(','), 0, 0).trimmed();
    if (word.compare(QLatin1String("G6E"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("G8D"), Qt::CaseInsensitive) == 0)
        return QString();
    for (const Group& g : kGroups) {
        if (word.compare(QLatin1String(g.word), Qt::CaseInsensitive) == 0) {
            start = g.start;
            count = g.count;
            last = g.last;
            break;
        }
    }
    return s;
}

// Applies and poses the lines one after another, then updates once at the end. A PoseStop ends the
// whole text: angles already set stay stored, and the update is skipped.
void roboMODEL::MOVE(const QString& text)
{
    try {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        const QStringList lines = t.split(QLatin1Char('\r'));
        // These outlive a line, so an unknown group word continues from the previous start: after
        // a G6B line, "MOVE X,100" sets servo 6 and then poses the whole body.
        int32_t start = 0, count = 0, last = 0;
        for (QString line : lines) {
            line = line.trimmed();
            ReplaceFirstIgnoringCase(line, QStringLiteral("MOVE24 "), QStringLiteral("MOVE G24,"));
            const QString rest = analizeMOVE(line, start, count, last);
            if (rest.isEmpty())
                continue;
            // Only the servos the line names change; the others keep their angles exactly,
            // fractions left by playback included.
            const QStringList fields = rest.split(QLatin1Char(','));
            for (int32_t i = start; i < start + count; ++i) {
                if (i < 0 || i >= robo3D::kServoCount)
                    break;
                // For "MOVE G6C,100,90,80" start is 12, so servo 14 reads field 3, the 80. A short
                // line ends the loop and leaves the remaining servos as they are.
                const qsizetype field = i - start + 1;  // field (i - start + 2) counted from 1
                if (field >= fields.size())
                    break;
                const int32_t v = ZylAction::ToInt32(robo3D::detail::ReadNumber(fields[field].trimmed()));
                // 0 or no number keeps the angle; so does a value no servo can take.
                if (v != 0 && v >= kServoMin && v <= kServoMax)
                    Joint(i).SetAngle(v);
            }
            // The same bracket as in Repose: BODYRESET before any joint turns, BODYPOSITION after
            // the last one.
            BODYRESET();
            if (last < 6)
                moveFOOT(0, mLeftLegMax, 0, true);
            else if (last < 12)
                moveARM(11, 6, 0, true);
            else if (last < 18)
                moveARM(17, 12, 0, true);
            else if (last < 24)
                moveFOOT(18, mRightLegMax, 0, true);
            else
                moveALL(true);
            BODYPOSITION();
        }
        Update();
    } catch (const PoseStop&) {
    }
}

// Form 0 gives one G24 line, 1 gives four G6 lines, 255 gives hex digits without separators; any
// other form, or a PoseStop, gives an empty string. Angles are rounded to whole numbers, so
// fractions do not survive a round trip through MOVE.
QString roboMODEL::GetMOVE(int32_t form) const
{
    try {
        auto value = [&](int i) { return ServoText(Joint(i).GetAngle()); };
        if (form == 0) {
            QString s = QStringLiteral("MOVE G24");
            for (int i = 0; i < robo3D::kServoCount; ++i)
                s += QLatin1Char(',') + value(i);
            return s;
        }
        if (form == 1) {
            static const char* const heads[4] = {"MOVE G6A", "MOVE G6B", "MOVE G6C", "MOVE G6D"};
            QStringList lines;
            for (int g = 0; g < 4; ++g) {
                QString s = QLatin1String(heads[g]);
                // Group g starts at servo g * 6, matching the kGroups starts: g = 2 writes servos
                // 12 to 17 under G6C.
                for (int i = g * 6; i < g * 6 + 6; ++i)
                    s += QLatin1Char(',') + value(i);
                lines << s;
            }
            return lines.join(QLatin1String("\r\n"));
        }
        if (form == 255) {
            QString s;
            for (int i = 0; i < robo3D::kServoCount; ++i) {
                // Goes through the rounded text so that the hex agrees with the other forms. 100
                // becomes "64" and 9 becomes "09"; the fixed width of two digits holds for values
                // from 0 to 255.
                const int32_t v = ZylAction::ToInt32(robo3D::detail::ReadNumber(value(i)));
                QString hex = QString::number(static_cast<quint32>(v), 16).toUpper();
                if (hex.size() == 1)
                    hex.prepend(QLatin1Char('0'));
                s += hex;
            }
            return s;
        }
        return QString();
    } catch (const PoseStop&) {
        return QString();
    }
}
