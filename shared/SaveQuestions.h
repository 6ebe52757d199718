#pragma once
#include "platform/Services.h"

#include <QString>

namespace ZylAction {

// The two questions every main window asks around saving a program, worded once.

// Before a program is written in Shift-JIS when some of its characters have no Shift-JIS form
// (`unmappable`, each once): true to write anyway, those characters becoming "?". Return
// presses Cancel, so that the characters are only given up by a deliberate choice.
bool AskSaveDespiteUnmappable(const QString& unmappable);

// When a window with unsaved changes closes: Save (Action), Don't Save (Alternate) or Cancel.
platform::MessageService::Answer AskSaveChanges(const QString& documentName);

} // namespace ZylAction
