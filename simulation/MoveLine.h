#pragma once
// A MOVE line read once: the servos and servo groups its head selects and the value it gives each
// of those servos. A run keeps one per program line, so that a line interpreted again and again is
// never split again.

#include <QString>

#include <array>
#include <cstdint>

class MoveLine {
public:
    /// A line that moves nothing.
    MoveLine() = default;
    /// Reads "MOVE G6A,v1,...,v6" (G6A to G6D) or "MOVE G24,v1,...,v24" ("MOVE24 " counts as
    /// "MOVE G24,"); the head is matched ignoring case. Any other head selects nothing.
    explicit MoveLine(const QString& text);

    /// True when the line selects servo group g (0 G6A, 1 G6B, 2 G6C, 3 G6D).
    bool HasGroup(int g) const { return g >= mFirstGroup && g < mFirstGroup + mGroupCount; }

    int mFirstServo = 0;
    int mServoCount = 0;  ///< 0: a head that moves nothing
    int mFirstGroup = 0;
    int mGroupCount = 0;
    /// The value each selected servo goes to (from mFirstServo on); 0 where the field gives none:
    /// missing, not a number, or outside 10 to 190.
    std::array<int32_t, 24> mValue{};
};
