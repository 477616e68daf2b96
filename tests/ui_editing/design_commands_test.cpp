/*
 * Tests the window's save, load and exit commands. They cover the proposed save name, which file
 * the save picker writes, failed saves, and loading a design with its core and material, including
 * ones that cannot be found. They also cover refusing files that hold no design, and the autosave
 * file written on every exit and read at start. A modal picker is driven by a callback registered
 * with host.OnModal, which runs when the window opens that dialog; Choose and SaveAs build such
 * callbacks. Designs are compared as the value lists DesignValues and DesignValuesOfFile give for
 * inputs and for files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "editing_fixtures.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "refdata/materials.h"
#include "resource.h"

namespace zaverin {
namespace {

using platform::Dialog;
using platform::KeyCode;
using platform::kIdCancel;
using platform::kIdOk;
using platform::MessageRecord;
using testing::DesignValues;
using testing::DesignValuesOfFile;
using testing::ShippedData;
using testing::ShippedDataOnDisk;
using testing::StartedWindow;
namespace id = res;

std::string Text(const CZaverinDlg& dlg, int control) {
    return dlg.GetDlgItemText(control);
}

// Callers use it only where an entry is selected.
std::string SelectedText(const CZaverinDlg& dlg, int combo) {
    return dlg.ListGetText(combo, dlg.ListGetCurSel(combo));
}

// The open picker's user: a double click on the entry `name`.
std::function<void(Dialog&)> Choose(const std::string& name) {
    return [name](Dialog& d) {
        const int at = d.ListFindString(id::kListFiles, -1, name);
        ASSERT_GE(at, 0) << name << " is not offered";
        ASSERT_EQ(d.ListGetText(id::kListFiles, at), name);
        d.DoubleClick(id::kListFiles, at);
    };
}

// The save picker's user: types `name` and presses "Сохранить".
std::function<void(Dialog&)> SaveAs(const std::string& name) {
    return [name](Dialog& d) {
        d.Type(id::kEditSaveName, name);
        d.Click(id::kIdOk);
    };
}

TEST(SaveCommand, ProposesANameFromTheCoreAndTheTypedInputs) {
    MemoryFileSystem fs = ShippedData();
    // Two cores without a material in their names, so the proposed name holds just the shape and
    // the sizes.
    fs.files["BaseCores.txt"] =
        "[E 40/16/12]\r\nAe = 148\r\nAn = 175\r\nle = 77\r\nmu = 1800\r\n\r\n"
        "[ETD 34/17/11]\r\nAe = 97.1\r\nAn = 123\r\nle = 78.6\r\nmu = 1800\r\n\r\n";
    struct Row {
        int shapeRadio;
        const char *Fr, *Umax, *U2_1, *I2_1;
        std::string proposed;
    };
    // The name is built from the core, with '/' turned into 'x', and then the frequency in kHz,
    // Umax in volts and U2_1 by I2_1. A decimal point becomes a comma, so "65.5" gives "65,5".
    const Row rows[] = {
        {id::kRadioShapeE, "100", "330", "24", "9", "E 40x16x12 100кГц, 330В, 24Вх9А.sav"},
        {id::kRadioShapeETD, "65.5", "370", "12", "2.5",
         "ETD 34x17x11 65,5кГц, 370В, 12Вх2,5А.sav"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.proposed);
        StartedWindow w(fs);
        w->Click(row.shapeRadio);
        // Typed, not calculated: the save takes the fields as they stand.
        w->Type(id::kEditFr, row.Fr);
        w->Type(id::kEditUmax, row.Umax);
        w->Type(id::kEditU2_1, row.U2_1);
        w->Type(id::kEditI2_1, row.I2_1);
        std::string shown;
        // Reads the proposed name, then Escape closes the picker without saving.
        w.host.OnModal(id::kSavePickerDialog, [&](Dialog& d) {
            shown = d.GetDlgItemText(id::kEditSaveName);
            d.Key(KeyCode::Escape);
        });
        w->Click(id::kBtnSave);
        EXPECT_EQ(shown, row.proposed);
    }
}

TEST(SaveCommand, WritesTheChosenNameWithItsEnding) {
    // The proposed name for the default design with U2_1 typed as "12,5", the comma kept.
    const std::string proposed = "E 40x16x12 N87 Epcos 100кГц, 330В, 12,5Вх9А.sav";
    struct Row {
        const char* name;
        std::vector<int> answers;
        std::function<void(Dialog&, MemoryFileSystem&)> script;
        // The rows show the ending rule: ".sav" is added unless the name already contains ".sav"
        // in lowercase, so "a.SAV" gains one and "a.save" does not.
        std::string written;  // empty: nothing written
    };
    const std::vector<Row> rows = {
        {"cancelled", {}, [](Dialog& d, MemoryFileSystem&) { d.Click(id::kIdCancel); }, ""},
        {"the proposed name",
         {},
         [](Dialog& d, MemoryFileSystem&) { d.Click(id::kIdOk); },
         proposed},
        {"an empty name", {}, [](Dialog& d, MemoryFileSystem&) { SaveAs("")(d); }, ".sav"},
        {"a name without the ending",
         {},
         [](Dialog& d, MemoryFileSystem&) { SaveAs("мой проект")(d); },
         "мой проект.sav"},
        {"an ending in capitals",
         {},
         [](Dialog& d, MemoryFileSystem&) { SaveAs("a.SAV")(d); },
         "a.SAV.sav"},
        {"an ending that contains .sav",
         {},
         [](Dialog& d, MemoryFileSystem&) { SaveAs("a.save")(d); },
         "a.save"},
        {"over a listed file: Cancel, then OK",
         {kIdCancel, kIdOk},
         [](Dialog& d, MemoryFileSystem& fs) {
             // The first confirmation is answered Cancel. The picker stays open and the old file
             // keeps its bytes, then a second OK with the OK answer replaces it.
             SaveAs("old.sav")(d);
             EXPECT_FALSE(d.ended());
             EXPECT_EQ(fs.files["old.sav"], "old design");
             d.Click(id::kIdOk);
         },
         "old.sav"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        fs.files["old.sav"] = "old design";
        StartedWindow w(fs);
        for (int answer : row.answers) w.host.QueueAnswer(answer);
        w->Type(id::kEditU2_1, "12,5");
        // The focus is moved away from the calculate button, so the check below shows that the
        // save command moves it back.
        w->Focus(id::kEditU2_1);
        auto before = fs.files;
        w.host.OnModal(id::kSavePickerDialog, [&](Dialog& d) { row.script(d, fs); });
        w->Click(id::kBtnSave);

        EXPECT_TRUE(w.host.errors().empty());
        EXPECT_EQ(w->GetFocus(), id::kIdOk) << "the focus goes back to the calculate button";
        if (!row.written.empty()) {
            ASSERT_TRUE(fs.files.count(row.written));
            // The written file holds the window's current inputs.
            EXPECT_EQ(DesignValuesOfFile(fs, row.written),
                      DesignValues(w->inputs(), w->inputs().core));
            EXPECT_EQ(w->inputs().U2_1, "12,5") << "saved as typed";
            // The written file is removed from both maps, so the comparison shows that no other
            // file was created or changed.
            before.erase(row.written);
            fs.files.erase(row.written);
        }
        EXPECT_EQ(fs.files, before) << "no other file is touched";
    }
}

TEST(SaveCommand, AFailedWriteReportsItKeepsTheOldFileAndTheWindowGoesOn) {
    struct Row {
        const char* name;
        std::function<void(ShippedDataOnDisk&)> fault;
    };
    // Each fault is put in place inside the picker callback, after the picker has listed the
    // folder, so it strikes the write itself.
    const std::vector<Row> rows = {
        {"a full disk",
         [](ShippedDataOnDisk& disk) {
             disk.calls.Arm({testing::FaultStep::Write, ENOSPC});
         }},
        {"a write-protected file",
         [](ShippedDataOnDisk& disk) {
             disk.calls.Arm({testing::FaultStep::TargetProtected, EACCES, "/old.sav"});
         }},
        {"a folder that vanished",
         [](ShippedDataOnDisk& disk) { std::filesystem::remove_all(disk.folder.path()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShippedDataOnDisk disk;
        disk.folder.Write("old.sav", "old design");
        StartedWindow w(disk.fs);
        // Answers the question about replacing old.sav with OK, so the save reaches the write.
        w.host.QueueAnswer(kIdOk);  // replace old.sav
        w.host.OnModal(id::kSavePickerDialog, [&](Dialog& d) {
            row.fault(disk);
            SaveAs("old.sav")(d);
        });
        w->Focus(id::kEditFr);
        w->Click(id::kBtnSave);

        ASSERT_EQ(w.host.errors().size(), 1u);
        EXPECT_NE(w.host.errors()[0].find("old.sav"), std::string::npos) << w.host.errors()[0];
        EXPECT_FALSE(w->ended());
        // After a failed write the focus stays on the save button; only a completed save moves it
        // to the calculate button.
        EXPECT_EQ(w->GetFocus(), id::kBtnSave) << "the command stopped at the write";
        // The checks on the folder's files are skipped in the row that removed the folder.
        if (std::filesystem::exists(disk.folder.path())) {
            EXPECT_EQ(disk.folder.Read("old.sav"), "old design");
            std::set<std::string> expected;
            // The folder must hold exactly the shipped files plus old.sav, so no temporary file is
            // left.
            for (const auto& [name, bytes] : ShippedData().files) expected.insert(name);
            expected.insert("old.sav");
            EXPECT_EQ(disk.folder.Entries(), expected) << "no temporary file is left behind";
        }
        disk.calls.Disarm();
        w->Click(id::kIdOk);  // the window still calculates
        EXPECT_TRUE(w->lastCalculationCompleted());
    }
}

TEST(LoadCommand, RestoresEveryInputSelectsTheCoreAndRecalculates) {
    MemoryFileSystem fs = ShippedData();
    StartedWindow w(fs);
    w->Click(id::kRadioShapeETD);
    // The search text lacks the material's maker, yet it finds the full entry checked after the
    // load.
    const int etd = w->ListFindString(id::kComboCore, -1, "ETD 39/20/13 N97");
    w->Select(id::kComboCore, etd);
    w->Select(id::kComboMaterial, w->ListFindString(id::kComboMaterial, -1, "N97"));
    w->Type(id::kEditFr, "80");
    w->Type(id::kEditU2_1, "48");
    w->Type(id::kEditI2_1, "3");
    w->Click(id::kRadioTL494);
    w->Click(id::kRadioUnas);
    w->Click(id::kRadioAL);
    w->Type(id::kEditZazor, "250");
    w->Click(id::kRadioRect1);
    // Calculated before saving, so the saved file holds a calculated design.
    w->Click(id::kIdOk);
    w.host.OnModal(id::kSavePickerDialog, SaveAs("mine.sav"));
    w->Click(id::kBtnSave);
    const std::vector<std::string> saved = DesignValuesOfFile(fs, "mine.sav");
    ASSERT_FALSE(saved.empty());

    // Another design meanwhile.
    w->Click(id::kRadioShapeR);
    w->Select(id::kComboMaterial, w->ListFindString(id::kComboMaterial, -1, "N87"));
    w->Type(id::kEditFr, "120");
    w->Click(id::kRadioIR2153);
    w->Click(id::kRadioRds);
    w->Click(id::kRadioGap);
    w->Click(id::kRadioRect2);
    w->Click(id::kIdOk);
    w->Focus(id::kEditFr);
    const int count = w->calculationCount();
    w.host.Clear();

    w.host.OnModal(id::kOpenPickerDialog, Choose("mine.sav"));
    w->Click(id::kBtnLoad);

    EXPECT_TRUE(w.host.messages().empty());
    EXPECT_EQ(DesignValues(w->inputs(), w->inputs().core), saved);
    // The shape number the window keeps for ETD.
    EXPECT_EQ(w->inputs().shape, 3);
    EXPECT_EQ(SelectedText(*w, id::kComboCore), "ETD 39/20/13 N97 Epcos");
    EXPECT_EQ(SelectedText(*w, id::kComboMaterial), "N97 Epcos");
    EXPECT_EQ(w->calculationCount(), count + 1);
    EXPECT_TRUE(w->lastCalculationCompleted());
    // The switches' rules follow the loaded values.
    EXPECT_TRUE(w->IsWindowEnabled(id::kEditKi));
    EXPECT_FALSE(w->IsWindowEnabled(id::kEditDtime));
    EXPECT_TRUE(w->IsWindowEnabled(id::kEditUnas));
    EXPECT_FALSE(w->IsWindowEnabled(id::kEditRds));
    EXPECT_EQ(Text(*w, id::kTextZazorCaption), "Требуемая величина AL, не более");
    EXPECT_EQ(Text(*w, id::kTextZazorUnit), "");
    EXPECT_EQ(w->ShapePictureId(), id::kPictureRoundLegCore);
    EXPECT_NE(std::find(w.host.repaints().begin(), w.host.repaints().end(),
                        platform::RepaintRecord{id::kMainDialog, w->pictureRect()}),
              w.host.repaints().end());
    EXPECT_EQ(w->GetFocus(), id::kIdOk);
}

TEST(LoadCommand, ACoreMissingFromTheDatabaseKeepsTheListPosition) {
    struct Row {
        const char* name;
        int shapeRadio;
        // The last entry is chosen in the row whose loaded core belongs to a shape with fewer
        // entries.
        bool lastEntry;            // select the last entry of that shape (else keep the start's)
        const char* loadedCore;    // not in the database
        bool selectedAndComputed;  // the remembered position holds an entry of the new list
    };
    const Row rows[] = {
        {"same shape", id::kRadioShapeE, false, "E 99/99/99 Nowhere", true},
        {"a shorter list", id::kRadioShapeETD, true, "EI 99 Nowhere", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        StartedWindow w(fs);
        w->Click(row.shapeRadio);
        if (row.lastEntry) w->Select(id::kComboCore, w->ListGetCount(id::kComboCore) - 1);
        const int position = w->coreIndex();
        const std::string ae = Text(*w, id::kEditAe);
        // The design file is the window's own inputs with only the core changed, so any other
        // difference would come from the load.
        DesignInputs design = w->inputs();
        design.core = row.loadedCore;
        WriteDesignFile(fs, "other.sav", design);
        const int count = w->calculationCount();
        w.host.Clear();

        w.host.OnModal(id::kOpenPickerDialog, Choose("other.sav"));
        w->Click(id::kBtnLoad);

        // The design's core is not used, and the window says so, naming the core it uses.
        std::string message = "В базе данных сердечников нет сердечника " +
                              std::string(row.loadedCore) + ", указанного в загруженном проекте.";
        // The second sentence, naming the core used, is added only when a core could be selected
        // and calculated.
        if (row.selectedAndComputed) {
            message += "\nРасчет выполнен с сердечником " + w->inputs().core + ".";
        }
        EXPECT_EQ(w.host.messages(),
                  (std::vector<platform::MessageRecord>{{std::string(kWarningCaption), message}}));
        // The shape switches to the one the loaded core's name gives, even though that core is not
        // in the database.
        EXPECT_EQ(w->inputs().shape, ShapeOfName(row.loadedCore));
        if (row.selectedAndComputed) {
            EXPECT_EQ(w->coreIndex(), position);
            EXPECT_EQ(w->ListGetCurSel(id::kComboCore), position);
            EXPECT_EQ(w->calculationCount(), count + 1);
        } else {
            // The remembered position is past the end of the shorter list, so nothing is selected,
            // the position is reset to -1 and no calculation runs.
            EXPECT_EQ(w->ListGetCurSel(id::kComboCore), -1);
            EXPECT_EQ(w->coreIndex(), -1);
            EXPECT_EQ(w->calculationCount(), count);
            EXPECT_EQ(Text(*w, id::kEditAe), ae) << "the data fields keep the last core's values";
        }
    }
}

TEST(LoadCommand, DuringAnAddModeRestoresInputsButLeavesTheNewCoreAlone) {
    MemoryFileSystem fs = ShippedData();
    StartedWindow w(fs);
    DesignInputs design = w->inputs();
    design.core = "ETD 34/17/11 N87 Epcos";
    design.Fr = "80";
    WriteDesignFile(fs, "etd.sav", design);
    // Only A and mu are typed for the new core, so the check below shows they survive the load.
    w->Click(id::kCheckAddByDimensions);
    w->Type(id::kEditDimA, "40");
    w->Type(id::kEditMu, "1800");
    const int count = w->calculationCount();

    w.host.OnModal(id::kOpenPickerDialog, Choose("etd.sav"));
    w->Click(id::kBtnLoad);

    EXPECT_EQ(w->inputs().Fr, "80");
    EXPECT_EQ(Text(*w, id::kEditFr), "80");
    EXPECT_EQ(w->inputs().shape, 3);
    EXPECT_EQ(SelectedText(*w, id::kComboCore), "ETD 34/17/11 N87 Epcos");
    // While the box is ticked the load selects the core in the list but neither calculates nor
    // fills the core's data fields.
    EXPECT_EQ(w->calculationCount(), count) << "no calculation while a core is being added";
    EXPECT_EQ(Text(*w, id::kEditAe), "");
    EXPECT_EQ(Text(*w, id::kEditDimA), "40") << "what was typed for the new core stays";
    EXPECT_EQ(Text(*w, id::kEditMu), "1800");
    EXPECT_EQ(w->IsDlgButtonChecked(id::kCheckAddByDimensions), 1);
}

TEST(LoadCommand, TheDesignsMaterialIsLoadedOrTheCurrentOneKept) {
    // Appended to each warning where the current material is kept.
    const std::string kept = "\nРасчет будет выполнен с прежним материалом N87 Epcos.";
    struct Row {
        const char* name;
        std::string mater;                            // in the design file
        std::function<void(MemoryFileSystem&)> data;  // changes to the folder
        std::string used;                             // mater afterwards
        std::string comboText;
        std::string message;  // empty: none
    };
    const std::vector<Row> rows = {
        {"a listed material", "N97 Epcos", nullptr, "N97 Epcos", "N97 Epcos", ""},
        {"a material file outside the list", "N97 copy",
         [](MemoryFileSystem& fs) { fs.files["N97 copy.txt"] = fs.files["N97 Epcos.txt"]; },
         "N97 copy", "N97 copy", ""},
        {"a material without its file", "Феррит X", nullptr, "N87 Epcos", "N87 Epcos",
         "В папке с программой отсутствует файл Феррит X.txt материала загруженного проекта." +
             kept},
        {"a material file without its permeability", "Broken",
         [](MemoryFileSystem& fs) {
             std::string bytes = fs.files["N97 Epcos.txt"];
             // The copy is cut off at the last "mu", so it lacks the permeability line.
             fs.files["Broken.txt"] = bytes.substr(0, bytes.rfind("mu"));
         },
         "N87 Epcos", "N87 Epcos",
         "Файл Broken.txt материала загруженного проекта не содержит всех данных материала." +
             kept},
        {"no material named", "", nullptr, "N87 Epcos", "N87 Epcos",
         "В загруженном файле не указан материал сердечника." + kept},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        if (row.data) row.data(fs);
        StartedWindow w(fs);
        const MaterialData before = w->material();
        // The core loss result before the load, to check whether the load recalculated with
        // another material.
        const std::string loss = Text(*w, id::kTextPcore);
        DesignInputs design = w->inputs();
        design.mater = row.mater;
        WriteDesignFile(fs, "m.sav", design);

        w.host.OnModal(id::kOpenPickerDialog, Choose("m.sav"));
        w->Click(id::kBtnLoad);

        EXPECT_EQ(w->inputs().mater, row.used);
        EXPECT_EQ(Text(*w, id::kComboMaterial), row.comboText);
        // The calculation completes in every row, whether the material was loaded or kept.
        EXPECT_TRUE(w->lastCalculationCompleted());
        if (row.message.empty()) {
            EXPECT_TRUE(w.host.messages().empty());
            MaterialData expected;
            // The expected material is loaded from the same folder by the same name.
            ASSERT_TRUE(LoadMaterial(fs, row.used, expected));
            EXPECT_EQ(w->material().materialMu, expected.materialMu);
            EXPECT_EQ(w->material().lossTable, expected.lossTable);
            EXPECT_NE(Text(*w, id::kTextPcore), loss) << "computed with the loaded material";
        } else {
            ASSERT_EQ(w.host.messages().size(), 1u);
            EXPECT_EQ(w.host.messages()[0].caption, kWarningCaption);
            EXPECT_EQ(w.host.messages()[0].text, row.message);
            EXPECT_EQ(w->material().materialMu, before.materialMu);
            EXPECT_EQ(w->material().lossTable, before.lossTable);
            EXPECT_EQ(Text(*w, id::kTextPcore), loss);
        }
    }
}

TEST(LoadCommand, CancelOrAVanishedFileChangesNothing) {
    struct Row {
        const char* name;
        std::function<void(Dialog&, MemoryFileSystem&)> script;
        int focus;
    };
    const std::vector<Row> rows = {
        {"cancelled", [](Dialog& d, MemoryFileSystem&) { d.Key(KeyCode::Escape); }, id::kIdOk},
        {"the file was removed after the list was shown",
         [](Dialog& d, MemoryFileSystem& fs) {
             // The file vanishes after the picker has listed it. Choosing it then shows no
             // message, and the focus stays on the load button.
             fs.files.erase("gone.sav");
             Choose("gone.sav")(d);
         },
         id::kBtnLoad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        StartedWindow w(fs);
        DesignInputs other = w->inputs();
        other.Fr = "55";
        WriteDesignFile(fs, "gone.sav", other);
        w->Focus(id::kEditFr);
        const DesignInputs before = w->inputs();
        const int count = w->calculationCount();
        w.host.OnModal(id::kOpenPickerDialog, [&](Dialog& d) { row.script(d, fs); });
        w->Click(id::kBtnLoad);
        EXPECT_TRUE(w.host.messages().empty());
        // Both sides are built with the same empty second argument, so the remaining values are
        // compared.
        EXPECT_EQ(DesignValues(w->inputs(), ""), DesignValues(before, ""));
        EXPECT_EQ(w->calculationCount(), count);
        EXPECT_EQ(w->GetFocus(), row.focus);
    }
}

// The open picker lists the check's and the language's settings beside the designs. Loading one
// is refused with one message naming it; the window keeps its design, so that the next exit
// writes that design, not empty inputs, into the autosave file.
TEST(LoadCommand, AFileThatIsNoDesignIsRefusedAndTheWindowKeepsItsDesign) {
    // Two settings files and an empty one, none holding a value after [INI_DATA].
    const std::pair<const char*, const char*> files[] = {
        {"ZaverinCheck.ini", "[CHECK_DATA]\r\ncoss\t= 200\r\nloads\t= 100; 50; 10\r\n"},
        {"ZaverinSettings.ini", "[SETTINGS]\r\nlang\t= ru\r\n"},
        {"Empty.sav", ""},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        MemoryFileSystem fs = ShippedData();
        fs.files[name] = bytes;
        StartedWindow w(fs);
        w->Type(id::kEditFr, "77");
        // Calculated before the load, so the results shown can be checked to stay.
        w->Click(id::kIdOk);
        const std::vector<std::string> design = DesignValues(w->inputs(), w->inputs().core);
        const std::string results = Text(*w, id::kTextN1);
        const int count = w->calculationCount();
        w.host.Clear();
        w.host.OnModal(id::kOpenPickerDialog, Choose(name));
        w->Click(id::kBtnLoad);
        EXPECT_EQ(w.host.errors(),
                  std::vector<std::string>{"Файл «" + std::string(name) +
                                           "» не является файлом исходных данных: после "
                                           "[INI_DATA] в нем нет ни одного их значения. Исходные "
                                           "данные не изменены."});
        EXPECT_EQ(DesignValues(w->inputs(), w->inputs().core), design);
        EXPECT_EQ(Text(*w, id::kEditFr), "77");
        EXPECT_EQ(Text(*w, id::kTextN1), results);
        EXPECT_EQ(w->calculationCount(), count);
        // Exiting writes the autosave file, which must hold the kept design.
        w->Click(id::kIdCancel);
        ASSERT_TRUE(w->ended());
        EXPECT_EQ(DesignValuesOfFile(fs, kAutosaveFileName), design);
    }
}

// An autosave file that is no design (replaced by another file, or empty) is reported at start
// and the window starts from the initial inputs instead of empty ones.
TEST(StartUp, AnAutosaveFileThatIsNoDesignIsReportedAndTheInitialInputsUsed) {
    MemoryFileSystem fs = ShippedData();
    // A first window on the untouched data gives the initial inputs to compare with.
    const std::vector<std::string> initial = [&] {
        StartedWindow w(fs);
        return DesignValues(w->inputs(), w->inputs().core);
    }();
    // A settings file's content placed where the autosave file is read at start.
    fs.files[kAutosaveFileName] = "[CHECK_DATA]\r\ncoss\t= 200\r\n";
    StartedWindow w(fs);
    EXPECT_EQ(w.host.errors(),
              std::vector<std::string>{"Файл «Zaverin.ini» не является файлом исходных данных: "
                                       "после [INI_DATA] в нем нет ни одного их значения. "
                                       "Исходные данные не изменены."});
    EXPECT_EQ(DesignValues(w->inputs(), w->inputs().core), initial);
    // A calculation ran at start, and its results show no "nan", so the initial inputs were used.
    EXPECT_GT(w->calculationCount(), 0);
    EXPECT_EQ(Text(*w, id::kTextN1).find("nan"), std::string::npos);
}

TEST(ExitCommand, EveryRouteWritesTheAutosaveFileAndTheNextStartShowsTheSameInputs) {
    struct Row {
        const char* name;
        // Each route closes the window on its own.
        std::function<void(CZaverinDlg&)> close;
    };
    const std::vector<Row> rows = {
        {"button Выход", [](CZaverinDlg& d) { d.Click(id::kIdCancel); }},
        {"Escape", [](CZaverinDlg& d) { d.Key(KeyCode::Escape); }},
        {"close box", [](CZaverinDlg& d) { d.CloseBox(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        std::vector<std::string> atExit;
        {
            StartedWindow w(fs);
            w->Click(id::kRadioShapeEI);
            // The third entry of the EI list.
            w->Select(id::kComboCore, 2);
            w->Select(id::kComboMaterial, w->ListFindString(id::kComboMaterial, -1, "PC40"));
            w->Type(id::kEditFr, "77.5");
            w->Type(id::kEditU2_1, "12");
            w->Click(id::kRadioRect2);
            w->Click(id::kRadioTL494);
            w->Click(id::kCheckUseDiameters);
            w->Type(id::kEditZazor, "2");
            // Typed after the last calculation, to check that the exit saves the fields as they
            // stand.
            w->Type(id::kEditBm, "0.1");  // typed after the last calculation
            row.close(*w);
            ASSERT_TRUE(w->ended());
            // Read after closing, so atExit holds exactly what the window had at exit.
            atExit = DesignValues(w->inputs(), w->inputs().core);
        }
        EXPECT_EQ(DesignValuesOfFile(fs, kAutosaveFileName), atExit);
        // A new window on the same folder reads the autosave file at start.
        StartedWindow again(fs);
        EXPECT_EQ(DesignValues(again->inputs(), again->inputs().core), atExit);
        // The material was found by the search "PC40", and the next start shows its full entry.
        EXPECT_EQ(SelectedText(*again, id::kComboMaterial), "PC40 TDK");
    }
}

}  // namespace
}  // namespace zaverin
