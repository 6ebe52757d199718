// The single-instance socket, in process: a launch's documents arrive and are answered; peers
// that babble, say too much or stay silent are cut off and open nothing; a socket file left by a
// crashed run is taken over, one that a live process listens at is not.
#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.filePath("zyl.socket");
        ASSERT_TRUE(instance.Listen(name));
        instance.DocumentsArrived = [this](const QStringList& files) { arrived.append(files); };
    }

    // Sends raw bytes as a peer would and waits for the server's answer or hang-up.
    QByteArray Exchange(const QByteArray& request)
    {
        QLocalSocket socket;
        socket.connectToServer(name);
        EXPECT_TRUE(socket.waitForConnected(2000));
        socket.write(request);
        socket.flush();
        QByteArray answer;
        QTest::qWaitFor([&] {
            answer += socket.readAll();
            return answer.contains('\n') || socket.state() == QLocalSocket::UnconnectedState;
        }, 3000);
        return answer;
    }

    QTemporaryDir dir;
    QString name;
    SingleInstance instance;
    QList<QStringList> arrived;
};

TEST_F(SingleInstanceTest, ALaunchsDocumentsArriveAndAreAnswered)
{
    const QByteArray request = "ZylAction-documents 1\n/home/u/walk.bas\n/home/u/a%0Ab.bas\nrelative.bas\nend\n";
    EXPECT_EQ(Exchange(request), "ok\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.isEmpty(); }, 2000));
    // A line end inside a name stays in it; a path that is not absolute is left out.
    EXPECT_EQ(arrived[0], QStringList({"/home/u/walk.bas", "/home/u/a\nb.bas"}));

    EXPECT_EQ(Exchange("ZylAction-documents 1\nend\n"), "ok\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() == 2; }, 2000));
    EXPECT_TRUE(arrived[1].isEmpty()) << "no documents: a new document";
}

TEST_F(SingleInstanceTest, PeersThatBabbleSayTooMuchOrStaySilentAreCutOff)
{
    EXPECT_EQ(Exchange("GET / HTTP/1.0\r\n\r\n"), "");
    EXPECT_EQ(Exchange("ZylAction-documents 1\n" + QByteArray(SingleInstance::kMaxRequestBytes, '/')), "");

    instance.SetPeerTimeout(200);
    QLocalSocket silent;
    silent.connectToServer(name);
    ASSERT_TRUE(silent.waitForConnected(2000));
    silent.write("ZylAction-documents 1\n/home/u/walk.bas\n"); // and never "end"
    silent.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 3000));

    QTest::qWait(50);
    EXPECT_TRUE(arrived.isEmpty());
}

TEST_F(SingleInstanceTest, OnlyOneProcessListensAtAName)
{
    SingleInstance second;
    EXPECT_FALSE(second.Listen(name));

    // A file that nobody answers at, where a crashed run left its socket, is taken over.
    const QString stale = dir.filePath("stale.socket");
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SingleInstance taker;
    EXPECT_TRUE(taker.Listen(stale));
}

TEST_F(SingleInstanceTest, AfterStopALaunchFindsNobodyAndTheNameIsFree)
{
    QLocalSocket halfway; // a launch that was still talking when the run ended
    halfway.connectToServer(name);
    ASSERT_TRUE(halfway.waitForConnected(2000));
    halfway.write("ZylAction-documents 1\n");
    halfway.flush();
    QTest::qWait(50);
    instance.Stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return halfway.state() == QLocalSocket::UnconnectedState; }, 2000));
    EXPECT_FALSE(SingleInstance::HandOver(name, {"/home/u/walk.bas"}, 500));
    SingleInstance next;
    EXPECT_TRUE(next.Listen(name));
    EXPECT_TRUE(arrived.isEmpty());
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const QByteArray& value)
    {
        Keep(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : mOld) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }

private:
    void Keep(const char* name)
    {
        for (const auto& kept : mOld)
            if (kept.first == name)
                return;
        mOld.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    std::vector<std::pair<QByteArray, QByteArray>> mOld;
};

TEST(SingleInstanceName, TestsAndUsersEachHaveTheirOwn)
{
    ScopedEnvironment env;
    env.Set("ZYL_INSTANCE_SOCKET", "/tmp/test-socket");
    EXPECT_EQ(SingleInstance::ServerName(), "/tmp/test-socket");
    env.Set("ZYL_INSTANCE_SOCKET", QByteArray());
    const QString name = SingleInstance::ServerName();
    EXPECT_TRUE(QDir::isAbsolutePath(name));
    EXPECT_TRUE(name.contains(QString::number(::getuid())));
}

// One app per user and display: the display is a part of the name, a screen of one X display is
// that display, and whatever a display variable holds makes one safe, short file name.
TEST(SingleInstanceName, EachDisplayHasItsOwnName)
{
    struct Case {
        const char* what;
        QByteArray wayland, x11;
        QString key;
    };
    const Case cases[] = {
        {"local X display", {}, ":0", ":0"},
        {"its screen 0", {}, ":0.0", ":0"},
        {"another screen of it", {}, ":0.1", ":0"},
        {"remote desktop", {}, ":10", ":10"},
        {"forwarded over ssh", {}, "localhost:10.0", "localhost:10"},
        {"Wayland first", "wayland-0", ":0", "wayland-0"},
        {"a slash is no folder", "/run/user/1000/w-1", {}, "_run_user_1000_w-1"},
        {"no display", {}, {}, "none"},
        {"empty variables", "", "", "none"},
    };
    ScopedEnvironment env;
    env.Set("ZYL_INSTANCE_SOCKET", QByteArray());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.Set("WAYLAND_DISPLAY", c.wayland);
        env.Set("DISPLAY", c.x11);
        EXPECT_EQ(SingleInstance::DisplayKey(), c.key);
        EXPECT_EQ(QFileInfo(SingleInstance::ServerName()).fileName(),
                  QStringLiteral("zylaction-%1-%2.socket").arg(::getuid()).arg(c.key));
    }

    // A long Wayland socket path gives a short digest of its own.
    env.Set("DISPLAY", QByteArray());
    env.Set("WAYLAND_DISPLAY", "/run/user/1000/" + QByteArray(200, 'w') + "-1");
    const QString one = SingleInstance::DisplayKey();
    env.Set("WAYLAND_DISPLAY", "/run/user/1000/" + QByteArray(200, 'w') + "-2");
    const QString two = SingleInstance::DisplayKey();
    EXPECT_LE(one.size(), 32);
    EXPECT_NE(one, two);
    EXPECT_LT(SingleInstance::ServerName().toUtf8().size(), 108) << "longer than a socket path may be";
}

} // namespace
