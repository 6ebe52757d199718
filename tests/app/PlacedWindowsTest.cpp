// The windows the app places itself go on the monitor of the window they belong to, whole inside
// its available area: the palette beside its main window, Value Edit beside the palette, the About
// box centred over the window in front, the transmit window near the pointer. Each asks for a
// place off that monitor, as the app does, and is seen moved in. Value Edit is a tool window of
// its palette as the window manager sees it (WM_TRANSIENT_FOR), stays above the palette and every
// main window whatever main window is clicked, takes the keys when it opens and, with no window
// manager, appears at its place at once. Desktops of their own (DesktopChild.h): two monitors side
// by side, two of unequal size one above the other, a panel along the top, a bare X server.
#include "AppTestSupport.h"
#include "DesktopChild.h"

#include "controller/TransmitWindow.h"
#include "palette/PalettePlacement.h"
#include "palette/PositionEditWindow.h"
#include "palette/PositionPaletteLink.h"
#include "palette/PositionWindow.h"
#include "platform/FramesOnScreen.h"
#include "widgets/AboutZylActionWindow.h"

#include <QCursor>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

using apptest::AppFixture;
using apptest::Id;
using apptest::DrawnFrame;
using apptest::OnDesktop;
using apptest::RootWindowList;
using apptest::RunChildOn;
using apptest::RunFramesUntil;
using apptest::RunTool;
using apptest::SettleDisplay;
using apptest::ShownAndPlaced;
using apptest::Where;

class PlacedWindowsChild : public AppFixture {};

// The available area of the monitor the rectangle overlaps most, as the screens say.
QRect MonitorUnder(const QRect& rect)
{
    QRect best;
    qint64 most = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
        const qint64 overlap = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (overlap > most) {
            most = overlap;
            best = screen->availableGeometry();
        }
    }
    return best;
}

QString Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Moves a shown main window (as a user's drag does, through the window manager) until it stands
// there.
bool MoveShown(QWidget* w, QPoint to)
{
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"), Id(w),
                                        QString::number(to.x()), QString::number(to.y())});
    return RunFramesUntil([&] { return apptest::StandsAt(w, to); }, 10000);
}

void ClickAt(QPoint at)
{
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                        QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The window a window is a transient of, as the window manager reads it (xprop's
// "WM_TRANSIENT_FOR(WINDOW): window id # 0x...").
qulonglong TransientFor(const QWidget* w)
{
    const QString out = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), Id(w), QStringLiteral("WM_TRANSIENT_FOR")});
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    return hash < 0 ? 0 : out.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

