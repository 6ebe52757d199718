// Under a window manager the windows open where people can use them. The window manager places
// every window the app does not place itself; the windows the app places (the body settings
// palette beside its main window, the palette's value editor beside the palette) open with their
// whole frame on the desktop's available area, corrected once, and nothing moves a window again
// after that. The tests start a display of their own with openbox on it, on desktops people
// have: a plain screen, a screen with a panel along its top edge (a dock window with a strut), and
// two monitors side by side on one screen. This executable runs again there (on the xcb
// platform) for the windows themselves, as the app wires them.
#include "AppTestSupport.h"
#include "DesktopChild.h"

#include "controller/CntlrInfoWindow.h"
#include "controller/PortSettingWindow.h"
#include "controller/TransmitWindow.h"
#include "mainwindow/document/MovieSettingsDialog.h"
#include "palette/PalettePlacement.h"
#include "palette/PositionEditWindow.h"
#include "palette/PositionPaletteLink.h"
#include "palette/PositionWindow.h"
#include "platform/FramesOnScreen.h"
#include "preferences/PreferWindow.h"
#include "simulation/window/ConflictWindow.h"
#include "snapshots/PoseShotNameWindow.h"
#include "widgets/AboutZylActionWindow.h"
#include "widgets/WelcomeWindow.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

using apptest::AppFixture;
using apptest::WaitFor;
using apptest::kChildVariable;
using apptest::OnDesktop;
using apptest::RunFramesUntil;
using apptest::Framed;
using apptest::WholeOnDesktop;
using apptest::Where;
using apptest::SettleDisplay;
using apptest::ShownAndPlaced;
using apptest::StandsAt;
using apptest::RunTool;
using apptest::Id;
using apptest::RootWindowList;
using apptest::RunChildOn;
using apptest::SideBySide;

bool FrameOnScreen(QWidget* w)
{
    const QRect area = w->screen()->availableGeometry();
    return area.contains(w->frameGeometry().topLeft());
}


class FramesOnScreenChild : public AppFixture {};

// Shows the one instance of a window class, as the menu items do; answers it.
template <class W>
QWidget* ShowInstance()
{
    W* w = W::Instance();
    w->show();
    return w;
}

// In the child, on the display with the window manager.
TEST_F(FramesOnScreenChild, EveryWindowOpensWithItsFrameOnScreen)
{
    if (!OnDesktop("plain"))
        GTEST_SKIP() << "runs only as the child of FramesOnScreenTest on a plain screen";
    app->Launch({});
    ActionWindow* main = OnlyWindow();
    main->show();

    struct Window {
        const char* what;
        std::function<QWidget*()> show; // shows the window as the app does; answers it
    };
    const std::vector<Window> windows = {
        {"main window", [main] { return main; }},
        {"body settings palette",
         [main] {
             main->BodyPosBtn_Action(main->BodyPosBtn());
             return PositionPaletteLink::Palette();
         }},
        {"palette value editor",
         [] {
             auto* palette = qobject_cast<PositionWindow*>(PositionPaletteLink::Palette());
             PositionEditWindow* editor = PositionEditWindow::Instance();
             editor->ShowMe(palette, 0);
             return editor;
         }},
        {"preferences",
         [] {
             PreferWindow* p = PreferWindow::Instance();
             p->LoadFields();
             p->show();
             return p;
         }},
        {"port settings", ShowInstance<PortSettingWindow>},
        {"controller information", ShowInstance<CntlrInfoWindow>},
        {"transmit", ShowInstance<TransmitWindow>},
        {"pose shot name", ShowInstance<PoseShotNameWindow>},
        {"conflicts", ShowInstance<ConflictWindow>},
        {"movie settings", [main] {
             auto* m = new MovieSettingsDialog({QStringLiteral("mjpeg")}, main);
             m->setAttribute(Qt::WA_DeleteOnClose);
             m->show();
             return m;
         }},
        {"about box", ShowInstance<AboutZylActionWindow>},
        {"splash", ShowInstance<WelcomeWindow>},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.what);
        QPointer<QWidget> w = window.show();
        ASSERT_TRUE(w);
        // Qt now and then never learns the frame of a window the window manager framed (its
        // frame then reads as its content): such a window is held to its content on screen, and
        // the palette, which the app places itself beside the main window, must be seen framed.
        const bool framed = RunFramesUntil([&] { return w && Framed(w); }, 10000);
        ASSERT_TRUE(w);
        if (w == PositionPaletteLink::Palette())
            ASSERT_TRUE(framed) << "the window manager never framed it";
        ASSERT_TRUE(w->windowHandle() && w->windowHandle()->isExposed()) << "never on the screen";
        // Placed once framed: the frame's top-left corner on the screen, and still there once the
        // display has delivered all it had (a place asked for may land after the window
        // manager's own).
        RunFramesUntil([&] { return w && FrameOnScreen(w); }, 5000);
        for (int round = 0; round < 3 && w; ++round) {
            QGuiApplication::sync();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(w);
        EXPECT_TRUE(FrameOnScreen(w)) << (framed ? "frame" : "content (frame not known)") << " at "
                                      << w->frameGeometry().x() << "," << w->frameGeometry().y() << ", screen "
                                      << w->screen()->availableGeometry().width() << "x"
                                      << w->screen()->availableGeometry().height();
        // Out of the way of the next one (a modal dialog left open would cover it, unexposed),
        // but for the main window and its palette, which the palette's editor needs.
        if (w != main && w != PositionPaletteLink::Palette())
            w->hide();
    }
}

