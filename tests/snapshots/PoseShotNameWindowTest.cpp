// The snapshot naming dialog, offscreen: layout and anchors, labels and arrows, the stamp, the
// pose buttons on a fake main window with a real robot model, OK and Cancel.
#include "SnapshotTestSupport.h"

#include "../model/ModelTestSupport.h"
#include "model/robo3D.h"
#include "platform/ShapeControl.h"
#include "platform/Timer.h"
#include "scene3d/SceneView.h"
#include "platform/UpDownArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace snaptest;

namespace {

// Opens the snapshot naming dialog, works its controls by clicks, edits and direct calls, and
// checks the widgets, the preview, the stored settings and the values handed back. Open fills the
// one shared dialog from the SnapPoseModule globals, so a test that needs other settings must
// assign them before it. The preview is drawn when Timer1 fires, which the tests trigger by hand
// instead of waiting. The OK and Cancel tests go through SetFileName, which returns only when the
// dialog ends, so their actions are registered with WhenDialogOpens beforehand.
class NameWindow : public SnapshotFixture {
protected:
    PoseShotNameWindow* Open(const QString& name = QStringLiteral("20110305090703"),
                             const QString& code = QStringLiteral("MOVE G24,100"))
    {
        PoseShotNameWindow* w = PoseShotNameWindow::Instance();
        w->Fill(Picture(), name, code);
        w->show();
        return w;
    }
};

// Expected geometry of one control, in its parent's coordinates. An index of -1 marks a control
// that isn't part of an array; the three PoseBB buttons share a name and are told apart by 0 to 2.
struct Place {
    const char* name;
    int index;
    int left, top, width, height;
};

// The controls' places at the window's first size (400 high) and at 650 high.
const Place kPlaces[] = {
    {"ImageEF", -1, 246, 43, 324, 50},     {"NamePicIW", -1, 10, 10, 220, 220},
    {"WidthSld", -1, -32, -65, 100, 22},   {"PosXSld", -1, 247, 211, 100, 22},
    {"PosYSld", -1, 432, 211, 100, 22},    {"SizeSld", -1, 432, 159, 100, 22},
    {"SizeUD", -1, 544, 156, 13, 23},      {"FontPM", -1, 246, 154, 161, 20},
    {"SizeST", -1, 518, 140, 39, 20},      {"NameEF", -1, 332, 12, 210, 22},
    {"NameCB", -1, 236, 13, 94, 20},       {"ColorRT", -1, 490, 103, 50, 24},
    {"CodeEF", -1, 15, 260, 560, 90},      {"PushButton1", -1, 490, 362, 80, 20},
    {"PushButton2", -1, 388, 362, 90, 20}, {"PushButton3", -1, 10, 362, 140, 20},
    {"PoseST", -1, 160, 366, 100, 20},     {"PoseBB", 0, 269, 362, 22, 22},
    {"PoseBB", 1, 290, 362, 22, 22},       {"PoseBB", 2, 311, 362, 22, 22},
};
// The window is 250 higher here. The bottom row moves down by that much (362 to 612, PoseST 366 to
// 616), CodeEF grows by it (90 to 340), and the controls above keep their places.
const Place kPlacesTall[] = {
    {"ImageEF", -1, 246, 43, 324, 50},      {"NamePicIW", -1, 10, 10, 220, 220},
    {"PosYSld", -1, 432, 211, 100, 22},     {"NameEF", -1, 332, 12, 210, 22},
    {"CodeEF", -1, 15, 260, 560, 340},      {"PushButton1", -1, 490, 612, 80, 20},
    {"PushButton2", -1, 388, 612, 90, 20},  {"PushButton3", -1, 10, 612, 140, 20},
    {"PoseST", -1, 160, 616, 100, 20},      {"PoseBB", 0, 269, 612, 22, 22},
    {"PoseBB", 2, 311, 612, 22, 22},        {"StaticText6", -1, 10, 240, 94, 20},
};

// The ASSERT leaves only this helper: a missing control ends the comparison of its list, but the
// calling test goes on.
void ExpectPlaces(const PoseShotNameWindow& w, const Place* begin, const Place* end)
{
    for (const Place* p = begin; p != end; ++p) {
        QWidget* c = w.Controls().Find(QString::fromLatin1(p->name), p->index);
        ASSERT_NE(c, nullptr) << p->name;
        EXPECT_EQ(c->geometry(), QRect(p->left, p->top, p->width, p->height)) << p->name << " " << p->index;
    }
}

TEST_F(NameWindow, WindowAndControls)
{
    // Taken without Open, so these are the values before Fill has copied any settings: the font
    // menu is empty, the timer is off and the window is hidden.
    PoseShotNameWindow* w = PoseShotNameWindow::Instance();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZylSnap"));
    EXPECT_EQ(w->size(), QSize(590, 400));
    EXPECT_EQ(w->minimumSize(), QSize(590, 400));
    // Minimum and maximum width are both 590, so only the height can be changed.
    EXPECT_EQ(w->maximumSize(), QSize(590, 32000));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(PoseShotNameWindow::Instance(), w); // one dialog
    ExpectPlaces(*w, std::begin(kPlaces), std::end(kPlaces));
    EXPECT_EQ(w->Timer1()->GetMode(), platform::Timer::Mode::Off);
    EXPECT_EQ(w->Timer1()->Period(), 500);
    EXPECT_TRUE(w->NameCB()->isChecked());
    EXPECT_FALSE(w->BoldCB()->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->PoseBB(i)->isEnabled());
    EXPECT_FALSE(w->PoseST()->isEnabled());
    EXPECT_EQ(w->PoseBB(0)->text(), QStringLiteral("R"));
    EXPECT_EQ(w->PoseBB(1)->text(), QStringLiteral("F"));
    EXPECT_EQ(w->PoseBB(2)->text(), QStringLiteral("L"));
    EXPECT_EQ(w->PushButton2()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w->PushButton3()->text(), QStringLiteral("Snap Folder"));
    EXPECT_EQ(w->PoseST()->text(), QStringLiteral("Change Pose"));
    EXPECT_EQ(w->ColorRT()->FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(w->ColorRT()->BorderWidth(), 3);
    EXPECT_EQ(w->FontPM()->count(), 0);
    // "16" beside a size slider that stands at 12; the others show their sliders.
    EXPECT_EQ(w->SizeSld()->value(), 12);
    EXPECT_EQ(w->SizeST()->text(), QStringLiteral("16"));
    EXPECT_EQ(w->PosXST()->text(), QStringLiteral("10"));
    EXPECT_EQ(w->PosYST()->text(), QStringLiteral("20"));
    EXPECT_EQ(w->WidthST()->text(), QStringLiteral("180"));
    // This slider lies wholly above the visible area (top -65, height 22), so no mouse click can
    // reach it and its value changes only from code.
    EXPECT_EQ(w->WidthSld()->value(), 180);
    // Ranges.
    EXPECT_EQ(std::make_pair(w->SizeSld()->minimum(), w->SizeSld()->maximum()), std::make_pair(6, 96));
    EXPECT_EQ(std::make_pair(w->PosXSld()->minimum(), w->PosXSld()->maximum()), std::make_pair(10, 180));
    EXPECT_EQ(std::make_pair(w->WidthSld()->minimum(), w->WidthSld()->maximum()), std::make_pair(30, 180));
}

TEST_F(NameWindow, HeightGrowsTheCodeFieldAndMovesTheBottomRow)
{
    PoseShotNameWindow* w = Open();
    // Asks for 700 on purpose: the maximum width must cut it back to 590 while the height of 650
    // is taken.
    w->resize(700, 650);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(590, 650)); // the width never changes
    ExpectPlaces(*w, std::begin(kPlacesTall), std::end(kPlacesTall));
    // Going back to the first size must restore the first places exactly, which shows that the
    // anchoring gathers no error from one resize to the next.
    w->resize(590, 400);
    QCoreApplication::processEvents();
    ExpectPlaces(*w, std::begin(kPlaces), std::end(kPlaces));
}

TEST_F(NameWindow, TextsFitTheirControls)
{
    PoseShotNameWindow* w = Open();
    for (const char* name : {"StaticText1", "StaticText2", "StaticText4", "StaticText6", "StaticText7", "PoseST"}) {
        auto* label = qobject_cast<QLabel*>(w->Controls().Find(QString::fromLatin1(name)));
        ASSERT_TRUE(label) << name;
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << name;
    }
    for (QCheckBox* box : {w->BoldCB(), w->ItalicCB(), w->UnderlineCB(), w->NameCB()})
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
    // The 8 pixels allow for the button's frame around the text; a button 80 wide thus has 72 for
    // its caption.
    for (QPushButton* b : {w->PushButton1(), w->PushButton2(), w->PushButton3()})
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
}

TEST_F(NameWindow, FillFromTheSettings)
{
    SnapPoseModule::gSnapPoseBold = false;
    SnapPoseModule::gSnapPoseItalic = true;
    SnapPoseModule::gSnapPoseTextSize = 30;
    SnapPoseModule::gSnapPoseX = 44;
    SnapPoseModule::gSnapPoseTextColor = QColor(1, 2, 3);
    SnapPoseModule::gSnapPoseTextFont = QStringLiteral("system");
    PoseShotNameWindow* w = Open(QStringLiteral("snap"), QStringLiteral("'pose\nMOVE G24,100"));
    // The setting says "system" in lower case and the menu entry reads "System"; the entry must be
    // selected all the same.
    EXPECT_EQ(w->FontPM()->itemText(0), QStringLiteral("System"));
    EXPECT_EQ(w->FontPM()->currentIndex(), 0);
    EXPECT_FALSE(w->BoldCB()->isChecked());
    EXPECT_TRUE(w->ItalicCB()->isChecked());
    EXPECT_EQ(w->SizeST()->text(), QStringLiteral("30"));
    EXPECT_EQ(w->PosXST()->text(), QStringLiteral("44"));
    EXPECT_EQ(w->ColorRT()->FillColor(), QColor(1, 2, 3));
    EXPECT_EQ(w->NameEF()->text(), QStringLiteral("snap"));
    EXPECT_EQ(w->ImageEF()->text(), QStringLiteral("snap"));
    EXPECT_EQ(w->mNameStr, QStringLiteral("snap"));
    EXPECT_EQ(w->mCodeStr, QStringLiteral("'pose\nMOVE G24,100"));
    EXPECT_EQ(w->Timer1()->GetMode(), platform::Timer::Mode::Single); // the first preview is on its way
    // Fill only starts the timer. The stamped picture doesn't exist until it fires, so code that
    // needs it earlier has to draw it itself.
    EXPECT_TRUE(w->mNamePic.isNull());
}

// One row of the arrow table. The getters are held as pointers to members, so the same loop can
// work the size, X and Y arrows; expected applies to the slider's value and to its label alike.
struct ArrowCase {
    const char* what;
    QSlider* (PoseShotNameWindow::*slider)() const;
    platform::UpDownArrows* (PoseShotNameWindow::*arrows)() const;
    bool up;
    int start;
    int expected;
    QLabel* (PoseShotNameWindow::*label)() const;
};

TEST_F(NameWindow, ArrowsStepTheirSlidersWithinBounds)
{
    using W = PoseShotNameWindow;
    // Up adds 1 to the size but takes 1 from X and Y, because picture coordinates grow to the
    // right and downwards: Y up goes from 20 to 19. At a bound the click must leave the value
    // alone, as with size 96, instead of wrapping or overshooting.
    const ArrowCase cases[] = {
        {"size up grows", &W::SizeSld, &W::SizeUD, true, 16, 17, &W::SizeST},
        {"size down shrinks", &W::SizeSld, &W::SizeUD, false, 16, 15, &W::SizeST},
        {"size up at the maximum", &W::SizeSld, &W::SizeUD, true, 96, 96, &W::SizeST},
        {"size down at the minimum", &W::SizeSld, &W::SizeUD, false, 6, 6, &W::SizeST},
        {"X up moves left", &W::PosXSld, &W::PosXUD, true, 50, 49, &W::PosXST},
        {"X down moves right", &W::PosXSld, &W::PosXUD, false, 50, 51, &W::PosXST},
        {"X up at the minimum", &W::PosXSld, &W::PosXUD, true, 10, 10, &W::PosXST},
        {"X down at the maximum", &W::PosXSld, &W::PosXUD, false, 180, 180, &W::PosXST},
        {"Y up moves up", &W::PosYSld, &W::PosYUD, true, 20, 19, &W::PosYST},
        {"Y down moves down", &W::PosYSld, &W::PosYUD, false, 20, 21, &W::PosYST},
        {"Y up at the minimum", &W::PosYSld, &W::PosYUD, true, 10, 10, &W::PosYST},
    };
    PoseShotNameWindow* w = Open();
    for (const ArrowCase& c : cases) {
        QSlider* slider = (w->*c.slider)();
        // Each case sets its own start value, so the cases don't depend on the order of the table.
        slider->setValue(c.start);
        platform::UpDownArrows* arrows = (w->*c.arrows)();
        // A click on the upper or the lower half.
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(6, c.up ? 3 : 19));
        EXPECT_EQ(slider->value(), c.expected) << c.what;
        EXPECT_EQ((w->*c.label)()->text(), QString::number(c.expected)) << c.what;
        // Without a focus policy, a click on the arrows doesn't take the keyboard focus away from
        // a text field being edited.
        EXPECT_EQ(arrows->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(NameWindow, TheStampFollowsTheNameWhileTicked)
{
    PoseShotNameWindow* w = Open(QStringLiteral("a"));
    w->NameEF()->setText(QStringLiteral("walk"));
    EXPECT_EQ(w->ImageEF()->text(), QStringLiteral("walk"));
    EXPECT_EQ(w->mNameStr, QStringLiteral("walk"));
    // Unticked, an edit still reaches mNameStr but no longer the stamp, so the file name becomes
    // "walk2" while the picture would still say "walk".
    w->NameCB()->setChecked(false);
    w->NameEF()->setText(QStringLiteral("walk2"));
    EXPECT_EQ(w->ImageEF()->text(), QStringLiteral("walk"));
    EXPECT_EQ(w->mNameStr, QStringLiteral("walk2"));
    w->NameCB()->setChecked(true); // copies nothing until the next edit
    EXPECT_EQ(w->ImageEF()->text(), QStringLiteral("walk"));
    w->NameEF()->setText(QStringLiteral("walk3"));
    EXPECT_EQ(w->ImageEF()->text(), QStringLiteral("walk3"));
}

TEST_F(NameWindow, ThePreviewStampsTheTextAtXAndBaselineY)
{
    PoseShotNameWindow* w = Open(QStringLiteral("MMMM"));
    // Runs the timer's action at once, so the test needs neither the 500 ms period nor an event
    // loop.
    w->Timer1()->Fire();
    const QImage& pic = w->mNamePic;
    ASSERT_EQ(pic.size(), QSize(200, 200));
    EXPECT_EQ(pic.format(), QImage::Format_RGB888);
    // Red text just right of X 10 and above the baseline at Y 20; nothing below it or left of X.
    EXPECT_GT(RedPixels(pic, QRect(10, 8, 60, 12)), 20);
    EXPECT_EQ(RedPixels(pic, QRect(0, 0, 9, 200)), 0);
    EXPECT_EQ(RedPixels(pic, QRect(0, 24, 200, 176)), 0);
    EXPECT_FALSE(w->NamePicIW()->pixmap().isNull());

    // A long text wraps at the draw width onto further lines.
    SnapPoseModule::gSnapPoseDrawWidth = 60;
    w->WidthSld()->setValue(60);
    w->ImageEF()->setText(QStringLiteral("MMMM MMMM MMMM"));
    w->Timer1()->Fire();
    // The text starts at X 10 and may be 60 wide, so it ends by about 70; from 75 on there must be
    // no red. Rows 24 to 63, empty for the short text, now hold the wrapped lines.
    EXPECT_EQ(RedPixels(w->mNamePic, QRect(75, 0, 125, 200)), 0);
    EXPECT_GT(RedPixels(w->mNamePic, QRect(10, 24, 60, 40)), 20);
}

TEST_F(NameWindow, ASelectedPoseEnablesThePoseButtons)
{
    QStringList seen;
    // The arranger turns the selected text into a full pose. A result with text enables the pose
    // buttons and an empty one disables them, so this fake answers only for text that contains a
    // MOVE G line.
    PoseShotNameWindow::SetMoveArranger([&seen](const QString& text, bool stopAtFirst) {
        EXPECT_FALSE(stopAtFirst);
        seen.append(text);
        return text.contains(QStringLiteral("MOVE G")) ? QStringLiteral("MOVE G24,100,,,") : QString();
    });
    PoseShotNameWindow* w = Open(QStringLiteral("n"), QStringLiteral("'comment\nMOVE G6A,100,90\nEND"));
    QTextCursor cursor = w->CodeEF()->textCursor();
    // The comment takes positions 0 to 7 and its line end position 8, so the MOVE line starts at
    // 9. Moving on to 23 with KeepAnchor selects 14 characters.
    cursor.setPosition(9);
    cursor.setPosition(23, QTextCursor::KeepAnchor); // "MOVE G6A,100,9"
    // textCursor returned a copy, so the selection reaches the field, and with it the arranger,
    // only through this call.
    w->CodeEF()->setTextCursor(cursor);
    EXPECT_EQ(w->mPose, QStringLiteral("MOVE G24,100,,,"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w->PoseBB(i)->isEnabled());
    EXPECT_TRUE(w->PoseST()->isEnabled());
    EXPECT_EQ(seen.last(), QStringLiteral("MOVE G6A,100,9"));

    cursor.setPosition(0);
    cursor.setPosition(8, QTextCursor::KeepAnchor); // the comment
    w->CodeEF()->setTextCursor(cursor);
    EXPECT_TRUE(w->mPose.isEmpty());
    EXPECT_FALSE(w->PoseBB(0)->isEnabled());
    EXPECT_FALSE(w->PoseST()->isEnabled());
}

TEST_F(NameWindow, PoseButtonsReposeTheTargetRobotAndRetakeThePicture)
{
    modeltest::UsePartModels();
    robo3D::Init();
    // Declared before the main window and so destroyed after it: the scene still exists when the
    // robot held by the window goes.
    scene3d::SceneView scene;
    FakeMainWindow main;
    main.robo = robo3D::NewRoboMODEL(&scene, 0, nullptr);
    ZylRobo::gActiveWindow[0] = &main;
    // Gives the same pose for whatever is selected. Only its first servo, at 130, differs from
    // 100, and that number is looked for in the robot's own MOVE text further down.
    PoseShotNameWindow::SetMoveArranger([](const QString&, bool) {
        QStringList values(24, QStringLiteral("100"));
        values[0] = QStringLiteral("130");
        return QStringLiteral("MOVE G24,") + values.join(QLatin1Char(','));
    });
    PoseShotNameWindow* w = Open();
    w->CodeEF()->selectAll();
    ASSERT_TRUE(w->PoseBB(0)->isEnabled());

    const int32_t groundings[3] = {1, 0, 2}; // R the right foot, F free, L the left foot
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(w->PoseBB(i), Qt::LeftButton);
        EXPECT_EQ(main.robo->mGrounding, groundings[i]) << i;
    }
    EXPECT_TRUE(main.robo->GetMOVE(0).contains(QStringLiteral("130"))) << main.robo->GetMOVE(0).toStdString();
    // The window's sliders follow: its own target index, once per press.
    EXPECT_EQ(main.changedTo, QList<int32_t>({3, 3, 3}));
    // The picture is taken again at the same size, and the preview shows it.
    EXPECT_EQ(main.pictureSizes.last(), QSize(200, 200));
    EXPECT_EQ(w->mPic.pixelColor(100, 150), QColor(0, 200, 0));
    EXPECT_EQ(w->Timer1()->GetMode(), platform::Timer::Mode::Single);
    // The global points at a local object, so it must be cleared before main goes out of scope, or
    // later code would follow a dangling pointer.
    ZylRobo::gActiveWindow[0] = nullptr;
}

TEST_F(NameWindow, PoseButtonsWithoutAWindowOrRobotDoNothing)
{
    FakeMainWindow main; // no robot
    PoseShotNameWindow* w = Open();
    // The pose is set by hand so that an empty one can't be the reason why nothing happens. What
    // remains is the missing window in the first call and the window without a robot in the
    // second.
    w->mPose = QStringLiteral("MOVE G24,100");
    const QImage before = w->mPic;
    ZylRobo::gActiveWindow[0] = nullptr;
    // Called directly because no text is selected, which leaves the buttons disabled and deaf to
    // clicks.
    w->PoseBB_Action(0);
    ZylRobo::gActiveWindow[0] = &main;
    w->PoseBB_Action(1);
    EXPECT_TRUE(main.pictureSizes.isEmpty());
    EXPECT_EQ(w->mPic, before);
    ZylRobo::gActiveWindow[0] = nullptr;
}

TEST_F(NameWindow, OKStoresTheStampAndHandsBackTheCurrentPicture)
{
    QImage picture = Picture();
    QString name = QStringLiteral("MMMM");
    QString code = QStringLiteral("MOVE G24,100");
    const QByteArray before = testsupport::ReadAll(PreferPath());
    // Has to be registered before SetFileName, which doesn't return until one of the buttons has
    // been pressed.
    WhenDialogOpens([](PoseShotNameWindow* w) {
        w->PosYSld()->setValue(30);
        w->ItalicCB()->setChecked(true);
        w->CodeEF()->setPlainText(QStringLiteral("MOVE G24,90"));
        // No preview has been drawn with the new values yet, so OK must render the stamp from the
        // controls instead of handing back an older preview.
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton); // before the preview timer fired
    });
    PoseShotNameWindow* w = PoseShotNameWindow::Instance();
    // A QPointer turns null when its object is destroyed, which lets the last check see the
    // deletion without touching the freed dialog.
    QPointer<PoseShotNameWindow> guard(w);
    // The three arguments are passed by reference: they fill the dialog and, after OK, receive the
    // stamped picture, the name and the edited code.
    EXPECT_TRUE(w->SetFileName(picture, name, code));
    EXPECT_EQ(name, QStringLiteral("MMMM"));
    EXPECT_EQ(code, QStringLiteral("MOVE G24,90"));
    ASSERT_EQ(picture.size(), QSize(200, 200));
    // With Y at 30 the letters stand in rows 16 to 29, and nothing may be red from row 34 down.
    EXPECT_GT(RedPixels(picture, QRect(10, 16, 70, 14)), 20); // the stamp as the controls stood
    EXPECT_EQ(RedPixels(picture, QRect(0, 34, 200, 166)), 0);
    EXPECT_TRUE(SnapPoseModule::gSnapPoseItalic);
    EXPECT_EQ(SnapPoseModule::gSnapPoseY, 30);
    EXPECT_NE(testsupport::ReadAll(PreferPath()), before);
    // The preference file holds each setting as a line with its name followed by a line with its
    // value.
    EXPECT_TRUE(testsupport::ReadAll(PreferPath()).contains("gSnapPoseY\n30\n"));
    EXPECT_EQ(PoseShotNameWindow::Existing(), nullptr); // the next snapshot gets a fresh dialog
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(NameWindow, CancelChangesNothing)
{
    QImage picture = Picture();
    QString name = QStringLiteral("n");
    QString code = QStringLiteral("c");
    const QByteArray before = testsupport::ReadAll(PreferPath());
    WhenDialogOpens([](PoseShotNameWindow* w) {
        w->PosXSld()->setValue(99);
        w->BoldCB()->setChecked(false);
        // Escape presses neither button; closing the frame does nothing either.
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        // The dialog has to survive both attempts, since SetFileName still needs a button press to
        // tell OK from Cancel.
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->PushButton2(), Qt::LeftButton);
    });
    EXPECT_FALSE(PoseShotNameWindow::Instance()->SetFileName(picture, name, code));
    // The slider stood at 99 when Cancel was pressed; neither the global nor the preference file
    // may keep anything of it.
    EXPECT_EQ(SnapPoseModule::gSnapPoseX, 10);
    EXPECT_TRUE(SnapPoseModule::gSnapPoseBold);
    EXPECT_EQ(testsupport::ReadAll(PreferPath()), before);
}

TEST_F(NameWindow, ColourPickerAndSnapFolder)
{
    PoseShotNameWindow* w = Open();
    // Open left the timer waiting for the first preview. Switching it off lets the checks below
    // tell whether the colour picker started it again.
    w->Timer1()->SetMode(platform::Timer::Mode::Off);
    // Cancelled picker: nothing changes.
    QTest::mouseClick(w->ColorRT(), Qt::LeftButton);
    EXPECT_EQ(w->ColorRT()->FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(w->Timer1()->GetMode(), platform::Timer::Mode::Off);
    // The fake desktop now answers with a colour, so the next click counts as a confirmed choice
    // and must ask for a new preview.
    services.desktop.pickedColour = QColor(0, 255, 0);
    QTest::mouseClick(w->ColorRT(), Qt::LeftButton);
    EXPECT_EQ(w->ColorRT()->FillColor(), QColor(0, 255, 0));
    EXPECT_EQ(w->Timer1()->GetMode(), platform::Timer::Mode::Single);

    QTest::mouseClick(w->PushButton3(), Qt::LeftButton);
    EXPECT_EQ(services.desktop.opened, QStringList({SnapFolder()}));
    // With the folder gone the button must open nothing, so the list of opened paths keeps its
    // single entry.
    QDir(SnapFolder()).removeRecursively();
    QTest::mouseClick(w->PushButton3(), Qt::LeftButton);
    EXPECT_EQ(services.desktop.opened.size(), 1);
}

} // namespace
