// Drags out of the program editor with the mouse, on X11 (under xvfb-run): two shown main
// windows side by side, real QDrag sessions through the window system. A drag is a move only
// inside the editor it came from; dropped into another window's editor it is a copy, the DELAY
// box refuses text that is no number (dropped or pasted), and after a drag between windows the next click is
// answered. Drops onto the 3D view and the window take what they are given as copies.
#include "../ViewWindowFixture.h"
#include "MouseDrag.h"

#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

#include <array>
#include <functional>

using mainwindowtest::DragData;
using mainwindowtest::DragWithMouse;
using mainwindowtest::ViewWindowFixture;

namespace {

const QString kProgram = QStringLiteral("MOVE G6A,100\rWAIT\rEND\r");

class EditorDragGlTest : public ViewWindowFixture {
protected:
    // Window A (its program saved) at the top left, on top; window B at the bottom right, its
    // editor below A.
    void OpenTwo()
    {
        a = NewWindow(MakeFile(QStringLiteral("a.bas"), "MOVE G6A,100\r\nWAIT\r\nEND\r\n")); // saved as it is
        b = OpenWindow();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        a->move(screen.topLeft());
        b->move(screen.right() + 1 - b->width(), screen.bottom() + 1 - b->height());
        for (ActionWindow* w : {b, a}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        a->raise();
        a->activateWindow();
        ASSERT_EQ(a->MoveEF()->Text(), kProgram);
        ASSERT_FALSE(Modified(a));
        b->MoveEF()->LoadText(QStringLiteral("END\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::widgetAt(b->MoveEF()->viewport()->mapToGlobal(BelowText(b))) ==
                                                 b->MoveEF()->viewport(); }))
            << "window B's editor is hidden";
    }
    // The editor's "WAIT" line selected; returns a point inside the selection.
    QPoint SelectWait(ActionWindow* w)
    {
        MyActionFieldClass* editor = w->MoveEF();
        const QTextBlock line = editor->document()->findBlockByNumber(1);
        QTextCursor cursor(line);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        QTextCursor inside(line);
        inside.setPosition(line.position() + 2);
        return editor->cursorRect(inside).center();
    }
    // A point of the editor's viewport below its last line.
    static QPoint BelowText(ActionWindow* w)
    {
        QWidget* viewport = w->MoveEF()->viewport();
        return QPoint(20, viewport->height() - 10);
    }
    // The window's modified mark after the typing pause.
    static bool Modified(ActionWindow* w)
    {
        w->EditerTimer()->Fire();
        return w->isWindowModified();
    }

