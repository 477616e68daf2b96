#include "refdata/materials.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "calc/number.h"
#include "persist/keyed_text.h"
#include "persist/windows1251.h"
#include "text/catalogue.h"

namespace zaverin {

namespace {

std::string Numbered(const char* prefix, int n) {
    std::string key = prefix;
    key += std::to_string(n);
    return key;
}

// Why a material's file that cannot be opened for reading cannot: it is missing, or reading it
// says why (a pipe or a folder under its name, no permission).
std::string UnopenableFileMessage(FileSystem& fs, const std::string& fileName) {
    try {
        fs.ReadFile(fileName);
    } catch (const FileError& error) {
        return error.what();
    }
    return text::Fill(text::kMaterialFileMissingMessage, {fileName});
}

}  // namespace

std::string MaterialFileName(const std::string& name) {
    return name + ".txt";
}

std::optional<std::string> MaterialNameProblem(std::string_view name) {
    if (name.find_first_of("/\\") == std::string_view::npos &&
        name.find("..") == std::string_view::npos) {
        return std::nullopt;
    }
    return text::Fill(text::kMaterialPathMessage, {name});
}

std::vector<std::string> MaterialNamesOf(const KeyedText& list) {
    // What GetValue(list, "Mat<n>") gives for n = 1, 2, ... up to the first empty value, found in
    // one pass: the first occurrence of "Mat<n>" is the first "Mat" whose digits begin with the
    // digits of n (Mat1 lies in Mat10), so each "Mat" records the first position of every number
    // its digits begin with. The value then runs from the first "=" after the key to the next CR.
    const std::string& t = list.text;
    constexpr std::string_view kMat = "Mat";
    constexpr std::size_t kMaxDigits = 9;  // a contiguous list of 10^9 names cannot fit a file
    std::unordered_map<std::uint32_t, std::size_t> first;
    std::vector<std::size_t> equals;
    std::vector<std::size_t> returns;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '=') equals.push_back(i);
        if (t[i] == '\r') returns.push_back(i);
    }
    for (std::size_t at = t.find(kMat); at != std::string::npos; at = t.find(kMat, at + 1)) {
        std::size_t d = at + kMat.size();
        if (d >= t.size() || t[d] == '0') continue;  // no key has a leading zero
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < kMaxDigits && d + k < t.size(); ++k) {
            const char c = t[d + k];
            if (c < '0' || c > '9') break;
            n = n * 10 + static_cast<std::uint32_t>(c - '0');
            first.try_emplace(n, at);
        }
    }
    std::vector<std::string> names;
    for (std::uint32_t n = 1;; ++n) {
        auto key = first.find(n);
        if (key == first.end()) break;
        auto eq = std::lower_bound(equals.begin(), equals.end(), key->second);
        if (eq == equals.end()) break;  // no "=" after the key: an empty value
        auto cr = std::lower_bound(returns.begin(), returns.end(), *eq + 1);
        if (cr == returns.end())
            throw KeyLookupError(list.fileName, Numbered("Mat", static_cast<int>(n)));
        std::string_view value = std::string_view(t).substr(*eq + 1, *cr - *eq - 1);
        const std::size_t from = value.find_first_not_of(' ');
        if (from == std::string_view::npos) break;
        value = value.substr(from, value.find_last_not_of(' ') - from + 1);
        names.emplace_back(value);
    }
    return names;
}

MaterialList LoadMaterialList(FileSystem& fs) {
    MaterialList list;
    KeyedText file;
    if (!ReadWholeFile(fs, kMaterialsListFileName, OpenMode::ReadOnly, file)) {
        list.missingFile = kMaterialsListFileName;
        list.message = kMaterialsListMissingMessage;
        return list;
    }
    for (std::string& name : MaterialNamesOf(file)) {
        if (std::optional<std::string> problem = MaterialNameProblem(name)) {
            // A listed name must not read a file outside the folder: refused like a missing one.
            list.missingFile = name;
            list.message = *problem;
            break;
        }
        std::string fileName = MaterialFileName(name);
        if (!fs.CanOpenForRead(fileName)) {
            list.missingFile = fileName;
            list.message = UnopenableFileMessage(fs, fileName);
            break;
        }
        list.names.push_back(std::move(name));
    }
    return list;
}

