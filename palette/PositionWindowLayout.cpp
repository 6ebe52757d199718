// The palette's window settings and its control table, and the accessors of its controls.
#include "palette/PositionWindow.h"

#include "catalogue/Pictures.h"
#include "palette/BodyRowTable.h"
#include "platform/UpDownArrows.h"
#include "platform/ShapeControl.h"
#include "shared/ZylActionTexts.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using platform::ControlSpec;

// The controls of a row share one name per kind and differ only by their index, the row number.
// AddRow and BuildTable write these names into the table and the accessors at the end look the
// controls up by them, so both sides must go on using the same constants.
const QString kName = QStringLiteral("NamePosST");
const QString kValue = QStringLiteral("PosST");
const QString kSlider = QStringLiteral("PosSLD");
const QString kArrows = QStringLiteral("PosLA");
const QString kDot = QStringLiteral("PosOV");

// Colours in the table are plain 0xRRGGBB numbers without an alpha byte.
constexpr uint kRed = 0xFF0000u;
constexpr uint kBlack = 0x000000u;

// The top of a row's name label; every other control of the row hangs from it.
QPoint RowOrigin(int row)
{
    // Rows 0 to 5 stand in the visible column at x = 20; the camera rows stand at x = 503, far
    // right of the 170 pixel window. So row 1 starts at (20, 106) and row 7 at (503, 49). The row
    // is not range-checked: it must lie in 0..kRowCount-1, and a new row needs its own entry here.
    static const int kTops[BodyRowTable::kRowCount] = {60, 106, 152, 227, 273, 319, -5, 49, 103};
    return {row < BodyRowTable::kFirstCameraRow ? 20 : 503, kTops[row]};
}

QImage PictureOf(const catalogue::Picture& picture)
{
    // A picture that is not there gives a null image, so the button still gets its table entry and
    // its place.
    return picture ? *picture : QImage();
}

// The index is the row for the dots of the value rows and -1 for a dot whose name occurs once.
ControlSpec Dot(const QString& name, int index, int left, int top)
{
    return {name, index, QStringLiteral("Oval"), left, top, 10, 10,
            {{QStringLiteral("fillColor"), kRed}, {QStringLiteral("borderColor"), kBlack},
             {QStringLiteral("borderWidth"), 1}, {QStringLiteral("helpTag"), QStringLiteral("Reset")}}};
}

ControlSpec PictureButton(const QString& name, int left, int top, const catalogue::Picture& picture,
                          const QString& helpTag)
{
    // The picture is fetched while the table is built and kept in the entry, so the catalogue is
    // not asked again when a later palette is created.
    return {name, -1, QStringLiteral("PictureButton"), left, top, 16, 16,
            {{QStringLiteral("picture"), PictureOf(picture)}, {QStringLiteral("over"), true},
             {QStringLiteral("toggle"), false}, {QStringLiteral("value"), false},
             {QStringLiteral("helpTag"), helpTag}}};
}

ControlSpec Heading(const QString& name, int left, int top, int width, const QString& caption)
{
    // The underline is not drawn by the shared table; ApplyExtraProperties sets it once the label
    // exists.
    return {name, -1, QStringLiteral("Label"), left, top, width, 16,
            {{QStringLiteral("caption"), caption}, {QStringLiteral("bold"), true},
             {QStringLiteral("underline"), true}, {QStringLiteral("fontSize"), 12}}};
}

ControlSpec Separator(const QString& name, int top)
{
    // From x = 5 to 165, which leaves 5 pixels free on either side of the window. The kind is
    // registered in PaletteKinds.
    return {name, -1, QStringLiteral("Separator"), 5, top, 160, 4, {}};
}

