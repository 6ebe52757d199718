// The main window's construction: its fields' first values, its content area and size limits,
// its timers, the geometry of the view and the editor at another size, its menu binding.
#include "MainWindowFixture.h"

#include "menus/MenuBar1.h"
#include "menus/MenuItem.h"
#include "menus/MenuRouter.h"
#include "menus/QtMenuBar.h"
#include "menus/ZylRobo.h"
#include "platform/NilObjectError.h"
#include "model/roboMODEL.h"
#include "platform/Timer.h"
#include "scene3d/view/SceneViewWidget.h"
#include "simulation/RoboActionClass.h"
#include "widgets/MyActionFieldClass.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <functional>

using mainwindowtest::MainWindowFixture;

namespace {

// Reads the fields that only the class itself writes.
class PeekWindow : public ActionWindow {
public:
    // The getters reach these fields by inheritance, so the test has to create a PeekWindow
    // itself; the fixture's NewWindow returns a plain ActionWindow. They return copies, so a test
    // can look but not write.
    double Pitch() const { return mPitch; }
    int32_t DownX() const { return mDownX; }
    int32_t DownY() const { return mDownY; }
    bool EditCamAndProg() const { return mEditCamAndProg; }
    bool MinWin() const { return mMinWin; }
};

using ActionWindowTest = MainWindowFixture;

TEST_F(ActionWindowTest, FieldsStartAtTheirFirstValues)
{
    auto* w = new PeekWindow; // made and opened, before the application gives it a file
    // Each check is a callable and runs only in the loop at the end. The name is what a failure
    // prints, so it states the expected value as well as the field.
    struct Field {
        const char* name;
        std::function<bool()> atFirstValue;
    };
    const std::vector<Field> fields = {
        {"mOrent none", [&] { return !w->mOrent.has_value(); }},
        {"mPitch 0", [&] { return w->Pitch() == 0.0; }},
        {"mRobo robot 0 of the view's set-up", [&] { return w->mRobo && w->mRobo == w->mRobots.front(); }},
        {"mServoValueSetting false", [&] { return !w->mServoValueSetting; }},
        {"mDownX 0", [&] { return w->DownX() == 0; }},
        {"mDownY 0", [&] { return w->DownY() == 0; }},
        {"mDownN -1 (nothing under the pointer yet)", [&] { return w->mDownN == -1; }},
        {"mDownPX 0", [&] { return w->mDownPX == 0.0; }},
        {"mDownPY 0", [&] { return w->mDownPY == 0.0; }},
        {"mAction none", [&] { return w->mAction == nullptr; }},
        {"mFile none", [&] { return w->mFile.isEmpty(); }},
        {"mWinID 1 after the Open event", [&] { return w->mWinID == 1; }},
        {"mPrevSave the editor's text after the Open event", [&] { return w->mPrevSave == w->MoveEF()->Text(); }},
        {"mRobots robot 0 only", [&] { return w->mRobots.size() == 1; }},
        {"mCntR 0", [&] { return w->mCntR == 0; }},
        {"mOverN -1 (nothing under the pointer yet)", [&] { return w->mOverN == -1; }},
        {"mSelectN 0", [&] { return w->mSelectN == 0; }},
        {"mServoDirectMove false", [&] { return !w->mServoDirectMove; }},
        {"mServoNumber 0", [&] { return w->mServoNumber == 0; }},
        {"mCommMode empty", [&] { return w->mCommMode.isEmpty(); }},
        {"mReadMotorWrite false", [&] { return !w->mReadMotorWrite; }},
        {"mIsRsf 0", [&] { return w->mIsRsf == 0; }},
        {"mIsMax1 false", [&] { return !w->mIsMax1; }},
        {"mInfo none", [&] { return w->mInfo == nullptr; }},
        {"mHeadMotorNum robot 0's head motor", [&] { return w->mHeadMotorNum == w->mRobo->mHeadMotor; }},
        {"mEditOtherMotor false", [&] { return !w->mEditOtherMotor; }},
        {"mEditCamAndProg false", [&] { return !w->EditCamAndProg(); }},
        {"mMinWin false", [&] { return !w->MinWin(); }},
        {"mRoboType 0", [&] { return w->mRoboType == 0; }},
        {"mGrounding 0", [&] { return w->mGrounding == 0; }},
    };
    // Guards the table itself: a row lost in an edit would otherwise go unnoticed. A new field
    // needs both a row and a higher count.
    EXPECT_EQ(fields.size(), 30u);
    // EXPECT and not ASSERT, so one wrong field does not hide the others.
    for (const Field& field : fields)
        EXPECT_TRUE(field.atFirstValue()) << field.name;
}

TEST_F(ActionWindowTest, AnOpenWindowHasItsDesignerContentAreaLimitsAndGreyBackground)
{
    ActionWindow* w = NewWindow();
    QWidget* content = w->ContentArea();
    EXPECT_EQ(content->size(), QSize(800, 645));
    EXPECT_EQ(w->centralWidget(), content);
    // The menu bar is the window's own and lies above the content area.
    ASSERT_NE(w->menuBar(), nullptr);
    // Mapped into the window's coordinates, the top of the content area must be at or below the
    // menu bar's height, so the bar takes no room from the designer layout.
    EXPECT_GE(content->mapTo(w, QPoint(0, 0)).y(), w->menuBar()->height());
    // The window cannot be made smaller than its designer size, and may grow to 32000.
    EXPECT_EQ(w->minimumSize(), w->size());
    EXPECT_EQ(w->maximumSize(), QSize(32000, 32000));
    // Qt holds a resize to the minimum size, so asking for 600 by 400 must leave the content at
    // 800 by 645.
    w->resize(600, 400);
    EXPECT_EQ(content->size(), QSize(800, 645));
    // A child widget paints the Window colour of its palette only when this is on, so the colour
    // check below would mean little without it.
    EXPECT_TRUE(content->autoFillBackground());
    EXPECT_EQ(content->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ActionWindowTest, WindowsAreNumberedFromOneAndNumbersAreNeverReused)
{
    ActionWindow* first = NewWindow();
    ActionWindow* second = NewWindow();
    EXPECT_EQ(first->Title(), "Zyl Action Simulator 01");
    EXPECT_EQ(second->Title(), "Zyl Action Simulator 02");
    first->close();
    Settle();
    // Two windows have been numbered but only one is open. A number taken from the count of open
    // windows would give 2 again; the running counter gives 3.
    ActionWindow* third = NewWindow();
    EXPECT_EQ(third->mWinID, 3);
    EXPECT_EQ(third->Title(), "Zyl Action Simulator 03");
    // The counter holds the last number given out, so 99 makes the next window 100. Titles pad to
    // at least two digits, which leaves three-digit numbers whole.
    app->mWndID = 99;
    EXPECT_EQ(NewWindow()->Title(), "Zyl Action Simulator 100");
}

TEST_F(ActionWindowTest, ClosingTheMiddleOfThreeWindowsKeepsTheOthersInOrder)
{
    ActionWindow* one = NewWindow();
    ActionWindow* two = NewWindow();
    ActionWindow* three = NewWindow();
    // Makes the closing window both the middle one and the front one, so that the front entry and
    // the window's own place in the list are both affected.
    ZylRobo::SetFrontWindow(two);
    two->close();
    Settle();
    // Index 0 is the entry for the front window, and the open windows follow from index 1 in the
    // order they were made. Two windows left open therefore give a size of 3. The ASSERT protects
    // the indexing below.
    ASSERT_EQ(ZylRobo::gActiveWindow.size(), 3);
    EXPECT_EQ(ZylRobo::gActiveWindow[1], one);
    EXPECT_EQ(ZylRobo::gActiveWindow[2], three);
    // A closed window is never the front main window that the controller link works on.
    EXPECT_NE(ZylRobo::FrontMainWindow(), static_cast<MainWindowHost*>(two));
    EXPECT_EQ(app->closed.size(), 1);
}

TEST_F(ActionWindowTest, ANewWindowIsTheFrontWindowBeforeItIsActivated)
{
    NewWindow();
    ActionWindow* second = NewWindow();
    // Checked straight after creation, with no wait for an activation event. Code that asks for
    // the front window right after opening one must already get the new one.
    EXPECT_EQ(ZylRobo::gActiveWindow[0], second);
    EXPECT_EQ(ZylRobo::FrontMainWindow(), second);
}

TEST_F(ActionWindowTest, TimersHaveTheirModesAndPeriods)
{
    ActionWindow* w = NewWindow();
    using Mode = platform::Timer::Mode;
    struct Row {
        const char* name;
        platform::Timer* timer;
        Mode mode;
        int period;
    };
    // Timer2 was made single and has not fired yet; the others are off.
    const std::vector<Row> rows = {
        {"Timer2", w->Timer2(), Mode::Single, 100},
        {"Timer4", w->Timer4(), Mode::Off, 30},
        {"EditerTimer", w->EditerTimer(), Mode::Off, 800},
        {"Timer3", w->Timer3(), Mode::Off, 500},
        {"ServoDirectMoveTimer", w->ServoDirectMoveTimer(), Mode::Off, 50},
        {"ConflictTimer", w->ConflictTimer(), Mode::Off, 500},
        {"LimitBeepTimer", w->LimitBeepTimer(), Mode::Off, 100},
    };
    // The periods are checked for the timers that are off too, since their handlers only switch
    // the mode on and rely on the period being set.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.timer->GetMode(), row.mode);
        EXPECT_EQ(row.timer->Period(), row.period);
    }
    // The first redraw happens once.
    const int before = w->RoboSpace()->Scene()->UpdateCount();
    // Firing by hand stands for the 100 ms running out. A single-shot timer goes to Off
    // afterwards, so the update count rises by exactly one and no further redraw is due.
    w->Timer2()->Fire();
    EXPECT_EQ(w->RoboSpace()->Scene()->UpdateCount(), before + 1);
    EXPECT_EQ(w->Timer2()->GetMode(), Mode::Off);
}

TEST_F(ActionWindowTest, AtAnotherSizeTheViewWidensAndTheEditorGrowsToTheEdges)
{
    ActionWindow* w = NewWindow();
    struct Row {
        QSize content;
        QRect view;
        QRect editor;
    };
    // Computed from the designer frames: the view is tied left, top and right, the editor to all
    // four edges.
    const std::vector<Row> rows = {
        {{800, 645}, {9, 10, 400, 400}, {355, 485, 445, 160}},
        {{1000, 800}, {9, 10, 600, 400}, {355, 485, 645, 315}},
        {{1280, 645}, {9, 10, 880, 400}, {355, 485, 925, 160}},
    };
    // The same window goes through the rows, so each size starts from the one before. The last row
    // also shrinks the height from 800 back to 645, which would show a layout that adds up errors
    // or only grows. At 1000 by 800 the view gains 200 in width and keeps its height, while the
    // editor gains 200 and 155.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.content.width());
        w->ResizeContent(row.content.width(), row.content.height());
        ASSERT_EQ(w->ContentArea()->size(), row.content);
        EXPECT_EQ(w->RoboSpace()->geometry(), row.view);
        EXPECT_EQ(w->MoveEF()->geometry(), row.editor);
        // QRect's right() is left plus width minus 1, so the 1 is added back: 355 + 445 - 1 + 1 =
        // 800. The same goes for bottom() below.
        EXPECT_EQ(w->MoveEF()->geometry().right() + 1, row.content.width());
        EXPECT_EQ(w->MoveEF()->geometry().bottom() + 1, row.content.height());
    }
}

