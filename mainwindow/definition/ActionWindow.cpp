/*
 * Builds the main window and keeps its controls placed while it is resized and closed. The
 * constructor turns layout tables into controls and timers, collecting Open handlers in a queue
 * that it runs once every control exists. Controls tied to edges are remembered with the frame
 * they have at the design size; a resize of the content area reaches them through the event
 * filter, which recomputes each frame from that record. Handlers started here run through a guard
 * that names them in its report, and one closed flag separates a closed window from one destroyed
 * while still open.
 */
#include "mainwindow/definition/ActionWindow.h"

#include "mainwindow/definition/ActionWindowLayout.h"
#include "mainwindow/definition/LayoutRows.h"
#include "mainwindow/definition/ActionWindowNames.h"
#include "menus/MenuBar1.h"
#include "menus/QtMenuBar.h"
#include "menus/ZylRobo.h"
#include "model/roboMODEL.h"
#include "platform/HandlerGuard.h"
#include "platform/NilObjectError.h"
#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>

namespace {

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 645;
constexpr int kMaxSize = 32000;

// Lays the window out at its present size at once, also while it is hidden (Qt would wait
// for the window to show), so that the content area has its true size.
void LayOutNow(QMainWindow* window)
{
    if (QLayout* layout = window->layout()) {
        // A layout that still counts as valid ignores activate(), so it has to be invalidated
        // first.
        layout->invalidate();
        layout->activate();
    }
}

QString LayoutName(const char* batch)
{
    return QStringLiteral("ActionWindow.") + QLatin1String(batch);
}

} // namespace

ActionWindow::ActionWindow()
{
    // Qt deletes the window itself once a close is accepted, so it must be created with new, and
    // pointers to it end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers(this);
    OpenQueue opens;
    // The queue is moved to a local first, which leaves mOpens empty and keeps the loop's
    // iterators valid whatever a handler does to the member.
    opens.swap(mOpens);
    for (const auto& open : opens)
        open(); // each Open handler runs behind its own guard
    // Two separate guards, so a failure in Event_Open does not keep the names from being given.
    Guard("Event_Open", [this] { Event_Open(); });
    Guard("ActionWindowNames", [this] { ActionWindowNames::Give(*this); });
}

ActionWindow::~ActionWindow()
{
    if (!mClosed && mWinID > 0) // destroyed without a close (end of a test, end of the run)
        ZylRobo::RemoveActiveWindow(mWinID);
    if (mAction)
        mAction->mChasing = nullptr; // the run may outlive the window; its busy wheel does not
    // The fields that hold objects and texts, released in this order.
    mOrent.reset();
    mRobo.reset();
    mAction.reset();
    mFile.clear();
    mPrevSave.clear();
    mRobots.clear();
    mCommMode.clear();
    mInfo.reset();
}

// ---- construction ----------------------------------------------------------------------------

void ActionWindow::Layout()
{
    menus::QtMenuBar::Install(MenuBar1::Instance(), this);
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("ContentArea"));
    // Lets eventFilter see the content area's resizes, which drive the edge locks.
    mContent->installEventFilter(this);
    setCentralWidget(mContent);

    // The designer settings: a resizable document window whose content area is 800 x 645 and
    // never smaller; the grey back colour is switched on by the Open event.
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    // The menu bar takes its height from the window, so it is added here to leave the content area
    // its full design height.
    setMinimumSize(kDesignWidth, kDesignHeight + bar);
    setMaximumSize(kMaxSize, kMaxSize);
    resize(kDesignWidth, kDesignHeight + bar);
    mContent->setAutoFillBackground(false);
    QPalette palette = mContent->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    mContent->setPalette(palette);
    setWindowTitle(QStringLiteral("Zyl \u30A2\u30AF\u30B7\u30E7\u30F3\u30FB\u30B7\u30DF\u30E5\u30EC\u30FC\u30BF"));
}

void ActionWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    _CreateControls5();
    _CreateControls6();
    _CreateControls7();
    _CreateControls8();
    // The keyboard order inside each box, as the controls' tab indexes give it.
    platform::ControlTable::OrderTabs(mContent);
}

void ActionWindow::_CreateControls0() { CreateBatch(ActionWindowLayout::Batch0()); }
void ActionWindow::_CreateControls1() { CreateBatch(ActionWindowLayout::Batch1()); }
void ActionWindow::_CreateControls2() { CreateBatch(ActionWindowLayout::Batch2()); }
void ActionWindow::_CreateControls3() { CreateBatch(ActionWindowLayout::Batch3()); }
void ActionWindow::_CreateControls4() { CreateBatch(ActionWindowLayout::Batch4()); }
void ActionWindow::_CreateControls5() { CreateBatch(ActionWindowLayout::Batch5()); }
void ActionWindow::_CreateControls6() { CreateBatch(ActionWindowLayout::Batch6()); }
void ActionWindow::_CreateControls7() { CreateBatch(ActionWindowLayout::Batch7()); }
void ActionWindow::_CreateControls8() { CreateBatch(ActionWindowLayout::Batch8()); }

