// The single-instance socket, in process: a launch's documents arrive and are answered; peers
// that babble, say too much or stay silent are cut off and open nothing; a socket file left by a
// crashed run is taken over, one that a live process listens at is not.
#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <unistd.h>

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

TEST(SingleInstanceName, TestsAndUsersEachHaveTheirOwn)
{
    const QByteArray old = qgetenv("ZYL_INSTANCE_SOCKET");
    qputenv("ZYL_INSTANCE_SOCKET", "/tmp/test-socket");
    EXPECT_EQ(SingleInstance::ServerName(), "/tmp/test-socket");
    qunsetenv("ZYL_INSTANCE_SOCKET");
    const QString name = SingleInstance::ServerName();
    if (!old.isEmpty())
        qputenv("ZYL_INSTANCE_SOCKET", old);
    EXPECT_TRUE(QDir::isAbsolutePath(name));
    EXPECT_TRUE(name.contains(QString::number(::getuid())));
}

} // namespace
