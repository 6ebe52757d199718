/*
 * Builds the modal preferences dialog from control tables, copies the settings from global
 * variables into its fields, and on OK checks them, copies them back and has them written.
 * Instance() makes the dialog and fills the page list and floor pop-up; ShowStart() then loads the
 * fields and runs the modal loop. An imported floor waits as a private copy, named by mUse3DMF and
 * m3DMFFile, until OkBtn_Action() installs it. An accepted OK, Cancel, Escape and a close by the
 * frame end in Finish(), which gives up the shared instance pointer so that the next Instance()
 * starts afresh.
 */
#include "preferences/PreferWindow.h"

#include "menus/FileTypes.h"
#include "model/robo3D.h"
#include "platform/AtomicFile.h"
#include "platform/DialogFolder.h"
#include "platform/HandlerGuard.h"
#include "platform/LocalizedText.h"
#include "platform/Services.h"
#include "platform/ShapeControl.h"
#include "shared/NumberFormat.h"
#include "shared/ZylAction.h"
#include "shared/ZylActionPrefer.h"
#include "shared/ZylActionTexts.h"
#include "snapshots/files/SnapPoseModule.h"
#include "platform/UpDownArrows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

// ApplySpeedRule() works with the dialog's own bounds and CheckRanges() with those of robo3D.
// Changing one set alone stops the build here; otherwise the rule could write a value that OK then
// refuses.
static_assert(PreferWindow::kMaxSpeed == robo3D::kMaxAngleUnit && PreferWindow::kMaxSpeed == robo3D::kMaxHighSpeed);
static_assert(PreferWindow::kMinAngleUnit == robo3D::kMinAngleUnit && PreferWindow::kMinHighSpeed == robo3D::kMinHighSpeed);

namespace {

// Holds the single instance. The QPointer turns null when the dialog is destroyed, and the
// reference lets callers assign to it.
QPointer<PreferWindow>& Current()
{
    static QPointer<PreferWindow> window;
    return window;
}

// Looks a control up by name, with index -1 for one outside an array. A control of another class
// than T gives null, and callers such as LoadFields() use the result unchecked, so names and
// classes in the control tables must agree with the accessors.
template <class T>
T* Control(const platform::ControlRegistry& controls, const char* name, int index = -1)
{
    return qobject_cast<T*>(controls.Find(QString::fromLatin1(name), index));
}

// A whole number: nearest, half away from zero, saturating.
int32_t Whole(const QString& text)
{
    // Rounding comes before the conversion, so 4.5 counts as 5 and -4.5 as -5 instead of losing
    // the fraction.
    return ZylAction::ToInt32(std::round(ZylAction::ReadNumber(text)));
}

// Drops line breaks without putting a space in their place. A Linux file name may contain them,
// while the floor name is a single line.
QString OneLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString Tr(const char* key, const char* english)
{
    return platform::Localized(QStringLiteral("PreferWindow.") + QLatin1String(key), QString::fromUtf8(english));
}

} // namespace

PreferWindow* PreferWindow::Instance()
{
    if (!Current()) {
        // The dialog gets no parent that would delete it; ShowStart() schedules the deletion after
        // the modal run. The pointer is set before the Open handlers run, and those need the
        // controls and connections made by the constructor.
        Current() = new PreferWindow();
        // The Open handlers: the page list and the floor pop-up fill themselves.
        Current()->PopupMenu1_Open();
        Current()->SelLb_Open();
    }
    return Current();
}

// Never makes a dialog: the result is null before Instance() and again after Finish().
PreferWindow* PreferWindow::Existing()
{
    return Current();
}

PreferWindow::PreferWindow(QWidget* parent) : QDialog(parent)
{
    // Closing this dialog must not count as closing the application's last window, which would
    // quit it.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The order matters: BindHandlers() looks its senders up in mControls, so a control created
    // after it would stay unconnected.
    Layout();
    CreateControls();
    BindHandlers();
}

PreferWindow::~PreferWindow()
{
    // The QPointer is cleared only by the base class destructors, which run after this body;
    // clearing it here keeps Existing() from handing out a half-destroyed dialog. The comparison
    // spares a newer dialog: after Finish(), Instance() may make one before the old one is
    // deleted.
    if (Current() == this)
        Current() = nullptr;
}

