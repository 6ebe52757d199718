// The frame builders and the memory checks, free of the line.
#include "controller/ControllerFrames.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace ControllerFrames;

QString Hex(const std::optional<QByteArray>& bytes)
{
    return bytes ? QString::fromLatin1(bytes->toHex(' ').toUpper()) : QStringLiteral("none");
}

TEST(ControllerFrames, Frames)
{
    const std::vector<std::pair<std::optional<QByteArray>, const char*>> cases = {
        {GroupRead(4), "D7 00 00 00 00 00 00"},
        {GroupRead(7), "DA 00 00 00 00 00 00"},
        {GroupRead(8), "DB 00 00 00 00 00 00"},
        {GroupRead(0), "D3 00 00 00 00 00 00 00 00"},
        {GroupRead(3), "D6 00 00 00 00 00 00 00 00"},
        {GroupRead(9), "none"},   // DC: the board does not answer
        {GroupRead(-1), "none"},
        {ServoSet(3, true), "E7 03"},
        {ServoSet(23, false), "E8 17"},
        {ServoSet(24, true), "none"},
        {ServoMove(19, 120), "E6 13 78"},
        {ServoMove(0, 10), "E6 00 0A"},
        {ServoMove(0, 190), "E6 00 BE"},
        {ServoMove(0, 0), "none"},    // would drive the servo to its end stop
        {ServoMove(0, 191), "none"},
        {ServoMove(-1, 100), "none"},
        {ServoPosition(7), "D2 07 00"},
        {ServoPosition(24), "none"},
        {Stop(), "FA"},
    };
    for (const auto& [frame, expected] : cases)
        EXPECT_EQ(Hex(frame), QString::fromLatin1(expected)) << expected;
}

TEST(ControllerFrames, MemoryChecks)
{
    struct Case {
        bool write;
        Memory memory;
        int32_t start, count;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {true, Memory::Sram, 768, 1, true},     {true, Memory::Sram, 791, 1, true},
        {true, Memory::Sram, 768, 24, true},    {true, Memory::Sram, 792, 1, false},
        {true, Memory::Sram, 800, 1, true},     {true, Memory::Sram, 823, 1, true},
        {true, Memory::Sram, 824, 1, false},    {true, Memory::Sram, 1255, 3, true},
        {true, Memory::Sram, 1255, 4, false},   {true, Memory::Sram, 1266, 1, false},
        {true, Memory::Sram, 0, 1, false},      {true, Memory::IntRom, 4016, 3, true},
        {true, Memory::IntRom, 4015, 1, false}, {true, Memory::IntRom, 4019, 1, false},
        {true, Memory::ExtRom, 0, 1, false},    {true, Memory::Sram, 800, 0, false},
        {false, Memory::IntRom, 0, 4096, true}, {false, Memory::IntRom, 4095, 2, false},
        {false, Memory::IntRom, -1, 1, false},  {false, Memory::Sram, 65535, 1, true},
        {false, Memory::Sram, 65535, 2, false}, {false, Memory::ExtRom, 0, 16, true},
        {false, Memory::Sram, 768, 0, false},
    };
    for (const Case& c : cases) {
        const bool allowed = c.write ? WriteAllowed(c.memory, c.start, c.count) : ReadAllowed(c.memory, c.start, c.count);
        EXPECT_EQ(allowed, c.allowed) << (c.write ? "write " : "read ") << static_cast<int>(c.memory) << " " << c.start
                                      << " x" << c.count;
    }
}

TEST(ControllerFrames, WhatEachByteOfAFrameMayBeAnsweredWith)
{
    // Frame, the byte's place, the byte sent, the reply, whether it fits.
    struct Case {
        QByteArray frame;
        int index;
        int reply;
        bool fits;
    };
    const QByteArray d2 = *ServoPosition(7), d7 = *GroupRead(4), e6 = *ServoMove(7, 120);
    const std::vector<Case> cases = {
        {Stop(), 0, 0xFA, true},   {Stop(), 0, 0xFB, false},  // the command comes back
        {d2, 1, 0x07, true},       {d2, 1, 0x06, false},      // so does the channel
        {d2, 2, 0, true},          {d2, 2, 10, true},         // no servo, or a position
        {d2, 2, 190, true},        {d2, 2, 9, true},          // one the servo cannot hold is
        {d2, 2, 191, true},        {d7, 0, 0xD7, true},       // the board's to report: it is
        {d7, 6, 100, true},        {d7, 6, 255, true},        // skipped when applied
        {e6, 2, 120, true},        {e6, 2, 121, false},       // a move echoes its target
        {*ServoSet(3, true), 1, 3, true}, {*ServoSet(3, false), 1, 4, false},
    };
    for (const Case& c : cases) {
        const auto sent = static_cast<uint8_t>(c.frame.at(c.index));
        EXPECT_EQ(AnswerFits(DirectAnswer(c.frame, c.index), sent, static_cast<uint8_t>(c.reply)), c.fits)
            << Hex(c.frame).toStdString() << " byte " << c.index << " reply " << c.reply;
    }
    // Memory frames: reads echo the command and address and answer any memory byte; writes echo all.
    EXPECT_EQ(MemoryAnswer(cSRAM_READ, 2), Answer::Echo);
    EXPECT_EQ(MemoryAnswer(cINTROM_READ, 3), Answer::Any);
    EXPECT_EQ(MemoryAnswer(cSRAM_WRITE, 3), Answer::Echo);
    EXPECT_EQ(MemoryAnswer(cINTROM_WRITE, 5), Answer::Echo);
}

} // namespace
