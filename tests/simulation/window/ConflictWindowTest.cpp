// The collision window on the offscreen platform: its settings and controls, the lamps for a
// text written by the program or typed, a real robot's report, and a fresh window after a close.
#include "simulation/window/ConflictWindow.h"

#include "model/roboMODEL.h"
#include "platform/ResourcesFolder.h"
#include "platform/ShapeControl.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <set>

namespace {

using Lamps = std::set<int>;

// Drives the one shared collision window through real Qt widgets and checks how the text in its
// field turns into lamp colours. Text arrives by setText, by key events or from a robot's
// ConflictCheck, and RedLamps reads the fills back as a set of lamp indices to compare. The window
// outlives the test body that created it, so TearDown closes it and makes Qt carry out the pending
// deletion; the next test then starts without a window.
class ConflictWindowTest : public ::testing::Test {
protected:
    void TearDown() override { CloseWindow(); }

    // Closes the window, if any, and lets Qt delete it.
    static void CloseWindow()
    {
        if (ConflictWindow* w = ConflictWindow::Existing())
            w->close();
        // Deferred deletions normally wait for an event loop, and none runs here, so they are
        // delivered by hand; a null receiver means those of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(ConflictWindow::Existing(), nullptr);
    }

    // A lamp that isn't kLit must be exactly kDark, so a wrong third colour fails here instead of
    // passing as an unlit lamp. The check is an EXPECT because ASSERT macros can't be used in a
    // function that returns a value.
    static Lamps RedLamps(const ConflictWindow& w)
    {
        Lamps red;
        for (int i = 0; i < ConflictWindow::kLampCount; ++i) {
            const QColor fill = w.crt(i)->FillColor();
            if (fill == ConflictWindow::kLit)
                red.insert(i);
            else
                EXPECT_EQ(fill, ConflictWindow::kDark) << "lamp " << i;
        }
        return red;
    }
};

TEST_F(ConflictWindowTest, WindowSettings)
{
    ASSERT_EQ(ConflictWindow::Existing(), nullptr);
    ConflictWindow* w = ConflictWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ConflictWindow::Instance(), w);  // one window only
    EXPECT_EQ(ConflictWindow::Existing(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Conflict"));
    EXPECT_EQ(w->size(), QSize(434, 347));
    EXPECT_EQ(w->minimumSize(), QSize(434, 347));  // not resizable
    EXPECT_EQ(w->maximumSize(), QSize(434, 347));
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_EQ(w->windowType(), Qt::Tool);  // floating
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // With this attribute off, Qt doesn't count the window when it decides whether the last one
    // has closed, so an open collision window can't keep the application running.
    EXPECT_FALSE(w->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(ConflictWindowTest, TextFieldAndLampGeometry)
{
    ConflictWindow* w = ConflictWindow::Instance();
    QLineEdit* field = w->cef();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->objectName(), QStringLiteral("cef"));
    EXPECT_EQ(field->geometry(), QRect(15, 7, 410, 115));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_TRUE(field->hasFrame());
    EXPECT_EQ(field->font().pixelSize(), 10);
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::black));

    // The index in this table is the lamp number. The array is sized by kLampCount: fewer lamps
    // than the 17 entries wouldn't compile, and more would be compared with empty rectangles.
    const QRect frames[ConflictWindow::kLampCount] = {
        {51, 134, 30, 30},  {205, 143, 25, 25}, {185, 170, 65, 65}, {251, 170, 26, 18},
        {279, 170, 34, 18}, {157, 170, 26, 18}, {122, 170, 34, 18}, {227, 236, 23, 8},
        {227, 247, 23, 15}, {227, 264, 23, 35}, {227, 300, 23, 8},  {227, 311, 30, 8},
        {185, 236, 23, 8},  {185, 247, 23, 15}, {185, 264, 23, 35}, {185, 300, 23, 8},
        {178, 311, 30, 8},
    };
    for (int i = 0; i < ConflictWindow::kLampCount; ++i) {
        SCOPED_TRACE(i);
        platform::ShapeControl* lamp = w->crt(i);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->objectName(), QStringLiteral("crt(%1)").arg(i));
        EXPECT_EQ(lamp->GetShape(), platform::ShapeControl::Shape::Rectangle);
        EXPECT_EQ(lamp->geometry(), frames[i]);
        EXPECT_EQ(lamp->FillColor(), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(lamp->BorderColor(), QColor(0, 0, 0));
        EXPECT_EQ(lamp->BorderWidth(), 1);
        EXPECT_TRUE(lamp->isVisibleTo(w));
        EXPECT_TRUE(lamp->isEnabled());
    }
    // The valid indices are 0 to 16; one step outside at either end must give null.
    EXPECT_EQ(w->crt(-1), nullptr);
    EXPECT_EQ(w->crt(17), nullptr);
}

TEST_F(ConflictWindowTest, LampsFollowTheText)
{
    struct Case {
        const char* text;
        Lamps red;
    };
    // A lamp lights when the text holds its number as two digits followed by "/":
    // "HandR06/=Head01/" holds "06/" and "01/", so lamps 6 and 1. The cases share one window and
    // run in order, so each also checks that the red lamps of the case before it go out.
    const Case cases[] = {
        {"", {}},
        {"HandL04/=Body02/FumuraL08/FootL11/=FootR16/", {2, 4, 8, 11, 16}},
        {"HandR06/=Head01/", {1, 6}},
        {"FootR16/=AnkleL10/FumuraL08/=CrurisR14/CrurisL09/=CrurisR14/AnkleL10/=AnkleR15/", {8, 9, 10, 14, 15, 16}},
        {"HipL07/=HipR12/FumuraR13/", {7, 12, 13}},
        {"04/ and 12/", {4, 12}},
        {"1/ 4/ 17/ 99/ 04 12", {}},        // no leading zero, no part 17, no "/"
        {"00/", {}},                       // lamp 0 never changes
        {"03/05/", {3, 5}},                // no report names them, but the lamps exist
        {"x104/y", {4}},                   // a plain search anywhere in the text
        {"FootL11/=FootR16/", {11, 16}},   // the earlier red lamps turn white again
    };
    ConflictWindow* w = ConflictWindow::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w->cef()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(RedLamps(*w), c.red);
    }
}