TEST_F(ActionWindowTest, TheViewAndTheEditorTakeTheirDesignerSettings)
{
    ActionWindow* w = NewWindow();
    const scene3d::SceneView* scene = w->RoboSpace()->Scene();
    EXPECT_EQ(scene->Hither(), 5);
    EXPECT_EQ(scene->Yon(), 5000);
    EXPECT_EQ(scene->FieldOfView(), 50);
    EXPECT_EQ(scene->SkyColor(), QColor(0xC8, 0xC8, 0xFF));
    EXPECT_EQ(scene->AmbientLight(), 50);
    EXPECT_EQ(scene->FloodLight(), 90);
    EXPECT_FALSE(scene->DebugCube());
    MyActionFieldClass* editor = w->MoveEF();
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    // With this on, Qt would use the Tab key to leave the editor, and no tab could be typed.
    EXPECT_FALSE(editor->tabChangesFocus());
    // Qt returns -1 here for a font whose size was set in points, so this also checks that the
    // size is given in pixels.
    EXPECT_EQ(editor->font().pixelSize(), 11);
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_EQ(w->RoboSpace()->objectName(), "RoboSpace");
    EXPECT_EQ(editor->objectName(), "MoveEF");
}

TEST_F(ActionWindowTest, TabInTheEditorInsertsATab)
{
    ActionWindow* w = NewWindow();
    w->MoveEF()->setPlainText("MOVE");
    w->MoveEF()->setFocus();
    // Made on the stack, which is right for sendEvent: it delivers at once and does not take
    // ownership, unlike postEvent.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(w->MoveEF(), &tab);
    // The tab comes before the word because setPlainText leaves the cursor at the start of the
    // text.
    EXPECT_EQ(w->MoveEF()->toPlainText(), "\tMOVE");
}