void PreferWindow::Layout()
{
    setObjectName(QStringLiteral("PreferWindow"));
    setWindowTitle(ZylAction::kMenu_FilePreferences());
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
}

void PreferWindow::CreateControls()
{
    // Rows are built in table order, and a row on a page finds its group box through mControls.
    // The row of a group box must therefore come before the rows that lie on it.
    _CreateControls0();
    _CreateControls1();
}

void PreferWindow::_CreateControls0() { Build(ControlsTable0()); }
void PreferWindow::_CreateControls1() { Build(ControlsTable1()); }

void PreferWindow::Build(const QList<Row>& rows)
{
    platform::ControlTable table;
    // The kind is registered on this local table before the loop, because the rows are created
    // through it. Single selection suits SelLb_Change(), which looks at the first selected row
    // only.
    table.RegisterKind(QStringLiteral("ListBox"), [](QWidget* parent, const platform::ControlSpec&) {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return list;
    });
    for (const Row& row : rows) {
        // Page -1 puts the control on the dialog itself; page 3, for example, puts it in Gb(3),
        // the Floor page.
        QWidget* parent = row.page < 0 ? static_cast<QWidget*>(this) : static_cast<QWidget*>(Gb(row.page));
        QWidget* w = table.Create(parent, row.control, mControls);
        if (!w)
            continue;
        const QVariantMap& p = row.control.properties;
        // The casts pick out the properties that apply to the widget's class. A label is
        // left-aligned unless its row says "right", and a line edit keeps its frame unless its row
        // turns it off.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const bool right = p.value(QStringLiteral("align")).toString() == QLatin1String("right");
            label->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        if (auto* field = qobject_cast<QLineEdit*>(w))
            field->setFrame(p.value(QStringLiteral("frame"), true).toBool());
        if (auto* shape = qobject_cast<platform::ShapeControl*>(w)) {
            shape->setCursor(Qt::PointingHandCursor);
            // The presence of the bottom-right colour decides whether borders are set at all. A
            // row that gives it needs borderColor too, since a missing value converts to 0, which
            // is black.
            if (p.contains(QStringLiteral("bottomRightBorderColor")))
                shape->SetBorderColors(QColor::fromRgb(p.value(QStringLiteral("borderColor")).toUInt()),
                                       QColor::fromRgb(p.value(QStringLiteral("bottomRightBorderColor")).toUInt()));
        }
    }
}

