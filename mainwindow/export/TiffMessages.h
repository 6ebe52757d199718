#pragma once
#include <QString>

#include <tiffio.h>

// libtiff's errors and warnings for one handle, kept in a QString instead of reaching stderr.
// The options hold a pointer to messages: open the handle with them, then free them with
// TIFFOpenOptionsFree (more options may be set in between).
TIFFOpenOptions* TiffOptionsKeepingMessages(QString* messages);
