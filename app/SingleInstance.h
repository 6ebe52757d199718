#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

// One running ZylAction per user and display. The first process listens on a local socket in the
// user's runtime folder; a later launch on the same display hands its documents to it (absolute
// paths; none stands for a new document) and ends, so there is one splash, one window per file
// and one writer of the recent-files file. A launch on another display (a remote desktop beside
// the local one) starts an app of its own, whose windows show where the user launched it.
//
// The exchange, one connection per launch, UTF-8 lines ending in LF:
//   "ZylAction-documents 1", then one absolute path a line (percent-encoded), then "end";
//   the running process answers "ok" once it has taken them.
// A peer that says anything else, says too much (more than kMaxRequestBytes) or stays silent
// longer than the time-out is cut off; nothing it sent is opened.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxRequestBytes = 1024 * 1024;

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket: $ZYL_INSTANCE_SOCKET when set (tests give each run its own), else
    // "zylaction-<user id>-<display>.socket" in the user's runtime folder ($XDG_RUNTIME_DIR).
    static QString ServerName();

    // The display part of the name: $WAYLAND_DISPLAY, else $DISPLAY without its screen number
    // (":0.0" and ":0" are one X server), with characters other than letters, digits, '.', ':',
    // '-' and '_' replaced; a long name (a Wayland socket path) is shortened to a digest, so that
    // the socket path stays within what the system allows. "none" without a display.
    static QString DisplayKey();

    // Hands the documents to the process listening at `name`; true when it took them, false
    // when there is none (or it did not answer within `timeoutMs`).
    static bool HandOver(const QString& name, const QStringList& documents, int timeoutMs = 5000);

    // Starts listening at `name`, replacing a socket file that no process answers at. False
    // when another process listens there (it started at the same moment) or the socket cannot
    // be made.
    bool Listen(const QString& name);

    // Stops listening (the end of the run): a launch from now on starts a process of its own
    // instead of waiting for an answer that would never come.
    void Stop();

    // Called with the documents of each later launch, after it has been answered.
    std::function<void(const QStringList&)> DocumentsArrived;

    // How long a connected peer may take to say everything (tests shorten it).
    void SetPeerTimeout(int ms) { mPeerTimeoutMs = ms; }

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QLocalServer* mServer = nullptr;
    QHash<QLocalSocket*, QByteArray> mBuffers;
    int mPeerTimeoutMs = 5000;
};