// On one monitor of the desktop: a main window standing near that monitor's right edge opens its
// palette against that edge (its place on the right would pass it), Value Edit on the palette's
// left (no room on its right within the monitor), the About box centred over the main window and
// the transmit window in the monitor's corner under the pointer, each whole inside the monitor.
void WindowsGoOnTheMonitorOf(ActionWindow* main, int monitor)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GT(screens.size(), monitor);
    const QRect area = screens[monitor]->availableGeometry();
    SCOPED_TRACE(QStringLiteral("monitor %1 at %2").arg(monitor).arg(Text(area)).toStdString());

    // The main window's frame against the monitor's right edge, less a little.
    const QPoint to(area.right() + 1 - main->frameGeometry().width() - 30, area.top() + 20);
    ASSERT_TRUE(MoveShown(main, to)) << Where(main).toStdString();
    SettleDisplay();
    ASSERT_EQ(MonitorUnder(main->frameGeometry()), area) << Where(main).toStdString();
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id(main)});
    ASSERT_TRUE(RunFramesUntil([&] { return QApplication::activeWindow() == main; }, 10000));

    main->BodyPosBtn_Action(main->BodyPosBtn());
    QPointer<PositionWindow> palette = PositionPaletteLink::Palette();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(ShownAndPlaced(palette)) << "the palette was never framed";
    EXPECT_TRUE(area.contains(DrawnFrame(palette))) << "palette " << Where(palette).toStdString();
    const QRect m = main->geometry();
    EXPECT_EQ(palette->geometry().x(), PalettePlacement::PaletteLeft(m.x(), m.width(), palette->width(), area))
        << "palette " << Where(palette).toStdString();

    PositionEditWindow* editor = PositionEditWindow::Instance();
    editor->ShowMe(palette, 5);
    ASSERT_TRUE(ShownAndPlaced(editor)) << "Value Edit was never framed";
    EXPECT_TRUE(area.contains(DrawnFrame(editor))) << "Value Edit " << Where(editor).toStdString();
    // Against the palette's left edge (a pixel or two apart when the window manager's frame
    // extents came late), never over it.
    const int gap = DrawnFrame(palette).left() - (DrawnFrame(editor).right() + 1);
    EXPECT_TRUE(gap >= 0 && gap <= 2) << "Value Edit " << Where(editor).toStdString() << " beside the palette's "
                                      << Where(palette).toStdString();
    editor->close();

    // The About box, opened from the main window in front.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id(main)});
    ASSERT_TRUE(RunFramesUntil([&] { return QApplication::activeWindow() == main; }, 10000));
    QPointer<QWidget> about = AboutZylActionWindow::Instance();
    about->show();
    ASSERT_TRUE(ShownAndPlaced(about)) << "the About box was never framed";
    EXPECT_TRUE(area.contains(DrawnFrame(about))) << "About " << Where(about).toStdString();
    // Centred over the main window, as far as the monitor lets it.
    const QPoint centre = main->frameGeometry().center();
    const QRect f = DrawnFrame(about);
    const int x = std::max(area.left(), std::min(centre.x() - f.width() / 2, area.right() + 1 - f.width()));
    EXPECT_LE(std::abs(f.x() - x), 1) << "About " << Where(about).toStdString() << " over " << Where(main).toStdString();
    EXPECT_LE(std::abs(f.center().y() - centre.y()), 1) << "About " << Where(about).toStdString();
    about->close();

    // The pointer in the monitor's bottom-right corner: the window's place below and to the right
    // of it lies off the monitor.
    const QPoint corner = area.bottomRight() - QPoint(3, 3);
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(corner.x()), QString::number(corner.y())});
    ASSERT_TRUE(RunFramesUntil([&] { return QCursor::pos() == corner; }, 10000));
    QPointer<TransmitWindow> transmit = TransmitWindow::Instance();
    transmit->ShowNearPointer(); // as every task and the controller information do
    ASSERT_TRUE(ShownAndPlaced(transmit)) << "the transmit window was never framed";
    EXPECT_EQ(DrawnFrame(transmit).bottomRight(), area.bottomRight()) << "transmit " << Where(transmit).toStdString();
    transmit->close();
    palette->close();
    SettleDisplay();
}

// Two monitors side by side: a main window at the right edge of the first monitor keeps its
// windows on the first (none across the boundary), one on the second monitor opens its windows
// there.
TEST_F(PlacedWindowsChild, SideBySideWindowsGoOnTheMonitorOfTheirWindow)
{
    if (!OnDesktop("side by side"))
        GTEST_SKIP() << "runs only as the child of PlacedWindowsTest on two monitors side by side";
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the monitors are not seen";
    app->Launch({});
    ActionWindow* main = OnlyWindow();
    main->show();
    ASSERT_TRUE(ShownAndPlaced(main));
    for (int monitor : {1, 0}) {
        WindowsGoOnTheMonitorOf(main, monitor);
        if (HasFailure())
            return;
    }
}

// Two monitors of unequal size, the second below the first.
TEST_F(PlacedWindowsChild, StackedWindowsGoOnTheMonitorOfTheirWindow)
{
    if (!OnDesktop("stacked"))
        GTEST_SKIP() << "runs only as the child of PlacedWindowsTest on two stacked monitors";
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the monitors are not seen";
    app->Launch({});
    ActionWindow* main = OnlyWindow();
    main->show();
    ASSERT_TRUE(ShownAndPlaced(main));
    WindowsGoOnTheMonitorOf(main, 1);
}

