#include "persist/check_settings.h"

#include <optional>
#include <string_view>

#include "persist/keyed_text.h"

namespace zaverin {

namespace {

constexpr std::string_view kSection = "CHECK_DATA";
constexpr std::string_view kCossKey = "coss";
constexpr std::string_view kLoadsKey = "loads";
constexpr std::string_view kAmbientKey = "ambient";
constexpr std::string_view kTmaxKey = "tmax";
constexpr std::string_view kInsulationKey = "insulation";
constexpr std::string_view kPackingKey = "packing";

// The tolerance corners' keys and where their texts are kept.
struct CornerKey {
    std::string_view key;
    std::string CheckSettings::*text;
};
constexpr CornerKey kCornerKeys[] = {
    {"tol_Lr", &CheckSettings::tolLr},     {"tol_Lm", &CheckSettings::tolLm},
    {"tol_Cr", &CheckSettings::tolCr},     {"tol_Coss", &CheckSettings::tolCoss},
    {"fratio", &CheckSettings::fratio},    {"corners", &CheckSettings::corners},
};

}  // namespace

std::string CheckSettingsText(const CheckSettings& s) {
    std::string text = "[CHECK_DATA]\r\n";
    text.append(kCossKey).append("\t= ").append(s.coss).append("\r\n");
    text.append(kLoadsKey).append("\t= ").append(s.loads).append("\r\n");
    text.append(kAmbientKey).append("\t= ").append(s.ambient).append("\r\n");
    text.append(kTmaxKey).append("\t= ").append(s.tmax).append("\r\n");
    text.append(kInsulationKey).append("\t= ").append(s.insulation).append("\r\n");
    text.append(kPackingKey).append("\t= ").append(s.packing).append("\r\n");
    for (const CornerKey& k : kCornerKeys) {
        text.append(k.key).append("\t= ").append(s.*k.text).append("\r\n");
    }
    return text;
}

bool ReadCheckSettings(FileSystem& fs, CheckSettings& settings) {
    // Written by the program alone, in Windows-1251, and read as such; a zero byte or UTF-16 is
    // refused as in every data file.
    const std::optional<KeyedText> read = ReadProgramFile(fs, kCheckSettingsFileName);
    if (!read) return false;
    const KeyedText& file = *read;
    const std::size_t at = file.text.find(kSection);
    if (std::string v = GetSectionValueAt(file, at, kCossKey); !v.empty()) settings.coss = v;
    if (std::string v = GetSectionValueAt(file, at, kLoadsKey); !v.empty()) settings.loads = v;
    // Files written before the losses have no temperatures and allowances: they keep theirs.
    if (std::string v = GetSectionValueAt(file, at, kAmbientKey); !v.empty()) settings.ambient = v;
    if (std::string v = GetSectionValueAt(file, at, kTmaxKey); !v.empty()) settings.tmax = v;
    if (std::string v = GetSectionValueAt(file, at, kInsulationKey); !v.empty()) {
        settings.insulation = v;
    }
    if (std::string v = GetSectionValueAt(file, at, kPackingKey); !v.empty()) settings.packing = v;
    // Files written before the tolerance corners keep their defaults.
    for (const CornerKey& k : kCornerKeys) {
        if (std::string v = GetSectionValueAt(file, at, k.key); !v.empty()) settings.*k.text = v;
    }
    return true;
}

void WriteCheckSettings(FileSystem& fs, const CheckSettings& settings) {
    WriteTextFile(fs, kCheckSettingsFileName, CheckSettingsText(settings));
}

}  // namespace zaverin
