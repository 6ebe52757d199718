// The binding step of the creation: each control's events go to the window's handlers named
// after the control and the event, each behind HandlerGuard; the Open handler is queued and runs
// after every control exists. One binder per control name (every member of an array gets the
// same bindings and its handler reads the member's index).
#include "mainwindow/definition/ActionWindow.h"
#include "mainwindow/definition/CopyDrop.h"
#include "mainwindow/definition/ControlEventBindings.h"

#include "mainwindow/export/PoseDropReader.h"
#include "menus/FileTypes.h"
#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>

namespace {

using Binder = std::function<void(ActionWindow& w, QWidget* control, ActionWindow::OpenQueue& opens)>;

// Hands the drops of a control to a handler: a drag is accepted when the control accepts drops
// and the handler wants the data; the drop runs the handler. With refuseOtherFiles, files the
// handler does not want are refused instead of being left to the control (a text field would
// insert their names).
class DropForwarder : public QObject {
public:
    using Wants = std::function<bool(const QMimeData*)>;
    using Drop = std::function<void(const QMimeData*)>;
    DropForwarder(QWidget* target, Wants wants, Drop drop, bool refuseOtherFiles = false)
        : QObject(target), mTarget(target), mWants(std::move(wants)), mDrop(std::move(drop)),
          mRefuseOtherFiles(refuseOtherFiles)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (mWants(drag->mimeData())) {
                AcceptAsCopy(drag);
                return true;
            }
            if (mRefuseOtherFiles && drag->mimeData()->hasUrls()) {
                drag->ignore();
                return true;
            }
            return false;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!mWants(drop->mimeData())) {
                if (!mRefuseOtherFiles || !drop->mimeData()->hasUrls())
                    return false;
                drop->ignore();
                return true;
            }
            if (AcceptAsCopy(drop))
                mDrop(drop->mimeData());
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* mTarget;
    Wants mWants;
    Drop mDrop;
    bool mRefuseOtherFiles;
};

void BindRoboSpace(ActionWindow& w, QWidget* control, ActionWindow::OpenQueue& opens)
{
    auto* view = qobject_cast<scene3d::SceneViewWidget*>(control);
    if (!view)
        return;
    auto dragging = std::make_shared<bool>(false);
    QObject::connect(view, &scene3d::SceneViewWidget::MouseLeft, &w, [&w, view] {
        ActionWindow::Guard("RoboSpace_MouseExit", [&] { w.RoboSpace_MouseExit(view); });
    });
    QObject::connect(view, &scene3d::SceneViewWidget::MouseMoved, &w, [&w, view, dragging](QMouseEvent* e) {
        const int x = qRound(e->position().x());
        const int y = qRound(e->position().y());
        // While a button is down the press owns the pointer: its drag follows it, and a press
        // that started no drag (another robot made the target) changes nothing until the
        // release; hover picking resumes with the first move after it.
        if (e->buttons() != Qt::NoButton) {
            if (*dragging)
                ActionWindow::Guard("RoboSpace_MouseDrag", [&] { w.RoboSpace_MouseDrag(view, x, y); });
            return;
        }
        ActionWindow::Guard("RoboSpace_MouseMove", [&] { w.RoboSpace_MouseMove(view, x, y); });
    });
    // The contextual click is the right button; the view shows its own menu from the press, so
    // the desktop's context-menu event is not passed on to the window.
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    QObject::connect(view, &scene3d::SceneViewWidget::MousePressed, &w, [&w, view, dragging](QMouseEvent* e) {
        const int x = qRound(e->position().x());
        const int y = qRound(e->position().y());
        w.mContextualClick = e->button() == Qt::RightButton;
        const bool accepted =
            ActionWindow::GuardBool("RoboSpace_MouseDown", [&] { return w.RoboSpace_MouseDown(view, x, y); });
        // The popup menu takes the rest of a contextual click: no drag follows it.
        *dragging = accepted && !w.mContextualClick;
        w.mContextualClick = false;
    });
    QObject::connect(view, &scene3d::SceneViewWidget::MouseReleased, &w, [dragging](QMouseEvent*) { *dragging = false; });
    QObject::connect(view, &scene3d::SceneViewWidget::WheelTurned, &w, [&w, view](QWheelEvent* e) {
        const int x = qRound(e->position().x());
        const int y = qRound(e->position().y());
        // The handler counts wheel steps positive to the right and down (toward the user), Qt
        // positive away from the user. On X11 Qt reports an Alt wheel turned a quarter (vertical as
        // horizontal and back); the handler makes Alt its own mode, so the wheel is given back as
        // turned.
        QPoint angle = e->angleDelta();
        if (QGuiApplication::platformName() == QLatin1String("xcb") && e->modifiers().testFlag(Qt::AltModifier))
            angle = angle.transposed();
        auto steps = [](int a) { return a / 120 != 0 ? -a / 120 : (a < 0) - (a > 0); };
        const QPoint delta(steps(angle.x()), steps(angle.y()));
        ActionWindow::GuardBool("RoboSpace_MouseWheel",
                                [&] { return w.RoboSpace_MouseWheel(view, x, y, delta.x(), delta.y()); });
    });
    // The view takes dragged text and TIFF and JPEG files; other files are refused.
    new DropForwarder(
        view, [view](const QMimeData* data) { return view->acceptDrops() && PoseDropReader::Accepts(*data); },
        [&w, view](const QMimeData* data) {
            ActionWindow::Guard("RoboSpace_DropObject", [&] { w.RoboSpace_DropObject(view, data, 0); });
        },
        true);
    opens.push_back([&w, view] { ActionWindow::Guard("RoboSpace_Open", [&] { w.RoboSpace_Open(view); }); });
}

