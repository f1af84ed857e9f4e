// Games inside .zip, .7z and .gz archives: the first .gba, .agb or .bin member is unpacked into
// memory (never onto the disk). The saves stay beside the archive, named after it.
#pragma once

#include "core/image_source.h"

#include <string>
#include <vector>

// By extension, in any letter case: .zip, .7z, .gz.
bool IsArchivePath(const std::string& path);
// Refuses archives that are damaged, hold no image, hold a member larger than a cartridge can be
// (zip bombs included: the unpacked bytes are counted, not the stated size) or name a member
// with an absolute path or a step out of the archive.
ImageUnpack UnpackArchiveImage(const std::string& path, std::vector<u8>& image);
// Lets StartUp open archives.
void UseArchiveImages();
