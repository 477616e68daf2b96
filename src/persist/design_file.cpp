#include "persist/design_file.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "calc/number.h"
#include "persist/keyed_text.h"
#include "persist/windows1251.h"
#include "text/catalogue.h"

namespace zaverin {

const DesignFileKey* FindDesignFileKey(std::string_view key) {
    for (const DesignFileKey& entry : kDesignFileKeys) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

std::string DesignValueText(const DesignInputs& inputs, const DesignFileKey& key) {
    if (key.text) return inputs.*key.text;
    return std::to_string(inputs.*key.index);
}

std::string DesignFileText(const DesignInputs& inputs) {
    std::string text = "[INI_DATA]\r\n";
    for (const DesignFileKey& entry : kDesignFileKeys) {
        text += entry.key;
        text += "\t= ";
        text += DesignValueText(inputs, entry);
        text += "\r\n";
    }
    return text;
}

void WriteDesignFile(FileSystem& fs, const std::string& name, const DesignInputs& inputs) {
    WriteTextFile(fs, name, DesignFileText(inputs));
}

namespace {

// The text of a design file: Windows-1251 up to its first zero byte. Design files are written by
// the program alone, in Windows-1251, and are read as such: a few Cyrillic letters can happen to
// form valid UTF-8, which the data files' reading would take them for.
std::optional<KeyedText> ReadDesignText(FileSystem& fs, const std::string& name) {
    const std::optional<std::string> bytes = fs.ReadFile(name);
    if (!bytes) return std::nullopt;
    const std::string_view view(*bytes);
    return KeyedText{name, DecodeWindows1251(view.substr(0, view.find('\0')))};
}

void TakeDesignValues(const KeyedText& file, DesignInputs& inputs, std::string& coreToSelect) {
    for (const DesignFileKey& entry : kDesignFileKeys) {
        std::string value = GetSectionValue(file, kDesignSection, entry.key);
        if (entry.text == &DesignInputs::core) {
            coreToSelect = std::move(value);
        } else if (entry.text) {
            inputs.*entry.text = std::move(value);
        } else {
            inputs.*entry.index = Atoi(value);
        }
    }
}

}  // namespace

bool ReadDesignFile(FileSystem& fs, const std::string& name, DesignInputs& inputs,
                    std::string& coreToSelect) {
    const std::optional<KeyedText> file = ReadDesignText(fs, name);
    if (!file) return false;
    TakeDesignValues(*file, inputs, coreToSelect);
    return true;
}

bool HoldsDesignValue(const KeyedText& file) {
    const std::size_t at = file.text.find(kDesignSection);
    return std::any_of(kDesignFileKeys.begin(), kDesignFileKeys.end(), [&](const auto& entry) {
        return !GetSectionValueAt(file, at, entry.key).empty();
    });
}

bool LoadDesignFile(FileSystem& fs, const std::string& name, DesignInputs& inputs,
                    std::string& coreToSelect) {
    const std::optional<KeyedText> file = ReadDesignText(fs, name);
    if (!file) return false;
    if (!HoldsDesignValue(*file)) {
        throw FileError(name, text::Fill(text::kNotDesignFileMessage, {name}));
    }
    TakeDesignValues(*file, inputs, coreToSelect);
    return true;
}

std::string ProposedSaveName(const DesignInputs& inputs) {
    std::string core = inputs.core;
    std::replace(core.begin(), core.end(), '/', 'x');
    std::string name = text::Fill(text::kSaveNamePattern,
                                  {core, inputs.Fr, inputs.Umax, inputs.U2_1, inputs.I2_1});
    // A Russian name writes its decimals with a comma, as the program always proposed it; an
    // English one keeps the point.
    if (text::CurrentLanguage() == text::Language::Russian) {
        std::replace(name.begin(), name.end(), '.', ',');
    }
    return name + ".sav";
}

std::string WithSaveExtension(std::string name) {
    if (name.find(".sav") == std::string::npos) name += ".sav";
    return name;
}

}  // namespace zaverin
