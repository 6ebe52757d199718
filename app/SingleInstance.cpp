#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace {

const QByteArray kHello = "ZylAction-documents 1";
const QByteArray kEnd = "end";
const QByteArray kOk = "ok";

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    Stop();
}

void SingleInstance::Stop()
{
    if (mServer)
        mServer->close(); // removes the socket file
    const QList<QLocalSocket*> peers = mBuffers.keys();
    mBuffers.clear();
    for (QLocalSocket* peer : peers)
        peer->abort();
}

QString SingleInstance::ServerName()
{
    const QString override = qEnvironmentVariable("ZYL_INSTANCE_SOCKET");
    if (!override.isEmpty())
        return override;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("zylaction-%1-%2.socket").arg(::getuid()).arg(DisplayKey()));
}

QString SingleInstance::DisplayKey()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        // host:display.screen: the screen is a part of the same display.
        static const QRegularExpression screen(QStringLiteral("^(.*:[0-9]+)\\.[0-9]+$"));
        const QRegularExpressionMatch match = screen.match(display);
        if (match.hasMatch())
            display = match.captured(1);
    }
    if (display.isEmpty())
        return QStringLiteral("none");
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.:_-]"));
    display.replace(unsafe, QStringLiteral("_"));
    constexpr qsizetype kLongest = 32;
    if (display.size() > kLongest)
        display = QString::fromLatin1(
            QCryptographicHash::hash(display.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    return display;
}

bool SingleInstance::HandOver(const QString& name, const QStringList& documents, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray request = kHello + '\n';
    for (const QString& document : documents)
        request += QUrl::toPercentEncoding(document, "/") + '\n'; // a line end in a name stays inside it
    request += kEnd + '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.startsWith(kOk + '\n');
}

bool SingleInstance::Listen(const QString& name)
{
    // No socket options: with them Qt makes the socket elsewhere and renames it into place,
    // which would silently take the name from a process that listens there. The runtime
    // folder is the user's own (mode 0700), so nobody else reaches the socket.
    auto* server = new QLocalServer(this);
    if (!server->listen(name)) {
        // A socket file nobody answers at is what a process that crashed leaves behind.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(1000)) {
            delete server;
            return false; // someone listens there
        }
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
    }
    mServer = server;
    connect(mServer, &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return true;
}

void SingleInstance::Accept()
{
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
        mBuffers.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            mBuffers.remove(socket);
            socket->deleteLater();
        });
        QTimer::singleShot(mPeerTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void SingleInstance::Read(QLocalSocket* socket)
{
    auto it = mBuffers.find(socket);
    if (it == mBuffers.end())
        return;
    QByteArray& buffer = it.value();
    buffer += socket->read(kMaxRequestBytes + 1 - buffer.size());
    const bool tooLong = buffer.size() > kMaxRequestBytes;
    const QByteArray hello = kHello + '\n';
    const bool badStart = buffer.size() >= hello.size() ? !buffer.startsWith(hello) : !hello.startsWith(buffer);
    if (tooLong || badStart) {
        mBuffers.erase(it);
        socket->abort();
        return;
    }
    if (!buffer.endsWith('\n' + kEnd + '\n'))
        return; // more to come
    QList<QByteArray> lines = buffer.split('\n');
    lines.removeFirst(); // the greeting
    lines.removeLast();  // after the last line end
    lines.removeLast();  // "end"
    QStringList documents;
    for (const QByteArray& line : lines) {
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line));
        if (QDir::isAbsolutePath(path))
            documents.append(QDir::cleanPath(path));
    }
    mBuffers.erase(it);
    socket->write(kOk + '\n');
    socket->flush();
    socket->disconnectFromServer();
    // Later, so that the answer leaves before a window or a modal splash runs.
    QTimer::singleShot(0, this, [this, documents] {
        if (DocumentsArrived)
            DocumentsArrived(documents);
    });
}