// Adds four of the five controls of a row; BuildTable adds the reset dot later. With row 0 at (20,
// 60) the value label lands at (126, 61), the slider at (20, 79) and the arrows at (127, 79). The
// value label then ends at x = 166, 4 pixels short of the window's edge.
void AddRow(QList<ControlSpec>& table, int row)
{
    const BodyRowTable::Row& r = BodyRowTable::RowAt(row);
    const QPoint o = RowOrigin(row);
    // 40 wide rather than 30: "-360.0" needs about 35 pixels in the fonts Linux gives.
    table.append({kValue, row, QStringLiteral("Label"), o.x() + 106, o.y() + 1, 40, 18,
                  {{QStringLiteral("caption"), QStringLiteral("0")}, {QStringLiteral("fontSize"), 11},
                   {QStringLiteral("align"), int(Qt::AlignRight | Qt::AlignVCenter)}}});
    // The range comes from the row table, so the limits of a row are changed there and not here.
    table.append({kSlider, row, QStringLiteral("Slider"), o.x(), o.y() + 19, 100, 23,
                  {{QStringLiteral("minimum"), r.minimum}, {QStringLiteral("maximum"), r.maximum},
                   {QStringLiteral("value"), 0}}});
    table.append({kArrows, row, QStringLiteral("UpDownArrows"), o.x() + 107, o.y() + 19, 13, 23, {}});
    table.append({kName, row, QStringLiteral("Label"), o.x(), o.y(), 100, 20,
                  {{QStringLiteral("caption"), QString::fromLatin1(r.name)}, {QStringLiteral("fontSize"), 11},
                   {QStringLiteral("align"), int(Qt::AlignLeft | Qt::AlignVCenter)}}});
}

