// The robot's name, visibility and bracket colour from the palette.
#include "PaletteTestSupport.h"

#include "platform/ControlTable.h"
#include "platform/OneLine.h"
#include "platform/ShapeControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Filling the name field while binding changes its text just as typing does. That change must not
// be taken for a rename, so the window's rows and caption are checked to be as they were.
TEST_F(PaletteTest, BindingPutsTheNameInTheFieldAndRenamesNothing)
{
    FakeMainWindow* w = NewWindow();
    PositionWindow* palette = Open(w);
    EXPECT_EQ(palette->RoboNameEF()->text(), QStringLiteral("ROBOT#1"));
    EXPECT_EQ(w->mRows, QStringList({QStringLiteral("ROBOT#1")}));
    EXPECT_EQ(w->mCaption, QStringLiteral("ROBOT#1"));
}

TEST_F(PaletteTest, ANameReachesTheRobotTheButtonItsRowAndTheList)
{
    // A name longer than the field's line is cut there; a line break becomes a space: the robot
    // gets what the field holds.
    const QString names[] = {QStringLiteral("ROBOT#1a"), QString(), QString(40000, QLatin1Char('W')),
                             QStringLiteral("ロボット太郎"), QStringLiteral("로봇"), QStringLiteral("a,b\"-->'"),
                             QStringLiteral("ROBOT#1\r\nMOVE G6C,100\r\n")};
    FakeMainWindow* w = NewWindow(3);
    w->DoChangeTargetRobo(1);
    PositionWindow* palette = Open(w);
    for (const QString& typed : names) {
        SCOPED_TRACE(typed.left(40).toStdString());
        palette->RoboNameEF()->setText(typed);
        // The expected name takes the same steps in the same order as the field: line breaks
        // first, then the cut to kLineLength. The empty text counts as a name like the others and
        // is not replaced by a default.
        const QString name = platform::OneLine(typed).left(platform::ControlTable::kLineLength);
        EXPECT_EQ(palette->RoboNameEF()->text(), name);
        EXPECT_EQ(w->mRobots[1]->mName, name);
        EXPECT_EQ(w->mCaption, name);
        EXPECT_EQ(w->mRows.value(1), name);
        EXPECT_EQ(palette->RoboPM()->itemText(1), name);
        // Renaming rewrites the text of entry 1 but must not select it: the list stays without a
        // current entry.
        EXPECT_EQ(palette->RoboPM()->currentIndex(), -1);
        // The other robots keep their names.
        EXPECT_EQ(w->mRobots[0]->mName, QStringLiteral("ROBOT#1"));
        EXPECT_EQ(w->mRows.value(2), QStringLiteral("ROBOT#3"));
    }
}

// The flag on the robot and the visibility of its scene node are separate, and a rebuild makes the
// node anew. The flag therefore has to be applied again afterwards, or turning on the bracket
// colour would bring a hidden robot back. Robot 0 and its floor must stay visible throughout.
TEST_F(PaletteTest, VisibilityHidesOnlyTheTargetAndSurvivesARebuild)
{
    FakeMainWindow* w = NewWindow(2);
    w->DoChangeTargetRobo(1);
    PositionWindow* palette = Open(w);
    const int updates = w->mScene.UpdateCount();
    palette->RoboVisCB()->setChecked(false);
    EXPECT_FALSE(w->mRobots[1]->mVisible);
    EXPECT_FALSE(w->mRobots[1]->ROBOT()->Visible());
    EXPECT_TRUE(w->mRobots[0]->ROBOT()->Visible());
    EXPECT_TRUE(w->mRobots[0]->mFloor->Visible());
    EXPECT_EQ(w->mScene.UpdateCount(), updates + 1);

    palette->HasBracketCB()->setChecked(true); // a rebuild keeps it hidden
    EXPECT_FALSE(w->mRobots[1]->ROBOT()->Visible());
    palette->RoboVisCB()->setChecked(true);
    EXPECT_TRUE(w->mRobots[1]->ROBOT()->Visible());
}

