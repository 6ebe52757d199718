// Batch 6: the parked PTP menu, the playback and tool row with its timers, the writer buttons, the
// separators and the grounding buttons.
#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"

namespace ActionWindowLayout {

namespace {

// Builds the playback and tool row, the writer buttons, the separators and the grounding buttons,
// with two local helpers that fix what their families share. WriteButton and Separator hand their
// maps on to PictureButton and Plain, where Merge lays them over the defaults and completes the
// edge locks. Rows reach the list in written order, and a control family such as WriteCB or
// GroundingBB is told apart by index, so an index must stay unique within its name.
ControlSpec WriteButton(int index, int left, int top, const char* helpTagKey, QVariantMap more = {})
{
    // A null key, as for button 2, adds no property at all, rather than a helpTagKey with an empty
    // text. A key that is given replaces one already in the map.
    if (helpTagKey)
        more.insert(QStringLiteral("helpTagKey"), QString::fromLatin1(helpTagKey));
    // The map goes last so that its values win over PictureButton's defaults; size and picture are
    // the same for the whole family.
    return PictureButton("WriteCB", index, "", left, top, 16, "DebuggerEditCodesmall", more);
}

// Turns a rectangle into a Separator row without index or parent; the shape comes only from width
// and height, such as 5 by 155 for an upright one.
ControlSpec Separator(const char* name, int left, int top, int width, int height, QVariantMap locks)
{
    // Plain runs the locks through Merge: an empty map stays without lock properties, while naming
    // lockRight alone sets the other three to false.
    return Plain(name, -1, "Separator", left, top, width, height, locks);
}

} // namespace

QList<platform::ControlSpec> Batch6()
{
    // In the tool row, 32-pixel buttons start at 439 and 16-pixel ones at 447, so both centre on
    // 455; a resized button needs a new top. Only GroundingBB 0 overrides the default value of
    // false, so it alone of the three starts pressed. Writer buttons 3 to 6 share their tops with
    // the labels in Batch5, from 494 to 584.
    return {
        // The parked PTP row's menu.
        Plain("PopupMenu4", -1, "PopupMenu", 854, -71, 80, 20,
              {{"items", QStringList{"ALLON", "ALLOFF"}}, {"listIndex", 0}, {"fontSize", 11}, {"visible", false}}),
        TimerRow("Timer4", 0, 30), // playback tick
        PictureButton("PlayPB", -1, "", 10, 439, 32, "RunAppBtn",
                      {{"helpTagKey", "kTheProgramIsExecuted"}, {"lockLeft", on}}),
        PictureButton("PausePB", -1, "", 516, -75, 32, "PauseBtn2",
                      {{"helpTagKey", "kPauseTheAction"}, {"visible", false}}),
        PictureButton("KillActionPB", -1, "", 44, 447, 16, "Killsmall",
                      {{"helpTagKey", "kKillDataCaption"}, {"enabled", false}, {"lockLeft", on}}),
        TimerRow("EditerTimer", 0, 800), // editor change tracking
        Plain("CubeCB", -1, "CheckBox", 367, 413, 18, 18,
              {{"helpTagKey", "kShowHideDebuCube"}, {"checked", false}, {"fontSize", 11}, {"lockRight", on}}),
        TimerRow("Timer3", 0, 500), // never started
        Plain("MoveAnaCA", -1, "ProgressWheel", 13, 414, 16, 16, {{"visible", false}}),
        WriteButton(0, 332, 447, "kGroundingInfoHelpTag", {{"lockRight", on}}),
        WriteButton(1, 108, 483, "kComeraInfoHelpTag"),
        WriteButton(2, 948, -71, nullptr, {{"visible", false}}),
        WriteButton(3, 333, 494, "kWriteInfoAtEditer"),
        WriteButton(4, 333, 524, "kWriteInfoAtEditer"),
        WriteButton(5, 333, 554, "kWriteInfoAtEditer"),
        WriteButton(6, 333, 584, "kWriteInfoAtEditer"),
        WriteButton(7, 333, 612, "kWriteInfoAtEditer"),
        PictureButton("MoveReadBB", -1, "", 373, 439, 32, "ReadMOVEButton2",
                      {{"helpTagKey", "kMoveDataReadButton"}, {"toggle", on}, {"lockRight", on}}),
        Slider("ScrollBar", "PlaySLD", -1, "", 63, 447, 130, 16, 1, 100, 1,
               {{"enabled", false}, {"lockLeft", on}, {"lockRight", on}}),
        Separator("Separator3", 186, 484, 5, 155, {}),
        Separator("Separator4", 408, 9, 3, 467, {{"lockTop", on}, {"lockRight", on}}),
        Separator("Separator5", 7, 9, 3, 467, {{"lockLeft", on}, {"lockTop", on}}),
        Separator("Separator6", 9, 7, 400, 4, {{"lockLeft", on}, {"lockTop", on}, {"lockRight", on}}),
        Separator("Separator7", 9, 408, 400, 4, {{"lockLeft", on}, {"lockRight", on}}),
        Separator("Separator2", 9, 431, 400, 4, {{"lockLeft", on}, {"lockRight", on}}),
        Separator("Separator1", 9, 473, 400, 4, {{"lockLeft", on}, {"lockRight", on}}),
        Separator("Separator8", 418, 473, 372, 4, {{"lockRight", on}}),
        PictureButton("GroundingBB", 0, "", 229, 439, 32, "FootReleaceBtnE",
                      {{"helpTagKey", "kGroundingHelpTag_Free"}, {"value", on}, {"lockRight", on}}),
        PictureButton("GroundingBB", 1, "", 262, 439, 32, "FootRightBtnE",
                      {{"helpTagKey", "kGroundingHelpTag_Right"}, {"lockRight", on}}),
        PictureButton("GroundingBB", 2, "", 295, 439, 32, "FootLeftBtnE",
                      {{"helpTagKey", "kGroundingHelpTag_Left"}, {"lockRight", on}}),
    };
}

} // namespace ActionWindowLayout
