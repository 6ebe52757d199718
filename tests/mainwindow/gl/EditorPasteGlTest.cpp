// The program editor of a shown main window on X11 (under xvfb-run, where no program owns the
// clipboard): the paste keys and the middle click reach the editor as the desktop delivers them
// and change nothing; text copied by a program is pasted as plain text with the program's line
// ends. A text dragged out of the editor onto the 3D view poses the robot and stays in the
// program.
#include "../ViewWindowFixture.h"
#include "widgets/PasteGestures.h"

#include "scene3d/view/SceneViewWidget.h"
#include "widgets/MyActionFieldClass.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <array>

using mainwindowtest::ViewWindowFixture;
using pastetest::PasteGestures;
using pastetest::RealClipboard;

namespace {

class EditorPasteGlTest : public ViewWindowFixture {
protected:
    void TearDown() override
    {
        RealClipboard::Empty();
        ViewWindowFixture::TearDown();
    }
    // A shown window whose editor has the keyboard focus.
    ActionWindow* FocusedEditor(const QString& text)
    {
        ActionWindow* w = OpenWindow();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->MoveEF()->LoadText(text);
        w->MoveEF()->setFocus();
        w->MoveEF()->SetSelStart(0);
        return w;
    }

    RealClipboard real;
};

TEST_F(EditorPasteGlTest, PasteWithNothingOnTheClipboardChangesNothing)
{
    const QString program = QStringLiteral("MOVE G6A,100\rEND\r");
    ActionWindow* w = FocusedEditor(program);
    for (const auto& gesture : PasteGestures()) {
        SCOPED_TRACE(gesture.name);
        RealClipboard::Empty();
        gesture.send(*w->MoveEF());
        QTest::qWait(20);
        EXPECT_EQ(w->MoveEF()->Text(), program);
    }
    // The same through the real key delivery of the window.
    RealClipboard::Empty();
    QTest::keyClick(w->MoveEF(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w->MoveEF(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(w->MoveEF()->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->MoveEF()->Text(), program);
}

TEST_F(EditorPasteGlTest, CopiedTextIsPastedWithTheProgramsLineEnds)
{
    ActionWindow* w = FocusedEditor(QStringLiteral("END\r"));
    QGuiApplication::clipboard()->setText(QStringLiteral("WAIT\r\nDELAY 100\n"));
    QTest::keyClick(w->MoveEF(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->MoveEF()->Text(), QStringLiteral("WAIT\rDELAY 100\rEND\r"));
}

// A real drag: the editor's selection is dragged with the mouse onto the 3D view, whose drop
// takes the pose. The editor proposes a move, the view takes a copy: the line stays.
TEST_F(EditorPasteGlTest, ALineDraggedOntoTheViewStaysInTheProgram)
{
    const QString line = QStringLiteral("MOVE G24,") + QStringLiteral("70,").repeated(23) + QStringLiteral("70");
    const QString program = line + QStringLiteral("\rEND\r");
    ActionWindow* w = FocusedEditor(program);
    MyActionFieldClass* editor = w->MoveEF();
    editor->SetSelStart(0);
    editor->SetSelLength(static_cast<int>(line.size()));
    QTextCursor inside(editor->document());
    inside.setPosition(5); // within the selected line
    const QPoint from = editor->cursorRect(inside).center();
    QWidget* view = w->RoboSpace();
    const QPoint to = view->mapTo(w, view->rect().center());

    // The drag runs its own event loop: the moves and the release come from a timer.
    bool released = false;
    QTimer::singleShot(100, w, [&] {
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(w, editor->viewport()->mapTo(w, from) + (to - editor->viewport()->mapTo(w, from)) * step / 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        released = true;
    });
    QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(editor->viewport(), from + QPoint(QApplication::startDragDistance() + 5, 0));
    for (int i = 0; i < 100 && !released; ++i)
        QTest::qWait(50);
    ASSERT_TRUE(released);
    QTest::qWait(50);

    EXPECT_EQ(editor->Text().toStdString(), program.toStdString()); // nothing cut
    EXPECT_EQ(SliderValues(w), (std::array<int, 24>{70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70,
                                                     70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70}));
}

} // namespace
