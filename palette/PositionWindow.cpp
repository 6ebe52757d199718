// The palette itself: building, binding to a main window, the robot list and the lifecycle.
#include "palette/PositionWindow.h"

#include "menus/MenuItemAccessors.h"
#include "menus/MenuRouter.h"
#include "menus/PaletteSeam.h"
#include "menus/QtMenuBar.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "palette/BodyRowTable.h"
#include "palette/PalettePlacement.h"
#include "palette/PositionEditWindow.h"
#include "platform/FramesOnScreen.h"
#include "platform/UpDownArrows.h"
#include "platform/HandlerGuard.h"
#include "platform/ShapeControl.h"
#include "shared/ZylAction.h"
#include "widgets/MyPicBtnClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QWheelEvent>
#include <QWindow>

namespace {

// Sets a flag for the life of a scope, so that a failure part-way still clears it.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~FlagScope() { mFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
};

// True while the window is one of the open main windows (elements 1..n of the shared list).
bool IsOpenMainWindow(const QWidget* window)
{
    if (!window)
        return false;
    for (int i = 1; i < ZylRobo::gActiveWindow.size(); ++i)
        if (ZylRobo::gActiveWindow[i] == window)
            return true;
    return false;
}

// The main window to follow when the bound one has gone: the most recently activated one while
// it is open, else the last opened one.
QWidget* FrontMainWindow()
{
    QWidget* front = ZylRobo::gActiveWindow.isEmpty() ? nullptr : ZylRobo::gActiveWindow[0].data();
    if (IsOpenMainWindow(front) && PaletteWindowSide::Of(front))
        return front;
    for (int i = ZylRobo::gActiveWindow.size() - 1; i >= 1; --i) {
        QWidget* w = ZylRobo::gActiveWindow[i];
        if (w && PaletteWindowSide::Of(w))
            return w;
    }
    return nullptr;
}

// Shows a shown window again in place, without taking the focus (the window system then reads its
// owner again).
void ShowAgain(QWidget* w)
{
    const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    w->hide();
    w->show();
    w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

// Keeps a floating window above the window it works for, as a tool window of that window. The
// window system learns a window's owner when the window is shown: the owner is given before the
// first showing, and a window already shown is shown again in place, without taking the focus,
// when its owner changes. The floating window's own tool windows (Value Edit) are then shown
// again too: the window manager forgets whose tool windows they are while their owner is away.
void FloatOver(QWidget* floating, QWidget* owner)
{
    if (!floating || !owner)
        return;
    floating->winId(); // the native window, to carry its owner from its first showing
    QWindow* own = floating->windowHandle();
    QWindow* over = owner->window()->windowHandle();
    if (!own || !over || own->transientParent() == over)
        return;
    own->setTransientParent(over);
    if (!floating->isVisible())
        return;
    ShowAgain(floating);
    for (QWidget* tool : QApplication::topLevelWidgets())
        if (tool != floating && tool->isVisible() && tool->windowHandle() && tool->windowHandle()->transientParent() == own)
            ShowAgain(tool);
}

void SetPointingCursor(QWidget* w)
{
    if (w)
        w->setCursor(Qt::PointingHandCursor);
}

} // namespace

PositionWindow::PositionWindow() : QWidget(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // the palette never keeps the application running
    Layout();
    CreateControls();
    AddMenuHandlers();
    BindEvents();
    Event_Open();
}

PositionWindow::~PositionWindow()
{
    if (ZylAction::gPosWin == this)
        ZylAction::gPosWin = nullptr;
}

void PositionWindow::Guard(const char* where, const std::function<void()>& body)
{
    platform::HandlerGuard::Run(QStringLiteral("PositionWindow.") + QLatin1String(where), body);
}

void PositionWindow::AddMenuHandlers()
{
    Handlers().Bind(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    // The palette has no menu bar of its own; File > Close keeps its shortcut here.
    if (menus::MenuItem* item = FileClose()) {
        auto* shortcut = new QShortcut(menus::QtMenuBar::ToKeySequence(item->KeyboardShortcut()), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            QPointer<PositionWindow> self(this);
            menus::MenuRouter::Refresh(this);
            if (menus::MenuItem* close = FileClose(); close && self)
                menus::MenuRouter::Dispatch(this, *close);
        });
    }
}

void PositionWindow::Event_EnableMenuItems()
{
    if (menus::MenuItem* item = FileClose())
        item->Enable();
}

void PositionWindow::Event_Open()
{
    setWindowTitle(kRobotPosition());
    setAutoFillBackground(true);
    // The Open handlers of the dots, the bracket box, the swatch and the presets.
    for (int row = 0; row < BodyRowTable::kRowCount; ++row)
        if (auto* dot = PosOV(row))
            dot->setToolTip(kReset());
    for (auto* dot : {PositionResetOV(), AngleResetOV(), InitialDataReadOV()})
        if (dot)
            dot->setToolTip(kReset());
    if (auto* box = HasBracketCB())
        box->setEnabled(true);
    if (auto* swatch = BracketRT())
        swatch->setEnabled(true);
    for (int i = 0; i < 6; ++i)
        if (auto* oval = ColorOval(i))
            oval->setEnabled(true);
}

