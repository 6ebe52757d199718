/*
 * Runs the modal dialog that stamps a text onto a snapshot and lets the user edit its file name
 * and source code. SetFileName fills the controls from the SnapPoseModule settings, waits in exec
 * and copies the results out. Changes to the stamp only arm mTimer1; its tick calls MakeNamePic,
 * which draws a new mNamePic from the unstamped mPic, so stamps never pile up. Selecting code
 * looks for a move that the pose buttons can play on the robot to replace mPic. OK and Cancel both
 * leave through Finish, the one place that permits closing.
 */
#include "snapshots/PoseShotNameWindow.h"

#include "menus/SnapshotSeam.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "platform/HandlerGuard.h"
#include "platform/Services.h"
#include "platform/ShapeControl.h"
#include "platform/Timer.h"
#include "snapshots/files/SnapPoseModule.h"
#include "platform/UpDownArrows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTextLayout>

#include <algorithm>

namespace {

// The dialog the next Instance() call would return. A QPointer turns null by itself when the
// dialog is destroyed, so no dangling pointer is handed out.
QPointer<PoseShotNameWindow>& Current()
{
    static QPointer<PoseShotNameWindow> window;
    return window;
}

// Shared by all dialogs and empty until SetMoveArranger is called, so it has to be tested before
// each call.
PoseShotNameWindow::MoveArranger& Arranger()
{
    static PoseShotNameWindow::MoveArranger arranger;
    return arranger;
}

// The grounding each pose button gives the robot: R the right foot, F free, L the left foot.
constexpr int32_t kPoseGrounding[3] = {1, 0, 2};

// Serves both as the first row of the font list and as the name StampFont recognises; the two uses
// must stay the same text.
const QString kSystemFont = QStringLiteral("System");

// Gives null when the name and index are not registered or the widget is of another class. Most
// callers use the result unchecked, so a renamed table row needs its accessor changed too.
template <class T>
T* Control(const platform::ControlRegistry& controls, const char* name, int index = -1)
{
    return qobject_cast<T*>(controls.Find(QString::fromLatin1(name), index));
}

// Moves a slider and stops at its ends. QSlider signals only a real change, so a step at the
// limit, such as +1 on PosXSld at 180, neither rewrites the label nor arms the preview.
void Step(QSlider* slider, int delta)
{
    slider->setValue(std::clamp(slider->value() + delta, slider->minimum(), slider->maximum()));
}

} // namespace

// Replaces the earlier arranger at once; an open dialog uses the new one at its next change of
// selection.
void PoseShotNameWindow::SetMoveArranger(MoveArranger arranger)
{
    Arranger() = std::move(arranger);
}

// Makes the dialog but does not show it; that happens in the exec call of SetFileName, which also
// disposes of it.
PoseShotNameWindow* PoseShotNameWindow::Instance()
{
    if (!Current())
        Current() = new PoseShotNameWindow();
    return Current();
}

PoseShotNameWindow* PoseShotNameWindow::Existing()
{
    return Current();
}

// The order matters: BindHandlers connects to widgets and to mTimer1, and these exist only once
// CreateControls has run.
PoseShotNameWindow::PoseShotNameWindow(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    Layout();
    CreateControls();
    BindHandlers();
}

// The comparison matters because Finish may already have released this dialog and a newer one may
// have taken its place, which must stay registered.
PoseShotNameWindow::~PoseShotNameWindow()
{
    if (Current() == this)
        Current() = nullptr;
}

void PoseShotNameWindow::Layout()
{
    setObjectName(QStringLiteral("PoseShotNameWindow"));
    setWindowTitle(QStringLiteral("ZylSnap"));
    // A document window with a title bar and a minimize box; no close box, no zoom box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    resize(kWidth, kHeight);
    // Equal minimum and maximum widths leave only the height adjustable, from kHeight to
    // kMaxHeight. The resize code relies on this and never moves anything sideways.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kMaxHeight);
}

void PoseShotNameWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void PoseShotNameWindow::_CreateControls0()
{
    Build(ControlsTable0());
}

void PoseShotNameWindow::_CreateControls1()
{
    Build(ControlsTable1());
}

