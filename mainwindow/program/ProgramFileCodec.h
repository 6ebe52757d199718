#pragma once
// The program document's file form, without a window: rizuRUZAR files (kind 0, no header, CR LF)
// and the two roboScript header forms (kind 1: 55-byte header, CR line ends; kind 2: 55-byte
// header, CR LF, every "DELAY " stored as "WAIT "), all in Shift-JIS (CP932).
//
// Reading: the header is recognised by content in the first 64 bytes of any file and removed;
// the rest is decoded from the Japanese encoding guessed in it. Writing: the program text (CR
// line ends) gets CR LF, goes to Shift-JIS and takes the header of its kind. Byte searches step
// over Shift-JIS double-byte characters, so a trail byte never counts as an ASCII letter.

#include "shared/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class ProgramFileCodec {
public:
    // Document kinds.
    static constexpr int32_t kPlain = 0;
    static constexpr int32_t kRoboScript1 = 1;
    static constexpr int32_t kRoboScript2 = 2;

    struct Header {
        QByteArray text;    // the file's bytes without the header
        int32_t kind = 0;   // the form found, 0 for none
        bool max1 = false;  // form 2 documents count speeds in the other scale
    };
    // Recognises and removes a roboScript header. Form 1: the header texts, the line end after
    // the first one, then 0x00, 0x00, 0x03 one test at a time; its line ends become CR LF.
    // Form 2: the header texts and their line ends; the rest stays as it is. Otherwise the
    // bytes come back whole with kind 0.
    static Header CheckRsfType(const QByteArray& bytes);

    // The bytes about to be saved (Shift-JIS, CR LF) with the header of the kind in front:
    // kind 1 makes every line end a CR, kind 2 stores every "DELAY " (any case) as "WAIT ".
    // Kind 0 (or any other) gives the bytes unchanged.
    static QByteArray AddRsfHeader(const QByteArray& sjisCrLf, int32_t kind);

    struct Loaded {
        QString text;      // the program text, CR line ends
        int32_t kind = 0;
        bool max1 = false;
    };
    // A whole file's bytes as a program document.
    static Loaded Load(const QByteArray& bytes);

    struct Saved {
        QByteArray bytes;
        QString unmappable; // characters Shift-JIS cannot hold (written as "?"), once each
        // look-alikes written as the Shift-JIS character they will read back as, once each
        QList<ZylAction::TextEncoding::LookAlike> lookAlikes;
        // True when the bytes read back as the text, character for character.
        bool Exact() const { return unmappable.isEmpty() && lookAlikes.isEmpty(); }
    };
    // A program text (CR, LF or CR LF line ends) as the bytes of a file of the kind.
    static Saved Save(const QString& text, int32_t kind);

    // The 55-byte headers.
    static QByteArray Header1();
    static QByteArray Header2();
};
