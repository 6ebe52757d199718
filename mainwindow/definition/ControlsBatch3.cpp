// Batch 3: the left leg, the left side's caption and copy button.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

// Continues the box LeftLegGB that Batch2 begins, then closes with two rows placed directly in
// LeftGB. Nothing is computed: the makers turn the arguments into ControlSpec rows, and a row is
// tied to its box by the parent name alone. Positions stay window coordinates inside a box, so
// moving the leg means shifting its rows here and in Batch2, and the arrows of servo 0 in Batch4.
QList<platform::ControlSpec> Batch3()
{
    // Tab indices go on from the 0 to 2 given in Batch2 and run from 3 to 25 without a gap; a row
    // inserted between them shifts those after it. LeftST takes 2 because it counts within LeftGB,
    // after the arm box (0) and the leg box (1).
    return {
        ServoSlider(1, "LeftLegGB", 628, 387, 73, 3),
        ServoSlider(0, "LeftLegGB", 628, 432, 100, 4),
        ServoCheck(0, "LeftLegGB", 627, 411, 100, 18, "No.0 Ankle", true, 5),
        ServoLabel(3, "LeftLegGB", 734, 285, 18, 93, 6),
        ServoLabel(4, "LeftLegGB", 734, 242, 18, 100, 7),
        ServoLabel(2, "LeftLegGB", 734, 328, 18, 145, 8),
        ServoLabel(1, "LeftLegGB", 734, 371, 18, 73, 9),
        ServoLabel(0, "LeftLegGB", 734, 414, 18, 100, 10),
        ServoCheck(1, "LeftLegGB", 627, 368, 100, 18, "No.1 Ankle", false, 11),
        ServoCheck(2, "LeftLegGB", 627, 325, 100, 18, "No.2 Knee", false, 12),
        ServoCheck(3, "LeftLegGB", 627, 282, 100, 18, "No.3 Hip", true, 13),
        ServoCheck(4, "LeftLegGB", 627, 239, 100, 18, "No.4 Hip", false, 14),
        PanelCaption("LeftLegST", "LeftLegGB", 622, 223, 30, "Leg", 15),
        CopyButton(6, "LeftLegGB", 750, 221, "k左足から右足へコピーE", "GoBacksmall"),
        ServoArrows(4, "LeftLegGB", 735, 260),
        ServoArrows(3, "LeftLegGB", 735, 301),
        ServoArrows(2, "LeftLegGB", 735, 344),
        ServoArrows(1, "LeftLegGB", 735, 387),
        Dot("ServoDV", 0, "LeftLegGB", 754, 437, kRed, 16),
        Dot("ServoDV", 1, "LeftLegGB", 754, 393, kRed, 17),
        Dot("ServoDV", 2, "LeftLegGB", 754, 350, kRed, 18),
        Dot("ServoDV", 3, "LeftLegGB", 754, 307, kRed, 19),
        Dot("ServoDV", 4, "LeftLegGB", 754, 266, kRed, 20),
        Dot("DefaultOV", 6, "LeftLegGB", 652, 224, kRed, 21),
        Dot("ServoMoveOV", 1, "LeftLegGB", 670, 224, kMagenta, 22),
        Dot("ServoOnOV", 1, "LeftLegGB", 688, 224, kGreen, 23),
        Dot("ServoOffOV", 1, "LeftLegGB", 706, 224, kYellow, 24),
        Dot("ReadServoOV", 1, "LeftLegGB", 724, 224, kBlue, 25),
        PanelCaption("LeftST", "LeftGB", 618, 43, 30, "Left", 2),
        CopyButton(2, "LeftGB", 750, 41, "k左から右へコピーE", "GoBacksmall"),
    };
}

} // namespace ActionWindowLayout
