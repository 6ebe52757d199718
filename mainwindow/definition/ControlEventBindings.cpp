/*
 * Maps a control's name to a function that wires that control's events to members of the window.
 * Each table entry casts the plain QWidget to the kind it needs, does nothing if the cast fails,
 * and otherwise connects signals or fills callbacks at once, while Open work is only queued for
 * the caller to run. When an event arrives, its lambda goes through Run or RunBool, which tell the
 * optional trace and then call the member behind the window's guard. The lambdas hold the window
 * by reference and the control by plain pointer, so both must still exist when one runs.
 */
#include "mainwindow/definition/ControlEventBindings.h"

#include "platform/BevelButton.h"
#include "platform/EventHook.h"
#include "platform/ShapeControl.h"
#include "platform/UpDownArrows.h"
#include "widgets/MyPicBtnClass.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>

namespace ActionWindowLayout {

namespace {

using Queue = ActionWindow::OpenQueue;

// Returns a reference so that SetDispatchTrace can replace the function in place. It starts empty,
// which is why Run and RunBool test it before calling.
DispatchTrace& Trace()
{
    static DispatchTrace trace;
    return trace;
}

using W = ActionWindow;

// Runs a handler behind the window's guard, after telling the trace.
void Run(const char* where, QWidget* control, const std::function<void()>& body)
{
    // The trace is told before the guard is entered, so it also hears of handlers that go on to
    // fail. The keys are 0 because the events that come this way carry no modifiers.
    if (Trace())
        Trace()(where, control, 0);
    W::Guard(where, body);
}

// The variant for handlers that answer yes or no: the guard's result goes back to the caller,
// which hands it on for wheel and context menu events. Only Down passes real modifier keys; the
// others leave them at 0.
bool RunBool(const char* where, QWidget* control, const std::function<bool()>& body, int32_t keys = 0)
{
    if (Trace())
        Trace()(where, control, keys);
    return W::GuardBool(where, body);
}

// Each binding names its handler as the report of a failure shows it ("ServoSLD_ValueChanged").
template <class C>
void Open(W& w, C* c, Queue& opens, void (W::*handler)(C*), const char* where)
{
    // The inner lambda may capture by reference because it is used up within the call, but the
    // queued one copies the control, handler and name since it outlives this function. Only the
    // pointer of the name is kept, so pass a string literal.
    opens.push_back([&w, c, handler, where] { Run(where, c, [&] { (w.*handler)(c); }); });
}

// A picture button opens in creation order: it takes its picture and raises its Open event.
void OpenPictureButton(W& w, MyPicBtnClass* b, Queue& opens, void (W::*handler)(MyPicBtnClass*), const char* where)
{
    // Without a handler the button's Open callback is left as it was. The opening below is queued
    // all the same, because the button takes its picture there: AddRoboBtn has no Open handler and
    // is still opened.
    if (handler)
        b->Open = [&w, b, handler, where] { Run(where, b, [&] { (w.*handler)(b); }); };
    opens.push_back([b] { b->Event_Open(); });
}

// Assigns the button's single callback, so a second call for the same button would replace the
// first handler. The handler must not be null; Picture checks that before calling.
void PictureAction(W& w, MyPicBtnClass* b, void (W::*handler)(MyPicBtnClass*), const char* where)
{
    b->Action = [&w, b, handler, where] { Run(where, b, [&] { (w.*handler)(b); }); };
}

// A template so that it serves both QSlider and QScrollBar, which share the signal through
// QAbstractSlider. The signal's new value is dropped, and the handler gets the control to read it
// from. Values set by code raise the signal too if they differ from the current one, unless
// signals are blocked.
template <class C>
void ValueChanged(W& w, C* c, void (W::*handler)(C*), const char* where)
{
    QObject::connect(c, &QAbstractSlider::valueChanged, &w, [&w, c, handler, where] {
        Run(where, c, [&] { (w.*handler)(c); });
    });
}

void MouseWheel(W& w, QSlider* c, bool (W::*handler)(QSlider*, int32_t, int32_t, int32_t, int32_t), const char* where)
{
    // The handler's bool is returned to the event hook, unlike the signal connections, where there
    // is nobody to take a result.
    platform::EventHook::Of(c)->OnWheel([&w, c, handler, where](int x, int y, int dx, int dy) {
        return RunBool(where, c, [&] { return (w.*handler)(c, x, y, dx, dy); });
    });
}

// Uses toggled and not clicked, so a change of state made by code also reaches the handler, while
// setting the state the box already has does not.
void CheckAction(W& w, QCheckBox* c, void (W::*handler)(QCheckBox*), const char* where)
{
    QObject::connect(c, &QCheckBox::toggled, &w, [&w, c, handler, where] { Run(where, c, [&] { (w.*handler)(c); }); });
}

void BevelAction(W& w, platform::BevelButton* c, void (W::*handler)(QPushButton*), const char* where)
{
    QObject::connect(c, &platform::BevelButton::action, &w,
                     [&w, c, handler, where] { Run(where, c, [&] { (w.*handler)(c); }); });
}

// The two directions have separate names so that the trace and a failure report tell which arrow
// was pressed.
void Arrows(W& w, platform::UpDownArrows* c, void (W::*up)(QWidget*), const char* upWhere, void (W::*down)(QWidget*),
            const char* downWhere)
{
    QObject::connect(c, &platform::UpDownArrows::up, &w, [&w, c, up, upWhere] { Run(upWhere, c, [&] { (w.*up)(c); }); });
    QObject::connect(c, &platform::UpDownArrows::down, &w,
                     [&w, c, down, downWhere] { Run(downWhere, c, [&] { (w.*down)(c); }); });
}

using Shape = platform::ShapeControl;

void Enter(W& w, Shape* c, void (W::*handler)(Shape*), const char* where)
{
    QObject::connect(c, &Shape::mouseEntered, &w, [&w, c, handler, where] { Run(where, c, [&] { (w.*handler)(c); }); });
}

void Exit(W& w, Shape* c, void (W::*handler)(Shape*), const char* where)
{
    QObject::connect(c, &Shape::mouseExited, &w, [&w, c, handler, where] { Run(where, c, [&] { (w.*handler)(c); }); });
}

void Down(W& w, Shape* c, bool (W::*handler)(Shape*, int32_t, int32_t, int32_t), const char* where)
{
    QObject::connect(c, &Shape::mouseDown, &w, [&w, c, handler, where](int x, int y, Qt::KeyboardModifiers keys) {
        // The modifier flags become one integer, passed both to the handler and to the trace. An
        // Alt-press alone gives 0x08000000, a press without modifiers 0. The handler's bool ends
        // here, as a signal takes no answer.
        const auto held = static_cast<int32_t>(keys.toInt());
        RunBool(where, c, [&] { return (w.*handler)(c, x, y, held); }, held);
    });
}

// The dots of the servo panel and the robot bar: MouseEnter, MouseExit, Open, MouseDown.
struct DotHandlers {
    // ZYL_DOT fills these fields by position, so their order must match the macro. The first three
    // have the same type: swapping two of them would still compile and send events to the wrong
    // handler.
    void (W::*enter)(Shape*);
    void (W::*exit)(Shape*);
    void (W::*open)(Shape*);
    bool (W::*down)(Shape*, int32_t, int32_t, int32_t);
    const char *enterName, *exitName, *openName, *downName;
};

Binder GroupDot(DotHandlers h)
{
    // The handlers are copied into the binder, which lives on in the table long after GroupDot has
    // returned.
    return [h](W& w, QWidget* control, Queue& opens) {
        auto* c = qobject_cast<Shape*>(control);
        if (!c)
            return;
        Enter(w, c, h.enter, h.enterName);
        Exit(w, c, h.exit, h.exitName);
        Open(w, c, opens, h.open, h.openName);
        Down(w, c, h.down, h.downName);
    };
}

// Builds the member pointers and the reported names from one word, so they cannot drift apart:
// ZYL_DOT(CameraDV) gives &W::CameraDV_MouseEnter and "CameraDV_MouseEnter", and so on. The window
// must declare all four members for the family, or the line does not compile.
#define ZYL_DOT(Family)                                                                               \
    GroupDot({&W::Family##_MouseEnter, &W::Family##_MouseExit, &W::Family##_Open, &W::Family##_MouseDown, \
              #Family "_MouseEnter", #Family "_MouseExit", #Family "_Open", #Family "_MouseDown"})

// Binders of picture buttons: an optional Open, an optional Action.
Binder Picture(void (W::*open)(MyPicBtnClass*), const char* openName, void (W::*action)(MyPicBtnClass*),
               const char* actionName, bool actionFirst = false)
{
    return [=](W& w, QWidget* control, Queue& opens) {
        auto* b = qobject_cast<MyPicBtnClass*>(control);
        if (!b)
            return;
        // The flag only moves the Action assignment before or after the Open step. A null action
        // is skipped, which leaves the button's callback untouched, as for DelRoboBtn.
        if (actionFirst && action)
            PictureAction(w, b, action, actionName);
        OpenPictureButton(w, b, opens, open, openName);
        if (!actionFirst && action)
            PictureAction(w, b, action, actionName);
    };
}

Binder Bevel(void (W::*open)(QPushButton*), const char* openName, void (W::*action)(QPushButton*),
             const char* actionName, bool actionFirst = false)
{
    return [=](W& w, QWidget* control, Queue& opens) {
        auto* b = qobject_cast<platform::BevelButton*>(control);
        if (!b)
            return;
        // Captures by reference because it is called only before the binder returns; the lambda it
        // queues copies what it needs. Unlike a picture button, a bevel button without an Open
        // handler queues nothing.
        auto bindOpen = [&] {
            if (open)
                opens.push_back([&w, b, open, openName] { Run(openName, b, [&] { (w.*open)(b); }); });
        };
        if (!actionFirst)
            bindOpen();
        if (action)
            BevelAction(w, b, action, actionName);
        if (actionFirst)
            bindOpen();
    };
}

} // namespace

void SetDispatchTrace(DispatchTrace trace)
{
    // Run and RunBool look the trace up at each event, so a new one also applies to controls bound
    // earlier. An empty function turns tracing off.
    Trace() = std::move(trace);
}

const QHash<QString, Binder>& ControlEventBinders()
{
    // Built on the first call and kept until the program ends. Controls that share a name share
    // one binder, as all the ServoSLD sliders do, so a binder must keep no state of its own.
    // Captions such as RightArmST have no entry: a caller must check that a binder was found,
    // since calling an empty one throws.
    static const QHash<QString, Binder> binders = {
        // The servo panel.
        {"BodyGB",
         [](W& w, QWidget* control, Queue&) {
             auto* box = qobject_cast<QGroupBox*>(control);
             if (!box)
                 return;
             // Two callbacks: the first gets the menu to fill and the pointer's position, the
             // second the item chosen from it. Both hand their bool back to the hook.
             platform::EventHook::Of(box)->OnContextMenu(
                 [&w, box](QMenu* menu, int x, int y) {
                     return RunBool("BodyGB_ConstructContextualMenu", box,
                                         [&] { return w.BodyGB_ConstructContextualMenu(box, menu, x, y); });
                 },
                 [&w, box](QAction* item) {
                     return RunBool("BodyGB_ContextualMenuAction", box,
                                         [&] { return w.BodyGB_ContextualMenuAction(box, item); });
                 });
         }},
        {"ServoSLD",
         [](W& w, QWidget* control, Queue& opens) {
             auto* c = qobject_cast<QSlider*>(control);
             if (!c)
                 return;
             // Open is only queued while the value signal is connected right away, so a value that
             // changes while the queue runs already reaches ServoSLD_ValueChanged.
             Open(w, c, opens, &W::ServoSLD_Open, "ServoSLD_Open");
             ValueChanged(w, c, &W::ServoSLD_ValueChanged, "ServoSLD_ValueChanged");
             MouseWheel(w, c, &W::ServoSLD_MouseWheel, "ServoSLD_MouseWheel");
         }},
        {"ServoCB",
         [](W& w, QWidget* control, Queue& opens) {
             auto* c = qobject_cast<QCheckBox*>(control);
             if (!c)
                 return;
             Open(w, c, opens, &W::ServoCB_Open, "ServoCB_Open");
             CheckAction(w, c, &W::ServoCB_Action, "ServoCB_Action");
         }},
        {"LRCopyCB", Picture(&W::LRCopyCB_Open, "LRCopyCB_Open", &W::LRCopyCB_Action, "LRCopyCB_Action")},
        {"ServoLA",
         [](W& w, QWidget* control, Queue&) {
             if (auto* c = qobject_cast<platform::UpDownArrows*>(control))
                 Arrows(w, c, &W::ServoLA_Up, "ServoLA_Up", &W::ServoLA_Down, "ServoLA_Down");
         }},
        {"ServoDV",
         [](W& w, QWidget* control, Queue& opens) {
             auto* c = qobject_cast<Shape*>(control);
             if (!c)
                 return;
             // Spelled out instead of using ZYL_DOT because the binding order differs: Open, Exit,
             // Enter, Down here, against Enter, Exit, Open, Down in GroupDot.
             Open(w, c, opens, &W::ServoDV_Open, "ServoDV_Open");
             Exit(w, c, &W::ServoDV_MouseExit, "ServoDV_MouseExit");
             Enter(w, c, &W::ServoDV_MouseEnter, "ServoDV_MouseEnter");
             Down(w, c, &W::ServoDV_MouseDown, "ServoDV_MouseDown");
         }},
        {"DefaultOV", ZYL_DOT(DefaultOV)},
        {"ServoMoveOV", ZYL_DOT(ServoMoveOV)},
        {"ServoOnOV", ZYL_DOT(ServoOnOV)},
        {"ServoOffOV", ZYL_DOT(ServoOffOV)},
        {"ReadServoOV", ZYL_DOT(ReadServoOV)},
        // The robot bar.
        {"DirectionBB", Bevel(&W::DirectionBB_Open, "DirectionBB_Open", &W::DirectionBB_Action, "DirectionBB_Action")},
        {"AddRoboBtn", Picture(nullptr, nullptr, &W::AddRoboBtn_Action, "AddRoboBtn_Action")},
        {"DelRoboBtn", Picture(&W::DelRoboBtn_Open, "DelRoboBtn_Open", nullptr, nullptr)},
        {"RoboBB", Bevel(&W::RoboBB_Open, "RoboBB_Open", &W::RoboBB_Action, "RoboBB_Action")},
        {"BodyPosBtn", Picture(&W::BodyPosBtn_Open, "BodyPosBtn_Open", &W::BodyPosBtn_Action, "BodyPosBtn_Action", true)},
        {"OtherMotorBB",
         Bevel(&W::OtherMotorBB_Open, "OtherMotorBB_Open", &W::OtherMotorBB_Action, "OtherMotorBB_Action")},
        {"ServoStatusOV",
         [](W& w, QWidget* control, Queue&) {
             auto* c = qobject_cast<Shape*>(control);
             if (!c)
                 return;
             Enter(w, c, &W::ServoStatusOV_MouseEnter, "ServoStatusOV_MouseEnter");
             Exit(w, c, &W::ServoStatusOV_MouseExit, "ServoStatusOV_MouseExit");
             Down(w, c, &W::ServoStatusOV_MouseDown, "ServoStatusOV_MouseDown");
         }},
        // The status line.
        {"InfoST",
         [](W& w, QWidget* control, Queue& opens) {
             if (auto* c = qobject_cast<QLabel*>(control))
                 Open(w, c, opens, &W::InfoST_Open, "InfoST_Open");
         }},
        {"CubeCB",
         [](W& w, QWidget* control, Queue&) {
             if (auto* c = qobject_cast<QCheckBox*>(control))
                 CheckAction(w, c, &W::CubeCB_Action, "CubeCB_Action");
         }},
        {"FloorCB",
         [](W& w, QWidget* control, Queue&) {
             if (auto* c = qobject_cast<QCheckBox*>(control))
                 CheckAction(w, c, &W::FloorCB_Action, "FloorCB_Action");
         }},
        {"SkyRT",
         [](W& w, QWidget* control, Queue&) {
             auto* c = qobject_cast<Shape*>(control);
             if (!c)
                 return;
             Enter(w, c, &W::SkyRT_MouseEnter, "SkyRT_MouseEnter");
             Exit(w, c, &W::SkyRT_MouseExit, "SkyRT_MouseExit");
             Down(w, c, &W::SkyRT_MouseDown, "SkyRT_MouseDown");
         }},
        // The camera group.
        {"CameraSLD",
         [](W& w, QWidget* control, Queue&) {
             auto* c = qobject_cast<QSlider*>(control);
             if (!c)
                 return;
             ValueChanged(w, c, &W::CameraSLD_ValueChanged, "CameraSLD_ValueChanged");
             MouseWheel(w, c, &W::CameraSLD_MouseWheel, "CameraSLD_MouseWheel");
         }},
        {"CameraLA",
         [](W& w, QWidget* control, Queue&) {
             if (auto* c = qobject_cast<platform::UpDownArrows*>(control))
                 Arrows(w, c, &W::CameraLA_Up, "CameraLA_Up", &W::CameraLA_Down, "CameraLA_Down");
         }},
        {"CameraDEFAULT",
         [](W& w, QWidget* control, Queue& opens) {
             auto* c = qobject_cast<Shape*>(control);
             if (!c)
                 return;
             Down(w, c, &W::CameraDEFAULT_MouseDown, "CameraDEFAULT_MouseDown");
             Enter(w, c, &W::CameraDEFAULT_MouseEnter, "CameraDEFAULT_MouseEnter");
             Exit(w, c, &W::CameraDEFAULT_MouseExit, "CameraDEFAULT_MouseExit");
             Open(w, c, opens, &W::CameraDEFAULT_Open, "CameraDEFAULT_Open");
         }},
        {"CameraDV", ZYL_DOT(CameraDV)},
        {"AmbientSlider",
         [](W& w, QWidget* control, Queue&) {
             if (auto* c = qobject_cast<QSlider*>(control))
                 ValueChanged(w, c, &W::AmbientSlider_ValueChanged, "AmbientSlider_ValueChanged");
         }},
        // The playback and tool row.
        {"PlayPB", Picture(nullptr, nullptr, &W::PlayPB_Action, "PlayPB_Action")},
        {"PausePB", Picture(&W::PausePB_Open, "PausePB_Open", &W::PausePB_Action, "PausePB_Action")},
        {"KillActionPB", Picture(nullptr, nullptr, &W::KillActionPB_Action, "KillActionPB_Action")},
        {"WriteCB", Picture(nullptr, nullptr, &W::WriteCB_Action, "WriteCB_Action")},
        {"MoveReadBB", Picture(&W::MoveReadBB_Open, "MoveReadBB_Open", &W::MoveReadBB_Action, "MoveReadBB_Action")},
        {"PlaySLD",
         [](W& w, QWidget* control, Queue&) {
             // This control has to be a QScrollBar: a cast to QSlider would give null and leave it
             // unbound, as the two classes are only siblings under QAbstractSlider.
             if (auto* c = qobject_cast<QScrollBar*>(control))
                 ValueChanged(w, c, &W::PlaySLD_ValueChanged, "PlaySLD_ValueChanged");
         }},
        {"GroundingBB", Picture(nullptr, nullptr, &W::GroundingBB_Action, "GroundingBB_Action")},
        {"BodyGroundingBtn",
         Picture(&W::BodyGroundingBtn_Open, "BodyGroundingBtn_Open", &W::BodyGroundingBtn_Action,
                 "BodyGroundingBtn_Action")},
        {"SavePoseSizeBB", Bevel(&W::SavePoseSizeBB_Open, "SavePoseSizeBB_Open", nullptr, nullptr)},
        {"SavePoseCB", Picture(nullptr, nullptr, &W::SavePoseCB_Action, "SavePoseCB_Action")},
        // Parked controls with handlers.
        {"BevelButton1",
         Bevel(&W::BevelButton1_Open, "BevelButton1_Open", &W::BevelButton1_Action, "BevelButton1_Action", true)},
    };
    return binders;
}

} // namespace ActionWindowLayout
