// The executable on an X display of its own where no program owns the clipboard (as after a
// login): the paste keys and a middle click in a window's program editor, sent by xdotool
// through the X server, paste nothing and end nothing; what is typed afterwards and saved with
// Ctrl+S shows that the keys reached the editor. The editor is found from the window's geometry
// and its layout row; every wait is on a condition.
#include "OwnDisplay.h"
#include "WaitFor.h"

#include "mainwindow/definition/ActionWindowLayout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using apptest::ChildProcess;
using apptest::WaitFor;

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExecutablePasteTest, PasteKeysWithAnEmptyClipboardPasteNothingAndEndNothing)
{
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfbPath.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool (tools/setup.sh installs them)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    ChildProcess xvfb;
    const QString display = apptest::StartOwnDisplay(xvfb, xvfbPath);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display number";

    const QString program = home.filePath(QStringLiteral("paste.bas"));
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("'top\r\nEND\r\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("ZYL_LANGUAGE", "en");
    env.insert("ZYL_INSTANCE_SOCKET", home.filePath("zyl.socket"));
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");

    ChildProcess app;
    app.process.setProcessEnvironment(env);
    app.process.start(QStringLiteral(ZYL_APP_EXECUTABLE), {program});
    ASSERT_TRUE(app.process.waitForStarted(10000));

    auto tool = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xdotool, args);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    };
    QString window;
    ASSERT_TRUE(WaitFor([&] {
        window = tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                       QStringLiteral("paste\\.bas")}).section(QLatin1Char('\n'), 0, 0);
        return !window.isEmpty() || app.process.state() != QProcess::Running;
    }, 60000)) << "no window appeared"; // after the 3 s splash
    ASSERT_FALSE(window.isEmpty()) << app.process.readAllStandardError().toStdString();

    // The window has the keyboard focus once the X server says so.
    ASSERT_TRUE(WaitFor([&] {
        tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        return tool({QStringLiteral("getwindowfocus")}) == window;
    }, 20000)) << "the window never got the focus";

    // The editor fills the window's bottom right corner (its layout row, at the designer size
    // 800 x 645, grows with the window): a point inside it, below the two lines of text.
    QRect editor;
    for (const platform::ControlSpec& row : ActionWindowLayout::Batch0())
        if (row.name == QLatin1String("MoveEF"))
            editor = QRect(row.left, row.top, row.width, row.height);
    ASSERT_TRUE(editor.isValid());
    QSize size;
    for (const QString& line : tool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split('\n')) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith(QLatin1String("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    ASSERT_TRUE(size.isValid());
    const QPoint inEditor(size.width() - (800 - editor.right()) - 20, size.height() - (645 - editor.bottom()) - 20);

    // Into the editor, then the three pastes. X delivers them in order: once what is typed
    // afterwards has been saved, the app has been through them.
    tool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(inEditor.x()),
          QString::number(inEditor.y()), QStringLiteral("click"), QStringLiteral("1")});
    tool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    tool({QStringLiteral("key"), QStringLiteral("shift+Insert")});
    tool({QStringLiteral("click"), QStringLiteral("2")});

    // The keys went to the editor: what is typed now lands there, and nothing was pasted.
    tool({QStringLiteral("type"), QStringLiteral("'ok")});
    tool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    EXPECT_TRUE(WaitFor([&] { return FileBytes(program).contains("'ok") || app.process.waitForFinished(0); }, 20000))
        << FileBytes(program).toStdString();
    EXPECT_EQ(FileBytes(program), QByteArray("'top\r\nEND\r\n'ok"));
    EXPECT_EQ(app.process.state(), QProcess::Running)
        << "the app ended: " << app.process.readAllStandardError().toStdString();
}

} // namespace
