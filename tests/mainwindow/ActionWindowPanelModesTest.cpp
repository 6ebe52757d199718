// The servo panel's layout modes in the real window, offscreen: the "M" button of a normal
// window, the compact window's places, its three panels and its buttons' help tags, and the
// compact preference as open windows see it. Expected places are written from the layout's
// numbers, not computed by the code under test.
#include "ViewWindowFixture.h"

#include "platform/BevelButton.h"
#include "platform/ShapeControl.h"
#include "scene3d/view/SceneViewWidget.h"
#include "shared/ZylAction.h"
#include "widgets/MyActionFieldClass.h"
#include "widgets/MyPicBtnClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

using mainwindowtest::ViewWindowFixture;

QT_BEGIN_NAMESPACE
// Frames print as "left,top width x height" in failures.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.left() << "," << r.top() << " " << r.width() << " x " << r.height();
}
QT_END_NAMESPACE

namespace {

class ActionWindowPanelModesTest : public ViewWindowFixture {
protected:
    void TearDown() override
    {
        EXPECT_EQ(services.messages.shown, QStringList()); // no handler failed
        ZylAction::gUseMiniWin = false;
        ViewWindowFixture::TearDown();
    }

    ActionWindow* ShownWindow(bool compact)
    {
        ZylAction::gUseMiniWin = compact;
        ActionWindow* w = OpenWindow();
        w->show();
        return w;
    }
    static QRect InContent(ActionWindow* w, QWidget* c) { return QRect(c->mapTo(w->ContentArea(), QPoint(0, 0)), c->size()); }
    static QList<QWidget*> Row(ActionWindow* w, int servo)
    {
        return {w->ServoCB(servo), w->ServoST(servo), w->ServoSLD(servo), w->ServoLA(servo), w->ServoDV(servo)};
    }
    // True when all five controls of the row show, false when none does; a mixed row fails.
    static bool RowShown(ActionWindow* w, int servo)
    {
        int shown = 0;
        for (QWidget* c : Row(w, servo))
            shown += c->isVisible() ? 1 : 0;
        EXPECT_TRUE(shown == 0 || shown == 5) << "row " << servo << " is half shown";
        return shown == 5;
    }
    static std::vector<int> ShownRows(ActionWindow* w)
    {
        std::vector<int> rows;
        for (int s = 0; s < 24; ++s)
            if (RowShown(w, s))
                rows.push_back(s);
        return rows;
    }
    // The tops of a row's five controls at leg row position n, from the layout's numbers.
    static std::vector<int> LegRowTops(int n)
    {
        const int top = 239 + 43 * n;
        return {top, top + 3, top + 19, top + 21, top + 25};
    }
    static std::vector<int> Tops(ActionWindow* w, int servo)
    {
        std::vector<int> tops;
        for (QWidget* c : Row(w, servo))
            tops.push_back(InContent(w, c).top());
        return tops;
    }
    static std::vector<int> Lefts(ActionWindow* w, int servo)
    {
        std::vector<int> lefts;
        for (QWidget* c : Row(w, servo))
            lefts.push_back(InContent(w, c).left());
        return lefts;
    }
    static void Click(ActionWindow* w, int button) { w->OtherMotorBB(button)->click(); }

    // Which panel a compact window shows, read from what is on screen.
    static QString Panel(ActionWindow* w)
    {
        if (w->MoveEF()->isVisible())
            return "editor";
        return RowShown(w, 5) ? "other" : "main";
    }

