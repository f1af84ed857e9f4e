// Files named by UTF-8 paths. Windows reads narrow paths in the ANSI code page, which cannot
// hold every name (a Chinese folder on an English system), so there the paths go through
// UTF-16; elsewhere they are used as they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// std::fopen for a UTF-8 path.
std::FILE* OpenFile(const std::string& utf8Path, const char* mode);
std::FILE* OpenPath(const std::filesystem::path& path, const char* mode);

// Reads a regular file whole; of a file longer than `limit`, only a little more than `limit`
// bytes are read, so the caller can refuse it without reading it all. False when the path is no
// regular file or reading fails.
bool ReadFileBytes(const std::string& utf8Path, std::vector<unsigned char>& bytes, size_t limit = SIZE_MAX);

// A local time as it goes into file names: "YYYYMMDD-HHMMSS".
std::string FileNameStamp(std::time_t when);

// The environment variable as UTF-8; empty when it is not set.
std::string EnvironmentValue(const char* name);
