#pragma once
// The servo panel's three panels as data: which rows each shows, where the leg rows stand, how a
// compact window steps between its panels and what its two panel buttons then say, and where the
// compact layout puts the editor, the camera group and the command-writer rows.
#include <array>
#include <vector>

namespace mainwindowview {

// The panel the servo panel shows. Only a compact window has the editor-and-camera panel.
enum class Panel { Main, OtherMotor, EditorCamera };

// The five controls of a servo row, in the order the panel switch moves them.
inline constexpr std::array<const char*, 5> kRowControls{"ServoCB", "ServoST", "ServoSLD", "ServoLA", "ServoDV"};

// The leg rows: five row positions n = 0 (top) to 4, kLegRowPitch pixels apart; the top of each
// row control (in kRowControls order) at position n is kLegRowTop + kLegRowPitch * n, in window
// coordinates.
inline constexpr std::array<int, 5> kLegRowTop{239, 242, 258, 260, 264};
inline constexpr int kLegRowPitch = 43;
inline constexpr int kLegRowPositions = 5;
// The right leg's servos are the left leg's plus this.
inline constexpr int kRightLegOffset = 18;

// The arm rows of the main motors and the rows of the other motors that stand in their places.
inline constexpr std::array<int, 6> kMainArmRows{6, 7, 8, 12, 13, 14};
inline constexpr std::array<int, 6> kOtherArmRows{9, 10, 11, 15, 16, 17};

// A compact window's panel after a click on panel button 0 (">", forward) or 1 ("<", backward).
Panel NextCompactPanel(Panel shown, int button);

// The help tags of the two panel buttons while a compact window shows this panel: each names
// the panel its button leads to (names of the window's localized texts).
struct PanelButtonTags {
    const char* button0;
    const char* button1;
};
PanelButtonTags CompactButtonTags(Panel shown);

// The compact layout: each control's new place, measured from an edge of a group box as it
// stands when the control is moved (rows in the order they are moved).
enum class Edge { RightGBLeft, RightGBTop, LeftGBLeft, LeftGBTop, CameraGBLeft, CameraGBTop, CameraGBBottom };
struct CompactPlace {
    const char* name;
    int index; // -1: a single control
    Edge leftFrom;
    int left;
    Edge topFrom;
    int top;
    bool hideFirst; // the command-writer rows are hidden before they move
};
const std::vector<CompactPlace>& CompactPlaces();

// The editor's size in the compact layout before the panel switch fits its height to the panel.
inline constexpr int kCompactEditorWidth = 350;
inline constexpr int kCompactEditorHeight = 200;
// The compact window's fixed content height.
inline constexpr int kCompactHeight = 480;
// The editor ends this far above the bottom edge of the servo panel.
inline constexpr int kEditorBottomGap = 8;

// The controls of the editor-and-camera panel, in the order the panel switch shows them.
struct NamedControl {
    const char* name;
    int index;
};
const std::vector<NamedControl>& EditorCameraControls();

} // namespace mainwindowview
