// The layout of the preferences dialog, in creation order. Page controls give their place on the
// page; the pages lie outside the dialog until the page list shows one at 150, 15.
#include "preferences/PreferWindow.h"

#include "platform/LocalizedText.h"

namespace {

using platform::ControlSpec;
using Row = PreferWindow::Row;

// Text passed straight through S, such as OK or the floor names, reads the same in every language;
// wording that is to be translated goes through Text instead.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The key is looked up under this dialog's own prefix, so kCancel becomes PreferWindow.kCancel,
// and the English wording is handed along with it.
QString Text(const char* key, const char* english)
{
    return platform::Localized(QStringLiteral("PreferWindow.") + S(key), S(english));
}

// An index of 0 or more tells apart controls that share a name, such as ColorOval 0 to 5; -1 goes
// with a name that has no numbered siblings. A page of -1 puts the control on the dialog itself,
// while 0 or more is the index of the Gb box that left and top are measured from.
Row R(const char* name, int index, const char* kind, int page, int left, int top, int width, int height,
      QVariantMap properties = {})
{
    // The values are passed by position, so their order has to match ControlSpec. The page stays
    // outside the spec, in the Row.
    return Row{ControlSpec{S(name), index, S(kind), left, top, width, height, std::move(properties)}, page};
}

// p is taken by value, so the caller's map is left alone; a caption already in it is replaced.
// This lets the helpers be nested in one expression.
QVariantMap Caption(const QString& caption, QVariantMap p = {})
{
    p.insert(S("caption"), caption);
    return p;
}

QVariantMap Sized(int size, QVariantMap p = {})
{
    p.insert(S("fontSize"), size);
    return p;
}

// Builds from the inside out: the alignment starts the map, then the caption and the size 11
// shared by these labels are added.
QVariantMap LabelOf(const QString& caption, const char* align)
{
    return Sized(11, Caption(caption, {{S("align"), S(align)}}));
}

QVariantMap Page(const char* key, const char* english)
{
    return Sized(12, Caption(Text(key, english), {{S("bold"), true}}));
}

// The black border is written as an unsigned literal so that both colours are stored in the map as
// uint; a plain 0x000000 would be stored as int.
QVariantMap Oval(uint fill)
{
    return {{S("fillColor"), fill}, {S("borderColor"), 0x000000u}, {S("borderWidth"), 3}};
}

} // namespace

// Code that acts on a chosen row by its number depends on this order: the four rectangles are 0 to
// 3, the blank entry is 4 and the file choice is 5. Only the file choice is translated, and row 0
// is also the starting caption of FloorDataNameST.
QStringList PreferWindow::FloorRows()
{
    return {S("Green Rect 20x20x1"), S("Green Rect 50x50x1"), S("Green Rect 100x100x1"), S("Green Rect 200x200x1"),
            QString(), Text("kSelect3DMFFile", "Select 3DMF File...")};
}

