/*
 * Builds command frames as byte arrays and tells, byte by byte, what reply each may get. A builder
 * checks its arguments first and gives no frame when one is out of range. FrameAnswer sorts a
 * frame by its first byte into memory or direct command, and AnswerFits then judges the reply
 * against that expectation. The functions keep no state, so they can be called in any order.
 */
#include "controller/ControllerFrames.h"

namespace ControllerFrames {

namespace {

// Only the low eight bits of each value are kept, so callers must pass values already checked or
// masked.
QByteArray Bytes(std::initializer_list<int32_t> values)
{
    QByteArray bytes;
    for (int32_t v : values)
        bytes.append(static_cast<char>(static_cast<uint8_t>(v)));
    return bytes;
}

// The count is compared with the room left, not added to start, so a huge count cannot overflow.
// For 768 to 791, start 790 leaves room for 2: a count of 2 passes, 3 fails.
bool Within(int32_t start, int32_t count, int32_t first, int32_t last)
{
    return count >= 1 && start >= first && start <= last && count <= last - start + 1;
}

} // namespace

bool IsChannel(int32_t channel)
{
    return channel >= 0 && channel < kChannels;
}

bool IsPosition(int32_t position)
{
    return position >= kMinPosition && position <= kMaxPosition;
}

bool IsReadPosition(int32_t value)
{
    return value == 0 || IsPosition(value);
}

Answer DirectAnswer(const QByteArray& frame, int index)
{
    if (frame.isEmpty() || index < 0 || index >= frame.size())
        return Answer::Any;
    const auto command = static_cast<uint8_t>(frame.at(0));
    if (index == 0)
        return Answer::Echo; // every command byte comes back
    // In D2 c 00 the channel comes back as sent, and the position arrives in place of the 00.
    if (command == cSERVO_POS)
        return index == 1 ? Answer::Echo : Answer::Position;
    // D3 to DB: each 00 after the command byte is the slot for one position.
    if (command >= cGROUP_BASE && command <= cGROUP_BASE + 8)
        return Answer::Position;
    if (command == cSERVO_MOVE || command == cSERVO_ON || command == cSERVO_OFF)
        return Answer::Echo;
    return Answer::Any;
}

Answer MemoryAnswer(uint8_t command, int step)
{
    switch (command) {
    case cSRAM_READ:
    case cINTROM_READ:
    // Steps 0 to 2 are the command, low and high address bytes; step 3 brings the memory byte,
    // which can have any value.
    case cEXTROM_READ: return step < 3 ? Answer::Echo : Answer::Any;
    case cSRAM_WRITE:
    case cINTROM_WRITE:
    case cEXTROM_WRITE: return Answer::Echo;
    default: return Answer::Any;
    }
}

Answer FrameAnswer(const QByteArray& frame, int index)
{
    if (frame.isEmpty())
        return Answer::Any;
    const auto command = static_cast<uint8_t>(frame.at(0));
    // This tests whether a memory was found, not which one, so Sram counts although its enum value
    // is 0.
    if (MemoryOf(command))
        return MemoryAnswer(command, index);
    return DirectAnswer(frame, index);
}

bool AnswerFits(Answer answer, uint8_t sent, uint8_t reply)
{
    switch (answer) {
    // The one case that can reject a reply.
    case Answer::Echo: return reply == sent;
    case Answer::Position: return true; // any byte: a position a servo cannot hold is skipped when applied
    case Answer::Any: return true;
    }
    return true;
}

int GroupReadAnswers(int32_t groupCode)
{
    if (groupCode >= 0 && groupCode <= 3)
        return 8;
    if (groupCode >= 4 && groupCode <= 8)
        return 6;
    return 0;
}

std::optional<QByteArray> GroupRead(int32_t groupCode)
{
    const int answers = GroupReadAnswers(groupCode);
    if (answers == 0)
        return std::nullopt;
    // Code 4 gives D7 and six 00 bytes, seven in all.
    QByteArray frame = Bytes({cGROUP_BASE + groupCode});
    frame.append(QByteArray(answers, '\0'));
    return frame;
}

std::optional<QByteArray> ServoSet(int32_t channel, bool on)
{
    if (!IsChannel(channel))
        return std::nullopt;
    return Bytes({on ? cSERVO_ON : cSERVO_OFF, channel});
}

std::optional<QByteArray> ServoMove(int32_t channel, int32_t position)
{
    if (!IsChannel(channel) || !IsPosition(position))
        return std::nullopt;
    // Both arguments fit in one byte after the checks, the largest position being 190.
    return Bytes({cSERVO_MOVE, channel, position});
}

std::optional<QByteArray> ServoPosition(int32_t channel)
{
    if (!IsChannel(channel))
        return std::nullopt;
    return Bytes({cSERVO_POS, channel, 0});
}

QByteArray Stop()
{
    return Bytes({cSTOP});
}

std::optional<QByteArray> MemoryRead(uint8_t command, int32_t address)
{
    const auto memory = MemoryOf(command);
    // MemoryOf also accepts the write commands, so reads need a test of their own.
    const bool read = command == cSRAM_READ || command == cINTROM_READ || command == cEXTROM_READ;
    if (!memory || !read || !ReadAllowed(*memory, address, 1))
        return std::nullopt;
    // The low address byte goes first: an SRAM read at 784 (0310 in hex) becomes F7 10 03 00.
    return Bytes({command, address & 0xFF, (address >> 8) & 0xFF, 0});
}

std::optional<Memory> MemoryOf(uint8_t command)
{
    switch (command) {
    case cSRAM_READ:
    case cSRAM_WRITE: return Memory::Sram;
    case cINTROM_READ:
    case cINTROM_WRITE: return Memory::IntRom;
    case cEXTROM_READ:
    case cEXTROM_WRITE: return Memory::ExtRom;
    default: return std::nullopt;
    }
}

bool ReadAllowed(Memory memory, int32_t start, int32_t count)
{
    if (memory == Memory::IntRom)
        return Within(start, count, 0, kIntRomSize - 1);
    return Within(start, count, 0, 0xFFFF);
}

bool WriteAllowed(Memory memory, int32_t start, int32_t count)
{
    switch (memory) {
    case Memory::Sram:
        // A range must lie wholly inside one of the three areas. Start 790 with count 12 ends at
        // 801 and is refused, because it crosses the gap from 792 to 799.
        return Within(start, count, 768, 791) || Within(start, count, 800, 823) || Within(start, count, 1255, 1257);
    case Memory::IntRom:
        return Within(start, count, 4016, 4018);
    case Memory::ExtRom:
        return false;
    }
    return false;
}

} // namespace ControllerFrames
