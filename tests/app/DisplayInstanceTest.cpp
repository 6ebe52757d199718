// One app per user and display, with the executable itself: a launch on another display (a
// remote desktop beside the local one) starts an app of its own and opens its file there, and a
// later launch on the first display still hands its file to the first app and ends.
#include "OwnDisplay.h"
#include "WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

using apptest::StopProcess;
using apptest::WaitFor;

class DisplayInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(runtime.isValid());
        for (const char* name : {"first.bas", "second.bas", "third.bas"}) {
            QFile f(home.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("END\r\n");
        }
    }

    // The environment of a launch on `display`; each display's app keeps its settings in a
    // folder of its own, so its recent-files file tells which app opened what.
    QProcessEnvironment On(const QString& display, const QString& config) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(config));
        env.insert("XDG_RUNTIME_DIR", runtime.path()); // the socket's folder: not the user's running app
        env.insert("QT_QPA_PLATFORM", "offscreen");   // the display is only a name here
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        env.remove("ZYL_INSTANCE_SOCKET");
        env.insert("ZYL_LANGUAGE", "en");
        env.remove("XDG_DOCUMENTS_DIR");
        env.remove("XDG_PICTURES_DIR");
        return env;
    }

    bool RecentHas(const QString& config, const char* file) const
    {
        QFile f(home.filePath(config + "/Brenmoor Utilities/ZylAction/OpenRecent.prf"));
        return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(home.filePath(file));
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
};

TEST_F(DisplayInstanceTest, EachDisplayRunsItsOwnApp)
{
    QProcess local;
    local.setProcessEnvironment(On(":91", "local"));
    local.start(QStringLiteral(ZYL_APP_EXECUTABLE), {home.filePath("first.bas")});
    ASSERT_TRUE(local.waitForStarted(10000));
    EXPECT_TRUE(WaitFor([&] { return RecentHas("local", "first.bas"); }, 60000)) // after the 3 s splash
        << local.readAllStandardError().toStdString();

    // Another display: its own app, which opens the file itself and keeps running.
    QProcess remote;
    remote.setProcessEnvironment(On(":92", "remote"));
    remote.start(QStringLiteral(ZYL_APP_EXECUTABLE), {home.filePath("second.bas")});
    ASSERT_TRUE(remote.waitForStarted(10000));
    EXPECT_TRUE(WaitFor([&] { return RecentHas("remote", "second.bas"); }, 60000))
        << "the launch on the other display did not open its file; it ended with "
        << remote.exitCode() << ": " << remote.readAllStandardError().toStdString();
    EXPECT_EQ(remote.state(), QProcess::Running);
    EXPECT_FALSE(RecentHas("local", "second.bas")) << "the file went to the app of the other display";

    // The first display again (as its screen 0): handed to the first app.
    QProcess later;
    later.setProcessEnvironment(On(":91.0", "later"));
    later.start(QStringLiteral(ZYL_APP_EXECUTABLE), {home.filePath("third.bas")});
    ASSERT_TRUE(later.waitForStarted(10000));
    const bool ended = later.waitForFinished(30000);
    if (!ended)
        StopProcess(later);
    EXPECT_TRUE(ended) << "the launch on the first display did not hand its file over";
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitFor([&] { return RecentHas("local", "third.bas"); }, 20000));
    EXPECT_FALSE(RecentHas("remote", "third.bas"));
    EXPECT_EQ(local.state(), QProcess::Running);
    EXPECT_EQ(remote.state(), QProcess::Running);

    StopProcess(remote);
    StopProcess(local);
}

} // namespace