void ActionWindow::CreateBatch(const QList<platform::ControlSpec>& table)
{
    for (const platform::ControlSpec& row : table) {
        // The name is noted before the control is made, so a row that fails still appears in the
        // creation order.
        mCreationOrder.append(platform::ControlRegistry::ObjectName(row.name, row.index));
        if (row.kind == QLatin1String("Timer")) {
            const int mode = row.properties.value(QStringLiteral("mode"), 0).toInt();
            auto* timer = new platform::Timer(this, row.properties.value(QStringLiteral("period"), 1000).toInt());
            timer->setObjectName(row.name);
            mTimers.insert(row.name, timer);
            // The handler is bound before SetMode can start the timer, so no tick can come without
            // one.
            BindTimer(row.name, timer);
            // Values other than 1 and 2 leave the timer off, as does a row without a mode.
            timer->SetMode(mode == 2   ? platform::Timer::Mode::Multiple
                           : mode == 1 ? platform::Timer::Mode::Single
                                       : platform::Timer::Mode::Off);
            continue;
        }
        QWidget* control = CreateOne(row);
        BindControl(row.name, control, mOpens);
    }
}

QWidget* ActionWindow::CreateOne(const platform::ControlSpec& row)
{
    // Creation, code-set and designer properties (the table's values), registration.
    QWidget* control = LayoutKinds().Create(mContent, ActionWindowLayout::WithCodeSetProperties(row), mControls);
    if (!control)
        throw platform::NilObjectError(platform::ControlRegistry::ObjectName(row.name, row.index).toStdString());
    const QVariantMap& p = row.properties;
    const bool anyLock = p.contains(QStringLiteral("lockLeft")) || p.contains(QStringLiteral("lockTop")) ||
                         p.contains(QStringLiteral("lockRight")) || p.contains(QStringLiteral("lockBottom"));
    // Only direct children of the content area are recorded. An edge the row leaves out counts as
    // locked for left and top and as free for right and bottom: a row giving just lockRight as
    // true therefore stretches instead of moving.
    if (anyLock && control->parentWidget() == mContent) {
        mLocked.push_back({control, QRect(row.left, row.top, row.width, row.height),
                           p.value(QStringLiteral("lockLeft"), true).toBool(),
                           p.value(QStringLiteral("lockTop"), true).toBool(),
                           p.value(QStringLiteral("lockRight"), false).toBool(),
                           p.value(QStringLiteral("lockBottom"), false).toBool()});
    }
    return control;
}

QWidget* ActionWindow::ContentArea() const
{
    return mContent;
}

void ActionWindow::ResizeContent(int width, int height)
{
    const int bar = menuBar() && menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
    resize(width, height + bar);
    LayOutNow(this);
    // Second pass: the shortfall is added to the window's height. If 700 was asked for and the
    // content area came out at 680, the window grows by 20.
    if (mContent->size() != QSize(width, height)) { // the menu bar took another height
        const int extra = height - mContent->height();
        resize(width, this->height() + extra);
        LayOutNow(this);
    }
    // Called directly because Qt holds back resize events while a widget is hidden, and the event
    // filter would then not run.
    ApplyEdgeLocks();
}