void PreferWindow::BindHandlers()
{
    // Runs a handler inside HandlerGuard under the name "PreferWindow." plus `where`. The
    // connected lambdas capture by copy because `run` is a local that is gone by the time a signal
    // arrives.
    auto run = [](const char* where, std::function<void()> body) {
        platform::HandlerGuard::Run(QStringLiteral("PreferWindow.") + QLatin1String(where), body);
    };
    connect(AngleUnitEF(), &QLineEdit::textChanged, this, [=, this] { run("AngleUnitEF_TextChange", [this] { AngleUnitEF_TextChange(); }); });
    connect(HighSpeedEF(), &QLineEdit::textChanged, this, [=, this] { run("HighSpeedEF_TextChange", [this] { HighSpeedEF_TextChange(); }); });
    // The speed limits apply once an entry is done (focus lost or Return), not at each keystroke.
    connect(AngleUnitEF(), &QLineEdit::editingFinished, this,
            [=, this] { run("AngleUnitEF_EditingDone", [this] { ApplySpeedRule(AngleUnitEF(), kMinAngleUnit); }); });
    connect(HighSpeedEF(), &QLineEdit::editingFinished, this,
            [=, this] { run("HighSpeedEF_EditingDone", [this] { ApplySpeedRule(HighSpeedEF(), kMinHighSpeed); }); });
    connect(LittleArrows1(), &platform::UpDownArrows::up, this, [=, this] { run("LittleArrows1_Up", [this] { LittleArrows1_Up(); }); });
    connect(LittleArrows1(), &platform::UpDownArrows::down, this, [=, this] { run("LittleArrows1_Down", [this] { LittleArrows1_Down(); }); });
    connect(LittleArrows2(), &platform::UpDownArrows::up, this, [=, this] { run("LittleArrows2_Up", [this] { LittleArrows2_Up(); }); });
    connect(LittleArrows2(), &platform::UpDownArrows::down, this, [=, this] { run("LittleArrows2_Down", [this] { LittleArrows2_Down(); }); });
    connect(BracketRT(), &platform::ShapeControl::pressed, this, [=, this] { run("BracketRT_MouseDown", [this] { BracketRT_MouseDown(); }); });
    // The inner lambda copies i, so a press on the fourth oval calls ColorOval_MouseDown(3) long
    // after the loop has ended.
    for (int i = 0; i < 6; ++i)
        connect(ColorOval(i), &platform::ShapeControl::pressed, this,
                [=, this] { run("ColorOval_MouseDown", [this, i] { ColorOval_MouseDown(i); }); });
    connect(OkBtn(), &QPushButton::clicked, this, [=, this] { run("OkBtn_Action", [this] { OkBtn_Action(); }); });
    connect(CancelBtn(), &QPushButton::clicked, this, [=, this] { run("CancelBtn_Action", [this] { CancelBtn_Action(); }); });
    // QComboBox sends activated for a choice by the user, not for setCurrentIndex() in code, so
    // the reset to -1 inside PopupMenu1_Change() does not call the handler again.
    connect(PopupMenu1(), &QComboBox::activated, this,
            [=, this](int row) { run("PopupMenu1_Change", [this, row] { PopupMenu1_Change(row); }); });
    connect(PushButton5(), &QPushButton::clicked, this, [=, this] { run("PushButton5_Action", [this] { PushButton5_Action(); }); });
    connect(PushButton6(), &QPushButton::clicked, this, [=, this] { run("PushButton6_Action", [this] { PushButton6_Action(); }); });
    // QSlider sends valueChanged for setValue() in code as well, which is how the arrow handlers
    // get the percentage label updated.
    connect(QualitySlider(), &QSlider::valueChanged, this,
            [=, this] { run("QualitySlider_ValueChanged", [this] { QualitySlider_ValueChanged(); }); });
    connect(UpDownArrows1(), &platform::UpDownArrows::up, this, [=, this] { run("UpDownArrows1_Up", [this] { UpDownArrows1_Up(); }); });
    connect(UpDownArrows1(), &platform::UpDownArrows::down, this, [=, this] { run("UpDownArrows1_Down", [this] { UpDownArrows1_Down(); }); });
    // A selection made in code arrives here too; CheckRanges() relies on this to bring up the page
    // of a refused field.
    connect(SelLb(), &QListWidget::itemSelectionChanged, this, [=, this] { run("SelLb_Change", [this] { SelLb_Change(); }); });
}

// ---- accessors ------------------------------------------------------------------------------

