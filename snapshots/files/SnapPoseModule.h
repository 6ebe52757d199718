#pragma once
// The pose snapshot settings for the whole run and their file "ZylSnap.prf" (in the folder
// "ZylSnap" of the maker folder): twelve pairs of a key line and a value line, in this order:
//
//   gSnapPoseBold        1 | 0              gSnapPoseTextFont    font name ("System")
//   gSnapPoseItalic      1 | 0              gSnapPoseTextSize    integer (pixels)
//   gSnapPoseUnderline   1 | 0              gSnapPoseTextColor   red/green/blue, 0..255 each
//   gSnapPoseFolder      path | Not Exists  gSnapPoseDrawWidth   integer (wrap width, pixels)
//   gSnapPoseQuality     integer (JPEG)     gSnapPoseX           integer (left of the stamp)
//   gSnapPosePicSize     integer            gSnapPoseY           integer (first baseline)
//
// Written in UTF-8 with LF line ends, atomically; read with any line end, keys ignoring case.
// Taking a snapshot (SnapPoseExport.h) lives with the naming dialog in snapshots/.

#include <QColor>
#include <QString>

#include <cstdint>

namespace SnapPoseModule {

inline constexpr const char* kSnapFolderName = "ZylSnap";       // in Pictures and in the maker folder
inline constexpr const char* kPreferFileName = "ZylSnap.prf";
inline constexpr const char* kNotExists = "Not Exists";

// The globals start with their zero values (no folder, quality 0, empty font) until
// InitSnapPose gives them their defaults.
extern bool gSnapPoseBold;          // default true
extern bool gSnapPoseItalic;        // default false
extern bool gSnapPoseUnderline;     // default false
extern QString gSnapPoseTextFont;   // default "System", the system font
extern int32_t gSnapPoseTextSize;   // default 16
extern QColor gSnapPoseTextColor;   // default red (255/0/0)
extern int32_t gSnapPoseQuality;    // default 75; the file's value is held to 25..100
inline constexpr int32_t kMinQuality = 25;  // the preferences dialog's slider offers 25..100
inline constexpr int32_t kMaxQuality = 100;
extern int32_t gSnapPosePicSize;    // default 200, kept in the file only
extern int32_t gSnapPoseDrawWidth;  // default 180
extern int32_t gSnapPoseX;          // default 10
extern int32_t gSnapPoseY;          // default 20
// The snapshot folder, empty while unset. It may name a folder that does not exist (yet).
extern QString gSnapPoseFolder;     // default Pictures/ZylSnap
// The settings file as last located by ReadPrefer or WritePrefer; empty before.
extern QString gSnapPrefer;

// Start-up: the defaults, the default folder, then the settings file. A failure (no Pictures
// folder, no settings folder) passes to the caller; what was set before it stays.
void InitSnapPose();
// gSnapPoseFolder becomes Pictures/ZylSnap, created when missing. Without a Pictures folder it
// becomes unset and platform::NilObjectError is raised.
void InitSnapPoseFolder();
// The settings folder, created on the way when missing; empty when there is none.
QString GetSnapPreferFolder();
// Reads the settings file into the globals; a missing file is written from them instead.
// Raises platform::NilObjectError when there is no settings folder.
void ReadPrefer();
// Writes the twelve settings, replacing the file atomically. False when there is no settings
// folder (nothing is written, no message) or the write failed (the old file stays; the user is
// told, unless `failure` is given: then the file and the system's words go there and the caller
// tells).
bool WritePrefer(QString* failure = nullptr);
// The contents WritePrefer writes.
QByteArray PreferText();

QString BoolToStr(bool value);              // "1" or "0"
bool StrToBool(const QString& text);        // "1", "true", "yes" in any case
QString ColorToStr(const QColor& colour);   // "255/0/0"
// The leading numbers of the first three "/" fields (0 where one is missing), each held to 0..255.
QColor StrToColor(const QString& text);

// End of the run, and tests: every global back to its zero value.
void ReleaseGlobals();

} // namespace SnapPoseModule
