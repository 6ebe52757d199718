#pragma once
#include <QString>

namespace platform {

// Messages that say the same thing to every window (a missing system library, say) are shown
// once a run: the first Show of a key goes to the message service, later ones are dropped.
class OnceNotice {
public:
    // Shows the text when the key has not been shown in this run; answers whether it did.
    static bool Show(const QString& key, const QString& text);
    // The same, but the message is shown once the event loop runs again (after the window
    // being set up is on screen); the key counts as shown at once.
    static bool ShowLater(const QString& key, const QString& text);
    // Whether the key has been shown (or marked) in this run.
    static bool Shown(const QString& key);
    // Marks every key as shown without showing anything (test runs, where each test checks
    // its own messages) or, with false, forgets what was shown.
    static void SetAllShown(bool shown);
};

} // namespace platform