QList<ControlSpec> BuildTable()
{
    // The order of the entries matters: it sets the focus order, and of two controls that overlap,
    // the one created later lies on top.
    QList<ControlSpec> t;
    // At x = 503 the button is outside the visible area, yet it exists and CloseBtn() finds it.
    t.append({QStringLiteral("CloseBtn"), -1, QStringLiteral("PushButton"), 503, 185, 80, 20,
              {{QStringLiteral("caption"), ZylAction::kMenu_FileClose()}}});
    for (int row = 0; row < BodyRowTable::kRowCount; ++row)
        AddRow(t, row);
    t.append({QStringLiteral("HasBracketCB"), -1, QStringLiteral("CheckBox"), 10, 374, 120, 20,
              {{QStringLiteral("caption"), PositionWindow::kHasBracketColor()}, {QStringLiteral("checked"), false},
               {QStringLiteral("bold"), true}, {QStringLiteral("underline"), true},
               {QStringLiteral("fontSize"), 11}}});
    t.append(Separator(QStringLiteral("Separator1"), 365));
    t.append(Separator(QStringLiteral("Separator2"), 197));
    t.append({QStringLiteral("RoboNameEF"), -1, QStringLiteral("TextField"), 30, 5, 110, 22,
              {{QStringLiteral("accessibleName"), QStringLiteral("Robot name")}}});
    t.append(Separator(QStringLiteral("Separator3"), 32));
    t.append({QStringLiteral("RoboVisCB"), -1, QStringLiteral("CheckBox"), 5, 6, 20, 20,
              {{QStringLiteral("checked"), true}, {QStringLiteral("helpTag"), QStringLiteral("Visible")}}});
    t.append({QStringLiteral("RoboPM"), -1, QStringLiteral("PopupMenu"), 145, 4, 20, 20, {}});
    // Headings are a few pixels wider than first laid out, up to the dot beside them, so that
    // their bold text fits in the fonts Linux gives.
    t.append(Heading(QStringLiteral("StaticText1"), 10, 40, 56, QStringLiteral("Position")));
    t.append(Heading(QStringLiteral("StaticText2"), 10, 205, 55, QStringLiteral("Angle")));
    t.append(PictureButton(QStringLiteral("PosBtn"), 89, 38, catalogue::DebuggerEditCodesmall(),
                           PositionWindow::kPositionInfoHelpTag()));
    t.append(PictureButton(QStringLiteral("RotBtn"), 89, 204, catalogue::DebuggerEditCodesmall(),
                           PositionWindow::kRotationInfoHelpTag()));
    t.append(PictureButton(QStringLiteral("BraBtn"), 136, 401, catalogue::DebuggerEditCodesmall(),
                           PositionWindow::kBracketColorInfoHelpTag()));
    t.append(Separator(QStringLiteral("Separator4"), 424));
    // This heading and the menu after it also lie right of the visible area.
    t.append(Heading(QStringLiteral("StaticText3"), 503, 246, 55, QStringLiteral("Code")));
    t.append({QStringLiteral("PopupMenu1"), -1, QStringLiteral("PopupMenu"), 556, 240, 109, 20,
              {{QStringLiteral("fontSize"), 11}}});
    t.append(Heading(QStringLiteral("StaticText4"), 10, 434, 86, QStringLiteral("Initial State")));
    t.append(PictureButton(QStringLiteral("InitialBtn"), 119, 432, catalogue::DebuggerEditCodesmall(),
                           PositionWindow::kRobotInitalStateWriteHelpTag()));
    // Ticked at the start, so the initial-state button and dot act on all robots (robot number -1)
    // until the user clears it.
    t.append({QStringLiteral("InitAllCB"), -1, QStringLiteral("CheckBox"), 27, 453, 129, 20,
              {{QStringLiteral("caption"), PositionWindow::kTargetAllRobots()},
               {QStringLiteral("helpTag"), PositionWindow::kTargetAllRobotsHelpTag()},
               {QStringLiteral("checked"), true}, {QStringLiteral("fontSize"), 11}}});
    // Must come after the value rows: the button covers x 89..105 and y 104..120, on top of the
    // name label of row 1, which spans x 20..120 from y = 106. Created earlier, it would lie under
    // that label.
    t.append(PictureButton(QStringLiteral("BodyGroundingBtn"), 89, 104, catalogue::GroundingBtn16(),
                           PositionWindow::kBodyGroundingHelpTag()));
    for (int row = 0; row < BodyRowTable::kRowCount; ++row) {
        const QPoint o = RowOrigin(row);
        // For row 0 this gives (146, 83), just right of the arrows, which end at x = 140.
        t.append(Dot(kDot, row, o.x() + 126, o.y() + 23));
    }
    // The three single dots start 1 or 2 pixels after the headings beside them: "Position" ends at
    // x = 66 and this dot begins at 67. A wider heading would run under its dot.
    t.append(Dot(QStringLiteral("PositionResetOV"), -1, 67, 41));
    t.append(Dot(QStringLiteral("AngleResetOV"), -1, 67, 207));
    t.append(Dot(QStringLiteral("InitialDataReadOV"), -1, 97, 435));
    // The first fill is the same red as preset 0. The two border colours give the frame a
    // different shade at the bottom right.
    t.append({QStringLiteral("BracketRT"), -1, QStringLiteral("Rectangle"), 130, 374, 30, 22,
              {{QStringLiteral("fillColor"), 0xBE1111u}, {QStringLiteral("borderColor"), 0x4C4C4Cu},
               {QStringLiteral("borderColorBottomRight"), 0xB3B3B3u}, {QStringLiteral("borderWidth"), 3}}});
    // The ovals are 12 wide and 17 apart, so they start at 30, 47 and so on to 115, and the last
    // ends at 127, before the button at 136. The mask drops the alpha byte that rgb() carries:
    // 0xFFBE1111 becomes 0xBE1111. The count must match the array in PresetColor.
    for (int i = 0; i < 6; ++i)
        t.append({QStringLiteral("ColorOval"), i, QStringLiteral("Oval"), 30 + 17 * i, 403, 12, 12,
                  {{QStringLiteral("fillColor"), PositionWindow::PresetColor(i).rgb() & 0xFFFFFFu},
                   {QStringLiteral("borderColor"), kBlack}, {QStringLiteral("borderWidth"), 3}}});
    return t;
}

// The kinds and properties the shared table does not know.
platform::ControlTable PaletteKinds()
{
    platform::ControlTable table;
    MyPicBtnClass::RegisterKind(table);
    // The parent passed to the frame owns it and deletes it with the palette.
    table.RegisterKind(QStringLiteral("Separator"), [](QWidget* parent, const ControlSpec&) {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    });
    return table;
}

