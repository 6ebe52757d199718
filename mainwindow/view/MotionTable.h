#pragma once
// What a limb drag or a wheel step over the 3D view moves, by the part under the pointer
// (-1 none, 0..23 the part of that servo's joint, 24 and 25 the body): each axis of the motion
// moves one value by a signed step. A drag of dx pixels moves it by sign * dx; a wheel step
// acts like a drag of one pixel against the sign of its delta.
#include <cstdint>
#include <optional>

namespace mainwindowview {

struct MotionAxis {
    enum class Target {
        None,
        Servo,    // servo slider `index`
        Pan,      // camera pan slider
        Tilt,     // camera tilt slider
        BodyX,    // the target robot's body position X, 0.1 a pixel
        BodyZ,    // its body position Z, 0.1 a pixel
    };
    Target target = Target::None;
    int32_t index = -1; // the servo for Target::Servo
    int32_t sign = 1;   // +1 or -1
    bool useDirection = false; // the step is also multiplied by the joint's rotation sign
};

struct MotionRow {
    MotionAxis horizontal;
    MotionAxis vertical;
    // The other motors: no vertical drag; a vertical wheel step moves the horizontal value, and
    // only when the wheel has no horizontal part.
    bool otherMotor = false;
};

// The row of part n; none for a value outside -1..25.
std::optional<MotionRow> MotionRowOf(int32_t n);

} // namespace mainwindowview