void BindMoveEF(ActionWindow& w, QWidget* control, ActionWindow::OpenQueue& opens)
{
    auto* editor = qobject_cast<MyActionFieldClass*>(control);
    if (!editor)
        return;
    // Files dropped onto the editor go to the window; text drops stay the field's own.
    new DropForwarder(
        editor->viewport(),
        [editor](const QMimeData* data) {
            return editor->acceptDrops() && data->hasUrls() && !data->urls().isEmpty() &&
                   data->urls().first().isLocalFile() &&
                   FileTypes::Accepts(QStringLiteral("ROBOSCRIPT;RIZURUZAR;TEXTFILE"), data->urls().first().toLocalFile());
        },
        [&w, editor](const QMimeData* data) {
            ActionWindow::Guard("MoveEF_DropObject", [&] { w.MoveEF_DropObject(editor, data, 0); });
        },
        true);
    opens.push_back([&w, editor] { ActionWindow::Guard("MoveEF_Open", [&] { w.MoveEF_Open(editor); }); });
    QObject::connect(editor, &QPlainTextEdit::cursorPositionChanged, &w, [&w, editor] {
        ActionWindow::Guard("MoveEF_SelChange", [&] { w.MoveEF_SelChange(editor); });
    });
    QObject::connect(editor, &QPlainTextEdit::textChanged, &w, [&w, editor] {
        ActionWindow::Guard("MoveEF_TextChange", [&] { w.MoveEF_TextChange(editor); });
    });
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor, &QWidget::customContextMenuRequested, &w, [&w, editor](const QPoint& pos) {
        QMenu menu(editor);
        const bool own = ActionWindow::GuardBool("MoveEF_ConstructContextualMenu", [&] {
            return w.MoveEF_ConstructContextualMenu(editor, &menu, pos.x(), pos.y());
        });
        if (!own || menu.isEmpty()) {
            std::unique_ptr<QMenu> standard(editor->createStandardContextMenu());
            standard->exec(editor->mapToGlobal(pos));
            return;
        }
        if (QAction* chosen = menu.exec(editor->mapToGlobal(pos)))
            ActionWindow::GuardBool("MoveEF_ContextualMenuAction",
                                    [&] { return w.MoveEF_ContextualMenuAction(editor, chosen); });
    });
}

const QHash<QString, Binder>& Binders()
{
    static const QHash<QString, Binder> binders = {
        {QStringLiteral("RoboSpace"), &BindRoboSpace},
        {QStringLiteral("MoveEF"), &BindMoveEF},
    };
    return binders;
}

using TimerHandler = void (ActionWindow::*)(platform::Timer*);

const QHash<QString, TimerHandler>& TimerHandlers()
{
    static const QHash<QString, TimerHandler> handlers = {
        {QStringLiteral("Timer2"), &ActionWindow::Timer2_Action},
        {QStringLiteral("Timer4"), &ActionWindow::Timer4_Action},
        {QStringLiteral("EditerTimer"), &ActionWindow::EditerTimer_Action},
        {QStringLiteral("Timer3"), &ActionWindow::Timer3_Action},
        {QStringLiteral("ServoDirectMoveTimer"), &ActionWindow::ServoDirectMoveTimer_Action},
        {QStringLiteral("ConflictTimer"), &ActionWindow::ConflictTimer_Action},
        {QStringLiteral("LimitBeepTimer"), &ActionWindow::LimitBeepTimer_Action},
    };
    return handlers;
}

} // namespace

void ActionWindow::BindControl(const QString& name, QWidget* control, OpenQueue& opens)
{
    const auto it = Binders().constFind(name);
    if (it != Binders().constEnd()) {
        (*it)(*this, control, opens);
        return;
    }
    const auto& layout = ActionWindowLayout::ControlEventBinders();
    const auto other = layout.constFind(name);
    if (other != layout.constEnd())
        (*other)(*this, control, opens);
}

void ActionWindow::BindTimer(const QString& name, platform::Timer* timer)
{
    const auto it = TimerHandlers().constFind(name);
    if (it == TimerHandlers().constEnd())
        return;
    const TimerHandler handler = *it;
    const QByteArray where = (name + QStringLiteral("_Action")).toUtf8();
    timer->Action = [this, timer, handler, where] {
        Guard(where.constData(), [&] { (this->*handler)(timer); });
    };
}