// Turns table rows into widgets registered in mControls, then applies the properties handled here
// on top of what the control table does. Each created widget is also noted in mPlaced for later
// resizing.
void PoseShotNameWindow::Build(const QList<Row>& rows)
{
    platform::ControlTable table;
    // The kind is registered on this local table, so it must be done before the loop reaches an
    // ImageWell row.
    table.RegisterKind(QStringLiteral("ImageWell"), [](QWidget* parent, const platform::ControlSpec&) {
        auto* well = new QLabel(parent);
        well->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        well->setAlignment(Qt::AlignCenter);
        return well;
    });

    for (const Row& row : rows) {
        const QVariantMap& p = row.control.properties;
        // A timer has no place on the window, so it bypasses Create and mPlaced. It starts
        // switched off; nothing is drawn until ArmPreview sets it going.
        if (row.control.kind == QLatin1String("Timer")) {
            mTimer1 = new platform::Timer(this, p.value(QStringLiteral("period"), 500).toInt(),
                                          platform::Timer::Mode::Off);
            mTimer1->setObjectName(row.control.name);
            continue;
        }
        QWidget* w = table.Create(this, row.control, mControls);
        if (!w)
            continue;
        // Works on a copy of the widget's present font, so the size and weight it already has are
        // kept.
        if (p.value(QStringLiteral("underline")).toBool()) {
            QFont font = w->font();
            font.setUnderline(true);
            w->setFont(font);
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const bool right = p.value(QStringLiteral("align")).toString() == QLatin1String("right");
            label->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        // Without focus of their own, the pose buttons can be clicked while the keyboard stays in
        // the code field. Tab skips them as well.
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (row.control.kind == QLatin1String("BevelButton"))
                button->setFocusPolicy(Qt::NoFocus);
        }
        // Tab leaves the code field for the next control instead of typing a tab character into
        // the code.
        if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
            area->setTabChangesFocus(true);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        // Only a row with a second border colour gets the two-tone edge; the first colour is then
        // taken again from "borderColor".
        if (auto* shape = qobject_cast<platform::ShapeControl*>(w)) {
            if (p.contains(QStringLiteral("bottomRightBorderColor")))
                shape->SetBorderColors(QColor::fromRgb(p.value(QStringLiteral("borderColor")).toUInt()),
                                       QColor::fromRgb(p.value(QStringLiteral("bottomRightBorderColor")).toUInt()));
        }
        // The row is kept with its original position, so every resize is computed from the table
        // and rounding or repeated moves cannot add up.
        mPlaced.append({w, row});
    }
}

