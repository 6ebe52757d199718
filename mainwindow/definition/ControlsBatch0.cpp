// Batch 0: the 3D view, the program editor, then the body panel, its right side box and the right
// arm, and the first rows of the right leg.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

#include "mainwindow/definition/SampleProgram.h"

namespace ActionWindowLayout {

QList<platform::ControlSpec> Batch0()
{
    QList<platform::ControlSpec> rows;
    // The 3D view: fills the top left, wider with the window, its height fixed.
    rows.append({QStringLiteral("RoboSpace"), -1, QStringLiteral("SceneView"), 9, 10, 400, 400,
                 {{QStringLiteral("lockLeft"), true},
                  {QStringLiteral("lockTop"), true},
                  {QStringLiteral("lockRight"), true},
                  {QStringLiteral("lockBottom"), false},
                  {QStringLiteral("hither"), 5},
                  {QStringLiteral("yon"), 5000},
                  {QStringLiteral("fieldOfView"), 50},
                  {QStringLiteral("skyColor"), 0xC8C8FF},
                  {QStringLiteral("ambientLight"), 50},
                  {QStringLiteral("ambientColor"), 0xFFFFFF},
                  {QStringLiteral("floodLight"), 90},
                  {QStringLiteral("floodColor"), 0xFFFFFF},
                  {QStringLiteral("debugCube"), false}}});
    // The program editor: the bottom right corner, growing with the window in both directions.
    // Text size 11 is set by code before the designer values.
    rows.append({QStringLiteral("MoveEF"), -1, QStringLiteral("ActionField"), 355, 485, 445, 160,
                 {{QStringLiteral("fontSize"), 11},
                  {QStringLiteral("lockLeft"), true},
                  {QStringLiteral("lockTop"), true},
                  {QStringLiteral("lockRight"), true},
                  {QStringLiteral("lockBottom"), true},
                  {QStringLiteral("wrap"), false},
                  {QStringLiteral("acceptTabs"), true},
                  {QStringLiteral("textColor"), 0x000000},
                  {QStringLiteral("backColor"), 0xFFFFFF},
                  {QStringLiteral("caption"), SampleProgram::Text()}}});
    // The body panel, tied to the window's right edge.
    rows += QList<platform::ControlSpec>{
        GroupBox("BodyGB", "", 418, 10, 372, 462, 12, 1, QString(), {{"lockRight", true}}),
        GroupBox("RightGB", "BodyGB", 426, 37, 174, 430, 11, 0),
        GroupBox("RightArmGB", "RightGB", 433, 59, 160, 155, 11, 0),
        ServoSlider(12, "RightArmGB", 445, 99, 100, 0),
        ServoSlider(13, "RightArmGB", 445, 142, 18, 1),
        ServoSlider(14, "RightArmGB", 445, 185, 94, 2),
        ServoLabel(13, "RightArmGB", 552, 126, 18, 18, 3),
        ServoLabel(12, "RightArmGB", 552, 83, 18, 100, 4),
        ServoLabel(14, "RightArmGB", 552, 169, 18, 94, 5),
        ServoCheck(12, "RightArmGB", 445, 80, 110, 18, "No.12 Shoulder", false, 6),
        ServoCheck(13, "RightArmGB", 445, 123, 110, 18, "No.13 Shoulder", false, 7),
        ServoCheck(14, "RightArmGB", 445, 166, 100, 18, "No.14 Elbow", false, 8),
        PanelCaption("RightArmST", "RightArmGB", 440, 65, 30, "Arm", 9),
        CopyButton(3, "RightArmGB", 569, 64, "k右腕から左腕へコピーE", "GoForwardsmall"),
        ServoArrows(12, "RightArmGB", 552, 99),
        ServoArrows(13, "RightArmGB", 552, 142),
        Dot("ServoDV", 14, "RightArmGB", 572, 191, kRed, 10),
        Dot("ServoDV", 13, "RightArmGB", 572, 148, kRed, 11),
        Dot("ServoDV", 12, "RightArmGB", 572, 105, kRed, 12),
        Dot("DefaultOV", 3, "RightArmGB", 472, 66, kRed, 13),
        Dot("ServoMoveOV", 3, "RightArmGB", 490, 66, kMagenta, 14),
        Dot("ServoOnOV", 3, "RightArmGB", 508, 66, kGreen, 15),
        Dot("ServoOffOV", 3, "RightArmGB", 526, 66, kYellow, 16),
        Dot("ReadServoOV", 3, "RightArmGB", 544, 66, kBlue, 17),
        GroupBox("RightLegGB", "RightGB", 433, 217, 160, 244, 11, 1),
        ServoSlider(22, "RightLegGB", 445, 258, 100, 0),
        ServoSlider(21, "RightLegGB", 445, 301, 93, 1),
        ServoSlider(20, "RightLegGB", 445, 344, 145, 2),
    };
    return rows;
}

} // namespace ActionWindowLayout