QGroupBox* PreferWindow::Gb(int index) const { return Control<QGroupBox>(mControls, "Gb", index); }
QLabel* PreferWindow::StaticText2() const { return Control<QLabel>(mControls, "StaticText2"); }
QLineEdit* PreferWindow::AngleUnitEF() const { return Control<QLineEdit>(mControls, "AngleUnitEF"); }
QLabel* PreferWindow::StaticText5() const { return Control<QLabel>(mControls, "StaticText5"); }
QLineEdit* PreferWindow::HighSpeedEF() const { return Control<QLineEdit>(mControls, "HighSpeedEF"); }
QLabel* PreferWindow::StaticText3() const { return Control<QLabel>(mControls, "StaticText3"); }
platform::UpDownArrows* PreferWindow::LittleArrows1() const { return Control<platform::UpDownArrows>(mControls, "LittleArrows1"); }
platform::UpDownArrows* PreferWindow::LittleArrows2() const { return Control<platform::UpDownArrows>(mControls, "LittleArrows2"); }
QCheckBox* PreferWindow::HasBracketCB() const { return Control<QCheckBox>(mControls, "HasBracketCB"); }
platform::ShapeControl* PreferWindow::BracketRT() const { return Control<platform::ShapeControl>(mControls, "BracketRT"); }
// Indices run from 0 to 5, as bound in BindHandlers().
platform::ShapeControl* PreferWindow::ColorOval(int index) const
{
    return Control<platform::ShapeControl>(mControls, "ColorOval", index);
}
QPushButton* PreferWindow::OkBtn() const { return Control<QPushButton>(mControls, "OkBtn"); }
QPushButton* PreferWindow::CancelBtn() const { return Control<QPushButton>(mControls, "CancelBtn"); }
QCheckBox* PreferWindow::MiniWinCB() const { return Control<QCheckBox>(mControls, "MiniWinCB"); }
QComboBox* PreferWindow::PopupMenu1() const { return Control<QComboBox>(mControls, "PopupMenu1"); }
QLabel* PreferWindow::StaticText1() const { return Control<QLabel>(mControls, "StaticText1"); }
// This text is the floor setting while the dialog is open: OkBtn_Action() reads the name back from
// it.
QLineEdit* PreferWindow::FloorDataNameST() const { return Control<QLineEdit>(mControls, "FloorDataNameST"); }
QLabel* PreferWindow::StaticText6() const { return Control<QLabel>(mControls, "StaticText6"); }
QLabel* PreferWindow::ScaleST(int index) const { return Control<QLabel>(mControls, "ScaleST", index); }
// Indices 0, 1 and 2 are the X, Y and Z scales; LoadFields() and OkBtn_Action() depend on that
// order.
QLineEdit* PreferWindow::ScaleEF(int index) const { return Control<QLineEdit>(mControls, "ScaleEF", index); }
QLabel* PreferWindow::StaticText10() const { return Control<QLabel>(mControls, "StaticText10"); }
QPlainTextEdit* PreferWindow::PoseSaveFolderEF() const { return Control<QPlainTextEdit>(mControls, "PoseSaveFolderEF"); }
QPushButton* PreferWindow::PushButton5() const { return Control<QPushButton>(mControls, "PushButton5"); }
QPushButton* PreferWindow::PushButton6() const { return Control<QPushButton>(mControls, "PushButton6"); }
QSlider* PreferWindow::QualitySlider() const { return Control<QSlider>(mControls, "QualitySlider"); }
platform::UpDownArrows* PreferWindow::UpDownArrows1() const { return Control<platform::UpDownArrows>(mControls, "UpDownArrows1"); }
QLabel* PreferWindow::QualityST() const { return Control<QLabel>(mControls, "QualityST"); }
QLabel* PreferWindow::StaticText11() const { return Control<QLabel>(mControls, "StaticText11"); }
QListWidget* PreferWindow::SelLb() const { return Control<QListWidget>(mControls, "SelLb"); }

// ---- the window -----------------------------------------------------------------------------

void PreferWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept(); // Cancel, as a dialog's Escape is
        // Escape takes the path of the Cancel button instead of QDialog's own reject(), so
        // Finish() runs and the instance pointer is given up.
        platform::HandlerGuard::Run(QStringLiteral("PreferWindow.CancelBtn_Action"), [this] { CancelBtn_Action(); });
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PreferWindow::closeEvent(QCloseEvent* event)
{
    // A close by the frame is a Cancel: nothing is stored.
    if (!mClosing) {
        // Finish() sets mClosing before it calls done(), so a close event that arrives during or
        // after that goes to QDialog and does not start Finish() a second time.
        Finish();
        return;
    }
    QDialog::closeEvent(event);
}

void PreferWindow::Finish()
{
    mClosing = true;
    if (Current() == this)
        Current() = nullptr; // the next opening builds a fresh dialog
    // OK ends here as well, so the result is Rejected in both cases and the return value of exec()
    // cannot tell OK from Cancel.
    done(QDialog::Rejected);
}

void PreferWindow::ShowStart()
{
    // exec() runs a nested event loop in which the dialog may be destroyed. The guard tells
    // whether members may still be touched afterwards.
    QPointer<PreferWindow> self(this);
    LoadFields();
    exec();
    if (self) {
        if (Current() == this)
            Current() = nullptr;
        // Deletion waits for the event loop, since code further up the stack may still be using
        // the dialog. The object serves one opening only, so a pointer from Instance() must not be
        // kept beyond it.
        deleteLater();
    }
}

