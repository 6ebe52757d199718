#pragma once
// What the tests that start programs of their own share: a process ended at the end of its
// scope, and an X server on a display of its own (Xvfb picks a free number and writes it to its
// standard output, so tests running side by side never meet on one display).
#include "WaitFor.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace apptest {

// Ends a process the test started: asked first, killed when it does not end within 10 s.
inline void StopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// A process ended at the end of the scope, by its own id.
struct ChildProcess {
    QProcess process;
    ~ChildProcess() { StopProcess(process); }
};

// Starts xvfbPath in server on a free display with a screen of that size; answers its name
// (":N"), or an empty text when the server did not start or gave no number within 20 s.
inline QString StartOwnDisplay(ChildProcess& server, const QString& xvfbPath,
                               const QString& screen = QStringLiteral("1280x1024x24"))
{
    server.process.start(xvfbPath, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                    QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                                    QStringLiteral("tcp")});
    if (!server.process.waitForStarted(10000))
        return QString();
    QByteArray number;
    const bool told = WaitFor([&] {
        server.process.waitForReadyRead(50);
        number += server.process.readAllStandardOutput();
        return number.contains('\n');
    }, 20000);
    return told ? QStringLiteral(":") + QString::fromLatin1(number.trimmed()) : QString();
}

} // namespace apptest
