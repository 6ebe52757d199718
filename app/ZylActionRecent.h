#pragma once
#include <QString>

// The recent-files file "OpenRecent.prf" of the shared module: one absolute path a line, oldest
// first, at most the ten newest entries of the recent list whose files exist when it is written.
// It lies in "Brenmoor Utilities/ZylAction" of the user's Preferences folder (no fallback to the
// Documents folder). Written with LF line ends, atomically; read with any line end.
namespace ZylAction {

inline constexpr int kOpenRecentFileLimit = 10;
inline constexpr const char* kOpenRecentFileName = "OpenRecent.prf";

// The file's path, its folders created when missing. Raises platform::NilObjectError when the
// platform gives no Preferences folder.
QString OpenRecentPath();

// Start-up: every line that names an existing file (not a folder), in file order, goes through
// App's PushOpenRecent, so the newest file ends at the top of Open Recent. A missing, unreadable,
// truncated or garbage file gives an empty or shorter list and no message. The file is written
// back once at the end when anything was listed.
void ReadOpenRecent();

// Writes the file from ZylAction::gRecent. A write that fails keeps the old file and is reported
// once a run.
void WriteOpenRecent();

} // namespace ZylAction
