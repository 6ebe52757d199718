/*
 * Edits one body value of a robot through a text field, four arrow pairs and a delay timer. The
 * arrows do not touch the robot: they rewrite the text, the text change checks it and arms the
 * timer, and the timer's action moves the palette's slider and writes the robot. ShowMe ties the
 * editor to a palette and a row, and must flush a waiting change before it switches. A single
 * static pointer holds the open editor, and closing clears it before Qt deletes the window.
 */
#include "palette/PositionEditWindow.h"

#include "model/roboMODEL.h"
#include "palette/BodyRowTable.h"
#include "palette/PositionWindow.h"
#include "platform/FramesOnScreen.h"
#include "platform/UpDownArrows.h"
#include "platform/HandlerGuard.h"
#include "platform/Timer.h"
#include "shared/NumberFormat.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QWindow>


namespace {

using platform::ControlSpec;

const char* const kThreeDecimals = "#.000";

QPointer<PositionEditWindow>& Current()
{
    // A QPointer turns null by itself when the window is destroyed, so callers get either a living
    // editor or nullptr.
    static QPointer<PositionEditWindow> editor;
    return editor;
}

QString Write(double value, const char* pattern)
{
    return ZylAction::FormatNumber(value, QString::fromLatin1(pattern));
}

void Guard(const char* where, const std::function<void()>& body)
{
    platform::HandlerGuard::Run(QStringLiteral("PositionEditWindow.") + QLatin1String(where), body);
}

} // namespace

PositionEditWindow* PositionEditWindow::Instance()
{
    // Taken by reference, so that the assignment below fills the static pointer and not a copy.
    QPointer<PositionEditWindow>& current = Current();
    if (!current)
        current = new PositionEditWindow(); // shown by ShowMe, once it is placed beside its palette
    return current;
}

PositionEditWindow* PositionEditWindow::Existing()
{
    return Current();
}

void PositionEditWindow::ClosePaletteEditor(const PositionWindow* palette)
{
    PositionEditWindow* editor = Current();
    // An editor whose palette has already been destroyed is closed as well: its mPw then reads
    // null.
    if (editor && (editor->mPw == palette || !editor->mPw))
        editor->close();
}

PositionEditWindow::PositionEditWindow() : QWidget(nullptr)
{
    // Qt deletes the editor after an accepted close, so keep it in a QPointer, as Current does,
    // and not in a raw pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    Layout();
    CreateControls();
}

PositionEditWindow::~PositionEditWindow()
{
    // By now closeEvent may have cleared the pointer and a newer editor may have taken its place;
    // the comparison keeps that one registered.
    if (Current() == this)
        Current() = nullptr;
}

void PositionEditWindow::Layout()
{
    setObjectName(QStringLiteral("PositionEditWindow"));
    setWindowTitle(QStringLiteral("Value Edit"));
    // A tool window, not modal: the palette stays usable beside it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
}

const QList<ControlSpec>& PositionEditWindow::ControlsTable()
{
    // The four uda entries share a name and differ by index. That index selects the step in
    // StepOf, so 0 must stay left of the point and 1 to 3 must follow in the order of the
    // decimals.
    static const QList<ControlSpec> table = {
        {QStringLiteral("NumEF"), -1, QStringLiteral("TextField"), 10, 10, 70, 22,
         {{QStringLiteral("fontSize"), 11}, {QStringLiteral("number"), QStringLiteral("signed")},
          {QStringLiteral("accessibleName"), QStringLiteral("Value")}}},
        {QStringLiteral("uda"), 0, QStringLiteral("UpDownArrows"), 87, 10, 13, 23, {}},
        {QStringLiteral("StaticText1"), -1, QStringLiteral("Label"), 102, 17, 8, 20,
         {{QStringLiteral("caption"), QStringLiteral(".")}, {QStringLiteral("bold"), true}, {QStringLiteral("fontSize"), 16}}},
        {QStringLiteral("uda"), 1, QStringLiteral("UpDownArrows"), 108, 10, 13, 23, {}},
        {QStringLiteral("uda"), 2, QStringLiteral("UpDownArrows"), 123, 10, 13, 23, {}},
        {QStringLiteral("uda"), 3, QStringLiteral("UpDownArrows"), 138, 10, 13, 23, {}},
        {QStringLiteral("ClosePB"), -1, QStringLiteral("PushButton"), 88, 38, 60, 18,
         {{QStringLiteral("caption"), QStringLiteral("Close")}, {QStringLiteral("fontSize"), 11}}},
    };
    return table;
}