// Runs once for each control, straight after its creation. A property missing from the entry
// leaves the control as the shared table made it.
void ApplyExtraProperties(QWidget* w, const ControlSpec& row)
{
    const QVariantMap& p = row.properties;
    if (p.value(QStringLiteral("underline"), false).toBool()) {
        // Starts from the widget's present font, so that the bold and size already set are kept.
        QFont font = w->font();
        font.setUnderline(true);
        w->setFont(font);
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && p.contains(QStringLiteral("align")))
        label->setAlignment(Qt::Alignment(p.value(QStringLiteral("align")).toInt()));
    // fromRgb ignores the alpha byte, so the table's 0xRRGGBB numbers become opaque colours.
    if (auto* shape = qobject_cast<platform::ShapeControl*>(w); shape && p.contains(QStringLiteral("borderColorBottomRight")))
        shape->SetBorderColors(QColor::fromRgb(p.value(QStringLiteral("borderColor")).toUInt()),
                               QColor::fromRgb(p.value(QStringLiteral("borderColorBottomRight")).toUInt()));
    // One step is 1 and a page step 20. With tracking on, valueChanged is also sent while the
    // handle is being dragged, not only on release.
    if (auto* slider = qobject_cast<QSlider*>(w)) {
        slider->setSingleStep(1);
        slider->setPageStep(20);
        slider->setTracking(true);
        slider->setTickPosition(QSlider::NoTicks);
    }
    // Controls that lie outside the visible area never take the keyboard focus, nor do the arrows
    // and the picture buttons.
    const bool outside = row.left >= PositionWindow::kWidth || row.top >= PositionWindow::kHeight;
    // Only the top left corner is tested. Row 6 begins above the window at y = -5, but its left of
    // 503 already marks it as outside.
    if (outside || qobject_cast<platform::UpDownArrows*>(w) || qobject_cast<MyPicBtnClass*>(w))
        w->setFocusPolicy(Qt::NoFocus);
}

} // namespace

QColor PositionWindow::PresetColor(int index)
{
    static const QColor kPresets[6] = {QColor(0xBE, 0x11, 0x11), QColor(0x17, 0xA8, 0x13), QColor(0x1E, 0x4B, 0xBE),
                                       QColor(0xB4, 0xB4, 0xB4), QColor(0x19, 0x1A, 0x19), QColor(0x76, 0x38, 0x8F)};
    // An index outside 0..5 gives an invalid colour, which a caller can detect with isValid().
    return index >= 0 && index < 6 ? kPresets[index] : QColor();
}

const QList<platform::ControlSpec>& PositionWindow::ControlsTable()
{
    // Built on the first call and then shared by every later palette, so captions and help tags
    // keep the language in force at that moment. The first call must come after static
    // initialization, because the name constants above are set up during it.
    static const QList<ControlSpec> table = BuildTable();
    return table;
}

void PositionWindow::Layout()
{
    setObjectName(QStringLiteral("PositionWindow"));
    setWindowTitle(QStringLiteral("BODY SETTINGS"));
    // A floating window with a close box only; its size is fixed.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size also keeps the controls at x = 503 hidden, since the user cannot widen the
    // window to reach them.
    setFixedSize(kWidth, kHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);
    setAutoFillBackground(false); // switched on when the palette opens
}

void PositionWindow::CreateControls()
{
    // Needed only while the controls are being made; afterwards they are reached through
    // mControls.
    const platform::ControlTable table = PaletteKinds();
    // An entry for which no widget results is skipped. Call this once per palette, as a second run
    // would create each control again.
    for (const ControlSpec& row : ControlsTable())
        if (QWidget* w = table.Create(this, row, mControls))
            ApplyExtraProperties(w, row);
    if (QLineEdit* name = RoboNameEF()) {
        // White field and black text are set together, so the name stays readable under a dark
        // desktop theme.
        QPalette p = name->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        name->setPalette(p);
        name->setFrame(true);
    }
    if (QComboBox* list = RoboPM())
        list->setCurrentIndex(-1);
}