void PreferWindow::LoadFields()
{
    AngleUnitEF()->setText(ZylAction::FormatNumber(robo3D::gAngleUnit, QStringLiteral("#")));
    // A stored speed below the limit is shown raised: an angle unit of 3 comes up as 4. The global
    // itself keeps its value until OK.
    ApplySpeedRule(AngleUnitEF(), kMinAngleUnit);
    HighSpeedEF()->setText(ZylAction::FormatNumber(robo3D::gHighSpeed, QStringLiteral("#")));
    ApplySpeedRule(HighSpeedEF(), kMinHighSpeed);
    HasBracketCB()->setChecked(robo3D::gHasBracketColor);
    BracketRT()->SetFillColor(robo3D::gBracketColor);
    FloorDataNameST()->setText(robo3D::gFloorName);
    const double scale[3] = {robo3D::gFloorScale.X, robo3D::gFloorScale.Y, robo3D::gFloorScale.Z};
    for (int i = 0; i < 3; ++i)
        ScaleEF(i)->setText(ZylAction::FormatNumber(scale[i], QStringLiteral("#.##########")));
    MiniWinCB()->setChecked(ZylAction::gUseMiniWin);
    PoseSaveFolderEF()->setPlainText(SnapPoseModule::gSnapPoseFolder);
    QualitySlider()->setValue(SnapPoseModule::gSnapPoseQuality);
    // setValue() sends no signal when the slider already stands at that value, so the label is
    // filled by a direct call.
    QualitySlider_ValueChanged();
}

// ---- pages ----------------------------------------------------------------------------------

void PreferWindow::SelLb_Open()
{
    QListWidget* list = SelLb();
    list->clear();
    // The position of a row is the index of its group box: "Floor" is row 3 and shows Gb(3).
    // CheckRanges() uses the same numbers, so a change of order must be made in the control tables
    // and there too.
    list->addItems({Tr("kGeneral", "General"), Tr("kMoterSpeed", "Moter Speed"), Tr("kBracket", "Bracket"),
                    Tr("kFloor", "Floor"), Tr("kPoseMotionShot", "Pose Snapshot")});
    list->setCurrentRow(0);
    // The selection above may already have run this through the signal. Repeating it only hides
    // and shows the same pages.
    SelLb_Change();
}

void PreferWindow::SelLb_Change()
{
    QListWidget* list = SelLb();
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    const int s = selected.isEmpty() ? -1 : selected.first().row();
    // A Ctrl-click can clear even a single selection, and clear() leaves none either. Selecting
    // row 0 sends the signal that runs this method again, now with a page to show, so this pass
    // stops.
    if (s < 0) {
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect); // its change shows "General"
        return;
    }
    for (int i = 0; i < list->count(); ++i)
        if (i != s && Gb(i))
            Gb(i)->hide();
    // The page shown is placed at 150, 15 here, wherever its table row put it.
    Gb(s)->move(kPageLeft, kPageTop);
    Gb(s)->show();
}

// ---- speed fields ---------------------------------------------------------------------------

void PreferWindow::ApplySpeedRule(QLineEdit* field, int limit)
{
    // A number past the largest whole number stays as typed: OK refuses it and says why,
    // instead of the field turning it silently into another number.
    if (std::round(ZylAction::ReadNumber(field->text())) > kMaxSpeed)
        return;
    // With limit 4, "7.6" becomes "8", while "2.5" rounds to 3 and is raised to "4".
    const QString text = QString::number(std::max(Whole(field->text()), limit));
    // Writing only on a difference avoids a needless textChanged and leaves the cursor where it
    // was.
    if (field->text() != text)
        field->setText(text);
}

void PreferWindow::StepSpeed(QLineEdit* field, int step, int limit)
{
    const int32_t n = Whole(field->text());
    // The sum is taken in 64 bits, because 2147483647 + 1 would overflow an int32_t; here it is
    // clamped back to 2147483647. At the lower end, 4 - 1 = 3 is clamped to 4. A fraction is
    // rounded before the step, so one step up from "9.6" gives 11.
    field->setText(QString::number(std::clamp<int64_t>(int64_t(n) + step, limit, int64_t(kMaxSpeed))));
    ApplySpeedRule(field, limit);
}

// Typing changes only the text; the limit applies once the entry is done (see BindHandlers).
void PreferWindow::AngleUnitEF_TextChange() {}
void PreferWindow::HighSpeedEF_TextChange() {}
void PreferWindow::LittleArrows1_Up() { StepSpeed(AngleUnitEF(), +1, kMinAngleUnit); }
void PreferWindow::LittleArrows1_Down() { StepSpeed(AngleUnitEF(), -1, kMinAngleUnit); }
void PreferWindow::LittleArrows2_Up() { StepSpeed(HighSpeedEF(), +1, kMinHighSpeed); }
void PreferWindow::LittleArrows2_Down() { StepSpeed(HighSpeedEF(), -1, kMinHighSpeed); }

