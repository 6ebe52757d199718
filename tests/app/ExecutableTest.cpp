// The executable itself, from the process entry to the exit: a launch with only a folder shows
// the splash, opens no window and ends by itself with status 0, having run the start-up steps
// (the robot model's 3D settings file is written on the way).
#include <QDir>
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

} // namespace
