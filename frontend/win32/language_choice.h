// The language of the launcher's captions and messages: Chinese as the sources write them, or
// English. The choice is kept in the shared settings, so the emulator can show the same.
#pragma once

#include <string>

class SettingsStore;

bool EnglishChosen();
void ReadLanguageChoice(const SettingsStore& store);
void StoreLanguageChoice(SettingsStore& store, bool english);

// A caption or message (UTF-8, Chinese) in the chosen language, for the wide interfaces.
std::wstring Tr(const std::string& chinese);
