// One table of options drives everything: the v2 definitions in English and in Chinese, the
// plain variables of older frontends, and the reading back. Choices that change the machine's
// start take effect when the game starts again; idle-loop skipping at once.
#include "core_options.h"

#include "backup/flash_parts.h"
#include "frontend_link.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// value is what the frontend stores and what ReadCoreOptions compares and parses; a null label in
// either language makes the frontend show the value itself.
struct Choice {
    const char* value;
    const char* english; // nullptr: the value itself
    const char* chinese;
};

// category must equal one of kCategories' keys, and defaultValue should be one of the choices'
// values, since the plain variables list the default first and drop the choice equal to it.
struct Option {
    const char* key;
    const char* category;
    const char* english;
    const char* chinese;
    const char* infoEnglish;
    const char* infoChinese;
    std::vector<Choice> choices;
    const char* defaultValue;
};

struct Category {
    const char* key;
    const char* english;
    const char* chinese;
    const char* infoEnglish;
    const char* infoChinese;
};

// These keys are the names the frontend stores the player's choices under.
constexpr const char* kKeyBios = "palimar_bios";
constexpr const char* kKeyBootBios = "palimar_boot_bios";
constexpr const char* kKeySaveType = "palimar_save_type";
constexpr const char* kKeyFlashMaker = "palimar_flash_maker";
constexpr const char* kKeyIdleSkip = "palimar_idle_skip";
// The BIOS choice that ReadCoreOptions turns into an empty biosName, which means the built-in
// BIOS.
constexpr const char* kBuiltInBios = "builtin";

constexpr Category kCategories[] = {
    {"system", "System", "系统", "The BIOS and how the game starts.", "BIOS 与游戏的启动方式。"},
    {"saves", "Saves", "存档", "The cartridge's backup memory.", "卡带的存档记忆体。"},
    {"performance", "Performance", "性能", "Speed without a change in what the game does.",
     "只影响速度，不改变游戏的运行结果。"},
};

// Begins with a space because it is appended directly to the English info text.
constexpr const char* kAtRestartEnglish = " Takes effect when the game starts again.";
constexpr const char* kAtRestartChinese = "重新启动游戏后生效。";

// A Flash part's caption serves as both value and label, so it reads the same in both languages;
// ReadCoreOptions finds the part again by comparing captions.
std::vector<Choice> FlashMakerChoices() {
    std::vector<Choice> choices;
    for (const FlashPart& part : kFlashParts) {
        choices.push_back({part.caption, nullptr, nullptr});
    }
    return choices;
}

// The part whose identification word equals kDefaultFlashId, or the first part when none matches.
const char* DefaultFlashMaker() {
    for (const FlashPart& part : kFlashParts) {
        if (FlashIdWord(part.maker, part.device) == kDefaultFlashId) {
            return part.caption;
        }
    }
    return kFlashParts[0].caption;
}

