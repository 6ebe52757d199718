// Batch 0: the 3D view, the program editor, then the right side of the body panel.
#include "mainwindow/definition/ActionWindowLayout.h"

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
    return rows;
}

} // namespace ActionWindowLayout
