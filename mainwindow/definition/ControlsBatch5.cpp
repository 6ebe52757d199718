// Batch 5: the rest of the camera group, the spare rows 15 to 17, the parked ambient-light row,
// the command writer's value controls and labels and the parked PTP caption.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

namespace {

// Builds rows for the camera group, the hidden spare channels, two parked pieces and the command
// writer, with the writer's menu texts prepared by a constant and a helper. The spare rows pass an
// empty parent and a tabIndex of -1, so the makers leave out both properties. The group list is
// shared by the MOVE and DIR menus, so an edit changes both. It is constructed during static
// initialisation, so Batch5 must not be called from another file's static initialiser.
const QStringList kGroups{"G24", "G6", "G6A", "G6B", "G6C", "G6D"};

// Makes the texts "1" to "15" for the SPEED menu, in rising order because the menu's start entry
// is chosen by position.
QStringList Speeds()
{
    QStringList speeds;
    // Starting at 1 puts each speed one above its list position: position 0 holds "1", and the
    // menu's listIndex of 2 therefore selects "3".
    for (int s = 1; s <= 15; ++s)
        speeds << QString::number(s);
    return speeds;
}

} // namespace

QList<platform::ControlSpec> Batch5()
{
    // A listIndex counts from 0, so the delay box starts at "1000" (1) and the group menus at
    // "G24" (0). Reordering a list changes the start value unless the index follows. Writer rows
    // are 30 apart, with each label 2 below the top of its control, as in 494 against 492. kSpare
    // names lockRight, so Merge adds the other three locks as false.
    return {
        // The rest of the camera group.
        Plain("CameraLA", 1, "UpDownArrows", 138, 603, 13, 23, {{"parent", "CameraGB"}, {"tabStop", false}}),
        Plain("CameraDEFAULT", -1, "Oval", 89, 487, 10, 10,
              {{"parent", "CameraGB"}, {"fillColor", kRed}, {"borderColor", 0x000000}, {"borderWidth", 1},
               {"helpTag", "Reset"}}),
        Dot("CameraDV", 0, "CameraGB", 157, 568, kRed, -1),
        Dot("CameraDV", 1, "CameraGB", 157, 608, kRed, -1),
        Dot("CameraDV", 2, "CameraGB", 157, 528, kRed, -1),
        // Spare rows 15 to 17 (right arm).
        ServoCheck(15, "", 830, 37, 110, 20, "No.15", false, -1, kSpare),
        ServoCheck(16, "", 830, 82, 110, 20, "No.16", false, -1, kSpare),
        ServoCheck(17, "", 830, 127, 110, 20, "No.17", false, -1, kSpare),
        ServoSlider(15, "", 830, 58, 100, -1, kSpare),
        ServoArrows(15, "", 937, 58, kSpareUnlocked),
        ServoLabel(15, "", 937, 40, 20, 100, -1, kSpare),
        ServoSlider(16, "", 830, 103, 100, -1, kSpare),
        ServoArrows(16, "", 937, 103, kSpareUnlocked),
        ServoLabel(16, "", 937, 85, 20, 100, -1, kSpare),
        ServoSlider(17, "", 830, 148, 100, -1, kSpare),
        ServoArrows(17, "", 937, 148, kSpareUnlocked),
        ServoLabel(17, "", 937, 130, 20, 100, -1, kSpare),
        // The parked ambient-light row, above the window's top edge.
        Slider("Slider", "AmbientSlider", -1, "", 688, -71, 100, 20, 0, 100, 60, {{"visible", false}}),
        Label("StaticText2", -1, "", 591, -60, 30, 20, "60", 12, 2, {{"visible", false}}),
        Label("StaticText3", -1, "", 630, -71, 41, 20, QStringLiteral("環境光"), 12, 0, {{"visible", false}}),
        // The command writer's value controls and labels.
        Plain("WriteCmdPM", 0, "PopupMenu", 244, 492, 80, 20, {{"items", kGroups}, {"listIndex", 0}, {"fontSize", 11}}),
        Plain("WriteCmdPM", 2, "PopupMenu", 244, 552, 80, 20, {{"items", Speeds()}, {"listIndex", 2}, {"fontSize", 11}}),
        Plain("WriteDelayCB", -1, "ComboBox", 244, 582, 80, 20,
              {{"items", QStringList{"500", "1000", "1500", "2000", "3000", "5000"}}, {"listIndex", 1},
               {"fontSize", 11}, {"number", QStringLiteral("digits")}}),
        Plain("WriteCmdPM", 1, "PopupMenu", 244, 522, 80, 20, {{"items", kGroups}, {"listIndex", 0}, {"fontSize", 11}}),
        Label("WriteCmdST", 0, "", 196, 494, 40, 20, "MOVE", 11, 2, {{"bold", true}}),
        Label("WriteCmdST", 1, "", 196, 524, 40, 20, "DIR", 11, 2, {{"bold", true}}),
        Label("WriteCmdST", 2, "", 196, 554, 40, 20, "SPEED", 11, 2, {{"bold", true}}),
        Label("WriteCmdST", 3, "", 196, 584, 40, 20, "DELAY", 11, 2, {{"bold", true}}),
        Label("WriteCmdST", 4, "", 196, 614, 40, 20, "WAIT", 11, 2, {{"bold", true}}),
        // The parked PTP row's caption.
        Label("StaticText9", -1, "", 806, -69, 40, 20, "PTP", 11, 2, {{"bold", true}, {"visible", false}}),
    };
}

} // namespace ActionWindowLayout