bool LoadMaterial(FileSystem& fs, const std::string& mater, MaterialData& data) {
    if (MaterialNameProblem(mater)) return false;  // never a file outside the folder
    KeyedText file;
    if (!ReadWholeFile(fs, MaterialFileName(mater), OpenMode::ReadOnly, file)) return false;

    for (auto& row : data.lossTable) row.fill(0.0);

    // Flux density points in mT, kept in tesla; their texts name the loss keys as read.
    std::vector<std::string> fluxTexts;
    for (int j = 1; j <= MaterialData::kMaxFlux; ++j) {
        std::string b = GetSectionValue(file, "Flux density", Numbered("B", j));
        if (b.empty()) break;
        data.lossTable[0][j] = NumberOf(b) / 1000;
        fluxTexts.push_back(std::move(b));
    }
    data.fluxCount = static_cast<int>(fluxTexts.size());

    int i = 1;
    for (; i <= MaterialData::kMaxFreq; ++i) {
        std::string f = GetSectionValue(file, "Frequencies", Numbered("F", i));
        if (f.empty()) break;
        data.lossTable[i][0] = ToNumber(f);  // f keeps the point: it names the section
        const std::string section = "F_" + f;
        for (int j = 1; j <= data.fluxCount; ++j) {
            data.lossTable[i][j] =
                NumberOf(GetSectionValue(file, section, "B_" + fluxTexts[j - 1]));
        }
    }
    data.freqCount = i - 1;

    std::string v = GetValue(file, "Bmax");
    if (v.empty()) return false;
    data.Bmax = NumberOf(v);
    v = GetValue(file, "Bmmax");
    if (v.empty()) return false;
    data.Bmmax = NumberOf(v);
    v = GetValue(file, "mu");
    if (v.empty()) return false;
    data.materialMu = NumberOf(v);
    return true;
}

std::string WithMaterialListed(const KeyedText& list, const std::string& name) {
    std::string text = list.text;
    if (!text.empty() && text.back() != '\n') text += text.back() == '\r' ? "\n" : "\r\n";
    text += Numbered("Mat", static_cast<int>(MaterialNamesOf(list).size()) + 1);
    text += " = " + name + "\r\n";
    return text;
}

std::optional<std::string> NewMaterialProblem(const KeyedText& list, const std::string& name) {
    if (std::optional<std::string> problem = MaterialNameProblem(name)) return problem;
    if (text::HasControlCharacter(name)) {
        return text::Fill(text::kMaterialControlMessage, {name});
    }
    if (std::optional<std::string> c = FirstUnencodableCharacter(name)) {
        return text::Fill(text::kMaterialUnencodableMessage, {*c});
    }
    std::vector<std::string> names = MaterialNamesOf(list);
    names.push_back(name);
    const KeyedText listed{list.fileName, WithMaterialListed(list, name)};
    if (MaterialNamesOf(listed) != names) {
        return text::Fill(text::kMaterialNotReadBackMessage, {name, kMaterialsListFileName});
    }
    return std::nullopt;
}

std::optional<std::string> AddMaterial(FileSystem& fs, const std::string& name,
                                       std::string_view table) {
    const std::string file = MaterialFileName(name);
    const FolderLock lock = fs.LockFolder(kMaterialsListFileName);
    KeyedText list{kMaterialsListFileName, {}};
    ReadWholeFile(fs, kMaterialsListFileName, OpenMode::ReadOnly, list);
    const std::vector<std::string> names = MaterialNamesOf(list);
    if (std::find(names.begin(), names.end(), name) != names.end() || fs.Exists(file)) {
        return text::Fill(text::kCliMaterialExists, {name});
    }
    if (std::optional<std::string> problem = NewMaterialProblem(list, name)) return problem;
    const std::string listText = WithMaterialListed(list, name);
    // Both texts are encoded before either file is written: a character without a Windows-1251
    // form stops the import with nothing written.
    EncodeWindows1251(table, file);
    EncodeWindows1251(listText, kMaterialsListFileName);
    // The table first: a listed material without its file would stop the program's start.
    WriteTextFile(fs, file, table);
    try {
        WriteTextFile(fs, kMaterialsListFileName, listText);
    } catch (...) {
        try {
            fs.RemoveFile(file);
        } catch (const FileError&) {
            // The list's error is the one to report: it says that the material was not listed.
        }
        throw;
    }
    return std::nullopt;
}

bool LoadCurrentMaterial(FileSystem& fs, std::string& mater, MaterialData& data) {
    if (LoadMaterial(fs, mater, data)) return true;
    mater = kFallbackMaterial;
    return LoadMaterial(fs, mater, data);
}

}  // namespace zaverin