void PoseShotNameWindow::BindHandlers()
{
    // Wraps a handler so that it runs inside HandlerGuard under its own name. The returned lambda
    // takes no arguments, which lets one form serve signals with different parameters, as Qt drops
    // the extra ones. The name is captured as a bare pointer and so must be a string literal.
    auto guard = [this](const char* where, auto body) {
        return [this, where, body]() {
            platform::HandlerGuard::Run(QStringLiteral("PoseShotNameWindow.") + QLatin1String(where),
                                        [this, &body] { (this->*body)(); });
        };
    };
    connect(ImageEF(), &QLineEdit::textChanged, this, guard("ImageEF_TextChange", &PoseShotNameWindow::ImageEF_TextChange));
    connect(PushButton1(), &QPushButton::clicked, this, guard("PushButton1_Action", &PoseShotNameWindow::PushButton1_Action));
    // The timer calls a stored function rather than emitting a signal, hence an assignment in
    // place of a connect.
    mTimer1->Action = guard("Timer1_Action", &PoseShotNameWindow::Timer1_Action);
    connect(WidthSld(), &QSlider::valueChanged, this, guard("WidthSld_ValueChanged", &PoseShotNameWindow::WidthSld_ValueChanged));
    connect(PosXSld(), &QSlider::valueChanged, this, guard("PosXSld_ValueChanged", &PoseShotNameWindow::PosXSld_ValueChanged));
    connect(PosYSld(), &QSlider::valueChanged, this, guard("PosYSld_ValueChanged", &PoseShotNameWindow::PosYSld_ValueChanged));
    connect(WidthUD(), &platform::UpDownArrows::down, this, guard("WidthUD_Down", &PoseShotNameWindow::WidthUD_Down));
    connect(WidthUD(), &platform::UpDownArrows::up, this, guard("WidthUD_Up", &PoseShotNameWindow::WidthUD_Up));
    connect(PosXUD(), &platform::UpDownArrows::down, this, guard("PosXUD_Down", &PoseShotNameWindow::PosXUD_Down));
    connect(PosXUD(), &platform::UpDownArrows::up, this, guard("PosXUD_Up", &PoseShotNameWindow::PosXUD_Up));
    connect(PosYUD(), &platform::UpDownArrows::up, this, guard("PosYUD_Up", &PoseShotNameWindow::PosYUD_Up));
    connect(PosYUD(), &platform::UpDownArrows::down, this, guard("PosYUD_Down", &PoseShotNameWindow::PosYUD_Down));
    connect(BoldCB(), &QCheckBox::toggled, this, guard("BoldCB_Action", &PoseShotNameWindow::BoldCB_Action));
    connect(ItalicCB(), &QCheckBox::toggled, this, guard("ItalicCB_Action", &PoseShotNameWindow::ItalicCB_Action));
    connect(UnderlineCB(), &QCheckBox::toggled, this, guard("UnderlineCB_Action", &PoseShotNameWindow::UnderlineCB_Action));
    connect(SizeSld(), &QSlider::valueChanged, this, guard("SizeSld_ValueChanged", &PoseShotNameWindow::SizeSld_ValueChanged));
    connect(SizeUD(), &platform::UpDownArrows::down, this, guard("SizeUD_Down", &PoseShotNameWindow::SizeUD_Down));
    connect(SizeUD(), &platform::UpDownArrows::up, this, guard("SizeUD_Up", &PoseShotNameWindow::SizeUD_Up));
    connect(PushButton2(), &QPushButton::clicked, this, guard("PushButton2_Action", &PoseShotNameWindow::PushButton2_Action));
    connect(FontPM(), &QComboBox::currentIndexChanged, this, guard("FontPM_Change", &PoseShotNameWindow::FontPM_Change));
    connect(CodeEF(), &QPlainTextEdit::textChanged, this, guard("CodeEF_TextChange", &PoseShotNameWindow::CodeEF_TextChange));
    connect(CodeEF(), &QPlainTextEdit::selectionChanged, this, guard("CodeEF_SelChange", &PoseShotNameWindow::CodeEF_SelChange));
    connect(PushButton3(), &QPushButton::clicked, this, guard("PushButton3_Action", &PoseShotNameWindow::PushButton3_Action));
    connect(NameEF(), &QLineEdit::textChanged, this, guard("NameEF_TextChange", &PoseShotNameWindow::NameEF_TextChange));
    // These handlers need to know which button was pressed, which guard cannot pass on, so each
    // lambda captures its own copy of i.
    for (int i = 0; i < 3; ++i) {
        connect(PoseBB(i), &QPushButton::clicked, this, [this, i] {
            platform::HandlerGuard::Run(QStringLiteral("PoseShotNameWindow.PoseBB_Action"), [&] { PoseBB_Action(i); });
        });
    }
    connect(ColorRT(), &platform::ShapeControl::pressed, this, [this] {
        platform::HandlerGuard::Run(QStringLiteral("PoseShotNameWindow.ColorRT_MouseDown"), [&] { ColorRT_MouseDown(); });
    });
}

// ---- accessors ------------------------------------------------------------------------------