// The save-type captions are the emulator's own menu items.
const std::vector<Option>& Options() {
    // Built once on first use and kept for the life of the program, so the definitions and
    // variables can point into its strings.
    static const std::vector<Option> options = {
        {kKeyBios,
         "system",
         "Use external BIOS",
         "使用外部BIOS",
         "A 16384-byte BIOS image of this name in the frontend's system folder is used when it is "
         "there; without one, or with the built-in choice, the core's own BIOS runs.",
         "前端的系统文件夹中有此名称的 16384 字节 BIOS 映像时使用它；没有时或选择内置时使用核心自带的 BIOS。",
         {{"gba_bios.bin", "gba_bios.bin (system folder)", "gba_bios.bin（系统文件夹）"},
          {"gba.bios", "gba.bios (system folder)", "gba.bios（系统文件夹）"},
          {kBuiltInBios, "No, built-in BIOS", "否，使用内置 BIOS"}},
         "gba_bios.bin"},
        {kKeyBootBios,
         "system",
         "Boot from BIOS",
         "从 BIOS 启动",
         "Starts the game through the BIOS's power-on code instead of directly.",
         "通过 BIOS 的开机程序启动游戏，而不是直接启动。",
         {{"disabled", nullptr, nullptr}, {"enabled", nullptr, nullptr}},
         "disabled"},
        {kKeySaveType,
         "saves",
         "Save type",
         "存档模式",
         "The cartridge's backup memory. Auto-detect asks the game-code table and watches what the game "
         "writes; a save (.srm) of another size is taken as far as it fits.",
         "卡带的存档类型。自动检测根据游戏代码表和游戏的写入判断；大小不同的存档（.srm）按能容纳的部分读取。",
         {{"0", "Auto-detect", "自动检测"},
          {"16", "SRAM 64K", "SRAM 64K"},
          {"32", "FlashROM 512Kb", "FlashROM 512Kb"},
          {"33", "FlashROM 1Mb", "FlashROM 1Mb"},
          {"48", "EEPROM 4Kb", "EEPROM 4Kb"},
          {"49", "EEPROM64", "EEPROM64"},
          {"128", "None (no backup memory)", "无（不模拟存档）"}},
         "0"},
        {kKeyFlashMaker, "saves", "Flash vendor", "Flash 厂商",
         "The maker of the 512 Kbit Flash chip that the game is told it has.",
         "告诉游戏的 512Kb Flash 芯片厂商。", FlashMakerChoices(), DefaultFlashMaker()},
        {kKeyIdleSkip,
         "performance",
         "Skip idle loops",
         "跳过空闲循环",
         "Jumps over loops in which the game only waits; the game runs the same, only faster.",
         "跳过游戏只是在等待的循环；游戏结果相同，只是更快。",
         {{"enabled", nullptr, nullptr}, {"disabled", nullptr, nullptr}},
         "enabled"},
    };
    return options;
}

// Every option but idle-loop skipping, which retro_run applies again as soon as the options
// change.
bool TakesEffectAtRestart(const Option& option) {
    return std::strcmp(option.key, kKeyIdleSkip) != 0;
}

// The frontend may keep pointers into these for as long as the core is loaded.
struct Definitions {
    std::vector<std::string> infos;
    std::vector<retro_core_option_v2_category> categories;
    std::vector<retro_core_option_v2_definition> definitions;
    retro_core_options_v2 options{};
};

Definitions englishDefinitions;
Definitions chineseDefinitions;
std::vector<std::string> plainVariables;
std::vector<retro_variable> variables;

void Build(Definitions& out, bool chinese) {
    // Starts empty, so a second build does not keep the entries of the first.
    out = Definitions{};
    for (const Category& c : kCategories) {
        out.categories.push_back(
            {c.key, chinese ? c.chinese : c.english, chinese ? c.infoChinese : c.infoEnglish});
    }
    // A zeroed entry ends the category array for the frontend; the definitions are ended the same
    // way below.
    out.categories.push_back({nullptr, nullptr, nullptr});
    const std::vector<Option>& options = Options();
    // Reserving keeps infos from reallocating while the loop grows it, since a move of a short
    // string would move the characters that each earlier d.info points to.
    out.infos.reserve(options.size());
    for (const Option& o : options) {
        std::string info = chinese ? o.infoChinese : o.infoEnglish;
        if (TakesEffectAtRestart(o)) {
            info += chinese ? kAtRestartChinese : kAtRestartEnglish;
        }
        out.infos.push_back(info);
        retro_core_option_v2_definition d{};
        d.key = o.key;
        d.desc = chinese ? o.chinese : o.english;
        d.info = out.infos.back().c_str();
        d.category_key = o.category;
        // At most RETRO_NUM_CORE_OPTION_VALUES_MAX - 1 choices are copied, so the last slot stays
        // zeroed from d{} and ends the value list.
        for (size_t i = 0; i < o.choices.size() && i + 1 < RETRO_NUM_CORE_OPTION_VALUES_MAX; ++i) {
            d.values[i] = {o.choices[i].value, chinese ? o.choices[i].chinese : o.choices[i].english};
        }
        d.default_value = o.defaultValue;
        out.definitions.push_back(d);
    }
    out.definitions.push_back({});
    // Taken only after both vectors are complete, so their data pointers no longer move.
    out.options = {out.categories.data(), out.definitions.data()};
}