void PositionWindow::BindEvents()
{
    for (int row = 0; row < BodyRowTable::kRowCount; ++row) {
        if (QSlider* slider = PosSLD(row)) {
            connect(slider, &QSlider::valueChanged, this,
                    [this, row] { Guard("PosSLD_ValueChanged", [&] { PosSLD_ValueChanged(row); }); });
            slider->installEventFilter(this);
        }
        if (platform::UpDownArrows* arrows = PosLA(row)) {
            arrows->Up = [this, row] { Guard("PosLA_Up", [&] { PosLA_Up(row); }); };
            arrows->Down = [this, row] { Guard("PosLA_Down", [&] { PosLA_Down(row); }); };
        }
        if (platform::ShapeControl* dot = PosOV(row)) {
            SetPointingCursor(dot);
            connect(dot, &platform::ShapeControl::pressed, this,
                    [this, row] { Guard("PosOV_MouseDown", [&] { PosOV_MouseDown(row); }); });
        }
        if (QLabel* value = PosST(row))
            value->installEventFilter(this);
        if (QLabel* name = NamePosST(row)) {
            name->installEventFilter(this);
            // The name labels of the visible rows take the keyboard focus, so a key opens the editor.
            if (BodyRowTable::IsBodyRow(row))
                name->setFocusPolicy(Qt::StrongFocus);
        }
    }
    auto dot = [this](platform::ShapeControl* control, const char* where, bool (PositionWindow::*handler)()) {
        if (!control)
            return;
        SetPointingCursor(control);
        connect(control, &platform::ShapeControl::pressed, this,
                [this, where, handler] { Guard(where, [&] { (this->*handler)(); }); });
    };
    dot(PositionResetOV(), "PositionResetOV_MouseDown", &PositionWindow::PositionResetOV_MouseDown);
    dot(AngleResetOV(), "AngleResetOV_MouseDown", &PositionWindow::AngleResetOV_MouseDown);
    dot(InitialDataReadOV(), "InitialDataReadOV_MouseDown", &PositionWindow::InitialDataReadOV_MouseDown);
    dot(BracketRT(), "BracketRT_MouseDown", &PositionWindow::BracketRT_MouseDown);
    for (int i = 0; i < 6; ++i) {
        if (platform::ShapeControl* oval = ColorOval(i)) {
            SetPointingCursor(oval);
            connect(oval, &platform::ShapeControl::pressed, this,
                    [this, i] { Guard("ColorOval_MouseDown", [&] { ColorOval_MouseDown(i); }); });
        }
    }
    auto button = [this](MyPicBtnClass* control, const char* where, void (PositionWindow::*handler)()) {
        if (control)
            connect(control, &MyPicBtnClass::action, this, [this, where, handler] { Guard(where, [&] { (this->*handler)(); }); });
    };
    button(PosBtn(), "PosBtn_Action", &PositionWindow::PosBtn_Action);
    button(RotBtn(), "RotBtn_Action", &PositionWindow::RotBtn_Action);
    button(BraBtn(), "BraBtn_Action", &PositionWindow::BraBtn_Action);
    button(InitialBtn(), "InitialBtn_Action", &PositionWindow::InitialBtn_Action);
    button(BodyGroundingBtn(), "BodyGroundingBtn_Action", &PositionWindow::BodyGroundingBtn_Action);
    if (QLineEdit* name = RoboNameEF())
        connect(name, &QLineEdit::textChanged, this, [this] { Guard("RoboNameEF_TextChange", [&] { RoboNameEF_TextChange(); }); });
    if (QCheckBox* box = RoboVisCB())
        connect(box, &QCheckBox::toggled, this, [this] { Guard("RoboVisCB_Action", [&] { RoboVisCB_Action(); }); });
    if (QCheckBox* box = HasBracketCB())
        connect(box, &QCheckBox::toggled, this, [this] { Guard("HasBracketCB_Action", [&] { HasBracketCB_Action(); }); });
    if (QComboBox* list = RoboPM())
        connect(list, &QComboBox::currentIndexChanged, this, [this] { Guard("RoboPM_Change", [&] { RoboPM_Change(); }); });
    if (QPushButton* close = CloseBtn())
        connect(close, &QPushButton::clicked, this, [this] { Guard("CloseBtn_Action", [&] { CloseBtn_Action(); }); });
}

