// Batch 1: the right leg, the right side's caption and copy button.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

// Continues the RightLegGB group that Batch0 begins. The closing number of the sliders, labels,
// checks, captions and dots counts on within the parent: Batch0 ends the leg at 2, so it runs from
// 3 to 25 here, and RightST takes 2 in RightGB after the arm and leg boxes. A row added in between
// shifts those after it.
QList<platform::ControlSpec> Batch1()
{
    // Positions share one origin with the group boxes and are not relative to the parent. Each
    // servo's label sits 3 below its check, for servo 22 at 239 and 242. The number before the
    // last is the same in a servo's slider and label, 73 for servo 19, so change both together.
    return {
        ServoLabel(21, "RightLegGB", 552, 285, 18, 93, 3),
        ServoLabel(22, "RightLegGB", 552, 242, 18, 100, 4),
        ServoLabel(20, "RightLegGB", 552, 328, 18, 145, 5),
        ServoSlider(19, "RightLegGB", 445, 387, 73, 6),
        ServoSlider(18, "RightLegGB", 445, 432, 100, 7),
        ServoLabel(19, "RightLegGB", 552, 371, 18, 73, 8),
        ServoLabel(18, "RightLegGB", 552, 414, 18, 100, 9),
        ServoCheck(18, "RightLegGB", 445, 411, 100, 18, "No.18 Ankle", false, 10),
        ServoCheck(19, "RightLegGB", 445, 368, 100, 18, "No.19 Ankle", true, 11),
        ServoCheck(20, "RightLegGB", 445, 325, 100, 18, "No.20 Knee", true, 12),
        ServoCheck(21, "RightLegGB", 445, 282, 100, 18, "No.21 Hip", false, 13),
        ServoCheck(22, "RightLegGB", 445, 239, 100, 18, "No.22 Hip", true, 14),
        PanelCaption("RightLegST", "RightLegGB", 440, 223, 30, "Leg", 15),
        CopyButton(5, "RightLegGB", 566, 221, "k右足から左足へコピーE", "GoForwardsmall"),
        ServoArrows(22, "RightLegGB", 552, 260),
        ServoArrows(21, "RightLegGB", 552, 301),
        ServoArrows(20, "RightLegGB", 552, 344),
        ServoArrows(19, "RightLegGB", 552, 387),
        Dot("ServoDV", 22, "RightLegGB", 572, 266, kRed, 16),
        Dot("ServoDV", 21, "RightLegGB", 572, 307, kRed, 17),
        Dot("ServoDV", 20, "RightLegGB", 572, 350, kRed, 18),
        Dot("ServoDV", 19, "RightLegGB", 572, 393, kRed, 19),
        Dot("ServoDV", 18, "RightLegGB", 572, 437, kRed, 20),
        Dot("DefaultOV", 5, "RightLegGB", 472, 224, kRed, 21),
        Dot("ServoMoveOV", 4, "RightLegGB", 490, 224, kMagenta, 22),
        Dot("ServoOnOV", 4, "RightLegGB", 508, 224, kGreen, 23),
        Dot("ServoOffOV", 4, "RightLegGB", 526, 224, kYellow, 24),
        Dot("ReadServoOV", 4, "RightLegGB", 544, 224, kBlue, 25),
        PanelCaption("RightST", "RightGB", 435, 43, 35, "Right", 2),
        CopyButton(1, "RightGB", 569, 41, "k右から左へコピーE", "GoForwardsmall"),
    };
}

} // namespace ActionWindowLayout