void PositionEditWindow::CreateControls()
{
    // The controls have to be built first, because the lookups below find them by name in
    // mControls.
    platform::ControlTable table;
    table.Build(this, ControlsTable(), mControls);
    mUpdateTimer = new platform::Timer(this, kApplyDelayMs, platform::Timer::Mode::Off);
    mUpdateTimer->Action = [this] { Guard("UpdateTimer_Action", [&] { UpdateTimer_Action(); }); };

    if (QLineEdit* field = NumEF()) {
        field->setFrame(true);
        connect(field, &QLineEdit::textChanged, this, [this] { Guard("NumEF_TextChange", [&] { NumEF_TextChange(); }); });
    }
    // The handlers capture k by value, so each arrow pair keeps its own index after the loop has
    // ended.
    for (int k = 0; k < 4; ++k) {
        if (platform::UpDownArrows* arrows = uda(k)) {
            arrows->Up = [this, k] { Guard("uda_Up", [&] { uda_Up(k); }); };
            arrows->Down = [this, k] { Guard("uda_Down", [&] { uda_Down(k); }); };
        }
    }
    if (QPushButton* close = ClosePB()) {
        connect(close, &QPushButton::clicked, this, [this] { Guard("ClosePB_Action", [&] { ClosePB_Action(); }); });
    }
}

QLineEdit* PositionEditWindow::NumEF() const { return qobject_cast<QLineEdit*>(mControls.Find(QStringLiteral("NumEF"))); }
platform::UpDownArrows* PositionEditWindow::uda(int index) const
{
    return qobject_cast<platform::UpDownArrows*>(mControls.Find(QStringLiteral("uda"), index));
}
QPushButton* PositionEditWindow::ClosePB() const { return qobject_cast<QPushButton*>(mControls.Find(QStringLiteral("ClosePB"))); }

double PositionEditWindow::StepOf(int index)
{
    static const double kSteps[4] = {1.0, 0.1, 0.01, 0.001};
    // An index outside 0..3 gives a step of zero instead of reading past the array.
    return index >= 0 && index < 4 ? kSteps[index] : 0.0;
}