// "Description; default|other|..." for frontends before the v2 options.
void RegisterPlainVariables() {
    plainVariables.clear();
    variables.clear();
    const std::vector<Option>& options = Options();
    for (const Option& o : options) {
        // For idle skipping this gives "Skip idle loops; enabled|disabled": the default "enabled"
        // is first and is skipped among the choices.
        std::string text = std::string(o.english) + "; " + o.defaultValue;
        for (const Choice& c : o.choices) {
            if (std::strcmp(c.value, o.defaultValue) != 0) {
                text += std::string("|") + c.value;
            }
        }
        plainVariables.push_back(text);
    }
    // The pointers are taken in a second pass, after plainVariables has stopped growing and can no
    // longer move its strings.
    for (size_t i = 0; i < options.size(); ++i) {
        variables.push_back({options[i].key, plainVariables[i].c_str()});
    }
    variables.push_back({nullptr, nullptr});
    frontend::Environment(RETRO_ENVIRONMENT_SET_VARIABLES, variables.data());
}

// The frontend's value of an option when it is one of the option's choices, else nullptr.
const char* Value(const char* key) {
    // The returned pointer is the table's own copy of the value, not the frontend's string; a
    // value that matches no choice gives nullptr, so the CoreSettings default stands.
    retro_variable variable{key, nullptr};
    if (!frontend::Environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) || !variable.value) {
        return nullptr;
    }
    for (const Option& o : Options()) {
        if (std::strcmp(o.key, key) != 0) {
            continue;
        }
        for (const Choice& c : o.choices) {
            if (std::strcmp(c.value, variable.value) == 0) {
                return c.value;
            }
        }
    }
    return nullptr;
}

// "disabled" gives false, "enabled" gives true, and an unknown or unreadable value gives
// otherwise.
bool Enabled(const char* key, bool otherwise) {
    const char* value = Value(key);
    return value ? std::strcmp(value, "enabled") == 0 : otherwise;
}

} // namespace

void RegisterCoreOptions() {
    unsigned version = 0;
    // A frontend without an environment, or one that cannot report the version, gets the plain
    // variables too.
    if (!frontend::Environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version) || version < 2) {
        RegisterPlainVariables();
        return;
    }
    // Stays English when the frontend does not report its language.
    unsigned language = RETRO_LANGUAGE_ENGLISH;
    frontend::Environment(RETRO_ENVIRONMENT_GET_LANGUAGE, &language);
    Build(englishDefinitions, false);
    // English is always given as the base; Chinese is added as the local set only for simplified
    // Chinese.
    retro_core_options_v2_intl intl{&englishDefinitions.options, nullptr};
    if (language == RETRO_LANGUAGE_CHINESE_SIMPLIFIED) {
        Build(chineseDefinitions, true);
        intl.local = &chineseDefinitions.options;
    }
    frontend::Environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, &intl);
}

CoreSettings ReadCoreOptions() {
    CoreSettings settings;
    if (const char* bios = Value(kKeyBios)) {
        // Any other value names the file to look for in the system folder.
        settings.biosName = std::strcmp(bios, kBuiltInBios) == 0 ? "" : bios;
    }
    settings.bootBios = Enabled(kKeyBootBios, settings.bootBios);
    settings.idleSkip = Enabled(kKeyIdleSkip, settings.idleSkip);
    if (const char* method = Value(kKeySaveType)) {
        // The save-type values are the method numbers themselves, for example "33" becomes 33.
        settings.saveMethod = static_cast<u32>(std::strtoul(method, nullptr, 10));
    }
    if (const char* maker = Value(kKeyFlashMaker)) {
        for (const FlashPart& part : kFlashParts) {
            if (std::strcmp(part.caption, maker) == 0) {
                // When no caption matches, flashId keeps its default of 0.
                settings.flashId = FlashIdWord(part.maker, part.device);
            }
        }
    }
    return settings;
}

bool CoreOptionsChanged() {
    // Reports false when the frontend does not know the command, whatever changed holds.
    bool changed = false;
    return frontend::Environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &changed) && changed;
}