    static std::vector<int> Sorted(std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    const std::vector<int> kMainRows{0, 1, 2, 3, 4, 6, 7, 8, 12, 13, 14, 18, 19, 20, 21, 22};
    const std::vector<int> kOtherRows{1, 2, 3, 4, 5, 9, 10, 11, 15, 16, 17, 19, 20, 21, 22, 23};
};

TEST_F(ActionWindowPanelModesTest, MTwiceReturnsToTheMainRowsWithTheLegRowsEvenlySpaced)
{
    ActionWindow* w = ShownWindow(false);
    EXPECT_EQ(ShownRows(w), kMainRows);
    EXPECT_EQ(w->OtherMotorBB(0)->text(), "M");
    EXPECT_FALSE(w->OtherMotorBB(1)->isVisible());
    // Before the first click the leg rows keep their designer places: the ankle's slider stands
    // 21 pixels below its box, not 19 as at a row position.
    EXPECT_EQ(InContent(w, w->ServoSLD(0)).top(), 432);

    Click(w, 0);
    EXPECT_TRUE(w->mEditOtherMotor);
    EXPECT_TRUE(w->OtherMotorBB(0)->isChecked()); // stays pressed while the other motors show
    Click(w, 0);
    EXPECT_FALSE(w->mEditOtherMotor);
    EXPECT_FALSE(w->OtherMotorBB(0)->isChecked());

    EXPECT_EQ(ShownRows(w), kMainRows);
    // Left leg 4 down to 0 and right leg 22 down to 18, at the row positions 0 to 4.
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(Tops(w, 4 - n), LegRowTops(n)) << "servo " << 4 - n;
        EXPECT_EQ(Tops(w, 22 - n), LegRowTops(n)) << "servo " << 22 - n;
    }
    EXPECT_EQ(InContent(w, w->ServoSLD(0)).top(), 430);
    // The left edges stay as laid out (the left column's check boxes at 627).
    EXPECT_EQ(InContent(w, w->ServoCB(0)).left(), 627);
    EXPECT_EQ(InContent(w, w->ServoCB(22)).left(), 445);
}

TEST_F(ActionWindowPanelModesTest, TheOtherMotorPanelShowsFiveAndTwentyThreeOnTopAndHidesTheAnkles)
{
    ActionWindow* w = ShownWindow(false);
    const std::vector<int> leftsOf5 = Lefts(w, 5);
    const std::vector<int> leftsOf23 = Lefts(w, 23);
    Click(w, 0);

    EXPECT_EQ(ShownRows(w), kOtherRows);
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(Tops(w, 5 - n), LegRowTops(n)) << "servo " << 5 - n;
        EXPECT_EQ(Tops(w, 23 - n), LegRowTops(n)) << "servo " << 23 - n;
    }
    EXPECT_FALSE(RowShown(w, 0));
    EXPECT_FALSE(RowShown(w, 18));
    EXPECT_EQ(Lefts(w, 5), leftsOf5);
    EXPECT_EQ(Lefts(w, 23), leftsOf23);

    // The spare rows that lie in the window itself keep their place when the window widens.
    w->ResizeContent(900, 645);
    EXPECT_EQ(Tops(w, 5), LegRowTops(0));
    EXPECT_EQ(InContent(w, w->ServoCB(5)).left(), leftsOf5[0] + 100);
}

TEST_F(ActionWindowPanelModesTest, InAWidenedWindowTheOtherMotorRowsStandWhereTheMainRowsStood)
{
    ActionWindow* w = ShownWindow(false);
    const int d = 100;
    w->ResizeContent(800 + d, 645);
    Click(w, 0);
    // Each control of an other-motor row takes the place of the same control of the main row it
    // stands in for; the arm rows keep the places of their main rows.
    const QList<QPair<int, int>> rows = {{9, 6}, {10, 7}, {11, 8}, {15, 12}, {16, 13}, {17, 14}, {5, 4}, {23, 22}};
    for (const auto& [other, main] : rows) {
        EXPECT_EQ(Lefts(w, other), Lefts(w, main)) << "row " << other;
        if (other != 5 && other != 23)
            EXPECT_EQ(Tops(w, other), Tops(w, main)) << "row " << other;
    }
    // The left arm's arrows of row 9, as laid out for row 6 (735, 99), moved with the panel.
    EXPECT_EQ(InContent(w, w->ServoLA(9)), QRect(735 + d, 99, 13, 23));
    EXPECT_EQ(InContent(w, w->ServoDV(23)).left(), InContent(w, w->ServoDV(22)).left());
}

