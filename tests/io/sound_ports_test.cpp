// The sound ports of the register file: FIFO and wave RAM writes by byte, halfword and
// word, and a FIFO refill by DMA arriving in address order.
#include "bus/dma.h"
#include "io_test_support.h"

#include <cstring>

namespace {

class SoundPorts : public IoMachine {
protected:
    void SetUp() override {
        IoMachine::SetUp();
        WriteIo(0x82, 0x8800); // reset both FIFOs: one silent sample queued
    }

    static std::vector<u8> Queued(const DirectSoundFifo& fifo) {
        std::vector<u8> bytes;
        for (u32 i = fifo.ReadIndex; i != fifo.WriteIndex; i = (i + 1) & 31) {
            bytes.push_back(static_cast<u8>(fifo.Ring[i]));
        }
        return bytes;
    }
};

TEST_F(SoundPorts, ByteWriteToFifoPushesTheStoredOtherByteToo) {
    IoWrite8(kIoBase + 0xA1, 0x55);
    EXPECT_EQ(Queued(Machine.Sound.FifoA), (std::vector<u8>{0x00, 0x00, 0x55}));
    EXPECT_EQ(ReadIo(0xA0), 0); // FIFO writes are not stored
}

TEST_F(SoundPorts, WordWriteToFifoPushesFourBytesInAddressOrder) {
    IoWrite32(kIoBase + 0xA4, 0x44332211);
    EXPECT_EQ(Queued(Machine.Sound.FifoB), (std::vector<u8>{0x00, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(Queued(Machine.Sound.FifoA), (std::vector<u8>{0x00}));
}

TEST_F(SoundPorts, WaveRamByteWriteZeroesTheOtherByteOfItsPair) {
    u8* cpuBank = &Machine.Sound.WaveRam[Machine.Sound.Wave.CpuBank * 16];
    cpuBank[2] = 0x77;
    IoWrite8(kIoBase + 0x93, 0xAB);
    EXPECT_EQ(cpuBank[2], 0x00);
    EXPECT_EQ(cpuBank[3], 0xAB);
    EXPECT_EQ(ReadIo(0x92), 0xAB00);
    WriteIo(0x49E, 0x1234); // through the mirror
    EXPECT_EQ(cpuBank[14], 0x34);
    EXPECT_EQ(cpuBank[15], 0x12);
    EXPECT_EQ(IoRead8(kIoBase + 0x9F), 0x12);
}

TEST_F(SoundPorts, FifoRefillByDmaQueuesSixteenBytesInOrder) {
    for (u32 i = 0; i < 16; ++i) {
        Machine.Ewram[i] = static_cast<u8>(0x10 + i);
    }
    IoWrite32(kIoBase + 0xBC, 0x02000000);
    IoWrite32(kIoBase + 0xC0, 0x040000A0);
    WriteIo(0xC6, 0xB600); // enable, special timing, repeat, words
    RunDma(5);
    BeginSlice(1000);
    DmaPass();
    std::vector<u8> expected{0x00};
    for (u32 i = 0; i < 16; ++i) {
        expected.push_back(static_cast<u8>(0x10 + i));
    }
    EXPECT_EQ(Queued(Machine.Sound.FifoA), expected);
}

} // namespace
