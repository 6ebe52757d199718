#pragma once
// The limb operations of the main window named by their localized texts: the two contextual
// menus and the limb copy buttons hand over the text they show, and the operation is the one
// whose text it equals (the first of the table; none for any other text).
#include <QString>

#include <cstdint>

namespace mainwindowview {

struct LimbOperation {
    enum class Kind {
        None,
        CopyAngle,  // DoCopyAngle(value)
        ResetMotor, // DoResetMotor(value)
        Grounding,  // DoChangeGrounding(value, true)
        SwapArms,
        SwapLegs,
        CameraPan,  // the pan slider to value
    };
    Kind kind = Kind::None;
    int32_t value = 0;
    bool operator==(const LimbOperation&) const = default;
};

LimbOperation LimbOperationOf(const QString& text);

} // namespace mainwindowview
