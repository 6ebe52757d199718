/*
 * Maps the part under the pointer to the values that horizontal and vertical motion change, as
 * pure data with no access to sliders or the robot.
 */
#include "mainwindow/view/MotionTable.h"

namespace mainwindowview {

std::optional<MotionRow> MotionRowOf(int32_t n)
{
    using T = MotionAxis::Target;
    auto servo = [](int32_t index, int32_t sign) { return MotionAxis{T::Servo, index, sign, false}; };
    switch (n) {
    case -1: return MotionRow{{T::Pan, -1, -1}, {T::Tilt, -1, -1}};
    case 0: return MotionRow{servo(0, 1), servo(1, -1)};
    // Horizontal motion on these leg parts turns servo 4, vertical motion the part's own joint. On
    // part 2, a drag of 10 across and 5 down moves servo 4 by +10 and servo 2 by -5.
    case 1: case 2: case 3: return MotionRow{servo(4, 1), servo(n, -1)};
    case 4: return MotionRow{servo(3, 1), servo(4, -1)};
    case 18: return MotionRow{servo(18, -1), servo(19, -1)};
    case 19: case 20: case 21: return MotionRow{servo(22, -1), servo(n, -1)};
    case 22: return MotionRow{servo(21, -1), servo(22, -1)};
    case 6: return MotionRow{servo(7, 1), servo(6, -1)};
    case 7: case 8: return MotionRow{servo(n, 1), servo(6, -1)};
    case 12: return MotionRow{servo(13, -1), servo(12, -1)};
    case 13: case 14: return MotionRow{servo(n, -1), servo(12, -1)};
    // The empty second axis keeps Target::None, so vertical drags move nothing.
    case 5: case 9: case 10: case 11: case 15: case 16: case 17: case 23:
        return MotionRow{{T::Servo, n, 1, true}, {}, true};
    case 24: case 25: return MotionRow{{T::BodyX, -1, -1}, {T::BodyZ, -1, -1}};
    default: return std::nullopt;
    }
}

} // namespace mainwindowview
