#include "persist/own_values_file.h"

#include <optional>

#include "persist/keyed_text.h"

namespace zaverin {

namespace {

constexpr std::string_view kSection = "OWN_DATA";

struct Key {
    std::string_view key;
    std::string OwnValueTexts::*text;
};
// No key occurs inside the section's name or another key written before it.
constexpr Key kKeys[] = {{"N1", &OwnValueTexts::N1},   {"N2", &OwnValueTexts::N2},
                         {"gap", &OwnValueTexts::gap}, {"al", &OwnValueTexts::al},
                         {"Lm", &OwnValueTexts::Lm},   {"Lr", &OwnValueTexts::Lr}};

}  // namespace

std::string OwnValuesFileName(std::string_view designFile) {
    const std::size_t slash = designFile.find_last_of('/');
    const std::size_t dot = designFile.find_last_of('.');
    std::string name(designFile);
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        name.resize(dot);
    }
    return name + ".own";
}

std::string OwnValuesFileText(const OwnValueTexts& texts) {
    std::string text = "[OWN_DATA]\r\n";
    for (const Key& k : kKeys)
        text.append(k.key).append("\t= ").append(texts.*k.text).append("\r\n");
    return text;
}

bool ReadOwnValues(FileSystem& fs, const std::string& name, OwnValueTexts& texts) {
    const std::optional<KeyedText> read = ReadProgramFile(fs, name);
    texts = {};
    if (!read) return false;
    const std::size_t at = read->text.find(kSection);
    for (const Key& k : kKeys) texts.*k.text = GetSectionValueAt(*read, at, k.key);
    return true;
}

void WriteOwnValues(FileSystem& fs, const std::string& name, const OwnValueTexts& texts) {
    WriteTextFile(fs, name, OwnValuesFileText(texts));
}

}  // namespace zaverin