TEST_F(ActionWindowPanelModesTest, ACompactWindowPlacesItsControlsAsLaidOutForIt)
{
    ActionWindow* w = ShownWindow(true);
    EXPECT_EQ(w->ContentArea()->size(), QSize(800, 480));
    struct Place {
        QWidget* control;
        QRect frame;
    };
    const QList<Place> places = {
        {w->CameraGB(), QRect(426, 40, 165, 150)},     {w->WriteCB(1), QRect(521, 37, 16, 16)},
        {w->WriteCmdST(0), QRect(608, 49, 40, 20)},    {w->WriteCmdST(1), QRect(608, 79, 40, 20)},
        {w->WriteCmdST(2), QRect(608, 109, 40, 20)},   {w->WriteCmdST(3), QRect(608, 139, 40, 20)},
        {w->WriteCmdST(4), QRect(608, 169, 40, 20)},   {w->WriteCmdPM(0), QRect(660, 47, 80, 20)},
        {w->WriteCmdPM(1), QRect(660, 77, 80, 20)},    {w->WriteCmdPM(2), QRect(660, 107, 80, 20)},
        {w->WriteDelayCB(), QRect(660, 137, 80, 20)},  {w->WriteCB(3), QRect(745, 49, 16, 16)},
        {w->WriteCB(4), QRect(745, 79, 16, 16)},       {w->WriteCB(5), QRect(745, 109, 16, 16)},
        {w->WriteCB(6), QRect(745, 139, 16, 16)},      {w->WriteCB(7), QRect(745, 169, 16, 16)},
        {w->MoveEF(), QRect(426, 200, 350, 264)},
        // What keeps its place: the 3D view, the status line, the playback row, the servo panel.
        {w->RoboSpace(), QRect(9, 10, 400, 400)},      {w->InfoST(), QRect(14, 416, 323, 16)},
        {w->PlayPB(), QRect(10, 439, 32, 32)},         {w->PlaySLD(), QRect(63, 447, 130, 16)},
        {w->BodyGB(), QRect(418, 10, 372, 462)},
    };
    for (const Place& p : places)
        EXPECT_EQ(InContent(w, p.control), p.frame) << p.control->objectName().toStdString();
    EXPECT_FALSE(w->Separator3()->isVisible());
    // The main panel, with the leg rows at their row positions.
    EXPECT_EQ(Panel(w), "main");
    EXPECT_EQ(ShownRows(w), kMainRows);
    EXPECT_EQ(Tops(w, 0), LegRowTops(4));
    EXPECT_EQ(w->OtherMotorBB(0)->text(), ">");
    EXPECT_FALSE(w->OtherMotorBB(0)->isCheckable());
    EXPECT_TRUE(w->OtherMotorBB(1)->isVisible());
    // Until the first click the buttons keep their layout help tags.
    EXPECT_EQ(w->OtherMotorBB(0)->toolTip(), "Other Motors...");
    EXPECT_EQ(w->OtherMotorBB(1)->toolTip(), "Editor / Camera...");
    // The captions fit the 24 by 16 buttons.
    for (int i : {0, 1}) {
        platform::BevelButton* b = w->OtherMotorBB(i);
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->CaptionRect().width());
    }
}

TEST_F(ActionWindowPanelModesTest, ACompactWindowKeepsItsHeightAndFollowsTheRightEdgeWhenWidened)
{
    ActionWindow* w = ShownWindow(true);
    Click(w, 1); // the editor and the camera group show
    w->ResizeContent(1000, 700);
    EXPECT_EQ(w->ContentArea()->size(), QSize(1000, 480));
    w->ResizeContent(1000, 300);
    EXPECT_EQ(w->ContentArea()->height(), 480);
    const int d = 200;
    EXPECT_EQ(InContent(w, w->BodyGB()), QRect(418 + d, 10, 372, 462));
    EXPECT_EQ(InContent(w, w->CameraGB()), QRect(426 + d, 40, 165, 150));
    EXPECT_EQ(InContent(w, w->WriteCB(1)), QRect(521 + d, 37, 16, 16));
    EXPECT_EQ(InContent(w, w->WriteCmdST(2)), QRect(608 + d, 109, 40, 20));
    EXPECT_EQ(InContent(w, w->WriteCmdPM(1)), QRect(660 + d, 77, 80, 20));
    EXPECT_EQ(InContent(w, w->WriteDelayCB()), QRect(660 + d, 137, 80, 20));
    EXPECT_EQ(InContent(w, w->WriteCB(7)), QRect(745 + d, 169, 16, 16));
    EXPECT_EQ(InContent(w, w->MoveEF()), QRect(426 + d, 200, 350, 264)); // the editor keeps its size
    // The editor lies over the servo panel's box and takes the clicks at its centre.
    QWidget* hit = w->ContentArea()->childAt(InContent(w, w->MoveEF()).center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == w->MoveEF() || w->MoveEF()->isAncestorOf(hit)) << hit->objectName().toStdString();
}

