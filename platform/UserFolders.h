#pragma once
#include <QString>

namespace platform {

// The user's folders, Linux style: Preferences is the XDG config home; Documents, Pictures and
// Movies are the XDG user folders. Each may be overridden (tests point them at a temporary folder).
class UserFolders {
public:
    enum class Kind { Preferences, Documents, Pictures, Movies, Temporary };

    // The folder's path; empty when the platform gives none.
    static QString Path(Kind kind);

    // Overrides one folder; an empty path restores the system's. A null (default) QString with
    // `none` true makes the folder unavailable, for tests of the fallbacks.
    static void SetOverride(Kind kind, const QString& path, bool none = false);
    static void ClearOverrides();

    // Creates a folder (and its parents). An existing folder is no error; a failure is not reported.
    static void CreateFolder(const QString& path);
};

} // namespace platform
