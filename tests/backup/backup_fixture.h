// Shared set-up of the backup tests: a tiny image in its own folder, so that the save files
// beside it can be checked on disk.
#pragma once

#include "core/machine_state.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the image (256 zero bytes unless given) as `name` in the test folder.
    void MakeImage(const std::vector<u8>& bytes = std::vector<u8>(256, 0),
                   const std::string& name = "game.gba");
    u32 Start(u32 configuredMethod = 0, bool scan = false, std::vector<int> answers = {});
    // Files beside the image "game.gba".
    std::string DataPath() const { return dir + "/game.nyxsav"; }
    std::string InfoPath() const { return dir + "/game.info"; }

    std::string dir;
    std::string image;
};

BackupState& Backup();
std::vector<u8> ReadFileBytes(const std::string& path);
std::vector<u8> InfoBytes(u32 method);
// n bytes that differ from their neighbours and from 0xFF.
std::vector<u8> Pattern(size_t n, u8 seed);
std::vector<u8> BufferBytes(size_t offset, size_t n);
// What the log file holds so far.
std::string LogContents();
// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& dir);

// What a game does to store into its backup memory: a Flash byte program at an offset, and an
// EEPROM block write (block number of 6 or 14 bits) that ends with the ready bit read.
void GameFlashProgram(u32 offset, u8 value);
void GameEepromWrite(u32 block, u32 blockBits, const std::vector<u8>& bytes);