// With a panel and four main windows: Value Edit, opened by a click on a row's value, is a tool
// window of the palette as the window manager sees it, takes the digits typed at once, and stays
// above the palette and every main window whichever main window is clicked.
TEST_F(PlacedWindowsChild, PanelValueEditStaysAboveAndTakesTheKeys)
{
    if (!OnDesktop("panel"))
        GTEST_SKIP() << "runs only as the child of PlacedWindowsTest with a panel";
    app->Launch({});
    for (int i = 0; i < 3; ++i)
        app->Event_NewDocument();
    const QList<ActionWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 4);
    // Cascaded from the left edge: the first window alone at the left, the last alone at the right.
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->move(20 + 140 * i, 60 + 30 * i);
        windows[i]->show();
        ASSERT_TRUE(ShownAndPlaced(windows[i]));
    }
    ActionWindow* first = windows.front();
    ActionWindow* last = windows.back();
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id(first)});
    ASSERT_TRUE(RunFramesUntil([&] { return QApplication::activeWindow() == first; }, 10000));
    first->BodyPosBtn_Action(first->BodyPosBtn());
    QPointer<PositionWindow> palette = PositionPaletteLink::Palette();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(ShownAndPlaced(palette));

    // A click on the value of row 1, as a user opens Value Edit.
    QLabel* value = palette->PosST(1);
    ClickAt(value->mapToGlobal(value->rect().center()));
    ASSERT_TRUE(RunFramesUntil([] { return PositionEditWindow::Existing() && PositionEditWindow::Existing()->isVisible(); },
                               10000))
        << "the click opened no Value Edit";
    QPointer<PositionEditWindow> editor = PositionEditWindow::Existing();
    ASSERT_TRUE(ShownAndPlaced(editor));
    EXPECT_EQ(TransientFor(editor), static_cast<qulonglong>(palette->winId())) << "not a tool window of the palette";

    // Digits typed at once go into the value, in place of what it showed.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                        QStringLiteral("25")});
    EXPECT_TRUE(RunFramesUntil([&] { return editor && editor->NumEF()->text() == QLatin1String("25"); }, 10000))
        << "the value reads \"" << (editor ? editor->NumEF()->text().toStdString() : "") << "\"";
    ASSERT_TRUE(editor);

    const qulonglong editorId = editor->winId();
    struct Click {
        const char* what;
        ActionWindow* window;
        QPoint spot; // on that window alone
    };
    const Click clicks[] = {
        {"the first main window", first, first->geometry().topLeft() + QPoint(60, 400)},
        {"the last main window", last, last->geometry().topRight() + QPoint(-60, 400)},
        {"the first main window again", first, first->geometry().topLeft() + QPoint(60, 500)},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.what);
        ASSERT_FALSE(DrawnFrame(palette).contains(click.spot) || DrawnFrame(editor).contains(click.spot));
        const qulonglong id = click.window->winId();
        ClickAt(click.spot);
        ASSERT_TRUE(RunFramesUntil([&] { return RootWindowList("_NET_ACTIVE_WINDOW").value(0) == id; }, 10000))
            << "the click never brought the window to the front";
        ASSERT_TRUE(RunFramesUntil([&] { return palette && palette->mW.data() == click.window; }, 10000))
            << "the palette never followed the clicked window";
        // Value Edit above the palette and every main window, once the window manager has
        // restacked them.
        const bool above = RunFramesUntil([&] {
            const QList<qulonglong> stacking = RootWindowList("_NET_CLIENT_LIST_STACKING"); // bottom first
            const qsizetype at = stacking.indexOf(editorId);
            if (at < 0 || stacking.indexOf(static_cast<qulonglong>(palette->winId())) > at)
                return false;
            for (ActionWindow* w : windows)
                if (stacking.indexOf(static_cast<qulonglong>(w->winId())) > at)
                    return false;
            return true;
        }, 10000);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(above) << "Value Edit went behind a window";
        EXPECT_TRUE(editor->isVisible());
    }
}