QLineEdit* PoseShotNameWindow::ImageEF() const { return Control<QLineEdit>(mControls, "ImageEF"); }
// Like its neighbours, this looks the widget up in the registry at each call instead of keeping a
// pointer.
QPushButton* PoseShotNameWindow::PushButton1() const { return Control<QPushButton>(mControls, "PushButton1"); }
QLabel* PoseShotNameWindow::NamePicIW() const { return Control<QLabel>(mControls, "NamePicIW"); }
QSlider* PoseShotNameWindow::WidthSld() const { return Control<QSlider>(mControls, "WidthSld"); }
QSlider* PoseShotNameWindow::PosXSld() const { return Control<QSlider>(mControls, "PosXSld"); }
QSlider* PoseShotNameWindow::PosYSld() const { return Control<QSlider>(mControls, "PosYSld"); }
platform::UpDownArrows* PoseShotNameWindow::WidthUD() const { return Control<platform::UpDownArrows>(mControls, "WidthUD"); }
platform::UpDownArrows* PoseShotNameWindow::PosXUD() const { return Control<platform::UpDownArrows>(mControls, "PosXUD"); }
platform::UpDownArrows* PoseShotNameWindow::PosYUD() const { return Control<platform::UpDownArrows>(mControls, "PosYUD"); }
QCheckBox* PoseShotNameWindow::BoldCB() const { return Control<QCheckBox>(mControls, "BoldCB"); }
QCheckBox* PoseShotNameWindow::ItalicCB() const { return Control<QCheckBox>(mControls, "ItalicCB"); }
QCheckBox* PoseShotNameWindow::UnderlineCB() const { return Control<QCheckBox>(mControls, "UnderlineCB"); }
QSlider* PoseShotNameWindow::SizeSld() const { return Control<QSlider>(mControls, "SizeSld"); }
platform::UpDownArrows* PoseShotNameWindow::SizeUD() const { return Control<platform::UpDownArrows>(mControls, "SizeUD"); }
QPushButton* PoseShotNameWindow::PushButton2() const { return Control<QPushButton>(mControls, "PushButton2"); }
QComboBox* PoseShotNameWindow::FontPM() const { return Control<QComboBox>(mControls, "FontPM"); }
QLabel* PoseShotNameWindow::SizeST() const { return Control<QLabel>(mControls, "SizeST"); }
QLabel* PoseShotNameWindow::PosYST() const { return Control<QLabel>(mControls, "PosYST"); }
QLabel* PoseShotNameWindow::PosXST() const { return Control<QLabel>(mControls, "PosXST"); }
QLabel* PoseShotNameWindow::WidthST() const { return Control<QLabel>(mControls, "WidthST"); }
QPlainTextEdit* PoseShotNameWindow::CodeEF() const { return Control<QPlainTextEdit>(mControls, "CodeEF"); }
QPushButton* PoseShotNameWindow::PushButton3() const { return Control<QPushButton>(mControls, "PushButton3"); }
QLineEdit* PoseShotNameWindow::NameEF() const { return Control<QLineEdit>(mControls, "NameEF"); }
QCheckBox* PoseShotNameWindow::NameCB() const { return Control<QCheckBox>(mControls, "NameCB"); }
QLabel* PoseShotNameWindow::PoseST() const { return Control<QLabel>(mControls, "PoseST"); }
QPushButton* PoseShotNameWindow::PoseBB(int index) const { return Control<QPushButton>(mControls, "PoseBB", index); }
platform::ShapeControl* PoseShotNameWindow::ColorRT() const
{
    return Control<platform::ShapeControl>(mControls, "ColorRT");
}

// ---- the window -----------------------------------------------------------------------------

void PoseShotNameWindow::resizeEvent(QResizeEvent* event)
{
    // The width is fixed: only the bottom row moves and the code field grows with the height.
    const int dy = height() - kHeight;
    // Offsets come from the table position. With dy = 50, PushButton1 goes from 362 to 412 and
    // CodeEF grows from 90 to 140 pixels. Other anchors need no work because the width cannot
    // change. Before the controls exist the list is empty and the loop does nothing.
    for (const auto& [w, row] : std::as_const(mPlaced)) {
        const platform::ControlSpec& s = row.control;
        if (row.anchor == Anchor::Bottom)
            w->move(s.left, s.top + dy);
        else if (row.anchor == Anchor::All)
            w->setGeometry(s.left, s.top, s.width, std::max(0, s.height + dy));
    }
    QDialog::resizeEvent(event);
}