// With a panel along the top: new main windows (File > New) open where the window manager puts
// them, spread over the screen, not one exactly over the other.
TEST_F(FramesOnScreenChild, PanelNewMainWindowsAreSpreadByTheWindowManager)
{
    if (!OnDesktop("panel"))
        GTEST_SKIP() << "runs only as the child of FramesOnScreenTest with a panel";
    app->Launch({});
    for (int i = 0; i < 2; ++i)
        app->Event_NewDocument();
    const QList<ActionWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 3);
    QList<QPoint> places;
    for (ActionWindow* w : windows) {
        w->show();
        ASSERT_TRUE(ShownAndPlaced(w)) << "never framed";
        EXPECT_GE(w->frameGeometry().top(), 40) << "under the panel: " << Where(w).toStdString();
        places.append(w->frameGeometry().topLeft());
    }
    for (int i = 0; i < places.size(); ++i)
        for (int j = i + 1; j < places.size(); ++j)
            EXPECT_NE(places[i], places[j]) << "windows " << i << " and " << j << " one over the other at "
                                            << places[i].x() << "," << places[i].y();
}

// With a panel along the top: the palette of a main window near the right edge stands at the
// screen's edge, and its value editor, which would stand on its right, opens on its left, whole
// on the screen where its field and Close button can be reached.
TEST_F(FramesOnScreenChild, PanelValueEditBesideAPaletteAtTheRightEdgeIsWholeOnScreen)
{
    if (!OnDesktop("panel"))
        GTEST_SKIP() << "runs only as the child of FramesOnScreenTest with a panel";
    app->Launch({});
    ActionWindow* main = OnlyWindow();
    main->move(1280 - 820, 60); // where a user might have put it
    main->show();
    ASSERT_TRUE(ShownAndPlaced(main));
    main->BodyPosBtn_Action(main->BodyPosBtn());
    QPointer<PositionWindow> palette = PositionPaletteLink::Palette();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(ShownAndPlaced(palette)) << "the palette was never framed";
    EXPECT_TRUE(WholeOnDesktop(palette)) << Where(palette).toStdString();
    // Where the palette's rule puts it: at the screen's right edge, less its margin.
    const QRect m = main->geometry();
    EXPECT_EQ(palette->geometry().x(),
              PalettePlacement::PaletteLeft(m.x(), m.width(), palette->width(), PalettePlacement::ScreenOf(main)))
        << Where(palette).toStdString();
    EXPECT_GT(palette->frameGeometry().right(), 1280 - 40) << Where(palette).toStdString();
    const int rows[] = {0, 5};
    for (int row : rows) {
        SCOPED_TRACE(row);
        PositionEditWindow* editor = PositionEditWindow::Instance();
        editor->ShowMe(palette, row);
        ASSERT_TRUE(ShownAndPlaced(editor)) << "the editor was never framed";
        EXPECT_TRUE(WholeOnDesktop(editor)) << Where(editor).toStdString() << " beside the palette's "
                                            << Where(palette).toStdString();
        EXPECT_FALSE(editor->frameGeometry().intersects(palette->frameGeometry()))
            << "over the palette: " << Where(editor).toStdString();
    }
}

