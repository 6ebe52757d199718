#pragma once
// The frames the link sends to the MR-C3024 board and the checks made before any of them goes
// out. Free of windows and of the serial line: each builder gives the bytes, or nothing when an
// argument is out of range (then nothing may be sent).

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace ControllerFrames {

inline constexpr uint8_t cSTOP = 0xFA;
inline constexpr uint8_t cSERVO_POS = 0xD2;
inline constexpr uint8_t cGROUP_BASE = 0xD3;  // a group read is D3 + group code
inline constexpr uint8_t cSERVO_MOVE = 0xE6;
inline constexpr uint8_t cSERVO_ON = 0xE7;
inline constexpr uint8_t cSERVO_OFF = 0xE8;
inline constexpr uint8_t cINFORMATION = 0xF0;
inline constexpr uint8_t cINTROM_READ = 0xB3;
inline constexpr uint8_t cINTROM_WRITE = 0xB4;
inline constexpr uint8_t cEXTROM_READ = 0xF2;
inline constexpr uint8_t cEXTROM_WRITE = 0xF4;
inline constexpr uint8_t cSRAM_READ = 0xF7;
inline constexpr uint8_t cSRAM_WRITE = 0xF8;
inline constexpr uint8_t cROM_WRITE_KEY = 0x4B;     // second byte of an internal ROM write
inline constexpr uint8_t cEXTROM_WRITE_KEY = 0x0B;  // the same for the external ROM

inline constexpr int kChannels = 24;
inline constexpr int32_t kMinPosition = 10;
inline constexpr int32_t kMaxPosition = 190;
inline constexpr int32_t kIntRomSize = 4096;

bool IsChannel(int32_t channel);
// A servo value the board may be given or that may be taken from it: 10 to 190.
bool IsPosition(int32_t position);
// What a position read may answer: a position of 10 to 190, or 0 for a channel without a servo.
bool IsReadPosition(int32_t value);

// How many positions the board answers to the group read D3 + code: eight for D3-D6 (codes 0
// to 3), six for D7-DB (4 to 8); 0 for any other code, which the board does not answer.
int GroupReadAnswers(int32_t groupCode);

// D3 + code, then one 00 per position the board answers; nothing for a code it does not answer.
std::optional<QByteArray> GroupRead(int32_t groupCode);
// E7 c (on) or E8 c (off).
std::optional<QByteArray> ServoSet(int32_t channel, bool on);
// E6 c p, for a position of 10 to 190.
std::optional<QByteArray> ServoMove(int32_t channel, int32_t position);
// D2 c 00.
std::optional<QByteArray> ServoPosition(int32_t channel);
// FA.
QByteArray Stop();
// The read of one byte of memory: F7 (SRAM), B3 (internal ROM) or F2 (external ROM), lo, hi, 00;
// nothing for any other command or an address the memory does not have.
std::optional<QByteArray> MemoryRead(uint8_t command, int32_t address);

// What the board may answer to one byte of a frame: the byte itself (a command, channel, address
// or data byte it sends back), a position (any byte: 0 for a channel without a servo, 10 to 190
// a position, anything else a position the servo cannot hold, which is skipped when applied), or
// any byte (memory contents, the controller bytes).
enum class Answer { Echo, Position, Any };

// The answers to each byte of a direct-command frame (FA, D2, D3-DB, E6, E7, E8); Any for the
// bytes of a frame the board is not known to echo.
Answer DirectAnswer(const QByteArray& frame, int index);
// The answer to byte `step` (0 the command byte) of one address of a memory frame: reads echo
// the command and address and answer the memory byte; writes echo every byte.
Answer MemoryAnswer(uint8_t command, int step);
// The answer to byte `index` of any frame the link sends: a direct command or one address of a
// memory frame.
Answer FrameAnswer(const QByteArray& frame, int index);
// The reply fits what the frame can hold at that byte.
bool AnswerFits(Answer answer, uint8_t sent, uint8_t reply);

enum class Memory { Sram, IntRom, ExtRom };

// The memory of a command byte (F7/F8 SRAM, B3/B4 internal ROM, F2/F4 external ROM).
std::optional<Memory> MemoryOf(uint8_t command);

// A read of count bytes from start: the addresses must exist (internal ROM 0 to 4095, the
// others 0 to 65535) and count be at least 1.
bool ReadAllowed(Memory memory, int32_t start, int32_t count);
// A write of count bytes from start: only the places the link writes are open (SRAM 768-791,
// 800-823 and 1255-1257, internal ROM 4016-4018); the external ROM is never written.
bool WriteAllowed(Memory memory, int32_t start, int32_t count);

} // namespace ControllerFrames