// ---- bracket --------------------------------------------------------------------------------

bool PreferWindow::BracketRT_MouseDown()
{
    // The picker is given the present fill, and its colour is taken only when it returns true.
    // Just the control changes; gBracketColor follows on OK.
    QColor colour = BracketRT()->FillColor();
    if (platform::Services::Desktop().PickColor(colour, Tr("kSelectBracketColor", "Select Bracket Color")))
        BracketRT()->SetFillColor(colour);
    return false;
}

bool PreferWindow::ColorOval_MouseDown(int index)
{
    // Copies the oval's fill into the bracket sample, so presets and picker end in the same place,
    // which OK reads.
    if (platform::ShapeControl* dot = ColorOval(index))
        BracketRT()->SetFillColor(dot->FillColor());
    return false;
}

// ---- floor ----------------------------------------------------------------------------------

void PreferWindow::PopupMenu1_Open()
{
    QComboBox* menu = PopupMenu1();
    menu->clear();
    // An empty row stands for a separator. It takes up an index in the combo box like other rows,
    // so the row numbers passed to PopupMenu1_Change() count it.
    for (const QString& row : FloorRows()) {
        if (row.isEmpty())
            menu->insertSeparator(menu->count());
        else
            menu->addItem(row);
    }
    // Adding the first item to an empty combo box makes it current, so the choice is cleared
    // afterwards.
    menu->setCurrentIndex(-1);
    // The pop-up is only an arrow wide; its list is as wide as its rows.
    menu->view()->setMinimumWidth(menu->view()->sizeHintForColumn(0) + 24);
}