bool PositionEditWindow::IsWholeNumber(const QString& text)
{
    // Accepts digits with an optional point, or a point followed by digits, then an optional
    // exponent: "5." and "1e3" pass, "1e" does not. Spaces around the number are allowed.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

void PositionEditWindow::ShowMe(PositionWindow* palette, int index)
{
    if (!palette || !BodyRowTable::IsBodyRow(index))
        return;
    ApplyPending(); // a change still waiting goes to the row it was made for
    mPw = palette;
    mIdx = index;
    // setText emits textChanged at once. The flag makes NumEF_TextChange return early, so merely
    // loading a value does not arm the timer and write it back.
    mSetting = true;
    const double value = palette->mRobo ? BodyRowTable::SignedField(*palette->mRobo, index) : 0.0;
    NumEF()->setText(Write(value, kThreeDecimals));
    mSetting = false;

    // Kept above its palette, a tool window of the palette: the window system learns the owner
    // when the editor is shown, so it is given before the first showing, and an editor already
    // shown for another palette window is shown again.
    winId();
    QWindow* owner = palette->windowHandle();
    if (windowHandle() && owner && windowHandle()->transientParent() != owner) {
        if (isVisible())
            hide();
        windowHandle()->setTransientParent(owner);
    }
    // Against the palette's right edge at the row; against its left edge when the monitor has no
    // room on the right; the whole frame on the palette's monitor. Placed before it is shown, so
    // that it appears there at once.
    const QRect p = palette->geometry();
    // geometry() leaves out the window frame and frameGeometry() includes it, so a left-hand
    // placement starts from the palette's outer border.
    const int paletteFrameLeft = palette->frameGeometry().left();
    const int rowTop = palette->PosST(index) ? palette->PosST(index)->y() : 0;
    const int top = p.y() + rowTop - 20;
    const int width = this->width();
    platform::FramesOnScreen::Place(this, palette, [p, paletteFrameLeft, top, width](const QMargins& frame) {
        // For the left-hand place, a palette frame at 500, a width of 160 and a right frame margin
        // of 8 give x = 332.
        return QList<QPoint>{QPoint(p.x() + p.width(), top), QPoint(paletteFrameLeft - width - frame.right(), top)};
    });
    show();
    raise();
    // The keys go to the value at once: typed digits replace it.
    activateWindow();
    NumEF()->setFocus(Qt::ActiveWindowFocusReason);
    NumEF()->selectAll();
}

void PositionEditWindow::NumEF_TextChange()
{
    if (mSetting)
        return;
    const QString text = NumEF()->text();
    if (!IsWholeNumber(text)) {
        // A half-typed text such as "-" cancels the wait started by an earlier one, and the robot
        // keeps the value last applied.
        mUpdateTimer->SetMode(platform::Timer::Mode::Off);
        return;
    }
    const double v = ZylAction::ReadNumber(text);
    // Writing and reading back limits the value to three decimals. 1.25 returns unchanged and arms
    // the timer; 1.23456 returns as 1.235, so the text is replaced and this method runs again
    // through textChanged.
    const double r = ZylAction::ReadNumber(Write(v, kThreeDecimals));
    if (r == v) {
        mUpdateTimer->SetMode(platform::Timer::Mode::Single);
        return;
    }
    mUpdateTimer->SetMode(platform::Timer::Mode::Off);
    NumEF()->setText(Write(r, ZylAction::kPatternReal)); // passes the check and arms the timer
}

void PositionEditWindow::uda_Up(int index)
{
    // Stepping 1.25 with index 1 writes 1.350; the text change then does the checking and the
    // arming, as for typed input.
    const double v = ZylAction::ReadNumber(NumEF()->text()) + StepOf(index);
    NumEF()->setText(Write(v, kThreeDecimals));
}

void PositionEditWindow::uda_Down(int index)
{
    const double v = ZylAction::ReadNumber(NumEF()->text()) - StepOf(index);
    NumEF()->setText(Write(v, kThreeDecimals));
}

void PositionEditWindow::UpdateTimer_Action()
{
    PositionWindow* palette = mPw;
    const QString text = NumEF()->text();
    // Checked again because the palette may have gone, or its robot or the text may have changed,
    // during the delay.
    if (!palette || !palette->mRobo || !IsWholeNumber(text) || !BodyRowTable::IsBodyRow(mIdx))
        return;
    const double value = ZylAction::ReadNumber(text);
    // This shared copy keeps the robot alive to the end of the method, even if the palette is
    // bound to another one meanwhile.
    const std::shared_ptr<roboMODEL> robot = palette->mRobo;
    // Moving the slider emits valueChanged, to which the palette has connected a handler, so its
    // flag is raised around that one step.
    palette->mSetting = true;
    if (QSlider* slider = palette->PosSLD(mIdx))
        slider->setValue(BodyRowTable::SliderOfSignedValue(mIdx, value));
    palette->mSetting = false;
    // Written after the slider has moved, so the robot ends with the exact value: for position Y,
    // 1.234 in the robot against 12 on the slider.
    BodyRowTable::SetSignedField(*robot, mIdx, value);
    robot->ChangeGROUNDING(robot->mGrounding, false);
    robot->Update();
}

void PositionEditWindow::ApplyPending()
{
    // The timer's mode is the only record of a waiting change; when it is Off there is nothing to
    // apply.
    if (mUpdateTimer && mUpdateTimer->GetMode() != platform::Timer::Mode::Off)
        mUpdateTimer->Fire();
}

void PositionEditWindow::ClosePB_Action()
{
    close();
}

void PositionEditWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (mClosed)
        return;
    // Set before the flush, so that a further close event returns above and the work is done once.
    mClosed = true;
    Guard("Close", [&] { ApplyPending(); });
    // Cleared here and not left to the destructor, since deletion comes later: until then Instance
    // would hand out an editor that is about to vanish.
    if (Current() == this)
        Current() = nullptr;
}
