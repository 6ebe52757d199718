#pragma once
#include <QString>

namespace platform {

// The app's Resources folder: from the executable, its parent folder, that folder's parent, then
// "Resources". In the build tree that is build/bin/ZylAction -> build/Resources; in an install,
// lib/zylaction/bin/ZylAction -> lib/zylaction/Resources (the executable path is resolved through
// /proc/self/exe, so a symlink elsewhere still finds it).
class ResourcesFolder {
public:
    // The folder's path, or an empty string when there is no such folder.
    static QString Path();

    // A file in the folder by name, or an empty string when the folder or the file is missing.
    // Names with a path separator or "." / ".." are never looked up.
    static QString FilePath(const QString& name);

    // Like Path(), for the catalogues: raises NilObjectError when the executable or the folders
    // above it cannot be had at all (a missing Resources folder is no error: the result is empty).
    static QString Locate();

    // For tests and tools: use this folder instead (an empty path restores the rule).
    static void SetOverride(const QString& folder);
    // For tests: behave as if the executable's path could not be had.
    static void SetExecutableUnavailable(bool unavailable);
};

} // namespace platform