// With a panel along the top: the palette is a tool window of its main window; a click on the
// main window raises that window and leaves the palette above it.
TEST_F(FramesOnScreenChild, PanelAClickOnTheMainWindowLeavesThePaletteAboveIt)
{
    if (!OnDesktop("panel"))
        GTEST_SKIP() << "runs only as the child of FramesOnScreenTest with a panel";
    app->Launch({});
    ActionWindow* main = OnlyWindow();
    main->move(40, 80);
    main->show();
    ASSERT_TRUE(ShownAndPlaced(main));
    main->BodyPosBtn_Action(main->BodyPosBtn());
    QPointer<PositionWindow> palette = PositionPaletteLink::Palette();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(ShownAndPlaced(palette));
    const qulonglong mainId = main->winId();
    const qulonglong paletteId = palette->winId();
    // The palette in front first, so that the click below is seen to change the front window.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id(palette)});
    ASSERT_TRUE(RunFramesUntil([&] { return RootWindowList("_NET_ACTIVE_WINDOW").value(0) == paletteId; }, 10000))
        << "the palette never came to the front";
    // A click on the main window, away from the palette.
    const QPoint spot = main->geometry().topLeft() + QPoint(200, 300);
    ASSERT_FALSE(palette->frameGeometry().contains(spot));
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(spot.x()), QString::number(spot.y()),
                                        QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(RunFramesUntil([&] { return RootWindowList("_NET_ACTIVE_WINDOW").value(0) == mainId; }, 10000))
        << "the click never brought the main window to the front";
    SettleDisplay();
    const QList<qulonglong> stacking = RootWindowList("_NET_CLIENT_LIST_STACKING"); // bottom first
    ASSERT_TRUE(stacking.contains(mainId) && stacking.contains(paletteId));
    EXPECT_GT(stacking.indexOf(paletteId), stacking.indexOf(mainId)) << "the palette went behind its main window";
    EXPECT_TRUE(palette->isVisible());
}

// With a panel along the top: when another main window is clicked, the palette follows it and
// stays above that window too, where it stood.
TEST_F(FramesOnScreenChild, PanelThePaletteFollowsAnotherMainWindowAndStaysAboveIt)
{
    if (!OnDesktop("panel"))
        GTEST_SKIP() << "runs only as the child of FramesOnScreenTest with a panel";
    app->Launch({});
    app->Event_NewDocument();
    const QList<ActionWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 2);
    ActionWindow* first = windows[0];
    ActionWindow* second = windows[1];
    first->move(40, 80);
    second->move(420, 120);
    first->show();
    second->show();
    ASSERT_TRUE(ShownAndPlaced(first));
    ASSERT_TRUE(ShownAndPlaced(second));
    // The first window in front, as when its body button is clicked.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id(first)});
    ASSERT_TRUE(RunFramesUntil([&] { return QApplication::activeWindow() == first; }, 10000));
    first->BodyPosBtn_Action(first->BodyPosBtn());
    QPointer<PositionWindow> palette = PositionPaletteLink::Palette();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(ShownAndPlaced(palette));
    ASSERT_EQ(palette->mW.data(), first);
    const QRect where = palette->frameGeometry();
    const qulonglong secondId = second->winId();
    const qulonglong paletteId = palette->winId();
    // A click on the second window, away from the palette and the first window.
    const QPoint spot = second->geometry().bottomRight() - QPoint(60, 60);
    ASSERT_FALSE(palette->frameGeometry().contains(spot) || first->frameGeometry().contains(spot));
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(spot.x()), QString::number(spot.y()),
                                        QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(RunFramesUntil([&] { return palette && palette->mW.data() == second; }, 10000))
        << "the palette never followed the clicked window; active " << RootWindowList("_NET_ACTIVE_WINDOW").value(0)
        << ", second " << secondId << ", Qt's active " << (QApplication::activeWindow() == second);
    const bool above = RunFramesUntil([&] {
        const QList<qulonglong> stacking = RootWindowList("_NET_CLIENT_LIST_STACKING");
        return stacking.indexOf(paletteId) > stacking.indexOf(secondId) && stacking.contains(secondId);
    }, 10000);
    ASSERT_TRUE(palette);
    EXPECT_TRUE(above) << "the palette stayed behind the window it follows";
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->frameGeometry(), where) << Where(palette).toStdString();
    EXPECT_EQ(RootWindowList("_NET_ACTIVE_WINDOW").value(0), secondId) << "the palette took the focus";
}