TEST_F(ActionWindowPanelModesTest, TheCompactButtonsStepThroughTheThreePanelsWithTheirHelpTags)
{
    struct Step {
        int button;
        const char* panel;
        const char* tag0;
        const char* tag1;
    };
    const char* main = "main";
    const char* other = "other";
    const char* editor = "editor";
    const char* toMain = "Main moter settings...";
    const char* toOther = "Other moter settings...";
    const char* toEditor = "Edit program / Camera settings...";
    const QList<QList<Step>> walks = {
        // ">" three times.
        {{0, other, toEditor, toMain}, {0, editor, toMain, toOther}, {0, main, toOther, toEditor}},
        // "<" three times.
        {{1, editor, toMain, toOther}, {1, other, toEditor, toMain}, {1, main, toOther, toEditor}},
        // ">" then "<", from main and from the other motors.
        {{0, other, toEditor, toMain}, {1, main, toOther, toEditor}},
        {{0, other, toEditor, toMain}, {0, editor, toMain, toOther}, {1, other, toEditor, toMain}},
    };
    for (int k = 0; k < walks.size(); ++k) {
        ActionWindow* w = ShownWindow(true);
        for (const Step& step : walks[k]) {
            Click(w, step.button);
            EXPECT_EQ(Panel(w), step.panel) << "walk " << k;
            EXPECT_EQ(w->OtherMotorBB(0)->toolTip(), step.tag0) << "walk " << k << " " << step.panel;
            EXPECT_EQ(w->OtherMotorBB(1)->toolTip(), step.tag1) << "walk " << k << " " << step.panel;
        }
        w->close();
    }
}

TEST_F(ActionWindowPanelModesTest, TheEditorPanelHidesEveryServoRowAndKeepsTheRobotBar)
{
    ActionWindow* w = ShownWindow(true);
    Click(w, 0); // the other motors first, so that their rows are shown before
    Click(w, 0);
    EXPECT_EQ(ShownRows(w), std::vector<int>{});
    EXPECT_FALSE(w->RightGB()->isVisible());
    EXPECT_FALSE(w->LeftGB()->isVisible());
    QList<QWidget*> shown{w->MoveEF(), w->CameraGB(), w->CameraSLD(0), w->WriteCB(1), w->WriteDelayCB(),
                          w->RoboBB(), w->DefaultOV(0), w->ServoMoveOV(0), w->OtherMotorBB(0), w->OtherMotorBB(1),
                          w->DirectionBB()};
    for (int k = 0; k <= 4; ++k)
        shown << w->WriteCmdST(k);
    for (int k = 0; k <= 2; ++k)
        shown << w->WriteCmdPM(k);
    for (int k = 3; k <= 7; ++k)
        shown << w->WriteCB(k);
    for (QWidget* c : shown)
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    // Back to main: the main rows return whole and the editor goes.
    Click(w, 0);
    EXPECT_EQ(ShownRows(w), kMainRows);
    EXPECT_FALSE(w->MoveEF()->isVisible());
    EXPECT_FALSE(w->CameraGB()->isVisible());
}

TEST_F(ActionWindowPanelModesTest, ChangingThePreferenceLeavesOpenWindowsAlone)
{
    ActionWindow* normal = ShownWindow(false);
    ZylAction::gUseMiniWin = true;
    Click(normal, 0);
    EXPECT_TRUE(normal->mEditOtherMotor);
    EXPECT_EQ(normal->OtherMotorBB(0)->text(), "M");
    EXPECT_FALSE(normal->OtherMotorBB(1)->isVisible());
    EXPECT_TRUE(normal->CameraGB()->isVisible());
    normal->ResizeContent(800, 700);
    EXPECT_EQ(normal->ContentArea()->height(), 700);

    ActionWindow* compact = OpenWindow(); // windows opened later follow the new setting
    compact->show();
    EXPECT_EQ(compact->ContentArea()->height(), 480);
    ZylAction::gUseMiniWin = false;
    Click(compact, 0);
    EXPECT_EQ(Panel(compact), "other");
    Click(compact, 0);
    EXPECT_EQ(Panel(compact), "editor");
    compact->ResizeContent(800, 645);
    EXPECT_EQ(compact->ContentArea()->height(), 480);
    EXPECT_EQ(compact->OtherMotorBB(0)->text(), ">");
}

} // namespace