    ActionWindow* a = nullptr;
    ActionWindow* b = nullptr;
};

TEST_F(EditorDragGlTest, ALineDraggedIntoAnotherWindowsEditorIsCopied)
{
    OpenTwo();
    const QPoint from = SelectWait(a);
    ASSERT_TRUE(DragWithMouse(a->MoveEF()->viewport(), from, b->MoveEF()->viewport(), BelowText(b)));
    EXPECT_EQ(a->MoveEF()->Text().toStdString(), kProgram.toStdString());
    EXPECT_FALSE(Modified(a));
    EXPECT_EQ(b->MoveEF()->Text().count(QStringLiteral("WAIT")), 1) << b->MoveEF()->Text().toStdString();
}

TEST_F(EditorDragGlTest, TheDelayBoxRefusesALineOfTheProgram)
{
    OpenTwo();
    QLineEdit* delay = a->WriteDelayCB()->lineEdit();
    const QString before = delay->text();
    const QPoint from = SelectWait(a);
    ASSERT_TRUE(DragWithMouse(a->MoveEF()->viewport(), from, delay, delay->rect().center()));
    EXPECT_EQ(delay->text().toStdString(), before.toStdString());
    EXPECT_EQ(a->MoveEF()->Text().toStdString(), kProgram.toStdString());
    EXPECT_FALSE(Modified(a));

    // Pasted through the real X clipboard: a number goes in, other text does not.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const struct {
        const char* name;
        QClipboard::Mode source;
        std::function<void()> send;
    } pastes[] = {
        {"Ctrl+V", QClipboard::Clipboard, [&] { QTest::keyClick(delay, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard, [&] { QTest::keyClick(delay, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"middle click", QClipboard::Selection, [&] { QTest::mouseClick(delay, Qt::MiddleButton, {}, QPoint(4, 4)); }},
    };
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        delay->setText(before);
        clipboard->setText(QStringLiteral("WAIT 1"), paste.source);
        paste.send();
        EXPECT_EQ(delay->text().toStdString(), before.toStdString());
        clipboard->setText(QStringLiteral("250"), paste.source);
        paste.send();
        EXPECT_TRUE(delay->text().contains(QStringLiteral("250"))) << delay->text().toStdString();
        clipboard->clear(paste.source);
    }
    delay->setText(before);
}

TEST_F(EditorDragGlTest, InsideOneEditorADragMovesTheLine)
{
    OpenTwo();
    const QPoint from = SelectWait(a);
    ASSERT_TRUE(DragWithMouse(a->MoveEF()->viewport(), from, a->MoveEF()->viewport(), BelowText(a)));
    EXPECT_EQ(a->MoveEF()->Text().count(QStringLiteral("WAIT")), 1) << a->MoveEF()->Text().toStdString();
    EXPECT_FALSE(a->MoveEF()->Text().startsWith(QStringLiteral("MOVE G6A,100\rWAIT"))) << "not moved";
}

// After the drop in B the source editor's auto-scroll ticks on (the drag started outside it and
// it never got the release); on its first tick the user clicks into B. The click must reach B:
// the caret goes where it was clicked and nothing more is dropped there.
TEST_F(EditorDragGlTest, AfterADragBetweenWindowsTheNextClickIsAnswered)
{
    OpenTwo();
    QWidget* target = b->MoveEF()->viewport();
    const QPoint clickAt = b->MoveEF()->cursorRect(QTextCursor(b->MoveEF()->document())).center();
    int ticks = 0;
    bool clicked = false;
    // Sees the ticks before anything else does (the last filter installed runs first).
    struct TickWatch : QObject {
        QObject* editor;
        std::function<void()> tick;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == editor && event->type() == QEvent::Timer &&
                !QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
                tick();
            return false;
        }
    } watch;
    watch.editor = a->MoveEF();
    watch.tick = [&] {
        ++ticks;
        // The click comes when the tick has been handled; a drag left open by it takes the
        // click as its drop (and every later tick gets a click, so that nothing stays open).
        QTimer::singleShot(0, target, [&] {
            QTest::mouseClick(target, Qt::LeftButton, {}, clickAt);
            clicked = true;
        });
    };
    qApp->installEventFilter(&watch);

    const QPoint from = SelectWait(a);
    ASSERT_TRUE(DragWithMouse(a->MoveEF()->viewport(), from, target, BelowText(b)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked; }, 10000)) << "the source editor's auto-scroll never ticked";
    qApp->removeEventFilter(&watch);

    EXPECT_EQ(b->MoveEF()->textCursor().position(), 0) << "the click was not answered";
    EXPECT_EQ(b->MoveEF()->Text().count(QStringLiteral("WAIT")), 1) << b->MoveEF()->Text().toStdString();
    EXPECT_EQ(a->MoveEF()->Text().toStdString(), kProgram.toStdString());
}

// Drags of pose text offering a copy and a move (as a text editor's do), and a move only, onto
// the 3D view and the window: the first is taken as a copy (the source keeps its text) and
// poses the robot, the second is refused and changes nothing.
TEST_F(EditorDragGlTest, DropsOntoTheViewAndTheWindowAreCopies)
{
    OpenTwo();
    const QString pose = QStringLiteral("MOVE G24,") + QStringLiteral("70,").repeated(23) + QStringLiteral("70");
    const QString rest = QStringLiteral("MOVE G24,") + QStringLiteral("100,").repeated(23) + QStringLiteral("100");
    const struct {
        const char* name;
        QWidget* target;
        QPoint at;
    } targets[] = {{"3D view", a->RoboSpace(), a->RoboSpace()->rect().center()},
                   {"window (over a slider)", a->ServoSLD(0), a->ServoSLD(0)->rect().center()}};
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(QApplication::widgetAt(t.target->mapToGlobal(t.at)), t.target);
        a->SetMotorAngle(rest);
        auto* text = new QMimeData;
        text->setText(pose);
        EXPECT_EQ(DragData(text, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction, t.target, t.at), Qt::CopyAction);
        EXPECT_EQ(SliderValues(a)[0], 70);

        a->SetMotorAngle(rest);
        auto* moveOnly = new QMimeData;
        moveOnly->setText(pose);
        EXPECT_EQ(DragData(moveOnly, Qt::MoveAction, Qt::MoveAction, t.target, t.at), Qt::IgnoreAction);
        EXPECT_EQ(SliderValues(a)[0], 100);
    }
}

} // namespace
