// The limb operations: copies, swaps and resets of the servo values, the grounding and the
// camera presets, each named by the text of a menu item or a copy button.
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/view/LimbOperations.h"
#include "model/roboMODEL.h"

#include <QSlider>

#include <array>
#include <utility>

void ActionWindow::DoContext(int32_t, const QString& itemText)
{
    using mainwindowview::LimbOperation;
    // Each pair swaps through the sliders, so the target robot is posed after every write.
    auto swap = [this](int a, int b) {
        const int kept = ServoSLD(a)->value();
        ServoSLD(a)->setValue(ServoSLD(b)->value());
        ServoSLD(b)->setValue(kept);
    };
    const LimbOperation operation = mainwindowview::LimbOperationOf(itemText);
    switch (operation.kind) {
    case LimbOperation::Kind::CopyAngle: DoCopyAngle(operation.value); break;
    case LimbOperation::Kind::ResetMotor: DoResetMotor(operation.value); break;
    case LimbOperation::Kind::Grounding: DoChangeGrounding(operation.value, true); break;
    case LimbOperation::Kind::SwapArms:
        for (const auto& [a, b] : std::array<std::pair<int, int>, 3>{{{12, 6}, {13, 7}, {14, 8}}})
            swap(a, b);
        break;
    case LimbOperation::Kind::SwapLegs:
        for (int a = 0; a <= 4; ++a)
            swap(a, a + 18);
        if (mRobo && mRobo->mHipYawUse)
            swap(5, 23);
        break;
    case LimbOperation::Kind::CameraPan: CameraSLD(0)->setValue(operation.value); break;
    case LimbOperation::Kind::None: break;
    }
}
