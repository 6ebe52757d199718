// Batch 2: the last arrows of the right side, the left side box and the left arm, the first rows
// of the left leg.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

// Returns a fixed table of rows built by the makers in LayoutRows, each a ControlSpec holding a
// name, an index, a kind, a rectangle and properties. The nesting runs through parent names:
// LeftGB sits in BodyGB, and LeftArmGB and LeftLegGB sit in LeftGB, each box listed before the
// rows that name it. LeftLegGB is only begun here; Batch3 adds more rows under the same name, so
// renaming it means changing both tables.
QList<platform::ControlSpec> Batch2()
{
    // An arm row hangs on its slider's top: the check box is 19 above, the label 16 above, the dot
    // 6 below. For servo 7 that gives 142, 123, 126 and 148. The label repeats the slider's start
    // value, here 18, so change both together.
    return {
        ServoArrows(14, "RightGB", 552, 185),
        ServoArrows(18, "RightGB", 552, 432),
        Dot("DefaultOV", 1, "RightGB", 472, 44, kRed, 3),
        GroupBox("LeftGB", "BodyGB", 608, 37, 174, 430, 11, 1),
        GroupBox("LeftArmGB", "LeftGB", 615, 59, 160, 155, 11, 0),
        ServoSlider(6, "LeftArmGB", 628, 99, 100, 0),
        ServoSlider(7, "LeftArmGB", 629, 142, 18, 1),
        ServoSlider(8, "LeftArmGB", 629, 185, 94, 2),
        ServoLabel(7, "LeftArmGB", 734, 126, 18, 18, 3),
        ServoLabel(6, "LeftArmGB", 734, 83, 18, 100, 4),
        ServoLabel(8, "LeftArmGB", 734, 169, 18, 94, 5),
        ServoCheck(6, "LeftArmGB", 627, 80, 100, 18, "No.6 Shoulder", true, 6),
        ServoCheck(7, "LeftArmGB", 627, 123, 100, 18, "No.7 Shoulder", true, 7),
        ServoCheck(8, "LeftArmGB", 627, 166, 100, 18, "No.8 Elbow", true, 8),
        PanelCaption("LeftArmST", "LeftArmGB", 622, 65, 30, "Arm", 9),
        CopyButton(4, "LeftArmGB", 750, 64, "k左腕から右腕へコピーE", "GoBacksmall"),
        ServoArrows(6, "LeftArmGB", 735, 99),
        ServoArrows(7, "LeftArmGB", 735, 142),
        Dot("ServoDV", 6, "LeftArmGB", 754, 105, kRed, 10),
        Dot("ServoDV", 7, "LeftArmGB", 754, 148, kRed, 11),
        Dot("ServoDV", 8, "LeftArmGB", 754, 191, kRed, 12),
        Dot("DefaultOV", 4, "LeftArmGB", 652, 66, kRed, 13),
        Dot("ServoMoveOV", 2, "LeftArmGB", 670, 66, kMagenta, 14),
        Dot("ServoOnOV", 2, "LeftArmGB", 688, 66, kGreen, 15),
        Dot("ServoOffOV", 2, "LeftArmGB", 706, 66, kYellow, 16),
        Dot("ReadServoOV", 2, "LeftArmGB", 724, 66, kBlue, 17),
        GroupBox("LeftLegGB", "LeftGB", 615, 217, 160, 244, 11, 1),
        ServoSlider(4, "LeftLegGB", 629, 258, 100, 0),
        ServoSlider(3, "LeftLegGB", 629, 301, 93, 1),
        ServoSlider(2, "LeftLegGB", 629, 344, 145, 2),
    };
}

} // namespace ActionWindowLayout