QString ActionWindow::Title() const
{
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

// Computes each frame from the design-size record, never from the current geometry, so repeated
// calls do not add up. With the content area 1000 wide, dx is 200: a control designed at left 300
// and 400 wide becomes 600 wide when tied left and right, or moves to left 500 when tied only
// right. Without a right or bottom lock that axis keeps its designed values.
void ActionWindow::ApplyEdgeLocks()
{
    if (!mContent)
        return;
    const int dx = mContent->width() - kDesignWidth;
    const int dy = mContent->height() - kDesignHeight;
    for (const Locked& lock : mLocked) {
        if (!lock.control)
            continue;
        QRect r = lock.designed;
        if (lock.right && lock.left)
            r.setWidth(r.width() + dx);
        else if (lock.right)
            r.moveLeft(r.left() + dx);
        if (lock.bottom && lock.top)
            r.setHeight(r.height() + dy);
        else if (lock.bottom)
            r.moveTop(r.top() + dy);
        lock.control->setGeometry(r);
    }
}

// Keeps the control's size. A null control is ignored here, while PlaceControl throws for it.
void ActionWindow::MoveControlTo(QWidget* control, int left, int top)
{
    if (!control || !mContent)
        return;
    PlaceControl(control, QRect(QPoint(left, top), control->size()));
}

QRect ActionWindow::ControlFrame(const QWidget* control) const
{
    if (!control)
        throw platform::NilObjectError("ControlFrame");
    if (control->parentWidget() == mContent)
        return control->geometry();
    // For a control nested in a box, geometry() is relative to the box, so its origin is mapped up
    // to the content area.
    return QRect(control->mapTo(mContent, QPoint(0, 0)), control->size());
}

void ActionWindow::PlaceControl(QWidget* control, const QRect& frame)
{
    if (!control)
        throw platform::NilObjectError("PlaceControl");
    QWidget* parent = control->parentWidget();
    if (parent != mContent) {
        const QPoint origin = parent ? parent->mapTo(mContent, QPoint(0, 0)) : QPoint();
        // Converts back to the parent's coordinates: in a box at (100, 50), a frame at (130, 80)
        // is set as (30, 30).
        control->setGeometry(frame.translated(-origin));
        return;
    }
    control->setGeometry(frame);
    const auto lock = std::find_if(mLocked.begin(), mLocked.end(), [control](const Locked& l) { return l.control == control; });
    // Renews the record with the same edges; otherwise the next resize would put the control back
    // at its former place.
    if (lock != mLocked.end())
        LockEdges(control, lock->left, lock->top, lock->right, lock->bottom);
}

void ActionWindow::LockEdges(QWidget* control, bool left, bool top, bool right, bool bottom)
{
    if (!control)
        throw platform::NilObjectError("LockEdges");
    if (control->parentWidget() != mContent)
        return;
    // Brings the content area to its true size first, since dx and dy below are measured from it.
    LayOutNow(this);
    // The frame the control would have at the designer size, so that ApplyEdgeLocks puts it
    // back where it is now at the present size.
    const int dx = mContent->width() - kDesignWidth;
    const int dy = mContent->height() - kDesignHeight;
    // The inverse of the sums in ApplyEdgeLocks: with the content area 1000 wide, a control tied
    // only right and now at left 700 is recorded at 500, and adding dx of 200 gives 700 again.
    QRect designed = control->geometry();
    if (right && left)
        designed.setWidth(designed.width() - dx);
    else if (right)
        designed.moveLeft(designed.left() - dx);
    if (bottom && top)
        designed.setHeight(designed.height() - dy);
    else if (bottom)
        designed.moveTop(designed.top() - dy);
    // An existing record is overwritten, because a second one for the same control would be
    // applied after it and win.
    for (Locked& lock : mLocked) {
        if (lock.control == control) {
            lock = {control, designed, left, top, right, bottom};
            return;
        }
    }
    mLocked.push_back({control, designed, left, top, right, bottom});
}

// ---- framework events ------------------------------------------------------------------------

void ActionWindow::Guard(const char* where, const std::function<void()>& body)
{
    platform::HandlerGuard::Run(LayoutName(where), body);
}

bool ActionWindow::GuardBool(const char* where, const std::function<bool()>& body)
{
    // Stays false when the body throws before returning, so a failed handler counts as answering
    // no.
    bool result = false;
    platform::HandlerGuard::Run(LayoutName(where), [&] { result = body(); });
    return result;
}

void ActionWindow::closeEvent(QCloseEvent* event)
{
    // A repeated close is accepted without asking again or running Event_Close a second time.
    if (mClosed) {
        event->accept();
        return;
    }
    // A failing question is reported and the close goes on: a window that could never close
    // would keep the whole application from quitting.
    bool keepOpen = false;
    platform::HandlerGuard::Run(LayoutName("Event_CancelClose"), [this, &keepOpen] {
        keepOpen = Event_CancelClose(QCoreApplication::closingDown());
    });
    if (keepOpen) {
        event->ignore();
        return;
    }
    // Set before Event_Close runs, so a close or activation arriving during that handler finds the
    // window already closed. The destructor also reads it and then leaves the window number alone.
    mClosed = true;
    event->accept();
    Guard("Event_Close", [this] { Event_Close(); });
}

void ActionWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event both when activation is gained and when it is lost; isActiveWindow()
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !mClosed)
        Guard("Event_Activate", [this] { Event_Activate(); });
}

bool ActionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mContent && event->type() == QEvent::Resize)
        ApplyEdgeLocks();
    // The resize is only observed: the event goes on to the base class and still reaches the
    // content area.
    return QMainWindow::eventFilter(watched, event);
}

platform::Timer* ActionWindow::TimerNamed(const char* name) const
{
    // The lookup yields null for an unknown name, which is turned into an exception here so that
    // callers get a usable pointer.
    platform::Timer* timer = mTimers.value(QLatin1String(name));
    if (!timer)
        throw platform::NilObjectError(name);
    return timer;
}
