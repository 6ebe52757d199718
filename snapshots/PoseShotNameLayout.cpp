// The layout of the snapshot naming dialog: one row per control, in creation order (also the tab
// order). Positions are in pixels of the content area; the draw-width row lies above it on
// purpose, out of the user's sight and reach.
#include "snapshots/PoseShotNameWindow.h"

#include "platform/LocalizedText.h"

namespace {

using platform::ControlSpec;
using Anchor = PoseShotNameWindow::Anchor;
using Row = PoseShotNameWindow::Row;

// Decodes a literal as UTF-8. Every text below that needs a QString passes through here, which
// keeps the table rows short.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Pairs a control's spec with its anchor. The anchor stays outside the spec because only the
// window's resizeEvent reads it; the control table never sees it. An index of -1 marks a control
// that is not part of an indexed group, and the accessors look it up with the same default.
Row R(const char* name, const char* kind, int left, int top, int width, int height, Anchor anchor,
      QVariantMap properties = {}, int index = -1)
{
    return Row{ControlSpec{S(name), index, S(kind), left, top, width, height, std::move(properties)}, anchor};
}

// Insert replaces a value already in the map, so a "fontSize" passed in p is lost. A row that
// needs another size must not go through this helper.
QVariantMap Size11(QVariantMap p = {})
{
    p.insert(S("fontSize"), 11);
    return p;
}

QVariantMap Label(const QString& caption, const char* align, QVariantMap p = {})
{
    p.insert(S("caption"), caption);
    p.insert(S("align"), S(align));
    // Here, unlike in Size11, a size given by the row wins: "Source code:" passes 12 and keeps it,
    // while "Position X:" passes none and gets 11.
    if (!p.contains(S("fontSize")))
        p.insert(S("fontSize"), 11);
    return p;
}

// The start value has to lie inside the range. It only holds until Fill puts the stored setting in
// its place.
QVariantMap Ranged(int minimum, int maximum, int value)
{
    return {{S("minimum"), minimum}, {S("maximum"), maximum}, {S("value"), value}};
}

// Hands over both the key and the English text. The tables are built once, so the wording is
// settled at their first use and does not follow a later change of language.
QString Localized(const char* key, const char* english)
{
    return platform::Localized(S(key), S(english));
}

} // namespace

