#pragma once
#include <QString>

namespace platform {

// Where the open and save dialogs start: the folder of the last file chosen in one of them
// during this run, else the user's Documents folder, else the home folder. Never the process's
// working folder, which for a desktop launch is wherever the launcher happened to be.
class DialogFolder {
public:
    // The folder a dialog starts in now.
    static QString Start();
    // Notes the folder of a chosen file (an empty path, a cancel, changes nothing).
    static void NoteChosen(const QString& filePath);
    // Forgets the folder last used (tests).
    static void Reset();
    // A save dialog's default name placed in the start folder; a name that is already an
    // absolute path stays as it is.
    static QString SaveTarget(const QString& defaultName);
};

} // namespace platform