// A page's Gb row comes before the rows that name that page, so keep a new control below its box.
// The ovals run from index 5 down to 0, spaced 22 apart from 121: index 5 lands at 231, and a
// width of 16 leaves gaps of 6. BracketRT starts with the same fill as ColorOval 0.
const QList<Row>& PreferWindow::ControlsTable0()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The localized texts are fetched at that moment too; a language change after it
    // does not alter these rows.
    static const QList<Row> rows = {
        R("Gb", 1, "GroupBox", -1, 589, 325, 400, 140, Page("kMoterSpeed", "Moter Speed")),
        R("StaticText2", -1, "Label", 1, 84, 30, 100, 20, LabelOf(S("Speed 1 = "), "right")),
        R("AngleUnitEF", -1, "TextField", 1, 186, 26, 50, 22, Caption(S("20"), {{S("number"), S("decimal")}})),
        R("StaticText5", -1, "Label", 1, 49, 58, 135, 20, LabelOf(S("HIGHSPEED = Speed "), "right")),
        R("HighSpeedEF", -1, "TextField", 1, 186, 55, 50, 22, Caption(S("30"), {{S("number"), S("decimal")}})),
        R("StaticText3", -1, "Label", 1, 265, 30, 66, 20, LabelOf(Text("kDegreePerSec", "degree/sec"), "left")),
        R("LittleArrows1", -1, "UpDownArrows", 1, 242, 26, 13, 23),
        R("LittleArrows2", -1, "UpDownArrows", 1, 242, 55, 13, 23),
        R("Gb", 2, "GroupBox", -1, 589, 85, 400, 100, Page("kBracket", "Bracket")),
        R("HasBracketCB", -1, "CheckBox", 2, 60, 31, 189, 20,
          Sized(11, Caption(Text("kHasBracketColor", "Use Custom Bracket Color")))),
        R("BracketRT", -1, "Rectangle", 2, 259, 28, 80, 25,
          {{S("fillColor"), 0xBE1111u}, {S("borderWidth"), 3}, {S("borderColor"), 0x4C4C4Cu},
           {S("bottomRightBorderColor"), 0xB3B3B3u}}),
        R("ColorOval", 5, "Oval", 2, 121 + 22 * 5, 54, 16, 16, Oval(0x76388F)),
        R("ColorOval", 4, "Oval", 2, 121 + 22 * 4, 54, 16, 16, Oval(0x191A19)),
        R("ColorOval", 3, "Oval", 2, 121 + 22 * 3, 54, 16, 16, Oval(0xB4B4B4)),
        R("ColorOval", 2, "Oval", 2, 121 + 22 * 2, 54, 16, 16, Oval(0x1E4BBE)),
        R("ColorOval", 1, "Oval", 2, 121 + 22 * 1, 54, 16, 16, Oval(0x17A813)),
        R("ColorOval", 0, "Oval", 2, 121, 54, 16, 16, Oval(0xBE1111)),
        R("OkBtn", -1, "PushButton", -1, 459, 219, 80, 20, Caption(S("OK"), {{S("default"), true}})),
        R("CancelBtn", -1, "PushButton", -1, 351, 219, 90, 20, Caption(Text("kCancel", "Cancel"))),
        R("Gb", 0, "GroupBox", -1, 589, -27, 400, 100, Page("kGeneral", "General")),
        R("MiniWinCB", -1, "CheckBox", 0, 20, 33, 100, 20, Sized(11, Caption(Text("kMiniWindow", "Mini Window")))),
        R("Gb", 3, "GroupBox", -1, 589, 209, 400, 100, Page("kFloor", "Floor")),
        R("PopupMenu1", -1, "PopupMenu", 3, 327, 27, 23, 20, Sized(11)),
        R("StaticText1", -1, "Label", 3, 259, 30, 61, 20, LabelOf(Text("kSelectC", "Select:"), "right")),
        R("FloorDataNameST", -1, "TextField", 3, 70, 27, 199, 22,
          Sized(11, Caption(S("Green Rect 20x20x1"), {{S("readOnly"), true}, {S("frame"), false}}))),
        R("StaticText6", -1, "Label", 3, 15, 28, 50, 20, LabelOf(Text("kNameC", "Name:"), "right")),
        R("ScaleST", 3, "Label", 3, 188, 60, 20, 20, LabelOf(S("Z:"), "right")),
        R("ScaleST", 2, "Label", 3, 129, 60, 20, 20, LabelOf(S("Y:"), "right")),
        R("ScaleEF", 2, "TextField", 3, 213, 57, 30, 22, Sized(11, Caption(S("1"), {{S("number"), S("signed")}}))),
        R("ScaleST", 0, "Label", 3, 8, 60, 57, 20, LabelOf(Text("kScaleC", "Scale:"), "right")),
        R("ScaleEF", 0, "TextField", 3, 95, 57, 30, 22, Sized(11, Caption(S("1"), {{S("number"), S("signed")}}))),
        R("ScaleST", 1, "Label", 3, 70, 60, 20, 20, LabelOf(S("X:"), "right")),
        R("ScaleEF", 1, "TextField", 3, 154, 57, 30, 22, Sized(11, Caption(S("1"), {{S("number"), S("signed")}}))),
    };
    return rows;
}

const QList<Row>& PreferWindow::ControlsTable1()
{
    // The starting states have to agree: QualitySlider begins at 75 within 25 to 100, and
    // QualityST shows 75% as fixed text. SelLb ends at 5 + 140 = 145, which leaves 5 before the
    // pages at 150.
    static const QList<Row> rows = {
        R("Gb", 4, "GroupBox", -1, 150, 0, 400, 200, Page("kPoseMotionShot", "Pose Snapshot")),
        R("StaticText10", -1, "Label", 4, 18, 27, 90, 20, LabelOf(Text("kSelectSaveFolder", "Save Folder: "), "left")),
        R("PoseSaveFolderEF", -1, "TextArea", 4, 18, 44, 364, 47,
          Sized(11, {{S("readOnly"), true}, {S("accessibleName"), Text("kSaveFolderName", "Snapshot folder")}})),
        R("PushButton5", -1, "PushButton", 4, 23, 135, 80, 20, Sized(12, Caption(Text("kInitBtn", "Initialize")))),
        R("PushButton6", -1, "PushButton", 4, 283, 135, 90, 20, Sized(12, Caption(Text("kFolderRefer", "Refer...")))),
        R("QualitySlider", -1, "Slider", 4, 109, 103, 120, 20,
          {{S("minimum"), 25}, {S("maximum"), 100}, {S("value"), 75}}),
        R("UpDownArrows1", -1, "UpDownArrows", 4, 239, 100, 13, 23),
        R("QualityST", -1, "Label", 4, 265, 103, 56, 20, LabelOf(S("75%"), "left")),
        R("StaticText11", -1, "Label", 4, 23, 103, 75, 20, LabelOf(Text("kSnapQuality", "Quality: "), "right")),
        R("SelLb", -1, "ListBox", -1, 5, 15, 140, 185, Sized(14, {{S("bold"), true}})),
    };
    return rows;
}
