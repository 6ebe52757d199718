// Under a window manager every window's frame (title bar included) opens on the screen, where it
// can be dragged by its title: the main window, the body settings palette placed beside it and
// the palette's value editor, the dialogs, the controller windows, the About box and the splash.
// The test starts a display of its own with openbox on it and runs this executable again there
// (on the xcb platform) for the windows themselves, as the app wires them.
#include "AppTestSupport.h"
#include "OwnDisplay.h"
#include "WaitFor.h"

#include "controller/CntlrInfoWindow.h"
#include "controller/PortSettingWindow.h"
#include "controller/TransmitWindow.h"
#include "mainwindow/document/MovieSettingsDialog.h"
#include "palette/PositionEditWindow.h"
#include "palette/PositionPaletteLink.h"
#include "palette/PositionWindow.h"
#include "preferences/PreferWindow.h"
#include "simulation/window/ConflictWindow.h"
#include "snapshots/PoseShotNameWindow.h"
#include "widgets/AboutZylActionWindow.h"
#include "widgets/WelcomeWindow.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

using apptest::AppFixture;
using apptest::WaitFor;

const char* const kChildVariable = "ZYL_FRAMES_ON_SCREEN_CHILD";

// Runs the event loop until done() holds or ms have passed; answers done().
bool RunFramesUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

// On the screen with the frame the window manager drew around it (the splash has none).
bool Framed(QWidget* w)
{
    if (!w->windowHandle() || !w->windowHandle()->isExposed())
        return false;
    return w->windowFlags().testFlag(Qt::FramelessWindowHint) || w->frameGeometry() != w->geometry();
}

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
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs only as the child of FramesOnScreenTest";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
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

// In the test run: a display of its own with openbox, and the child on it.
TEST(FramesOnScreenTest, UnderAWindowManagerEveryWindowsFrameOpensOnScreen)
{
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the child runs only FramesOnScreenChild";
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfbPath.isEmpty() || openbox.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "needs Xvfb, openbox and xdotool (tools/setup.sh installs them)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    apptest::ChildProcess xvfb;
    const QString display = apptest::StartOwnDisplay(xvfb, xvfbPath);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display number";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.remove("WAYLAND_DISPLAY");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));

    apptest::ChildProcess wm;
    wm.process.setProcessEnvironment(env);
    wm.process.start(openbox, {});
    ASSERT_TRUE(wm.process.waitForStarted(10000));
    // The window manager is up once it answers for the desktops it manages.
    ASSERT_TRUE(WaitFor([&] {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xdotool, {QStringLiteral("get_num_desktops")});
        p.waitForFinished(10000);
        return p.exitCode() == 0 && p.readAllStandardOutput().trimmed().toInt() > 0;
    }, 20000)) << "openbox never came up";

    apptest::ChildProcess child;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    // The child draws with the software GL driver, which is unloaded before a sanitizer tree's
    // leak check runs: its own small leaks then come from a module no suppression can name. Leak
    // checking stays off for it, as for the GL tests (tools/run-tests.sh).
    env.insert("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0");
    env.insert(kChildVariable, "1");
    child.process.setProcessEnvironment(env);
    child.process.setProcessChannelMode(QProcess::MergedChannels);
    child.process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=FramesOnScreenChild.EveryWindowOpensWithItsFrameOnScreen")});
    ASSERT_TRUE(child.process.waitForStarted(10000));
    ASSERT_TRUE(child.process.waitForFinished(240000)) << "the child never ended";
    const QString out = QString::fromLocal8Bit(child.process.readAll());
    EXPECT_EQ(child.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

} // namespace
