// Cheat lists as text: the libretro `.cht` format (read and written) and the plain lists of web
// pages and guides (read). Pure text functions; cheat_file.h puts them on the disk.
#pragma once

#include "cheats/cheat_list.h"

#include <string>
#include <string_view>

// `cheats = N`, then per cheat `cheatI_desc`, `cheatI_code` (lines joined by '+') and
// `cheatI_enable`. A format other than automatic is kept in `cheatI_format`, which other
// programs ignore. Keys that are not understood are skipped.
std::string FormatChtText(const CheatList& list);
// Whether the text is a `.cht` file (it has a `cheats` or `cheatN_` key).
bool IsChtText(std::string_view text);
CheatList ParseChtText(std::string_view text);

// A description line, then its code lines; a blank line (or the next description) ends a cheat.
// A blank line between a description and its codes is allowed.
// `#` lines are descriptions and `!` lines name the format of the cheats that follow
// (`!GSAv1`, `!ARv3`, `!CB`, `!RAW`). Cheats without code lines are left out. Every cheat read
// is enabled: a pasted list is meant to be used.
CheatList ParsePlainCheatList(std::string_view text);

// A `.cht` file or a plain list, told apart by IsChtText.
CheatList ParseCheatText(std::string_view text);
