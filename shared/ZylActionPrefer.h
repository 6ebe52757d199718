#pragma once
// The preferences file "ZylAction.prf" of the shared module, in the program folder
// (GetPreferFolder). A plain text of lines, a key line followed by exactly one value line:
//
//   gUseMiniWin                    always
//   1 | 0
//   gPortInfo.mName                these six only while a port is chosen
//   <port name>
//   gPortInfo.mInputDriverName
//   <input driver name>
//   gPortInfo.mOutputDriverName
//   <output driver name>
//
// Written in UTF-8 with LF line ends, atomically (a failed write keeps the old file); read with
// any line end. Keys are compared ignoring case. Reading and writing go on to the robot model's
// 3D settings file through the handlers registered with SetModel3DPreferHandlers, so one call
// loads or saves every setting of the shell and of the robot model.

#include "shared/SerialPortInfo.h"

#include <QString>

#include <functional>
#include <memory>

class QSerialPortInfo;

namespace ZylAction {

inline constexpr const char* kPreferFileName = "ZylAction.prf";

// Reads the preferences file into gUseMiniWin and gPortInfo (a key that the file lacks leaves
// its global as it is; a port key creates an empty record first when none is held), then reads
// the 3D settings, also when the preferences file is missing or cannot be read. A file that is
// not a preferences file (binary, truncated, huge) changes nothing it does not name.
// Raises platform::NilObjectError when there is no settings folder (nothing is read then).
void ReadPrefer();

// Writes gUseMiniWin and gPortInfo to the preferences file, replacing it, then writes the 3D
// settings. When either file cannot be written the old file stays and the result is false; the
// user is told (once), unless `failure` is given: then the reason goes there (the file and the
// system's words, or empty when only the 3D settings failed) and the caller tells. The settings
// in memory stay as they are either way. Raises platform::NilObjectError when there is no
// settings folder.
bool WritePrefer(QString* failure = nullptr);

// Records a port chosen by the user: a new record from the port replaces gPortInfo, and the
// preferences are written. A missing port (nullptr or a null QSerialPortInfo) raises
// platform::NilObjectError before anything changes.
// The port dialog's Cancel must leave gPortInfo as it is: a cancelled choice keeps the stored port.
void SetPortInfo(const QSerialPortInfo* port);
// The same for a record made elsewhere (a port list of our own, tests); nullptr raises
// platform::NilObjectError before anything changes.
void SetPortInfo(std::shared_ptr<SerialPortInfo> record);

// The robot model's 3D settings file: `read` loads it (robo3D::ReadModel3DPrefer), `write`
// saves it and answers whether it was written (robo3D::WriteModel3DPrefer). Registered once at
// start-up; until then (or with empty functions) the preferences file goes alone.
using Model3DPreferRead = std::function<void()>;
using Model3DPreferWrite = std::function<bool()>;
void SetModel3DPreferHandlers(Model3DPreferRead read, Model3DPreferWrite write);

} // namespace ZylAction
