// The two diagnostic paths of the main window, called as their handlers: the part-position list
// in Window1 and the collision report of ConflictTimer.
#include "ViewWindowFixture.h"

#include "mainwindow/view/Window1.h"
#include "platform/BevelButton.h"
#include "simulation/window/ConflictWindow.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

using mainwindowtest::ViewWindowFixture;

namespace {

// Drives the window's two diagnostic handlers directly and reads the results back from the windows
// they open. Press raises the part list, Rows flattens it into one string per row, and Parts
// reaches the model groups whose positions are listed, so a test can set a position before a press
// and compare the row after it. The list and collision windows are found through their static
// Existing(), not through the ActionWindow, so TearDown closes whichever is open before the base
// fixture goes down.
class ActionWindowDiagnosticsTest : public ViewWindowFixture {
protected:
    void TearDown() override
    {
        if (Window1* list = Window1::Existing())
            list->close();
        if (ConflictWindow* conflict = ConflictWindow::Existing())
            conflict->close();
        ViewWindowFixture::TearDown();
    }
    static void Press(ActionWindow* w) { w->BevelButton1_Action(w->BevelButton1()); }
    static QStringList Rows()
    {
        // Existing() is dereferenced unchecked, so a press must have opened the list window first.
        QStringList rows;
        QTreeWidget* list = Window1::Existing()->ListBox1();
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list->topLevelItem(r)->text(c);
            rows << cells.join(' ');
        }
        return rows;
    }
    static scene3d::Group3D& Parts(ActionWindow* w, int joint) { return *w->mRobo->mMotor[joint]->mModel; }
};

TEST_F(ActionWindowDiagnosticsTest, TheListShowsJointEighteensPartsThenJointZerosOnceWhateverThePresses)
{
    ActionWindow* w = OpenWindow();
    ASSERT_NE(w->mRobo, nullptr);
    scene3d::Group3D& ankle18 = Parts(w, 18);
    scene3d::Group3D& ankle0 = Parts(w, 0);
    // Item(0) of one group and Item(1) of the other are used below; the asserts stop the test
    // before an index out of range.
    ASSERT_GE(ankle18.Count(), 1);
    ASSERT_GE(ankle0.Count(), 2);
    // The values probe rounding to four decimals: 0.00004 becomes 0.0000, 3.14159 becomes 3.1416
    // and -1234.56786 becomes -1234.5679.
    ankle18.Item(0)->SetPosition(-0.25, 12, 0.00004);
    ankle0.Item(1)->SetPosition(3.14159, -1234.56786, 0.5);

    Press(w);
    // The second press must replace the rows; if it appended them, the count below would double.
    Press(w);
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), ankle18.Count() + ankle0.Count());
    EXPECT_EQ(rows[0], "0 -0.2500 12.0000 0.0000");
    EXPECT_EQ(rows[ankle18.Count()].section(' ', 0, 0), "0"); // joint 0 counts from 0 again
    EXPECT_EQ(rows[ankle18.Count() + 1], "1 3.1416 -1234.5679 0.5000");
    for (int r = 0; r < ankle18.Count(); ++r)
        EXPECT_EQ(rows[r].section(' ', 0, 0), QString::number(r));
}

TEST_F(ActionWindowDiagnosticsTest, AnEmptyGroupAddsNoRows)
{
    ActionWindow* w = OpenWindow();
    const int ankle18 = Parts(w, 18).Count();
    Parts(w, 0).RemoveAll();
    Press(w);
    EXPECT_EQ(Rows().size(), ankle18);
    // With both groups empty, rows left over from the previous press would show up here.
    Parts(w, 18).RemoveAll();
    Press(w);
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(ActionWindowDiagnosticsTest, TheListWindowIsLaidOutAndMadeAgainAfterItCloses)
{
    ActionWindow* w = OpenWindow();
    Press(w);
    Window1* first = Window1::Existing();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Untitled");
    EXPECT_EQ(first->size(), QSize(655, 300));
    EXPECT_EQ(first->minimumSize(), first->maximumSize()); // not resizable
    QTreeWidget* list = first->ListBox1();
    EXPECT_EQ(list->geometry(), QRect(11, 8, 633, 284));
    QTreeWidgetItem* heading = list->headerItem();
    EXPECT_EQ(QStringList({heading->text(0), heading->text(1), heading->text(2), heading->text(3)}),
              QStringList({"#", "X", "Y", "Z"}));
    EXPECT_EQ(list->header()->sectionSize(0), 40);
    // The other three columns share the rest, and a long value fits each of them.
    const int rest = list->header()->sectionSize(1);
    EXPECT_EQ(list->header()->sectionSize(2), rest);
    // The first two columns must match exactly; the last may be a pixel off, since the width need
    // not divide by three.
    EXPECT_NEAR(list->header()->sectionSize(3), rest, 1);
    EXPECT_LT(QFontMetrics(list->font()).horizontalAdvance("-12345.6789") + 12, rest);
    EXPECT_LT(QFontMetrics(list->font()).horizontalAdvance("99") + 6, 40);

    first->close();
    Settle();
    EXPECT_EQ(Window1::Existing(), nullptr);
    Press(w);
    ASSERT_NE(Window1::Existing(), nullptr);
    EXPECT_FALSE(Rows().isEmpty());
}

TEST_F(ActionWindowDiagnosticsTest, TheCollisionTimerWritesTheTargetRobotsReportIntoTheCollisionWindow)
{
    ActionWindow* w = OpenWindow();
    EXPECT_EQ(w->ConflictTimer()->GetMode(), platform::Timer::Mode::Off); // nothing starts it
    w->ConflictTimer_Action(w->ConflictTimer());
    ConflictWindow* conflict = ConflictWindow::Existing();
    ASSERT_NE(conflict, nullptr);
    // The expected text comes from a second ConflictCheck, which has to give the same report while
    // the pose is unchanged.
    EXPECT_EQ(conflict->cef()->text(), w->mRobo->ConflictCheck());
}

TEST_F(ActionWindowDiagnosticsTest, WithoutATargetRobotThePressIsReportedOnceAndNothingFails)
{
    ActionWindow* w = OpenWindow();
    // This copy keeps the robot alive across the reset, so the window can get it back at the end.
    auto robot = w->mRobo;
    w->mRobo.reset();
    w->BevelButton1()->click(); // through the binding's guard, as the framework would raise it
    EXPECT_EQ(services.messages.shown.size(), 1);
    // Rows needs the list window, so the handler must have opened it before it failed on the
    // absent robot.
    EXPECT_TRUE(Rows().isEmpty());
    w->mRobo = robot;
}

} // namespace
