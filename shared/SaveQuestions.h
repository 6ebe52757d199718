#pragma once
#include "platform/Services.h"
#include "shared/TextEncoding.h"

#include <QList>
#include <QString>

namespace ZylAction {

// The two questions every main window asks around saving a program, worded once.

// Before a program is written in Shift-JIS when some of its characters will not read back as
// written: those with no Shift-JIS form (`unmappable`, each once) and the look-alikes saved as
// their nearest Shift-JIS character (`lookAlikes`, shown as "— as ―"), in one question. True to
// write anyway, the first becoming "?" and the others that character. Return presses Cancel, so
// that the characters are only given up by a deliberate choice.
bool AskSaveDespiteUnmappable(const QString& unmappable, const QList<TextEncoding::LookAlike>& lookAlikes = {});

// When a window with unsaved changes closes: Save (Action), Don't Save (Alternate) or Cancel.
platform::MessageService::Answer AskSaveChanges(const QString& documentName);

} // namespace ZylAction