TEST_F(ActionWindowTest, TheFifteenItemsReachTheirActionsWithTheirAnswers)
{
    ActionWindow* w = NewWindow();
    // Prepared for the question FileClose asks about unsaved changes. It must be in place before
    // the loop, as the items above it change the text.
    services.messages.answers = {platform::MessageService::Answer::Alternate};
    struct Row {
        const char* item;
        bool handled;
    };
    // FileClose last: it closes the window.
    const std::vector<Row> rows = {
        {"FileSaveAs", false},
        {"FileSave", false},
        {"FileExportPictureExport", false},
        {"FileExportMovieExport", false},
        {"SpecialSpeedValue", false},
        {"SpecialWaittoDelay", false},
        {"ControlWriteDirection", false},
        {"ControlReadDirection", false},
        {"InsertMenu_InsertInitialStateInfo", false},
        {"InsertMenu_InsertCameraInfo", false},
        {"InsertMenu_InsertGroundingInfo", false},
        {"EditCopy", true},
        {"EditPaste", true},
        {"FileClose", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // The index -1 is for items that are not part of an indexed group. The optional answers
        // two questions: whether a handler was found at all, and what that handler returned. Only
        // copy and paste are expected to return true.
        const std::optional<bool> answer = w->Handlers().Invoke(QString::fromLatin1(row.item), -1);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, row.handled);
    }
    // The two save commands asked for a file (none was chosen); FileClose closed the window,
    // after the question about the lines the Insert and Special items changed (Don't Save).
    EXPECT_EQ(services.fileDialogs.titles.size(), 2);
    // Lets the closing finish first, because the window leaves the list only after pending events
    // have run.
    Settle();
    EXPECT_TRUE(Windows().isEmpty());
}

