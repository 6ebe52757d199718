// Batch 4: the left side's last pieces, the robot bar, the timer of the first redraw, the status
// text and most of the camera group.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch4()
{
    return {
        // The left side's last pieces.
        ServoArrows(8, "LeftGB", 735, 185),
        ServoArrows(0, "LeftGB", 735, 432),
        Dot("DefaultOV", 2, "LeftGB", 652, 44, kRed, 3),
        // The robot bar along the top of the body panel.
        Plain("DirectionBB", -1, "BevelButton", 747, 18, 35, 16,
              {{"parent", "BodyGB"}, {"caption", "Type"}, {"captionAlign", 0}, {"hasMenu", 2}, {"fontSize", 10},
               {"marksChoice", false}}), // the menu marks no type
        PictureButton("AddRoboBtn", -1, "BodyGB", 553, 18, 16, "RowAdd", {{"helpTagKey", "kAddRobot"}}),
        PictureButton("DelRoboBtn", -1, "BodyGB", 571, 18, 16, "RowDelete",
                      {{"helpTagKey", "kDeleteRobot"}, {"visible", false}, {"enabled", false}}),
        Plain("RoboBB", -1, "BevelButton", 449, 18, 100, 16,
              {{"parent", "BodyGB"}, {"helpTagKey", "kTargetRobot"}, {"caption", "ROBOT#1"}, {"captionAlign", 0},
               {"hasMenu", 1}, {"bold", true}, {"fontSize", 11}}),
        PictureButton("BodyPosBtn", -1, "BodyGB", 428, 18, 16, "ModuleSmallBtn", {{"helpTagKey", "kRobotPosition"}}),
        Plain("OtherMotorBB", 0, "BevelButton", 724, 18, 24, 16,
              {{"parent", "BodyGB"}, {"caption", "M"}, {"captionAlign", 3}, {"buttonType", 1}, {"bold", true},
               {"fontSize", 10}, {"helpTag", "Other Motors..."}}),
        Plain("OtherMotorBB", 1, "BevelButton", 701, 18, 24, 16,
              {{"parent", "BodyGB"}, {"caption", "<"}, {"captionAlign", 3}, {"buttonType", 0}, {"bold", true},
               {"fontSize", 10}, {"visible", false}, {"helpTag", "Editor / Camera..."}}),
        Dot("DefaultOV", 0, "BodyGB", 592, 21, kRed, 6),
        Dot("ServoMoveOV", 0, "BodyGB", 610, 21, kMagenta, 7),
        Dot("ServoOnOV", 0, "BodyGB", 628, 21, kGreen, 8),
        Dot("ServoOffOV", 0, "BodyGB", 646, 21, kYellow, 9),
        Dot("ReadServoOV", 0, "BodyGB", 664, 21, kBlue, 10),
        Dot("ServoStatusOV", -1, "BodyGB", 682, 21, kBrown, -1, {{"helpTagKey", "kAnalizetheMotorData"}}),
        TimerRow("Timer2", 1, 100), // the first redraw of the 3D view
        // The status line's text.
        Label("InfoST", -1, "", 14, 416, 323, 16, "...", 10, 0, {{"lockLeft", true}, {"lockRight", true}}),
        // The camera group, from the top: zoom (2), pan (0), tilt (1).
        GroupBox("CameraGB", "", 15, 486, 165, 150, 12, 0, "Camera"),
        Label("CameraLBL", 0, "CameraGB", 27, 549, 60, 20, "Pan", 11, 0),
        Label("CameraLBL", 2, "CameraGB", 27, 509, 60, 20, "Zoom", 11, 0),
        Slider("Slider", "CameraSLD", 0, "CameraGB", 27, 564, 100, 23, -360, 360, 0),
        Slider("Slider", "CameraSLD", 2, "CameraGB", 27, 524, 100, 23, 0, 100, 80),
        Label("CameraST", 0, "CameraGB", 121, 548, 30, 20, "0", 11, 2),
        Label("CameraST", 2, "CameraGB", 121, 508, 30, 20, "80", 11, 2),
        Label("CameraLBL", 1, "CameraGB", 27, 589, 60, 20, "Tilt", 11, 0),
        Slider("Slider", "CameraSLD", 1, "CameraGB", 27, 604, 100, 23, -90, 90, 0),
        Label("CameraST", 1, "CameraGB", 121, 588, 30, 20, "0", 11, 2),
        Plain("CameraLA", 0, "UpDownArrows", 138, 563, 13, 23, {{"parent", "CameraGB"}, {"tabStop", false}}),
        Plain("CameraLA", 2, "UpDownArrows", 138, 523, 13, 23, {{"parent", "CameraGB"}, {"tabStop", false}}),
    };
}

} // namespace ActionWindowLayout
