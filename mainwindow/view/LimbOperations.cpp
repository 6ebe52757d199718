/*
 * Translates a menu or button text into an operation kind and its argument by comparing it with a
 * table of localized texts. The caller carries out the operation; nothing is changed here.
 */
#include "mainwindow/view/LimbOperations.h"

#include "mainwindow/definition/ActionWindow.h"

#include <utility>
#include <vector>

namespace mainwindowview {

// Copy and reset share a numbering by body part but not by meaning: 3 copies the right arm to the
// left, or resets the right arm. Reset also has 0 for all motors, while the swaps ignore their
// value.
LimbOperation LimbOperationOf(const QString& text)
{
    using W = ActionWindow;
    using K = LimbOperation::Kind;
    // Built anew on each call: the texts follow the user's language.
    const std::vector<std::pair<QString, LimbOperation>> table = {
        {W::k右腕から左腕へコピーE(), {K::CopyAngle, 3}},
        {W::k左腕から右腕へコピーE(), {K::CopyAngle, 4}},
        {W::k左右の腕を入れ替えるE(), {K::SwapArms, 0}},
        {W::k右足から左足へコピーE(), {K::CopyAngle, 5}},
        {W::k左足から右足へコピーE(), {K::CopyAngle, 6}},
        {W::k左右の足を入れ替えるE(), {K::SwapLegs, 0}},
        {W::k右から左へコピーE(), {K::CopyAngle, 1}},
        {W::k左から右へコピーE(), {K::CopyAngle, 2}},
        {W::k全モータをリセットE(), {K::ResetMotor, 0}},
        {W::k右モータをリセットE(), {K::ResetMotor, 1}},
        {W::k左モータをリセットE(), {K::ResetMotor, 2}},
        {W::k右腕モータをリセットE(), {K::ResetMotor, 3}},
        {W::k左腕モータをリセットE(), {K::ResetMotor, 4}},
        {W::k右足モータをリセットE(), {K::ResetMotor, 5}},
        {W::k左足モータをリセットE(), {K::ResetMotor, 6}},
        {W::k右足を接地E(), {K::Grounding, 1}},
        {W::k左足を接地E(), {K::Grounding, 2}},
        {W::k接地なしE(), {K::Grounding, 0}},
        {W::kCameraPositionLeft90E(), {K::CameraPan, -90}},
        {W::kCameraPositionFrontE(), {K::CameraPan, 0}},
        {W::kCameraPositionRight90E(), {K::CameraPan, 90}},
    };
    for (const auto& [name, operation] : table)
        if (text == name)
            return operation;
    // An unmatched text, including a separator, yields Kind::None with value 0.
    return {};
}

} // namespace mainwindowview