TEST_F(ConflictWindowTest, TypingRecoloursTheLampsLikeAReport)
{
    ConflictWindow* w = ConflictWindow::Instance();
    QLineEdit* field = w->cef();
    // The events carry only their text, with key code 0, and sendEvent delivers them at once, so
    // neither focus nor an event loop is needed. The text stops at "Body0", where only "01/" is
    // complete and lamp 2 must stay white.
    for (QChar ch : QStringLiteral("Head01/=Body0")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(field->text(), QStringLiteral("Head01/=Body0"));
    EXPECT_EQ(RedLamps(*w), Lamps({1}));
    for (QChar ch : QStringLiteral("2/")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(RedLamps(*w), Lamps({1, 2}));
    // This removes the last "/", which leaves "02" without its end mark: lamp 2 goes out while
    // lamp 1 stays red.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field, &backspace);
    EXPECT_EQ(RedLamps(*w), Lamps({1}));
}

TEST_F(ConflictWindowTest, TheLampsAreDrawnInTheirColours)
{
    ConflictWindow* w = ConflictWindow::Instance();
    w->cef()->setText(QStringLiteral("HandL04/=Head01/"));
    const QImage picture = w->grab().toImage();
    // Lamp geometry is used directly as picture coordinates, which needs the lamps placed relative
    // to the window itself and a device pixel ratio of 1.
    auto centre = [&](int i) { return picture.pixelColor(w->crt(i)->geometry().center()); };
    EXPECT_EQ(centre(4), QColor(0xFF, 0, 0));
    EXPECT_EQ(centre(1), QColor(0xFF, 0, 0));
    EXPECT_EQ(centre(6), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(centre(0), QColor(0xFF, 0xFF, 0xFF));
    // QRect::bottomRight is the last pixel inside the rectangle, here (249, 234) for a 65 by 65
    // lamp at (185, 170), so both corners lie on the one-pixel border.
    const QRect body = w->crt(2)->geometry();
    EXPECT_EQ(picture.pixelColor(body.topLeft()), QColor(0, 0, 0));  // the border, both corners
    EXPECT_EQ(picture.pixelColor(body.bottomRight()), QColor(0, 0, 0));
}

TEST_F(ConflictWindowTest, AClosedWindowComesBackWhite)
{
    ConflictWindow* first = ConflictWindow::Instance();
    first->cef()->setText(QStringLiteral("FootL11/=FootR16/"));
    ASSERT_EQ(RedLamps(*first), Lamps({11, 16}));
    first->close();
    // Not yet deleted: the next use must not find the closed window.
    EXPECT_EQ(ConflictWindow::Existing(), nullptr);
    ConflictWindow* second = ConflictWindow::Instance();
    // The first window is destroyed only now, when the second already exists. Its destruction must
    // not clear the record of the current window, which the next line checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ConflictWindow::Existing(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->cef()->text().isEmpty());
    EXPECT_EQ(RedLamps(*second), Lamps());
    second->cef()->setText(QStringLiteral("HandR06/=Body02/"));
    EXPECT_EQ(RedLamps(*second), Lamps({2, 6}));
}

// The window shows what a robot's check reports: both feet of a robot with a hip rolled in.
TEST_F(ConflictWindowTest, ShowsARobotsReport)
{
    platform::ResourcesFolder::SetOverride(QStringLiteral(ZYL_SOURCE_DIR "/resources/Resources"));
    robo3D::Init();
    scene3d::SceneView scene;
    auto robot = robo3D::NewRoboMODEL(&scene, 0, nullptr);
    std::array<double, robo3D::kServoCount> pose{};
    // Starts from the default pose, which must report no collision, so that the report further
    // down can come only from the one servo changed there.
    for (int s = 0; s < robo3D::kServoCount; ++s)
        pose[static_cast<size_t>(s)] = robo3D::gDefaultPose[0][static_cast<size_t>(s)];
    ConflictWindow* w = ConflictWindow::Instance();
    robot->Action(pose, 0);
    w->cef()->setText(robot->ConflictCheck());
    EXPECT_EQ(RedLamps(*w), Lamps());
    pose[4] = 90;
    // The pose has to be applied before ConflictCheck, which reports on the model as it stands at
    // that moment.
    robot->Action(pose, 0);
    w->cef()->setText(robot->ConflictCheck());
    EXPECT_EQ(w->cef()->text(), QStringLiteral("FootL11/=FootR16/"));
    EXPECT_EQ(RedLamps(*w), Lamps({11, 16}));
}

} // namespace