bool PositionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mW.data() && (event->type() == QEvent::Close)) {
        // The window takes itself off the list of open main windows while it closes (unless the
        // close is cancelled); look at the binding once it is done.
        QMetaObject::invokeMethod(this, [this] { Guard("CheckBinding", [&] { CheckBinding(); }); }, Qt::QueuedConnection);
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this)
        return QWidget::eventFilter(watched, event);
    for (int row = 0; row < BodyRowTable::kRowCount; ++row) {
        if (event->type() == QEvent::Wheel && w == PosSLD(row)) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // The framework's steps: positive when the wheel turns towards the user.
            const QPoint angle = wheel->angleDelta();
            const int dx = angle.x() > 0 ? -1 : angle.x() < 0 ? 1 : 0;
            const int dy = angle.y() > 0 ? -1 : angle.y() < 0 ? 1 : 0;
            bool handled = true;
            Guard("PosSLD_MouseWheel", [&] { handled = PosSLD_MouseWheel(row, dx, dy); });
            return handled;
        }
        if (event->type() == QEvent::MouseButtonPress && w == PosST(row)) {
            Guard("PosST_MouseDown", [&] { PosST_MouseDown(row); });
            return false;
        }
        if (event->type() == QEvent::KeyPress && w == NamePosST(row)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            Guard("NamePosST_KeyDown", [&] { NamePosST_KeyDown(row); });
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- binding --------------------------------------------------------------------------------

PaletteWindowSide* PositionWindow::Side() const
{
    return IsOpenMainWindow(mW) ? PaletteWindowSide::Of(mW) : nullptr;
}

void PositionWindow::Watch(QWidget* mainWindow)
{
    if (mW == mainWindow)
        return;
    if (mW) {
        mW->removeEventFilter(this);
        disconnect(mW, nullptr, this, nullptr);
    }
    mW = mainWindow;
    if (mainWindow) {
        mainWindow->installEventFilter(this);
        connect(mainWindow, &QObject::destroyed, this, [this] {
            QMetaObject::invokeMethod(this, [this] { Guard("CheckBinding", [&] { CheckBinding(); }); },
                                      Qt::QueuedConnection);
        });
    }
}

void PositionWindow::DoShow(QWidget* mainWindow, bool show)
{
    PaletteWindowSide* side = PaletteWindowSide::Of(mainWindow);
    if (!side || mClosed)
        return;
    Watch(mainWindow);
    mRobo = side->TargetRobot();
    {
        FlagScope setting(mSetting);
        if (mRobo) {
            RoboVisCB()->setChecked(mRobo->mVisible);
            RoboNameEF()->setText(mRobo->mName);
            for (int row = 0; row < BodyRowTable::kBodyRowCount; ++row)
                PosSLD(row)->setValue(BodyRowTable::SliderOfModelValue(row, BodyRowTable::LoadedField(*mRobo, row)));
            mHasBracketColor = mRobo->mHasBracketColor;
            mBracketColor = mRobo->mBracketColor;
            BracketRT()->SetFillColor(mBracketColor);
            HasBracketCB()->setChecked(mHasBracketColor);
        }
    }
    MakeRoboList();
    FloatOver(this, mainWindow);
    if (show) {
        QWidget::show(); // first, so that the window manager frames it where it opens it
        PlaceBeside(mainWindow);
    }
}

void PositionWindow::PlaceBeside(QWidget* mainWindow)
{
    const QRect main = mainWindow->geometry();
    const int left = PalettePlacement::PaletteLeft(main.x(), main.width(), kWidth, PalettePlacement::ScreenOf(mainWindow));
    // The content's Left is what is placed; its Top stays where the window opened. The whole
    // frame is kept inside the available area of the main window's monitor.
    platform::FramesOnScreen::Place(this, mainWindow, QPoint(left, geometry().y()));
}

void PositionWindow::MakeRoboList()
{
    FlagScope setting(mSetting);
    QComboBox* list = RoboPM();
    list->clear();
    if (PaletteWindowSide* side = Side())
        for (const auto& robot : side->Robots())
            list->addItem(robot ? robot->mName : QString());
    list->setCurrentIndex(-1);
}

void PositionWindow::RoboPM_Change()
{
    if (mSetting)
        return;
    const int k = RoboPM()->currentIndex();
    if (k < 0)
        return;
    // The robots may have been rebuilt since the list was filled: a row without its robot does
    // nothing.
    PaletteWindowSide* side = Side();
    if (side && k < static_cast<int>(side->Robots().size()))
        side->DoChangeTargetRobo(k);
    if (QComboBox* list = RoboPM())
        list->setCurrentIndex(-1);
}

void PositionWindow::CheckBinding()
{
    if (mClosed || IsOpenMainWindow(mW))
        return;
    if (QWidget* front = FrontMainWindow())
        DoShow(front, false);
    else
        close();
}

// ---- closing ---------------------------------------------------------------------------------

void PositionWindow::CloseBtn_Action()
{
    close();
}

bool PositionWindow::_FileClose_Action()
{
    close();
    return false; // not handled: nothing else closes
}

void PositionWindow::Event_Close()
{
    if (ZylAction::gPosWin == this)
        ZylAction::gPosWin = nullptr;
    PositionEditWindow::ClosePaletteEditor(this);
    Watch(nullptr);
}

void PositionWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (mClosed)
        return;
    mClosed = true;
    Guard("Event_Close", [&] { Event_Close(); });
}