// With no window manager: Value Edit is on the screen at its place beside the palette from the
// first moment it is seen (no showing elsewhere first).
TEST_F(PlacedWindowsChild, BareValueEditAppearsAtItsPlaceAtOnce)
{
    if (!OnDesktop("bare"))
        GTEST_SKIP() << "runs only as the child of PlacedWindowsTest with no window manager";
    app->Launch({});
    ActionWindow* main = OnlyWindow();
    main->move(40, 40);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    main->BodyPosBtn_Action(main->BodyPosBtn());
    QPointer<PositionWindow> palette = PositionPaletteLink::Palette();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    ASSERT_TRUE(RunFramesUntil([&] { return palette && !platform::FramesOnScreen::Placing(palette); }, 10000));
    SettleDisplay();

    // Where the editor is each time the window system shows it.
    struct Watch : QObject {
        QWidget* w = nullptr;
        QList<QRect> exposed;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Expose && w->windowHandle()->isExposed())
                exposed.append(w->geometry());
            return false;
        }
    } watch;
    PositionEditWindow* editor = PositionEditWindow::Instance();
    watch.w = editor;
    editor->winId();
    editor->windowHandle()->installEventFilter(&watch);
    editor->ShowMe(palette, 2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    RunFramesUntil([&] { return !platform::FramesOnScreen::Placing(editor); }, 10000);
    SettleDisplay();
    editor->windowHandle()->removeEventFilter(&watch);
    const QRect p = palette->geometry();
    const QRect place(QPoint(p.x() + p.width(), p.y() + palette->PosST(2)->y() - 20), editor->size());
    EXPECT_EQ(editor->geometry(), place) << Where(editor).toStdString();
    ASSERT_FALSE(watch.exposed.isEmpty());
    EXPECT_EQ(watch.exposed.first(), place) << "first seen at " << Text(watch.exposed.first()).toStdString();
}

// ---- In the test run ---------------------------------------------------------------------------

TEST(PlacedWindowsTest, OnTwoMonitorsSideBySideWindowsGoOnTheMonitorOfTheirWindow)
{
    if (qEnvironmentVariableIsSet(apptest::kChildVariable))
        GTEST_SKIP() << "the child runs only PlacedWindowsChild";
    RunChildOn({"side by side", "2560x1024x24", 0, apptest::SideBySide(QSize(2560, 1024))},
               QStringLiteral("PlacedWindowsChild.SideBySide*"));
}

TEST(PlacedWindowsTest, OnUnequalMonitorsOneAboveTheOtherWindowsGoOnTheMonitorOfTheirWindow)
{
    if (qEnvironmentVariableIsSet(apptest::kChildVariable))
        GTEST_SKIP() << "the child runs only PlacedWindowsChild";
    RunChildOn({"stacked", "1280x1924x24", 0, {{"TOP", QRect(0, 0, 1280, 1024)}, {"BOTTOM", QRect(0, 1024, 1100, 900)}}},
               QStringLiteral("PlacedWindowsChild.Stacked*"));
}

TEST(PlacedWindowsTest, ValueEditStaysAboveItsWindowsAndTakesTheKeys)
{
    if (qEnvironmentVariableIsSet(apptest::kChildVariable))
        GTEST_SKIP() << "the child runs only PlacedWindowsChild";
    RunChildOn({"panel", "1280x1024x24", 40, {}}, QStringLiteral("PlacedWindowsChild.Panel*"));
}

TEST(PlacedWindowsTest, WithoutAWindowManagerValueEditAppearsAtItsPlaceAtOnce)
{
    if (qEnvironmentVariableIsSet(apptest::kChildVariable))
        GTEST_SKIP() << "the child runs only PlacedWindowsChild";
    RunChildOn({"bare", "1280x1024x24", 0, {}, false}, QStringLiteral("PlacedWindowsChild.Bare*"));
}

} // namespace
