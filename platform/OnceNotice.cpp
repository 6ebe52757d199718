/*
 * Remembers which message keys were shown in this run and drops repeats. Show and ShowLater share
 * one process-wide state with Shown.
 */
#include "platform/OnceNotice.h"

#include "platform/Services.h"

#include <QCoreApplication>
#include <QSet>
#include <QTimer>

namespace platform {

namespace {

struct Notices {
    QSet<QString> shown;
    bool allShown = false;
};

Notices& State()
{
    static Notices notices;
    return notices;
}

} // namespace

bool OnceNotice::Show(const QString& key, const QString& text)
{
    if (Shown(key))
        return false;
    // Recorded before the message appears, so a repeat raised while the box is open is dropped.
    State().shown.insert(key);
    Services::Messages().ShowMessage(text);
    return true;
}

bool OnceNotice::ShowLater(const QString& key, const QString& text)
{
    if (Shown(key))
        return false;
    State().shown.insert(key);
    // The text is captured by value because the caller's string may be gone when the timer fires.
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { Services::Messages().ShowMessage(text); });
    return true;
}

bool OnceNotice::Shown(const QString& key)
{
    return State().allShown || State().shown.contains(key);
}

void OnceNotice::SetAllShown(bool shown)
{
    State().allShown = shown;
    State().shown.clear();
}

} // namespace platform