TEST_F(ActionWindowTest, EveryInsertTemplateArrivesWithItsOwnIndex)
{
    ActionWindow* w = NewWindow();
    MenuBar1& bar = MenuBar1::Instance();
    int written = 0;
    // The items share one name and differ only by index, so a handler that lost or shifted the
    // index would insert a neighbour's text. Emptying the editor in each round leaves just the one
    // inserted line to compare.
    for (int k = 0; k < 80; ++k) {
        SCOPED_TRACE(k);
        const QString text = bar.FindItem("kMenu_InsertCommand", k)->Text();
        w->MoveEF()->setPlainText(QString());
        const std::optional<bool> answer = w->Handlers().Invoke("kMenu_InsertCommand", k);
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(*answer);
        // Found by the item's text and not by its index, without regard to case, so moving an item
        // within the menu does not break the test.
        const bool built = QStringList{"MOVE", "DIR", "SPEED", "DELAY"}.contains(text, Qt::CaseInsensitive);
        if (built)
            continue; // made from the writer rows
        // Text() ends its lines with a carriage return, so that is what must follow the template,
        // not a line feed.
        EXPECT_EQ(w->MoveEF()->Text(), text + "\r");
        ++written;
    }
    // 80 items less the 4 built ones. Without this count, a skip that matched too much would pass
    // with hardly anything checked.
    EXPECT_EQ(written, 76);
}

TEST_F(ActionWindowTest, MenuItemAccessorsFindTheSharedItems)
{
    ActionWindow* one = NewWindow();
    ActionWindow* two = NewWindow();
    // Pointers are compared, not names: both windows must return the same object, so a change made
    // to an item through one window is seen through the other.
    EXPECT_EQ(one->FileSave(), two->FileSave());
    EXPECT_EQ(one->FileSave()->Name(), "FileSave");
    EXPECT_EQ(one->FileExportMovieExport()->Name(), "FileExportMovieExport");
    EXPECT_EQ(one->kMenu_InsertCommand(3)->Index(), 3);
    EXPECT_NE(one->kMenu_InsertCommand(3), one->kMenu_InsertCommand(4));
    EXPECT_EQ(one->AppleMenu(), nullptr);
}

TEST_F(ActionWindowTest, AMissingControlIsANilObjectError)
{
    ActionWindow* w = NewWindow();
    EXPECT_THROW(w->Controls().Get<QWidget>("NoSuchControl"), platform::NilObjectError);
    // RoboSpace exists, but it is the 3D view and not a text editor. Asking with the wrong type
    // must fail like a missing name, so the caller never gets a null or mistyped pointer.
    EXPECT_THROW(w->Controls().Get<QPlainTextEdit>("RoboSpace"), platform::NilObjectError);
}

} // namespace
