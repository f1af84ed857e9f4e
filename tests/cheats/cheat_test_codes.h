// Code text for the cheat tests: plain lines as the devices' published lists would hold them
// encrypted, so that every format can be tried against a test program.
#pragma once

#include "cheats/tea_cipher.h"

#include <string>

// The seed line of a published CodeBreaker list (its lines decrypt with it in the cipher test).
inline constexpr const char* kCodeBreakerSeed = "9FD6C5AA 835C";

// Each 8+8 line of a '+'-joined code encrypted with the key.
std::string TeaEncrypted(const std::string& plain, const TeaKey& key);
// The seed line, then each 8+4 line of the code encrypted with it.
std::string CodeBreakerEncrypted(const std::string& plain);