void PoseShotNameWindow::keyPressEvent(QKeyEvent* event)
{
    // Return presses OK, the default button (the dialog does it); Escape cancels nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key here keeps it from QDialog, which would answer Escape with reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PoseShotNameWindow::closeEvent(QCloseEvent* event)
{
    // Only OK and Cancel close the dialog.
    if (!mClosing) {
        // Until Finish has set mClosing, a close request from the window system is refused and the
        // dialog stays open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Covers the ways QDialog itself may try to cancel, so that none of them gets round Finish.
void PoseShotNameWindow::reject()
{
    if (mClosing)
        QDialog::reject();
}

// The common exit of OK and Cancel. The timer is stopped first so that no preview is drawn for a
// closed dialog, and mClosing is set before done() so that closeEvent and reject let it through.
void PoseShotNameWindow::Finish()
{
    mTimer1->SetMode(platform::Timer::Mode::Off);
    mClosing = true;
    if (Current() == this)
        Current() = nullptr; // the next request makes a fresh dialog
    // Ends the exec loop in SetFileName, which then reads mOK itself and not this result code.
    done(mOK ? QDialog::Accepted : QDialog::Rejected);
}

// Puts off the drawing to the timer's next tick, so handlers stay quick. Call this after any
// change that affects the stamp or the picture.
void PoseShotNameWindow::ArmPreview()
{
    mTimer1->SetMode(platform::Timer::Mode::Single);
}

// ---- filling and running --------------------------------------------------------------------

void PoseShotNameWindow::Fill(const QImage& picture, const QString& name, const QString& code)
{
    using namespace SnapPoseModule;
    // Filling the list and the controls below fires their change handlers. That is harmless here:
    // they refresh labels and copies and arm the timer, but draw nothing themselves.
    QComboBox* fonts = FontPM();
    fonts->clear();
    fonts->addItem(kSystemFont);
    fonts->addItems(QFontDatabase::families());
    // The last row of the stored name ends selected; with none, "System" stays.
    for (int i = 0; i < fonts->count(); ++i)
        if (fonts->itemText(i).compare(gSnapPoseTextFont, Qt::CaseInsensitive) == 0)
            fonts->setCurrentIndex(i);

    // Stored settings go into the controls, which are the only source for the preview. A slider
    // clamps what it is given: a stored text size of 200 becomes 96, and OK would then store 96.
    BoldCB()->setChecked(gSnapPoseBold);
    ItalicCB()->setChecked(gSnapPoseItalic);
    UnderlineCB()->setChecked(gSnapPoseUnderline);
    ColorRT()->SetFillColor(gSnapPoseTextColor);
    SizeSld()->setValue(gSnapPoseTextSize);
    PosXSld()->setValue(gSnapPoseX);
    PosYSld()->setValue(gSnapPoseY);
    WidthSld()->setValue(gSnapPoseDrawWidth);

    mPic = picture;

    NameEF()->setText(name);
    // Set explicitly, because the change of NameEF copies the name here only while NameCB is
    // checked.
    ImageEF()->setText(name);
    CodeEF()->setPlainText(code);
    // Assigned directly since the fields signal only a real change: an empty name in a fresh
    // dialog would never reach mNameStr through the handler.
    mNameStr = name;
    mCodeStr = code;
    ArmPreview();
}

// The arguments serve as input and output. They are overwritten after Cancel as well, so the
// caller must go by the returned value before using them.
bool PoseShotNameWindow::SetFileName(QImage& picture, QString& name, QString& code)
{
    // exec runs its own event loop, in which the dialog may be destroyed. The guarded pointer then
    // turns null, and the function returns without touching a member or the arguments.
    QPointer<PoseShotNameWindow> self(this);
    Fill(picture, name, code);
    exec();
    if (!self)
        return false;
    picture = mNamePic;
    name = mNameStr;
    code = mCodeStr;
    const bool ok = mOK;
    if (Current() == this)
        Current() = nullptr;
    // Each dialog serves one request. Deletion is left to the event loop, so the object outlives
    // the calls still running on it.
    deleteLater();
    return ok;
}

// ---- the preview ----------------------------------------------------------------------------

QFont PoseShotNameWindow::StampFont() const
{
    const QString family = FontPM()->currentText();
    // "System" is the entry added by Fill and not a real family, so it is mapped to the platform's
    // general font, as is an empty choice.
    QFont font = (family.isEmpty() || family.compare(kSystemFont, Qt::CaseInsensitive) == 0)
                     ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     : QFont(family);
    // Pixels rather than points keep the stamp the same size in the picture whatever the screen
    // resolution. QFont does not accept a size of zero or less, hence the lower bound of 1.
    font.setPixelSize(std::max(1, SizeSld()->value()));
    font.setBold(BoldCB()->isChecked());
    font.setItalic(ItalicCB()->isChecked());
    font.setUnderline(UnderlineCB()->isChecked());
    return font;
}

// Draws the stamp at full picture size into mNamePic, then shows a copy that fits the image well.
// Without a source picture it returns and leaves both as they were.
void PoseShotNameWindow::MakeNamePic()
{
    if (mPic.isNull())
        return;
    // The white ground shows through wherever the source picture is transparent, since the result
    // has no alpha channel.
    QImage canvas(mPic.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, mPic);

    const QFont font = StampFont();
    painter.setFont(font);
    painter.setPen(ColorRT()->FillColor());
    // Passing the canvas makes the layout measure text for the image and not for the screen.
    QTextLayout layout(ImageEF()->text(), font, &canvas);
    QTextOption option;
    // Breaks between words where possible and inside a word otherwise, so a long name without
    // spaces still wraps at the draw width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(WidthSld()->value());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // The first line's baseline sits at Y.
    const qreal ascent = layout.lineCount() > 0 ? layout.lineAt(0).ascent() : 0;
    // The layout is placed by its top edge, so the ascent is subtracted: with Y at 20 and an
    // ascent of 11 the top goes to 9 and the baseline to 20.
    layout.draw(&painter, QPointF(PosXSld()->value(), PosYSld()->value() - ascent));
    // Painting has to be finished before the image is read and converted.
    painter.end();

    mNamePic = canvas.convertToFormat(QImage::Format_RGB888);
    QLabel* well = NamePicIW();
    const QSize room = well->contentsRect().size();
    // A picture that already fits is shown as it is and never enlarged. Otherwise the proportions
    // are kept: 320 by 240 in a room of 216 by 216 becomes 216 by 162. mNamePic itself keeps its
    // full size.
    well->setPixmap(QPixmap::fromImage(mNamePic.size().boundedTo(room) == mNamePic.size()
                                           ? mNamePic
                                           : mNamePic.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    well->update();
}

// Asks the arranger for a line made from the selected code and keeps it in mPose if it contains
// "move" in any letter case. The pose buttons are enabled only with such a line, so PoseBB_Action
// has something to play.
void PoseShotNameWindow::DoReadMove()
{
    QString selection = CodeEF()->textCursor().selectedText();
    // Qt returns a selection over several lines with paragraph separators in place of newlines;
    // the arranger gets ordinary newlines.
    selection.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    const QString line = Arranger() ? Arranger()(selection, false) : QString();
    mPose = line.contains(QLatin1String("move"), Qt::CaseInsensitive) ? line : QString();
    const bool found = !mPose.isEmpty();
    PoseST()->setEnabled(found);
    for (int i = 0; i < 3; ++i)
        PoseBB(i)->setEnabled(found);
}

// ---- handlers -------------------------------------------------------------------------------

void PoseShotNameWindow::ImageEF_TextChange() { ArmPreview(); }

// Copies the controls into the shared settings, from which the next dialog is filled, and calls
// WritePrefer only when all of them are assigned.
void PoseShotNameWindow::PushButton1_Action()
{
    using namespace SnapPoseModule;
    gSnapPoseBold = BoldCB()->isChecked();
    gSnapPoseItalic = ItalicCB()->isChecked();
    gSnapPoseUnderline = UnderlineCB()->isChecked();
    gSnapPoseTextColor = ColorRT()->FillColor();
    gSnapPoseTextFont = FontPM()->currentText();
    gSnapPoseTextSize = SizeSld()->value();
    gSnapPoseDrawWidth = WidthSld()->value();
    gSnapPoseX = PosXSld()->value();
    gSnapPoseY = PosYSld()->value();
    WritePrefer();
    // The picture handed back shows the controls as they are now, never a missing or old preview.
    MakeNamePic();
    // Must come before Finish, which derives the dialog's result from it.
    mOK = true;
    Finish();
}

void PoseShotNameWindow::Timer1_Action() { MakeNamePic(); }
void PoseShotNameWindow::WidthSld_ValueChanged() { ArmPreview(); }

// Runs only when the value really changes; the label's first text, "10", therefore matches the
// slider's start value in the table.
void PoseShotNameWindow::PosXSld_ValueChanged()
{
    PosXST()->setText(QString::number(PosXSld()->value()));
    ArmPreview();
}

void PoseShotNameWindow::PosYSld_ValueChanged()
{
    PosYST()->setText(QString::number(PosYSld()->value()));
    ArmPreview();
}

void PoseShotNameWindow::SizeSld_ValueChanged()
{
    SizeST()->setText(QString::number(SizeSld()->value()));
    ArmPreview();
}

// The width arrows step the wrap width as the size arrows do: up is wider.
void PoseShotNameWindow::WidthUD_Down() { Step(WidthSld(), -1); }
void PoseShotNameWindow::WidthUD_Up() { Step(WidthSld(), +1); }
// The position arrows: up moves the stamp toward the picture's top left corner.
void PoseShotNameWindow::PosXUD_Down() { Step(PosXSld(), +1); }
void PoseShotNameWindow::PosXUD_Up() { Step(PosXSld(), -1); }
void PoseShotNameWindow::PosYUD_Up() { Step(PosYSld(), -1); }
void PoseShotNameWindow::PosYUD_Down() { Step(PosYSld(), +1); }
void PoseShotNameWindow::SizeUD_Down() { Step(SizeSld(), -1); }
void PoseShotNameWindow::SizeUD_Up() { Step(SizeSld(), +1); }

void PoseShotNameWindow::BoldCB_Action() { ArmPreview(); }
void PoseShotNameWindow::ItalicCB_Action() { ArmPreview(); }
void PoseShotNameWindow::UnderlineCB_Action() { ArmPreview(); }
void PoseShotNameWindow::FontPM_Change() { ArmPreview(); }

// Cancel stores no settings and does not set mOK, which is how SetFileName tells it from OK.
void PoseShotNameWindow::PushButton2_Action()
{
    Finish();
}

// Only the copy to be returned is updated. The code is not part of the picture, so no preview is
// armed.
void PoseShotNameWindow::CodeEF_TextChange()
{
    mCodeStr = CodeEF()->toPlainText();
}

void PoseShotNameWindow::CodeEF_SelChange()
{
    DoReadMove();
}

// Does nothing, without a message, when no folder is set or the path is not an existing directory.
void PoseShotNameWindow::PushButton3_Action()
{
    const QString folder = SnapPoseModule::gSnapPoseFolder;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        platform::Services::Desktop().OpenWithSystem(folder);
}

void PoseShotNameWindow::NameEF_TextChange()
{
    mNameStr = NameEF()->text();
    // The name flows one way: editing ImageEF does not change NameEF, so the two cannot call each
    // other in a loop. The box is read only at this moment, so checking it copies nothing until
    // the name next changes.
    if (NameCB()->isChecked())
        ImageEF()->setText(mNameStr);
}

// Plays the selected move on the robot of the active window and takes a new picture of it. It
// gives up quietly if the index is outside the three groundings or there is no window or robot.
void PoseShotNameWindow::PoseBB_Action(int index)
{
    if (index < 0 || index > 2)
        return;
    SnapshotWindowSide* window = SnapshotWindowSide::Of(ZylRobo::gActiveWindow.value(0).data());
    if (!window)
        return;
    const std::shared_ptr<roboMODEL> robo = window->TargetRobot();
    if (!robo)
        return;
    // The grounding is set before the move, so the move is carried out with the chosen foot as
    // support; button L, index 2, passes 2.
    robo->ChangeGROUNDING(kPoseGrounding[index], false);
    robo->MOVE(mPose);
    // The window's sliders and grounding buttons follow the model.
    window->DoChangeTargetRobo(window->GetTargetRoboNumber());
    // Asking for the size of the present picture keeps the stamp's position and wrap width valid.
    // If no picture comes back, the old one stays in use.
    const QImage picture = window->ViewPicture(mPic.width(), mPic.height());
    if (!picture.isNull())
        mPic = picture;
    ArmPreview();
}

// The picker starts from the present colour, and only a confirmed choice changes the swatch, from
// which MakeNamePic takes its pen. The connection in BindHandlers ignores the returned value.
bool PoseShotNameWindow::ColorRT_MouseDown()
{
    QColor colour = ColorRT()->FillColor();
    if (platform::Services::Desktop().PickColor(colour, QStringLiteral("Text Color..."))) {
        ColorRT()->SetFillColor(colour);
        ArmPreview();
    }
    return false;
}