// The accessors search the registry on each call and hold no pointers of their own. The cast gives
// nullptr when the control is of another type, so changing a kind in the table means changing its
// accessor too.
QSlider* PositionWindow::PosSLD(int index) const { return qobject_cast<QSlider*>(mControls.Find(kSlider, index)); }
QLabel* PositionWindow::PosST(int index) const { return qobject_cast<QLabel*>(mControls.Find(kValue, index)); }
QLabel* PositionWindow::NamePosST(int index) const { return qobject_cast<QLabel*>(mControls.Find(kName, index)); }
platform::UpDownArrows* PositionWindow::PosLA(int index) const { return qobject_cast<platform::UpDownArrows*>(mControls.Find(kArrows, index)); }
platform::ShapeControl* PositionWindow::PosOV(int index) const
{
    return qobject_cast<platform::ShapeControl*>(mControls.Find(kDot, index));
}
platform::ShapeControl* PositionWindow::PositionResetOV() const
{
    return qobject_cast<platform::ShapeControl*>(mControls.Find(QStringLiteral("PositionResetOV")));
}
platform::ShapeControl* PositionWindow::AngleResetOV() const
{
    return qobject_cast<platform::ShapeControl*>(mControls.Find(QStringLiteral("AngleResetOV")));
}
platform::ShapeControl* PositionWindow::InitialDataReadOV() const
{
    return qobject_cast<platform::ShapeControl*>(mControls.Find(QStringLiteral("InitialDataReadOV")));
}
platform::ShapeControl* PositionWindow::BracketRT() const
{
    return qobject_cast<platform::ShapeControl*>(mControls.Find(QStringLiteral("BracketRT")));
}
platform::ShapeControl* PositionWindow::ColorOval(int index) const
{
    // Takes the same index 0..5 as PresetColor, so an oval and its colour belong together by
    // number.
    return qobject_cast<platform::ShapeControl*>(mControls.Find(QStringLiteral("ColorOval"), index));
}
QCheckBox* PositionWindow::RoboVisCB() const { return qobject_cast<QCheckBox*>(mControls.Find(QStringLiteral("RoboVisCB"))); }
QLineEdit* PositionWindow::RoboNameEF() const { return qobject_cast<QLineEdit*>(mControls.Find(QStringLiteral("RoboNameEF"))); }
QComboBox* PositionWindow::RoboPM() const { return qobject_cast<QComboBox*>(mControls.Find(QStringLiteral("RoboPM"))); }
QCheckBox* PositionWindow::HasBracketCB() const
{
    return qobject_cast<QCheckBox*>(mControls.Find(QStringLiteral("HasBracketCB")));
}
QCheckBox* PositionWindow::InitAllCB() const { return qobject_cast<QCheckBox*>(mControls.Find(QStringLiteral("InitAllCB"))); }
QPushButton* PositionWindow::CloseBtn() const { return qobject_cast<QPushButton*>(mControls.Find(QStringLiteral("CloseBtn"))); }
MyPicBtnClass* PositionWindow::PosBtn() const { return qobject_cast<MyPicBtnClass*>(mControls.Find(QStringLiteral("PosBtn"))); }
MyPicBtnClass* PositionWindow::RotBtn() const { return qobject_cast<MyPicBtnClass*>(mControls.Find(QStringLiteral("RotBtn"))); }
MyPicBtnClass* PositionWindow::BraBtn() const { return qobject_cast<MyPicBtnClass*>(mControls.Find(QStringLiteral("BraBtn"))); }
MyPicBtnClass* PositionWindow::InitialBtn() const
{
    return qobject_cast<MyPicBtnClass*>(mControls.Find(QStringLiteral("InitialBtn")));
}
MyPicBtnClass* PositionWindow::BodyGroundingBtn() const
{
    return qobject_cast<MyPicBtnClass*>(mControls.Find(QStringLiteral("BodyGroundingBtn")));
}
