// Batch 7: the floor box, parked controls, the spare rows 9 to 11, 23 and 5, the timers of live
// drive and the limit beep, and the pose shot buttons.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch7()
{
    return {
        Plain("FloorCB", -1, "CheckBox", 388, 413, 18, 18,
              {{"helpTagKey", "kShowHideFloor"}, {"checked", on}, {"fontSize", 11}, {"lockRight", on}}),
        TimerRow("ServoDirectMoveTimer", 0, 50), // live drive
        Plain("ReverseSpeedCB", -1, "CheckBox", 216, -59, 20, 20, {{"checked", false}, {"visible", false}}),
        Plain("BevelButton1", -1, "BevelButton", 489, -67, 16, 16,
              {{"caption", "Untitled"}, {"lockRight", on}, {"visible", false}}),
        PictureButton("BodyGroundingBtn", -1, "", 196, 439, 32, "GroundingBtn",
                      {{"helpTagKey", "kBodyGroundingHelpTag"}, {"lockRight", on}}),
        PictureButton("LRCopyCB", 0, "", 566, -67, 16, "GoForwardsmall",
                      {{"helpTagKey", "kRobotPosition"}, {"visible", false}}),
        // Spare rows 9 to 11 (left arm).
        ServoCheck(9, "", 1008, 37, 110, 20, "No.9", true, -1, kSpare),
        ServoCheck(10, "", 1008, 82, 110, 20, "No.10", true, -1, kSpare),
        ServoCheck(11, "", 1008, 127, 110, 20, "No.11", true, -1, kSpare),
        ServoSlider(9, "", 1008, 58, 100, -1, kSpare),
        ServoArrows(9, "", 1115, 58, kSpareUnlocked),
        ServoLabel(9, "", 1115, 40, 20, 100, -1, kSpare),
        ServoSlider(10, "", 1008, 103, 100, -1, kSpare),
        ServoArrows(10, "", 1115, 103, kSpareUnlocked),
        ServoLabel(10, "", 1115, 85, 20, 100, -1, kSpare),
        ServoSlider(11, "", 1008, 148, 100, -1, kSpare),
        ServoArrows(11, "", 1115, 148, kSpareUnlocked),
        ServoLabel(11, "", 1115, 130, 20, 100, -1, kSpare),
        // Spare row 23 (right leg).
        ServoCheck(23, "", 827, 202, 110, 20, "No.23", false, -1, kSpare),
        ServoSlider(23, "", 827, 223, 100, -1, kSpare),
        ServoArrows(23, "", 934, 223, kSpareUnlocked),
        ServoLabel(23, "", 934, 205, 20, 100, -1, kSpare),
        // Spare row 5 (left leg).
        ServoCheck(5, "", 1008, 202, 110, 20, "No.5", false, -1, kSpare),
        ServoSlider(5, "", 1008, 223, 100, -1, kSpare),
        ServoArrows(5, "", 1115, 223, kSpareUnlocked),
        ServoLabel(5, "", 1115, 205, 20, 100, -1, kSpare),
        TimerRow("ConflictTimer", 0, 500), // never started
        TimerRow("LimitBeepTimer", 0, 100), // limit beep
        // The pose shot: its size menu is never shown.
        Plain("SavePoseSizeBB", -1, "BevelButton", 352, 463, 16, 8,
              {{"caption", ""}, {"hasMenu", 1}, {"visible", false}, {"helpTag", "Pose/Motion Shot Size..."}}),
        PictureButton("SavePoseCB", -1, "", 352, 447, 16, "ScreenShot",
                      {{"helpTag", "Pose/Motion Shot..."}, {"lockRight", on}}),
    };
}

} // namespace ActionWindowLayout
