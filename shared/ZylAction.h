#pragma once
// The shared module: the globals that live for the whole run and the small helpers that every
// part of the program uses. The preferences file is in ZylActionPrefer.h, the module's localized
// texts in ZylActionTexts.h, the text encodings in TextEncoding.h and the number patterns in
// NumberFormat.h.

#include "shared/SerialPortInfo.h"
#include "shared/TextEncoding.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QWidget;

namespace ZylAction {

// ---------------------------------------------------------------------------------------------
// Globals (one each, for the whole run; all used on the event loop's thread only)

// The preferences file "ZylAction.prf" (full path); empty until ReadPrefer or WritePrefer sets it.
extern QString gPrefer;

// The recent files, as full paths: element 0 stays empty and is never read; 1 to n are the files,
// newest at 1. Starts as the one empty element 0.
extern QStringList gRecent;

// Main windows open in the compact layout.
extern bool gUseMiniWin;

// The chosen serial port, or nullptr while none is chosen. The controller link refreshes the two
// driver names in the record after opening the port.
extern std::shared_ptr<SerialPortInfo> gPortInfo;

// The one body settings palette, or null. Held as a QPointer to its QWidget so that this library
// needs no widget type of its own: the palette's window class lives in a higher layer, which
// casts back. The QPointer also turns null by itself when the palette is destroyed, so a closed
// palette is never written to.
extern QPointer<QWidget> gPosWin;

// Drops the module's references at the end of the run (gPrefer, gRecent back to its element 0,
// gPosWin and gPortInfo); gUseMiniWin is left as it is.
void ReleaseGlobals();

// ---------------------------------------------------------------------------------------------
// Settings folders

// The maker folder "Brenmoor Utilities" in the user's Preferences folder (on Linux the XDG
// config home), or in the Documents folder when there is no Preferences folder. The base folder
// is created when missing; an empty result means there is none (no base folder, or it could not
// be made). The maker folder itself is created when missing and returned even when that failed:
// a file operation in it then fails on its own terms.
QString GetBrenmoorPreferFolder();

// The program folder "ZylAction" in the maker folder, created when missing. Raises
// platform::NilObjectError when there is no maker folder.
QString GetPreferFolder();

// ---------------------------------------------------------------------------------------------
// Hex text and bytes for the controller protocol

// Two upper-case hex digits per byte, no separator: {00 1F FF} -> "001FFF"; empty -> empty.
QString HexStr(const QByteArray& bytes);

// Upper-case hex digits of a value, with a "0" in front of a value below 16: 0 -> "00",
// 15 -> "0F", 255 -> "FF", 256 -> "100". A negative value (no caller passes one) is written as
// its 32-bit two's complement behind the "0": -1 -> "0FFFFFFFF".
QString FormatHex(int32_t value);

// One byte: the low 8 bits of the value (4016 -> B0, 256 -> 00, -1 -> FF).
QByteArray IntToChrLow(int32_t value);

// The text repeated count times; an empty text stands for one byte 00; a count below 1 gives an
// empty result.
QByteArray NewString(int32_t count, const QByteArray& text);

// ---------------------------------------------------------------------------------------------
// Message dialog

// A modal message dialog through the message service, titled `title` (even when empty) with the
// icon of `icon` (0 note, 1 caution, 2 stop, 3 question, anything else none): the action button
// always (its default caption "OK" when `action` is empty), the cancel and alternate buttons only
// when their captions are not empty. Returns 1 for the action button, 2 for the alternate button,
// 0 for the cancel button or anything else.
int32_t MsgDlg(int32_t icon, const QString& action, const QString& cancel, const QString& alternate,
               const QString& message, const QString& explanation, const QString& title);

// ---------------------------------------------------------------------------------------------
// Text encodings (see TextEncoding.h)

// The text in Shift-JIS (CP932). Characters that Shift-JIS cannot hold are written as "?" and
// listed, once each, in *unmappable when it is given; the JIS look-alikes written as the CP932
// character they will read back as (EM DASH as HORIZONTAL BAR, YEN SIGN as 5C) are listed in
// *lookAlikes when it is given; so that a save can warn before it writes.
QByteArray UTF8TOSJIS(const QString& text, QString* unmappable = nullptr,
                      QList<TextEncoding::LookAlike>* lookAlikes = nullptr);

// The bytes as text, from the Japanese encoding found in them (ISO-2022-JP, UTF-8, EUC-JP or
// Shift-JIS); bytes with no sign of any (pure ASCII) are taken as UTF-8 as they are.
QString ToUTF8(const QByteArray& bytes);
// A text that is already Unicode (from the clipboard) stays as it is, without a leading BOM.
QString ToUTF8(const QString& text);

// ---------------------------------------------------------------------------------------------
// Boolean text of the settings files

// "1" or "0".
QString BoolToStr(bool value);
// True exactly for "1", "true" and "yes" in any case; no trimming (" 1" is false).
bool StrToBool(const QString& text);

} // namespace ZylAction