// Two monitors side by side: a window put across the boundary stays there, and a move by
// another client (the user through the window manager, a tool) right after the show stays too,
// across the boundary or partly above the top.
TEST_F(FramesOnScreenChild, MonitorsWindowsStayWhereTheyArePut)
{
    if (!OnDesktop("monitors"))
        GTEST_SKIP() << "runs only as the child of FramesOnScreenTest on two monitors";
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the monitors are not seen";
    app->Launch({});
    ActionWindow* main = OnlyWindow();
    main->move(1000, 100); // across the boundary at 1280
    main->show();
    ASSERT_TRUE(ShownAndPlaced(main));
    EXPECT_TRUE(StandsAt(main, QPoint(1000, 100))) << Where(main).toStdString();
    EXPECT_LT(main->frameGeometry().left(), 1280);

    struct Move {
        const char* what;
        QPoint to;
    };
    const Move moves[] = {
        {"across the boundary", QPoint(1100, 200)},
        {"partly above the top", QPoint(300, -15)},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        QWidget* w = new QWidget(nullptr, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(600, 300);
        w->show();
        ASSERT_TRUE(ShownAndPlaced(w));
        RunTool(QStringLiteral("xdotool"),
                {QStringLiteral("windowmove"), QStringLiteral("--sync"), Id(w), QString::number(move.to.x()),
                 QString::number(move.to.y())});
        // The other client's move has arrived once the window stands there (its frame or its
        // content, as the tool counts).
        const bool arrived = RunFramesUntil([&] { return StandsAt(w, move.to); }, 10000);
        SettleDisplay();
        EXPECT_TRUE(arrived) << "never stood where it was moved: " << Where(w).toStdString();
        EXPECT_TRUE(StandsAt(w, move.to)) << "moved back: " << Where(w).toStdString();
        w->close();
    }
}

TEST(FramesOnScreenTest, UnderAWindowManagerEveryWindowsFrameOpensOnScreen)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the child runs only FramesOnScreenChild";
    RunChildOn({"plain", "1280x1024x24", 0, {}},
               QStringLiteral("FramesOnScreenChild.EveryWindowOpensWithItsFrameOnScreen"));
}

TEST(FramesOnScreenTest, WithAPanelAlongTheTopWindowsOpenWhereTheyCanBeUsed)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the child runs only FramesOnScreenChild";
    RunChildOn({"panel", "1280x1024x24", 40, {}}, QStringLiteral("FramesOnScreenChild.Panel*"));
}

TEST(FramesOnScreenTest, OnTwoMonitorsWindowsStayWhereTheyArePut)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the child runs only FramesOnScreenChild";
    RunChildOn({"monitors", "2560x1024x24", 0, SideBySide(QSize(2560, 1024))}, QStringLiteral("FramesOnScreenChild.Monitors*"));
}

} // namespace
