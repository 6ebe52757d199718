#pragma once
#include <QString>

namespace platform {

// Where the open and save dialogs start: the folder of the last file chosen in one of them
// during this run and then read or written, else the user's Documents folder, else the home
// folder. Never the process's working folder, which for a desktop launch is wherever the
// launcher happened to be, and never a folder where the read or write failed (a save into
// /proc would otherwise make the next dialog start there, and Qt's dialog hangs reading it).
class DialogFolder {
public:
    // The folder a dialog starts in now.
    static QString Start();
    // Notes the folder of a file chosen in a dialog, once it has been read or written (an empty
    // path changes nothing). The dialogs themselves note nothing: whoever reads or writes the
    // chosen file calls this when that worked.
    static void NoteUsed(const QString& filePath);
    // Forgets the folder last used (tests).
    static void Reset();
    // A save dialog's default name placed in the start folder; a name that is already an
    // absolute path stays as it is.
    static QString SaveTarget(const QString& defaultName);
};

} // namespace platform
