#pragma once
// The window placement tests' desktops: this test executable run again as a child on an X display
// of its own (Xvfb) with openbox, or with no window manager, set up as people's desktops are (a
// panel along the top, RandR monitors: XDesktop.h), and what the child's tests share to watch
// the windows there (their frames, the window manager's stacking and active window, X tools).
#include "OwnDisplay.h"
#include "WaitFor.h"
#include "XDesktop.h"

#include "platform/FramesOnScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegion>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace apptest {

// Set in the child to the desktop it runs on (Desktop::name).
inline const char* const kChildVariable = "ZYL_FRAMES_ON_SCREEN_CHILD";

// In the child on that desktop.
inline bool OnDesktop(const char* desktop)
{
    return qgetenv(kChildVariable) == desktop && QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs the event loop until done() holds or ms have passed; answers done().
inline bool RunFramesUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

// On the screen with the frame the window manager drew around it (the splash has none).
inline bool Framed(QWidget* w)
{
    if (!w->windowHandle() || !w->windowHandle()->isExposed())
        return false;
    return w->windowFlags().testFlag(Qt::FramelessWindowHint) || w->frameGeometry() != w->geometry();
}

// The available area of the whole desktop: every monitor, less the panels.
inline QRegion DesktopArea()
{
    QRegion area;
    for (const QRect& rect : platform::FramesOnScreen::AvailableAreas())
        area += rect;
    return area;
}

inline bool WholeOnDesktop(const QWidget* w)
{
    return QRegion(w->frameGeometry()).subtracted(DesktopArea()).isEmpty();
}

inline QString Where(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    const QRect c = w->geometry();
    return QStringLiteral("frame %1,%2 %3x%4 content %5,%6 %7x%8")
        .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
        .arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height());
}

// Lets the display deliver all it has, a few times over.
inline void SettleDisplay()
{
    for (int round = 0; round < 3; ++round) {
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

// The frame the window manager drew around a window. On a busy machine Qt can go on reporting a
// frame that does not surround the content (1 x 1 at the content's corner) after the window is
// placed: then the content within the margins of the last real frame seen.
inline QRect DrawnFrame(const QWidget* w)
{
    static QMargins lastReal;
    const QRect frame = w->frameGeometry();
    const QRect content = w->geometry();
    if (frame.contains(content)) {
        lastReal = QMargins(content.left() - frame.left(), content.top() - frame.top(),
                            frame.right() - content.right(), frame.bottom() - content.bottom());
        return frame;
    }
    return content.marginsAdded(lastReal);
}

// Waits until the window is framed on the screen and its one correction (if any) is done.
inline bool ShownAndPlaced(QWidget* w)
{
    const bool placed = RunFramesUntil(
        [w] { return w->windowHandle() && w->windowHandle()->isExposed() && Framed(w) &&
                     !platform::FramesOnScreen::Placing(w); },
        30000); // a generous bound: on two busy cores the window manager can take seconds
    SettleDisplay();
    return placed;
}

// Whether the window stands at a place asked of the window manager: its frame's or its content's
// top-left there (window managers differ in which they place).
inline bool StandsAt(const QWidget* w, QPoint place)
{
    return w->frameGeometry().topLeft() == place || w->geometry().topLeft() == place;
}

// Runs an X tool on the child's display; answers its standard output.
inline QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(tool), arguments);
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

inline QString Id(const QWidget* w)
{
    return QString::number(static_cast<qulonglong>(w->winId()));
}

// The window ids of a root window property listing windows ("... # 0x400007, 0x600009").
inline QList<qulonglong> RootWindowList(const char* property)
{
    const QString out = RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QLatin1String(property)});
    QList<qulonglong> ids;
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    for (const QString& part : out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(part.trimmed().toULongLong(nullptr, 16));
    return ids;
}

struct Monitor {
    const char* name;
    QRect rect;
};

struct Desktop {
    const char* name;              // the child's desktop
    const char* screen;            // Xvfb's screen
    int panel;                     // the height of a panel along the top, or 0
    std::vector<Monitor> monitors; // RandR monitors, the first the primary one; none: the screen's own
    bool windowManager = true;     // openbox runs on it
};

// Two monitors side by side, each half of a screen of that size.
inline std::vector<Monitor> SideBySide(QSize screen)
{
    return {{"LEFT", QRect(0, 0, screen.width() / 2, screen.height())},
            {"RIGHT", QRect(screen.width() / 2, 0, screen.width() / 2, screen.height())}};
}

// Starts the desktop (with openbox unless it has none) and runs the child tests named by filter
// on it.
inline void RunChildOn(const Desktop& desktop, const QString& filter)
{
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xvfbPath.isEmpty() || openbox.isEmpty() || xdotool.isEmpty() || xprop.isEmpty())
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop (tools/setup.sh installs them)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    apptest::ChildProcess xvfb;
    const QString display = apptest::StartOwnDisplay(xvfb, xvfbPath, QLatin1String(desktop.screen));
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display number";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.remove("WAYLAND_DISPLAY");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));

    // The panel and the monitors stand before the window manager starts, which reads them then.
    apptest::XDesktop x(display);
    ASSERT_TRUE(x.Ok()) << "no connection to " << display.toStdString();
    for (size_t i = 0; i < desktop.monitors.size(); ++i)
        ASSERT_TRUE(x.SetMonitor(desktop.monitors[i].name, desktop.monitors[i].rect, i == 0));
    if (desktop.panel > 0)
        ASSERT_TRUE(x.AddTopPanel(desktop.panel));

    apptest::ChildProcess wm;
    if (desktop.windowManager) {
        wm.process.setProcessEnvironment(env);
        wm.process.start(openbox, {});
        ASSERT_TRUE(wm.process.waitForStarted(10000));
    }
    auto rootProperty = [&](const char* property) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xprop, {QStringLiteral("-root"), QLatin1String(property)});
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    };
    // The window manager is up once it answers for the desktops it manages, and has kept the
    // panel's band out of the work area.
    if (desktop.windowManager)
        ASSERT_TRUE(WaitFor([&] {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(xdotool, {QStringLiteral("get_num_desktops")});
            p.waitForFinished(10000);
            return p.exitCode() == 0 && p.readAllStandardOutput().trimmed().toInt() > 0;
        }, 20000)) << "openbox never came up";
    if (desktop.panel > 0) {
        const QString band = QStringLiteral("= 0, %1,").arg(desktop.panel);
        ASSERT_TRUE(WaitFor([&] { return rootProperty("_NET_WORKAREA").contains(band); }, 20000))
            << "the panel's strut never reached the work area: " << rootProperty("_NET_WORKAREA").toStdString();
    }

    apptest::ChildProcess child;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    // The child draws with the software GL driver, which is unloaded before a sanitizer tree's
    // leak check runs: its own small leaks then come from a module no suppression can name. Leak
    // checking stays off for it, as for the GL tests (tools/run-tests.sh).
    env.insert("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0");
    env.insert(kChildVariable, desktop.name);
    child.process.setProcessEnvironment(env);
    child.process.setProcessChannelMode(QProcess::MergedChannels);
    child.process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.process.waitForStarted(10000));
    ASSERT_TRUE(child.process.waitForFinished(240000)) << "the child never ended";
    const QString out = QString::fromLocal8Bit(child.process.readAll());
    EXPECT_EQ(child.process.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ]"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("[  SKIPPED ]"))) << out.toStdString();
}

} // namespace apptest
