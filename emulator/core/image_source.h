// Cartridge images that are not plain files (games in archives) are unpacked by the host into
// memory before start-up sizes them: the core sees only the bytes and stays free of the
// unpacking library.
#pragma once

#include "core/types.h"

#include <string>
#include <vector>

enum class ImageUnpack {
    kNotArchive, // read the path as a plain image file
    kUnpacked,   // the image is in the vector
    kRefused,    // an archive without a usable image: start-up treats it as an unreadable image
};
using ImageUnpacker = ImageUnpack (*)(const std::string& path, std::vector<u8>& image);

// Installed once by a host before StartUp; without one every path is a plain file.
void SetImageUnpacker(ImageUnpacker unpacker);
ImageUnpack UnpackImage(const std::string& path, std::vector<u8>& image);

// A host that carries its BIOS in memory (the libretro core, which has no file beside it)
// installs the 16 KB here; start-up then copies it instead of reading BiosFilePath. nullptr
// puts the file back.
void SetBiosInMemory(const u8* image);
