// No add or delete may lose the core database: each works on "BaseCores.txt" as it is on disk at
// that moment, and refuses, leaving the file byte for byte as it was, when the file cannot be read
// whole. A start-up step that fails leaves no half-started window behind it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "persist/design_file.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "resource.h"
#include "session_support.h"

namespace zaverin {
namespace {

using testing::ShippedDataOnDisk;
using testing::StartedWindow;
namespace id = res;
namespace fs = std::filesystem;

std::string WithoutFinalLineBreak(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Windows-1251 text as UTF-16LE with its byte-order mark, as an editor saves it.
std::string AsUtf16(const std::string& bytes) {
    std::string out = "\xFF\xFE";
    for (char c : bytes) {
        out += c;
        out += '\0';
    }
    return out;
}

enum class When { BeforeStart, AfterStart };

struct Trigger {
    const char* name;
    When when;
    std::function<void(ShippedDataOnDisk&)> apply;
    bool databaseReadable;  // the edit goes ahead on the file as it is
    int startErrors = 1;    // what start-up reports before the command
};

const std::vector<Trigger>& Triggers() {
    static const std::vector<Trigger> triggers = {
        {"the current material's file lacks its final CR", When::BeforeStart,
         [](ShippedDataOnDisk& d) {
             d.folder.Write("N87 Epcos.txt", WithoutFinalLineBreak(d.folder.Read("N87 Epcos.txt")));
         },
         true},
        {"Materials.txt lacks its final CR", When::BeforeStart,
         [](ShippedDataOnDisk& d) {
             d.folder.Write("Materials.txt", WithoutFinalLineBreak(d.folder.Read("Materials.txt")));
         },
         true},
        {"Wire.txt lacks its final CR", When::BeforeStart,
         [](ShippedDataOnDisk& d) {
             d.folder.Write("Wire.txt", WithoutFinalLineBreak(d.folder.Read("Wire.txt")));
         },
         true},
        {"a NUL byte inside BaseCores.txt", When::BeforeStart,
         [](ShippedDataOnDisk& d) {
             std::string text = d.folder.Read(kCoreDatabaseFileName);
             text[text.size() / 2] = '\0';
             d.folder.Write(kCoreDatabaseFileName, text);
         },
         false},
        {"a NUL byte put into BaseCores.txt after the start", When::AfterStart,
         [](ShippedDataOnDisk& d) {
             std::string text = d.folder.Read(kCoreDatabaseFileName);
             text[text.size() / 2] = '\0';
             d.folder.Write(kCoreDatabaseFileName, text);
         },
         false},
        {"BaseCores.txt saved as UTF-16", When::BeforeStart,
         [](ShippedDataOnDisk& d) {
             d.folder.Write(kCoreDatabaseFileName, AsUtf16(d.folder.Read(kCoreDatabaseFileName)));
         },
         false},
        {"BaseCores.txt saved as UTF-16 after the start", When::AfterStart,
         [](ShippedDataOnDisk& d) {
             d.folder.Write(kCoreDatabaseFileName, AsUtf16(d.folder.Read(kCoreDatabaseFileName)));
         },
         false},
        {"BaseCores.txt over the size limit", When::BeforeStart,
         [](ShippedDataOnDisk& d) {
             fs::resize_file(d.folder.path() / kCoreDatabaseFileName, kMaxFileSize + 1);
         },
         false},
        {"BaseCores.txt grown over the size limit after the start", When::AfterStart,
         [](ShippedDataOnDisk& d) {
             fs::resize_file(d.folder.path() / kCoreDatabaseFileName, kMaxFileSize + 1);
         },
         false},
        {"BaseCores.txt replaced by a named pipe after the start", When::AfterStart,
         [](ShippedDataOnDisk& d) {
             const fs::path path = d.folder.path() / kCoreDatabaseFileName;
             fs::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
         },
         false},
        {"BaseCores.txt without its final line break", When::BeforeStart,
         [](ShippedDataOnDisk& d) {
             d.folder.Write(kCoreDatabaseFileName,
                            WithoutFinalLineBreak(d.folder.Read(kCoreDatabaseFileName)));
         },
         true, 0},
    };
    return triggers;
}

// The database file as a comparable value: its bytes, or its kind and size when it is huge or
// no file at all.
std::string DatabaseState(const ShippedDataOnDisk& d) {
    const fs::path path = d.folder.path() / kCoreDatabaseFileName;
    if (!fs::is_regular_file(path)) return "<not a regular file>";
    if (fs::file_size(path) > kMaxFileSize) return "<" + std::to_string(fs::file_size(path)) + ">";
    return d.folder.Read(kCoreDatabaseFileName);
}

void AddByData(StartedWindow& w, const char* name) {
    w->Click(id::kRadioShapeOther);
    w->Click(id::kCheckAddByData);
    w->Type(id::kComboCore, name);
    w->Type(id::kEditAe, "30");
    w->Type(id::kEditAn, "40");
    w->Type(id::kEditLe, "50");
    w->Type(id::kEditMu, "1800");
    w->Click(id::kBtnAddToBase);
}

TEST(DatabaseEdits, NoTriggerLosesTheFile) {
    const std::string record = ComposeCoreRecord("PQ 99 N87 Epcos", "30", "40", "50", "1800");
    for (const Trigger& trigger : Triggers()) {
        for (const bool add : {true, false}) {
            SCOPED_TRACE(std::string(trigger.name) + (add ? ", add" : ", delete"));
            ShippedDataOnDisk disk;
            if (trigger.when == When::BeforeStart) trigger.apply(disk);
            StartedWindow w(disk.fs);
            if (trigger.when == When::AfterStart) trigger.apply(disk);
            const std::string before = DatabaseState(disk);
            const std::string selected = w->coreIndex() >= 0 ? w->inputs().core : std::string();
            const std::size_t startErrors = w.host.errors().size();
            // Start-up said what was wrong, once, and went on.
            EXPECT_EQ(startErrors,
                      trigger.when == When::BeforeStart ? std::size_t(trigger.startErrors) : 0u);
            if (trigger.databaseReadable) {
                EXPECT_FALSE(selected.empty());
            }
            w.host.Clear();

            if (add) {
                AddByData(w, "PQ 99");
            } else {
                w->Click(id::kBtnDeleteFromBase);
            }
            const std::string after = DatabaseState(disk);
            const std::vector<std::string>& errors = w.host.errors();
            if (!trigger.databaseReadable) {
                EXPECT_TRUE(after == before) << "the file is byte for byte as it was";
                // One clear message, naming the file, whenever the command came to the file.
                EXPECT_LE(errors.size(), 1u);
                if (add || !selected.empty()) {
                    ASSERT_EQ(errors.size(), 1u);
                    EXPECT_NE(errors[0].find("«BaseCores.txt»"), std::string::npos) << errors[0];
                    EXPECT_NE(errors[0].find("База данных сердечников не изменена."),
                              std::string::npos);
                }
                continue;
            }
            EXPECT_TRUE(errors.empty()) << errors.front();
            if (add) {
                // The record follows the file's own text, its last line ended first.
                std::string expected = before;
                if (expected.back() != '\n') expected += "\r\n";
                EXPECT_TRUE(after == expected + EncodeWindows1251(record, "x"));
            } else {
                std::string expected = DecodeWindows1251(before);
                ASSERT_TRUE(CutCoreRecord(expected, selected));
                EXPECT_TRUE(after == EncodeWindows1251(expected, "x"));
            }
        }
    }
}

// After a start-up step failed, the window is whole: Escape keeps the design's core.
TEST(DatabaseEdits, AStartThatReportedAFailureExitsWithTheCoreSelected) {
    for (const Trigger& trigger : Triggers()) {
        if (trigger.when != When::BeforeStart) continue;
        SCOPED_TRACE(trigger.name);
        ShippedDataOnDisk disk;
        DesignInputs design;
        design.core = "ETD 34/17/11 N97 Epcos";
        WriteDesignFile(disk.fs, kAutosaveFileName, design);
        trigger.apply(disk);
        StartedWindow w(disk.fs);
        for (int field : {id::kEditAe, id::kEditMu, id::kEditDimA}) {
            EXPECT_FALSE(w->IsWindowEnabled(field)) << "core fields disabled";
        }
        if (trigger.databaseReadable) {
            EXPECT_EQ(w->inputs().core, "ETD 34/17/11 N97 Epcos");
            EXPECT_EQ(w->calculationCount(), 1);
        }
        w->Click(id::kIdCancel);
        ASSERT_TRUE(w->ended());
        DesignInputs saved;
        std::string savedCore;
        ASSERT_TRUE(ReadDesignFile(disk.fs, kAutosaveFileName, saved, savedCore));
        EXPECT_EQ(savedCore, "ETD 34/17/11 N97 Epcos") << "never an empty core";
    }
}

// The lookups take the first occurrence of a key after the first occurrence of the core's name:
// a name that holds a key, or lies inside an earlier core's name, would read back other values.
// Such names are refused, saying why; every record the command accepts reads back its own values,
// in the file and in the window.
TEST(AddToBase, EveryAcceptedRecordReadsBackItsOwnValues) {
    struct Row {
        const char* typed;
        int shape;
        const char *Ae, *An, *le, *mu;
        std::string message;  // empty: accepted
    };
    const auto holdsKey = [](const std::string& name, const char* key) {
        return " Название сердечника " + name + " содержит сочетание букв \"" + key +
               "\", по которому в базе ищутся данные сердечника: его данные читались бы "
               "неверно.\nИзмените его название";
    };
    const std::vector<Row> rows = {
        {"29 sample", id::kRadioShapeOther, "30", "40", "50", "1800",
         holdsKey("29 sample N87 Epcos", "le")},
        {"Anode", id::kRadioShapeOther, "30", "40", "50", "1800",
         holdsKey("Anode N87 Epcos", "An")},
        {"mumetal", id::kRadioShapeOther, "30", "40", "50", "1800",
         holdsKey("mumetal N87 Epcos", "mu")},
        {"Aero 5", id::kRadioShapeOther, "30", "40", "50", "1800",
         holdsKey("Aero 5 N87 Epcos", "Ae")},
        {"Pk1", id::kRadioShapeOther, "30", "40", "50", "1800", holdsKey("Pk1 N87 Epcos", "k1")},
        {"34/17/11 N87 Epcos", id::kRadioShapeOther, "30", "40", "50", "1800",
         " Название сердечника 34/17/11 N87 Epcos входит в название сердечника ETD 34/17/11 N87 "
         "Epcos, записанного в базе раньше: вместо нового сердечника выбирался бы он.\nИзмените "
         "название нового сердечника"},
        {"PQ 1", id::kRadioShapeOther, "30", "40", "1k1=5", "1800",
         " Данные сердечника читались бы из базы не так, как введены.\nПроверьте данные "
         "сердечника"},
        {"PQ 2", id::kRadioShapeOther, "3\t5", "40", "50", "1800",
         " Данные сердечника читались бы из базы не так, как введены.\nПроверьте данные "
         "сердечника"},
        {"PQ 20/16", id::kRadioShapeOther, "62,6", "28,5", "37,6", "2300,5", ""},
        {"41/17/12", id::kRadioShapeE, " 149 ", "300", "97", "1800", ""},
        {"RM 6", id::kRadioShapeOther, "37", "26", "29", "2000", ""},
        {"29/16/10", id::kRadioShapeER, "76", "120", "53", "1900", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        ShippedDataOnDisk disk;
        StartedWindow w(disk.fs);
        const std::string original = disk.folder.Read(kCoreDatabaseFileName);
        w->Click(row.shape);
        w->Click(id::kCheckAddByData);
        w->Type(id::kComboCore, row.typed);
        w->Type(id::kEditAe, row.Ae);
        w->Type(id::kEditAn, row.An);
        w->Type(id::kEditLe, row.le);
        w->Type(id::kEditMu, row.mu);
        w.host.Clear();
        w->Click(id::kBtnAddToBase);
        EXPECT_TRUE(w.host.errors().empty());
        if (!row.message.empty()) {
            ASSERT_FALSE(w.host.messages().empty());
            EXPECT_EQ(w.host.messages().back().text, row.message);
            EXPECT_TRUE(disk.folder.Read(kCoreDatabaseFileName) == original);
            continue;
        }
        const std::string name = w->inputs().core;
        const KeyedText written{kCoreDatabaseFileName,
                                DecodeWindows1251(disk.folder.Read(kCoreDatabaseFileName))};
        const CoreValues read = ReadCoreValues(written, name);
        const auto shown = [](std::string text) {
            std::replace(text.begin(), text.end(), ',', '.');
            return std::string(
                text.substr(text.find_first_not_of(' '),
                            text.find_last_not_of(' ') - text.find_first_not_of(' ') + 1));
        };
        EXPECT_EQ(read.record.Ae, shown(row.Ae));
        EXPECT_EQ(read.record.An, shown(row.An));
        EXPECT_EQ(read.record.le, shown(row.le));
        EXPECT_EQ(read.record.mu, shown(row.mu));
        EXPECT_EQ(read.record.k1, 0);
        EXPECT_EQ(read.record.k2, 0);
        // The window selected the new core and shows its own values.
        EXPECT_EQ(w->inputs().Ae, shown(row.Ae));
        EXPECT_EQ(w->inputs().mu, shown(row.mu));
        EXPECT_EQ(w->k1(), 0);
    }
}

// A material picked from the list whose file is incomplete or unreadable is not used: the
// current material stays whole, the box shows it again, and the window says why.
TEST(MaterialPick, AnUnusableFileKeepsTheCurrentMaterialWhole) {
    struct Row {
        const char* name;
        std::function<void(ShippedDataOnDisk&)> spoil;  // "N97 Epcos.txt" after the start
        std::string message;
    };
    const std::string kept = "\nРасчет будет выполнен с прежним материалом N87 Epcos.";
    const std::vector<Row> rows = {
        {"without mu",
         [](ShippedDataOnDisk& d) {
             std::string text = d.folder.Read("N97 Epcos.txt");
             text.erase(text.rfind("mu"));
             d.folder.Write("N97 Epcos.txt", text);
         },
         "Файл N97 Epcos.txt не содержит всех данных материала." + kept},
        {"mu without its line end",
         [](ShippedDataOnDisk& d) {
             d.folder.Write("N97 Epcos.txt", WithoutFinalLineBreak(d.folder.Read("N97 Epcos.txt")));
         },
         "В файле «N97 Epcos.txt» значение ключа «mu» не завершено концом строки (CR)." + kept},
        {"removed", [](ShippedDataOnDisk& d) { fs::remove(d.folder.path() / "N97 Epcos.txt"); },
         "В папке с программой отсутствует файл N97 Epcos.txt." + kept},
        {"a zero byte",
         [](ShippedDataOnDisk& d) {
             d.folder.Write("N97 Epcos.txt", std::string("F1 = 25\r\n\0", 10));
         },
         "Файл «N97 Epcos.txt» не является текстовым: в нем есть нулевые байты. Его данные не "
         "прочитаны." +
             kept},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShippedDataOnDisk disk;
        StartedWindow w(disk.fs);
        row.spoil(disk);
        const MaterialData before = w->material();
        const int calculations = w->calculationCount();
        const std::string results = w->results().N1 + " " + w->results().Pcore;
        w.host.Clear();
        w->Select(id::kComboMaterial, w->ListFindString(id::kComboMaterial, -1, "N97 Epcos"));
        ASSERT_EQ(w.host.messages().size(), 1u);
        EXPECT_EQ(w.host.messages()[0].caption, kWarningCaption);
        EXPECT_EQ(w.host.messages()[0].text, row.message);
        EXPECT_EQ(w->inputs().mater, "N87 Epcos");
        EXPECT_EQ(w->GetDlgItemText(id::kComboMaterial), "N87 Epcos");
        EXPECT_TRUE(w->material().lossTable == before.lossTable);
        EXPECT_EQ(w->material().materialMu, before.materialMu);
        EXPECT_EQ(w->material().Bmax, before.Bmax);
        EXPECT_EQ(w->calculationCount(), calculations);
        EXPECT_EQ(w->results().N1 + " " + w->results().Pcore, results);
    }
}

}  // namespace
}  // namespace zaverin
