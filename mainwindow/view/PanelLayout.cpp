/*
 * Holds the compact window's panel order, button tags and control placement as fixed tables. The
 * panel switch is a lookup by current panel and button, and the placement lists are built on first
 * use and then shared by reference.
 */
#include "mainwindow/view/PanelLayout.h"

namespace mainwindowview {

// Both arrays are indexed by the enum's numeric value, so reordering Panel means reordering them
// too. They undo each other: from Main, button 0 leads to OtherMotor, and button 1 from there
// leads back to Main. Any other button keeps the panel shown.
Panel NextCompactPanel(Panel shown, int button)
{
    //                      main                 other-motor          editor-and-camera
    static const Panel forward[] = {Panel::OtherMotor, Panel::EditorCamera, Panel::Main};
    static const Panel backward[] = {Panel::EditorCamera, Panel::Main, Panel::OtherMotor};
    const int at = static_cast<int>(shown);
    if (button == 0)
        return forward[at];
    if (button == 1)
        return backward[at];
    return shown;
}

// These pairs must agree with NextCompactPanel: for OtherMotor, button 0 names the editor and
// camera panel and button 1 the main one.
PanelButtonTags CompactButtonTags(Panel shown)
{
    switch (shown) {
    case Panel::OtherMotor:
        return {"kHelpTag_EditProgCamera", "kHelpTag_MainMoter"};
    case Panel::EditorCamera:
        return {"kHelpTag_MainMoter", "kHelpTag_OtherMoter"};
    case Panel::Main:
        break;
    }
    return {"kHelpTag_OtherMoter", "kHelpTag_EditProgCamera"};
}

const std::vector<CompactPlace>& CompactPlaces()
{
    static const std::vector<CompactPlace> places = [] {
        // CameraGB comes first because WriteCB 1 and MoveEF are measured from its edges and need
        // its new position.
        std::vector<CompactPlace> rows{
            {"CameraGB", -1, Edge::RightGBLeft, 0, Edge::RightGBTop, 3, false},
            {"WriteCB", 1, Edge::CameraGBLeft, 95, Edge::CameraGBTop, -3, false},
        };
        for (int k = 0; k <= 4; ++k)
            rows.push_back({"WriteCmdST", k, Edge::LeftGBLeft, 0, Edge::LeftGBTop, 30 * k + 12, true});
        for (int k = 0; k <= 2; ++k)
            rows.push_back({"WriteCmdPM", k, Edge::LeftGBLeft, 52, Edge::LeftGBTop, 30 * k + 10, true});
        rows.push_back({"WriteDelayCB", -1, Edge::LeftGBLeft, 52, Edge::LeftGBTop, 100, true});
        // Subtracting 3 starts this column at the first row: WriteCB 3 stands at 12 and WriteCB 7
        // at 132, level with WriteCmdST 0 and 4.
        for (int k = 3; k <= 7; ++k)
            rows.push_back({"WriteCB", k, Edge::LeftGBLeft, 137, Edge::LeftGBTop, 30 * (k - 3) + 12, true});
        rows.push_back({"MoveEF", -1, Edge::RightGBLeft, 0, Edge::CameraGBBottom, 10, false});
        return rows;
    }();
    return places;
}

// Lists the same controls as CompactPlaces, but with MoveEF third instead of last; a control added
// to one list normally belongs in the other.
const std::vector<NamedControl>& EditorCameraControls()
{
    static const std::vector<NamedControl> controls = [] {
        std::vector<NamedControl> list{{"CameraGB", -1}, {"WriteCB", 1}, {"MoveEF", -1}};
        for (int k = 0; k <= 4; ++k)
            list.push_back({"WriteCmdST", k});
        for (int k = 0; k <= 2; ++k)
            list.push_back({"WriteCmdPM", k});
        list.push_back({"WriteDelayCB", -1});
        for (int k = 3; k <= 7; ++k)
            list.push_back({"WriteCB", k});
        return list;
    }();
    return controls;
}

} // namespace mainwindowview