// Opens a palette on one robot with a known bracket colour, the same as preset 0, and the custom
// colour off. The robot is set up before Open, so the palette loads these values. The bare
// pointers stay valid because the window in mWindows holds the robot. The tests use the scene's
// update count to tell whether the robot was rebuilt.
class BracketTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        mWindow = NewWindow();
        mRobot = mWindow->mRobo.get();
        mRobot->mHasBracketColor = false;
        mRobot->mBracketColor = QColor(0xBE, 0x11, 0x11);
        mPalette = Open(mWindow);
    }
    int Updates() const { return mWindow->mScene.UpdateCount(); }
    FakeMainWindow* mWindow = nullptr;
    roboMODEL* mRobot = nullptr;
    PositionWindow* mPalette = nullptr;
};

// Colour and switch are stored apart. Choosing a preset while the switch is off changes the swatch
// and the stored colour without touching the scene; turning it on then rebuilds once with that
// colour, and turning it off rebuilds once more but keeps the colour for next time.
TEST_F(BracketTest, APresetWithTheColourOffIsStoredAndShownOnceTurnedOn)
{
    const int updates = Updates();
    mPalette->ColorOval(2)->pressed();
    EXPECT_EQ(mPalette->BracketRT()->FillColor(), QColor(0x1E, 0x4B, 0xBE));
    // Compared through rgb(), since == on QColor also compares the colour model and alpha.
    EXPECT_EQ(mRobot->mBracketColor.rgb(), QColor(0x1E, 0x4B, 0xBE).rgb());
    EXPECT_EQ(Updates(), updates); // not rebuilt while the custom colour is off
    mPalette->HasBracketCB()->setChecked(true);
    EXPECT_TRUE(mRobot->mHasBracketColor);
    EXPECT_EQ(Updates(), updates + 1);
    mPalette->HasBracketCB()->setChecked(false);
    EXPECT_FALSE(mRobot->mHasBracketColor);
    EXPECT_EQ(mRobot->mBracketColor.rgb(), QColor(0x1E, 0x4B, 0xBE).rgb()); // kept
    EXPECT_EQ(Updates(), updates + 2);
}

// A preset and a confirmed picker both have to compare with the stored colour first, as a rebuild
// for the same colour would be wasted. Preset 5 at the end shows that a real change still gets
// through, so the unchanged count before it means something.
TEST_F(BracketTest, AnUnchangedColourDoesNotRebuild)
{
    mPalette->HasBracketCB()->setChecked(true);
    const int updates = Updates();
    mPalette->ColorOval_MouseDown(0); // the colour it already has
    mServices.desktop.pickedColour = QColor(0xBE, 0x11, 0x11);
    mPalette->BracketRT()->pressed(); // confirmed without a change
    EXPECT_EQ(Updates(), updates);
    mPalette->ColorOval_MouseDown(5);
    EXPECT_EQ(Updates(), updates + 1);
    EXPECT_EQ(mRobot->mBracketColor.rgb(), QColor(0x76, 0x38, 0x8F).rgb());
}

TEST_F(BracketTest, ThePickerSetsTheSwatchAndACancelChangesNothing)
{
    mPalette->HasBracketCB()->setChecked(true);
    // An invalid QColor is how a cancelled colour dialog reports itself in Qt. It must be checked
    // before use, as its rgb() would otherwise be stored as black.
    mServices.desktop.pickedColour = QColor(); // cancelled
    // One count serves both halves: the cancel leaves it as it is, so the pick afterwards must
    // bring it to exactly one more.
    int updates = Updates();
    mPalette->BracketRT_MouseDown();
    EXPECT_EQ(mPalette->BracketRT()->FillColor(), QColor(0xBE, 0x11, 0x11));
    EXPECT_EQ(mRobot->mBracketColor.rgb(), QColor(0xBE, 0x11, 0x11).rgb());
    EXPECT_EQ(Updates(), updates);

    mServices.desktop.pickedColour = QColor(10, 20, 30);
    mPalette->BracketRT_MouseDown();
    EXPECT_EQ(mPalette->BracketRT()->FillColor(), QColor(10, 20, 30));
    EXPECT_EQ(mRobot->mBracketColor.rgb(), QColor(10, 20, 30).rgb());
    EXPECT_EQ(Updates(), updates + 1);
}

} // namespace
