// The executable itself, from the process entry to the exit: a launch with only a folder shows
// the splash, opens no window and ends by itself with status 0, having run the start-up steps
// (the robot model's 3D settings file is written on the way).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ExecutableTest, ALaunchWithOnlyAFolderEndsByItself)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZYL_LANGUAGE", "en");
    env.insert("ZYL_INSTANCE_SOCKET", home.filePath("zyl.socket")); // not the user's running app
    env.remove("XDG_DOCUMENTS_DIR");
    env.remove("XDG_PICTURES_DIR");

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZYL_APP_EXECUTABLE), {home.path()});
    ASSERT_TRUE(process.waitForStarted(10000));
    const bool finished = process.waitForFinished(60000); // the splash stays 3 s
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    ASSERT_TRUE(finished) << "the app did not end by itself";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError()).contains("nothing to open"));
    EXPECT_TRUE(QFileInfo::exists(home.filePath("config/Brenmoor Utilities/ZylRobo3D/ZylRobo3D.prf")));
}

// A second launch while the app runs hands its file to the running process and ends: one
// process, and the running one opens the file (it lands in the recent-files file, which only
// the running process writes).
TEST(ExecutableTest, ASecondLaunchHandsItsFileToTheRunningOne)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString socket = home.filePath("zyl.socket");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZYL_LANGUAGE", "en");
    env.insert("ZYL_INSTANCE_SOCKET", socket);
    env.remove("XDG_DOCUMENTS_DIR");
    env.remove("XDG_PICTURES_DIR");
    const QString first = home.filePath("first.bas");
    const QString second = home.filePath("second.bas");
    for (const QString& file : {first, second}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("END\r\n");
    }
    const QString recent = home.filePath("config/Brenmoor Utilities/ZylAction/OpenRecent.prf");
    auto recentHas = [&](const QString& file) {
        QFile f(recent);
        return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(file);
    };
    auto waitFor = [](const std::function<bool()>& done, int ms) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QThread::msleep(50);
        return done();
    };

    QProcess running;
    running.setProcessEnvironment(env);
    running.start(QStringLiteral(ZYL_APP_EXECUTABLE), {first});
    ASSERT_TRUE(running.waitForStarted(10000));
    const bool opened = waitFor([&] { return recentHas(first); }, 60000); // after the 3 s splash
    EXPECT_TRUE(opened) << running.readAllStandardError().toStdString();

    QProcess later;
    later.setProcessEnvironment(env);
    later.setWorkingDirectory(home.path());
    later.start(QStringLiteral(ZYL_APP_EXECUTABLE), {QStringLiteral("second.bas")}); // relative to its own folder
    ASSERT_TRUE(later.waitForStarted(10000));
    const bool ended = later.waitForFinished(30000);
    if (!ended)
        later.kill();
    EXPECT_TRUE(ended) << "the second launch did not end";
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    EXPECT_TRUE(waitFor([&] { return recentHas(second); }, 20000)) << "the running process did not open it";
    EXPECT_EQ(running.state(), QProcess::Running);

    running.terminate();
    if (!running.waitForFinished(10000)) {
        running.kill();
        running.waitForFinished(5000);
    }
}

} // namespace