const QList<Row>& PoseShotNameWindow::ControlsTable0()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Names, kinds and indices must agree with the accessors, which find controls by name and cast
    // them to one widget class. The Timer row has no size because it becomes a timer object, not a
    // widget.
    static const QList<Row> rows = {
        R("ImageEF", "TextField", 246, 43, 324, 50, Anchor::Right, Size11({{S("accessibleName"), S("Stamp text")}})),
        R("PushButton1", "PushButton", 490, 362, 80, 20, Anchor::Bottom, {{S("caption"), S("OK")}, {S("default"), true}}),
        R("NamePicIW", "ImageWell", 10, 10, 220, 220, Anchor::None),
        R("Timer1", "Timer", 0, 0, 0, 0, Anchor::None, {{S("period"), 500}}),
        R("WidthSld", "Slider", -32, -65, 100, 22, Anchor::None, Ranged(30, 180, 180)),
        R("PosXSld", "Slider", 247, 211, 100, 22, Anchor::Right, Ranged(10, 180, 10)),
        R("PosYSld", "Slider", 432, 211, 100, 22, Anchor::Right, Ranged(10, 180, 20)),
        R("WidthUD", "UpDownArrows", 79, -68, 13, 23, Anchor::None),
        R("PosXUD", "UpDownArrows", 358, 207, 13, 23, Anchor::Right),
        R("PosYUD", "UpDownArrows", 544, 208, 13, 23, Anchor::Right),
        R("BoldCB", "CheckBox", 257, 105, 56, 20, Anchor::Right, Size11({{S("caption"), S("Bold")}})),
        // Wider than at first (51), so that "Italic" fits beside its box in the fonts of Linux.
        R("ItalicCB", "CheckBox", 323, 105, 56, 20, Anchor::Right, Size11({{S("caption"), S("Italic")}})),
        R("UnderlineCB", "CheckBox", 388, 105, 84, 20, Anchor::Right, Size11({{S("caption"), S("Underline")}})),
        R("SizeSld", "Slider", 432, 159, 100, 22, Anchor::Right, Ranged(6, 96, 12)),
        R("SizeUD", "UpDownArrows", 544, 156, 13, 23, Anchor::Right),
        R("PushButton2", "PushButton", 388, 362, 90, 20, Anchor::Bottom,
          {{S("caption"), Localized("PoseShotNameWindow.kCancel", "Cancel")}}),
        R("StaticText1", "Label", 246, 187, 64, 20, Anchor::Right, Label(S("Position X:"), "left")),
        R("StaticText2", "Label", 432, 186, 64, 20, Anchor::Right, Label(S("Position Y:"), "left")),
        R("StaticText3", "Label", -32, -86, 76, 20, Anchor::None, Label(S("Draw Width:"), "left")),
        R("StaticText4", "Label", 432, 140, 64, 20, Anchor::Right, Label(S("Text Size:"), "left")),
        R("FontPM", "PopupMenu", 246, 154, 161, 20, Anchor::Right, Size11()),
        R("SizeST", "Label", 518, 140, 39, 20, Anchor::Right, Label(S("16"), "right")),
        R("PosYST", "Label", 518, 188, 39, 20, Anchor::Right, Label(S("20"), "right")),
        R("PosXST", "Label", 332, 186, 39, 20, Anchor::Right, Label(S("10"), "right")),
        R("WidthST", "Label", 53, -86, 39, 20, Anchor::None, Label(S("180"), "right")),
        R("CodeEF", "TextArea", 15, 260, 560, 90, Anchor::All, Size11()),
        R("StaticText6", "Label", 10, 240, 94, 20, Anchor::None,
          Label(S("Source code:"), "left", {{S("fontSize"), 12}, {S("bold"), true}, {S("underline"), true}})),
        R("PushButton3", "PushButton", 10, 362, 140, 20, Anchor::Bottom,
          {{S("caption"), Localized("PoseShotNameWindow.kSnapFolder", "Snap Folder")}}),
        R("NameEF", "TextField", 332, 12, 210, 22, Anchor::Right, Size11({{S("accessibleName"), S("File name")}})),
        R("StaticText7", "Label", 548, 14, 32, 20, Anchor::Right,
          Label(S(".jpg"), "left", {{S("fontSize"), 12}, {S("bold"), true}})),
    };
    return rows;
}

// Built after the first table, so these controls come later in the tab order although NameCB
// stands to the left of NameEF.
const QList<Row>& PoseShotNameWindow::ControlsTable1()
{
    // The three PoseBB rows share one name and differ by index; that index also selects the
    // grounding in kPoseGrounding, so the numbers 0 to 2 must keep their meaning. They lie 21
    // pixels apart but are 22 wide, so neighbours overlap by one pixel: the first spans 269 to 291
    // and the second starts at 290. They and PoseST start disabled until a move is found in the
    // selected code.
    static const QList<Row> rows = {
        // Six pixels further left and wider than at first (242, 85), so that the bold, underlined
        // "FileName: " fits beside its box in the fonts of Linux; it still ends before NameEF.
        R("NameCB", "CheckBox", 236, 13, 94, 20, Anchor::Right,
          Size11({{S("caption"), S("FileName: ")}, {S("checked"), true}, {S("bold"), true}, {S("underline"), true}})),
        R("PoseST", "Label", 160, 366, 100, 20, Anchor::Bottom,
          Label(Localized("PoseShotNameWindow.kChangePose", "Change Pose"), "right",
                {{S("bold"), true}, {S("enabled"), false}})),
        R("PoseBB", "BevelButton", 269, 362, 22, 22, Anchor::Bottom,
          Size11({{S("caption"), S("R")}, {S("enabled"), false}, {S("bold"), true}}), 0),
        R("PoseBB", "BevelButton", 290, 362, 22, 22, Anchor::Bottom,
          Size11({{S("caption"), S("F")}, {S("enabled"), false}, {S("bold"), true}}), 1),
        R("PoseBB", "BevelButton", 311, 362, 22, 22, Anchor::Bottom,
          Size11({{S("caption"), S("L")}, {S("enabled"), false}, {S("bold"), true}}), 2),
        R("ColorRT", "Rectangle", 490, 103, 50, 24, Anchor::None,
          {{S("fillColor"), 0xFF0000u}, {S("borderWidth"), 3}, {S("borderColor"), 0x4C4C4Cu},
           {S("bottomRightBorderColor"), 0xB3B3B3u}, {S("accessibleName"), S("Text color")}}),
    };
    return rows;
}