void PreferWindow::PopupMenu1_Change(int row)
{
    QComboBox* menu = PopupMenu1();
    const QString text = menu->itemText(row);
    menu->setCurrentIndex(-1); // the pop-up shows no choice; the name field shows the floor
    // A separator or an invalid row has no text, so it leaves the floor and a pending import as
    // they are.
    if (row < 0 || text.isEmpty())
        return;
    // The import row is known by its text, not its position, so FloorRows() must give it this same
    // localized text. Other rows are taken as floor names and cancel a pending import, which keeps
    // OK from installing a file the user has turned away from.
    if (text.compare(Tr("kSelect3DMFFile", "Select 3DMF File..."), Qt::CaseInsensitive) != 0) {
        mUse3DMF = false;
        m3DMFFile.clear();
        FloorDataNameST()->setText(text);
        return;
    }
    const QString chosen =
        platform::Services::FileDialogs().GetOpenFile(QString(), FileTypes::DialogFilters(QStringLiteral("3DMFFILE")));
    // An empty path means that nothing was chosen; an earlier import stays pending.
    if (chosen.isEmpty())
        return;
    // The copy goes into a folder of this dialog's own, never a fixed name in the shared one.
    // It is read as the floor would be before it takes the place of an earlier import: a file
    // that cannot be copied, read or drawn is refused here with the reason, and the floor chosen
    // so far (name and file) stays.
    if (!mImportDir || !mImportDir->isValid())
        mImportDir = std::make_unique<QTemporaryDir>();
    // The chosen file is read once, as the floor is read (a regular file, within the reader's
    // size), and the copy is written from what was read.
    const QString copy = mImportDir->filePath(QLatin1String(robo3D::kUserFloorFileName));
    const QFileInfo source(chosen);
    QByteArray bytes;
    const QString why = robo3D::FloorModelFault(chosen, &bytes);
    // The tests run from left to right and stop at the first failure, so the copy is written only
    // from bytes that passed the check and only into a valid folder. A refused file does not touch
    // the copy of an earlier import.
    const bool refused = !why.isEmpty() || !mImportDir->isValid() || !platform::AtomicFile::Write(copy, bytes);
    if (refused) {
        // The reason is empty when the check passed but the folder or the copy failed; the message
        // then ends with the path.
        platform::Services::Messages().ShowMessage(
            Tr("kImportError", "The floor model could not be read; the former floor stays.") + QLatin1Char('\n') +
            QDir::toNativeSeparators(chosen) + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return;
    }
    platform::DialogFolder::NoteUsed(chosen);
    // The name and the import state change together, only after the copy is written, so the field
    // and the pending file belong to the same floor. OK installs the copy, so later changes to the
    // chosen file have no effect.
    FloorDataNameST()->setText(OneLine(source.fileName()));
    mUse3DMF = true;
    m3DMFFile = copy;
}

bool PreferWindow::InstallFloor()
{
    const QString folder = robo3D::Model3DFolder();
    // Without a model folder the target stays empty, which skips the copying and leads to the
    // message below, then shown without a path.
    const QString target = folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(robo3D::kUserFloorFileName));
    QString error;
    QFile copy(m3DMFFile);
    if (!target.isEmpty() && copy.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = copy.readAll();
        // readAll() does not report a read error in its result, so the length is compared with the
        // file's size: 60 bytes read from a 100-byte copy are not installed.
        copy.close();
        // Written beside the old model and renamed over it: the old one stays when this fails.
        if (bytes.size() == QFileInfo(m3DMFFile).size() && platform::AtomicFile::Write(target, bytes, &error))
            return true;
    }
    // Reached when there is no folder, the copy does not open, the read is short or the write
    // fails. Only a write can supply the text in `error`.
    platform::Services::Messages().ShowMessage(
        Tr("kInstallError", "The floor model could not be installed; the former floor stays.") +
        (target.isEmpty() ? QString() : QLatin1Char('\n') + QDir::toNativeSeparators(target)) +
        (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    return false;
}

// ---- snapshot page --------------------------------------------------------------------------

void PreferWindow::PushButton5_Action()
{
    // The exception is caught here and not left to the guard in BindHandlers(), so that the field
    // is still refreshed below.
    try {
        SnapPoseModule::InitSnapPoseFolder();
    } catch (...) {
        // no Pictures folder: the setting is unset and the field shows that
    }
    PoseSaveFolderEF()->setPlainText(SnapPoseModule::gSnapPoseFolder);
}

void PreferWindow::PushButton6_Action()
{
    // The present text is passed along to the folder dialog, and an empty result leaves the field
    // alone.
    const QString folder =
        platform::Services::FileDialogs().SelectFolder(QString(), PoseSaveFolderEF()->toPlainText());
    if (!folder.isEmpty())
        PoseSaveFolderEF()->setPlainText(folder);
}

void PreferWindow::QualitySlider_ValueChanged()
{
    QualityST()->setText(QString::number(QualitySlider()->value()) + QLatin1Char('%'));
}

void PreferWindow::UpDownArrows1_Down()
{
    // The arrows keep the quality between 25 and 100: from 26 one step down gives 25, and a
    // further step stays there.
    QualitySlider()->setValue(std::max(25, QualitySlider()->value() - 1));
}

void PreferWindow::UpDownArrows1_Up()
{
    QualitySlider()->setValue(std::min(100, QualitySlider()->value() + 1));
}

// ---- OK and Cancel --------------------------------------------------------------------------

bool PreferWindow::CheckRanges()
{
    struct Field {
        QLineEdit* edit;
        int page;
        QString name;
        double lo, hi;
        bool zeroIsOne; // a scale of 0 or less (an empty field) is taken as 1
    };
    const QString scale = Tr("kFieldScale", "Floor scale %1");
    // Pages 1 and 3 are the rows of "Moter Speed" and "Floor" in the page list. The fields are
    // tested in this order, and the first one out of range ends the check.
    const Field fields[] = {
        {AngleUnitEF(), 1, Tr("kFieldAngleUnit", "Speed 1 (degree/sec)"), robo3D::kMinAngleUnit,
         robo3D::kMaxAngleUnit, false},
        {HighSpeedEF(), 1, Tr("kFieldHighSpeed", "HIGHSPEED speed"), robo3D::kMinHighSpeed,
         robo3D::kMaxHighSpeed, false},
        {ScaleEF(0), 3, scale.arg(QLatin1Char('X')), robo3D::kMinFloorScale, robo3D::kMaxFloorScale, true},
        {ScaleEF(1), 3, scale.arg(QLatin1Char('Y')), robo3D::kMinFloorScale, robo3D::kMaxFloorScale, true},
        {ScaleEF(2), 3, scale.arg(QLatin1Char('Z')), robo3D::kMinFloorScale, robo3D::kMaxFloorScale, true},
    };
    for (const Field& f : fields) {
        const double v = ZylAction::ReadNumber(f.edit->text());
        // A scale of 0 or -2 passes because of zeroIsOne, while a positive one must lie within its
        // bounds. A speed has no such exception.
        if ((f.zeroIsOne && !(v > 0)) || (v >= f.lo && v <= f.hi))
            continue;
        // Changing the row runs SelLb_Change(), which shows the page, so the field is visible
        // before it takes the focus.
        SelLb()->setCurrentRow(f.page);
        f.edit->setFocus();
        f.edit->selectAll();
        const QString pattern = QString::fromLatin1(ZylAction::kPatternReal);
        // The three-argument arg() replaces the markers in one pass, so a percent sign in a
        // translated field name is not taken for a marker.
        platform::Services::Messages().ShowMessage(
            Tr("kOutOfRange", "%1 must be a number from %2 to %3.")
                .arg(f.name, ZylAction::FormatNumber(f.lo, pattern), ZylAction::FormatNumber(f.hi, pattern)));
        return false;
    }
    return true;
}

void PreferWindow::OkBtn_Action()
{
    // A button click that does not move the focus sends no editingFinished, so the rule is applied
    // again before the check. A speed typed as "2" is thus raised to its limit, not refused.
    ApplySpeedRule(AngleUnitEF(), kMinAngleUnit);
    ApplySpeedRule(HighSpeedEF(), kMinHighSpeed);
    if (!CheckRanges())
        return; // told; nothing is stored and the dialog stays open
    // Taken before the globals are overwritten, for the case that the import cannot be installed.
    const QString formerFloor = robo3D::gFloorName;

    robo3D::SetAngleUnit(ZylAction::ReadNumber(AngleUnitEF()->text())); // the derived unit follows
    robo3D::gHighSpeed = ZylAction::ReadNumber(HighSpeedEF()->text());
    robo3D::gHasBracketColor = HasBracketCB()->isChecked();
    robo3D::gBracketColor = BracketRT()->FillColor();
    robo3D::gFloorName = OneLine(FloorDataNameST()->text());
    // The install must precede the reading below, which loads the model that goes with the stored
    // name. When it fails only the floor name goes back; the other settings are stored and the
    // dialog still closes.
    if (mUse3DMF && !InstallFloor())
        robo3D::gFloorName = formerFloor;
    robo3D::gFloorScale = robo3D::FloorScale{ZylAction::ReadNumber(ScaleEF(0)->text()),
                                             ZylAction::ReadNumber(ScaleEF(1)->text()),
                                             ZylAction::ReadNumber(ScaleEF(2)->text())};
    ZylAction::gUseMiniWin = MiniWinCB()->isChecked();
    bool saved = true;
    QStringList failures;
    QString failure;
    if (ZylAction::WritePrefer(&failure)) {
        ZylAction::ReadPrefer(); // the reader's bounds and the floor model of the stored name
    } else {
        // Reading the files back would bring the old settings back: the user's choice stays for
        // this run, with the reader's bounds and the floor model it names.
        saved = false;
        // Without a reason from the writer, the path of the settings file is shown in its place.
        failures << (failure.isEmpty() ? QDir::toNativeSeparators(robo3D::gPreferRobo3D) : failure);
        robo3D::CorrectSettings();
        robo3D::LoadFloorModel();
    }
    // Done after both branches, because each may have changed the settings from which the units
    // are derived.
    robo3D::UpdateDerivedUnits();

    const QString folder = PoseSaveFolderEF()->toPlainText();
    // An empty field stays empty, meaning unset; a relative path is completed from the current
    // working directory.
    SnapPoseModule::gSnapPoseFolder = folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
    SnapPoseModule::gSnapPoseQuality = QualitySlider()->value();
    // Tried even when the first write failed, so one message can report both failures.
    if (!SnapPoseModule::WritePrefer(&failure)) {
        saved = false;
        failures << failure;
    }
    if (!saved) {
        // Empty reasons are removed before joining, as they would show up as blank lines.
        failures.removeAll(QString());
        failures.prepend(Tr("kKeptNotSaved", "The settings could not be saved. They are kept until you quit ZylAction."));
        platform::Services::Messages().ShowMessage(failures.join(QLatin1Char('\n')));
    }
    // Comes last, so the message about a failed save appears before the dialog ends.
    Finish();
}

void PreferWindow::CancelBtn_Action()
{
    // Leaves the settings alone; a pending import goes with the private folder when the dialog is
    // deleted.
    Finish();
}
