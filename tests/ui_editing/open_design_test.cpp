// A design given to the window program at start (`zaverin FILE`, as the desktop passes the file a
// user opened) is loaded as the load command loads the file chosen in its picker: the same
// inputs, core, material and calculation, and the same messages; a file that is not there is
// said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_fixtures.h"
#include "persist/design_file.h"
#include "resource.h"

namespace zaverin {
namespace {

using testing::DesignValues;
using testing::ShippedDataOnDisk;
using testing::StartedWindow;
using testing::TempFolder;
namespace id = res;

// A design unlike the start's: another shape, core, material, driver and rectifier.
DesignInputs OtherDesign(DesignInputs design, const std::string& core) {
    design.core = core;
    design.mater = "N97 Epcos";
    design.Fr = "80";
    design.U2_1 = "48";
    design.I2_1 = "3";
    design.dtyes = 0;
    design.vypr1 = 1;
    return design;
}

// What a window shows and said, to compare the start's load with the load command's.
struct Shown {
    std::vector<std::string> values;
    std::string core, material;
    bool calculated = false;
    std::vector<platform::MessageRecord> messages;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(StartedWindow& w) {
    Shown shown;
    shown.values = DesignValues(w->inputs(), w->inputs().core);
    shown.core = w->ListGetText(id::kComboCore, w->ListGetCurSel(id::kComboCore));
    shown.material = w->ListGetText(id::kComboMaterial, w->ListGetCurSel(id::kComboMaterial));
    shown.calculated = w->lastCalculationCompleted();
    shown.messages = w.host.messages();
    return shown;
}

TEST(OpenDesignAtStart, LoadsTheFileAsTheLoadCommandDoes) {
    struct Row {
        const char* name;
        const char* core;
        const char* message;  // the load's message, if any
    };
    const Row rows[] = {
        {"a core of the database", "ETD 39/20/13 N97 Epcos", nullptr},
        {"a core the database lacks", "ETD 99/99/99 Nowhere",
         "В базе данных сердечников нет сердечника ETD 99/99/99 Nowhere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShippedDataOnDisk data;
        // The design lies outside the working folder, where the desktop found it.
        TempFolder desktop;
        DiskFileSystem desktopFiles(desktop.path());
        DesignInputs initial;
        WriteDesignFile(desktopFiles, "my design.sav", OtherDesign(initial, row.core));
        const std::string path = (desktop.path() / "my design.sav").string();

        StartupOptions options;
        options.openDesign = path;
        StartedWindow opened(data.fs, options);

        // The same design through the load command of a window started without it (its picker
        // lists the working folder only).
        StartedWindow loading(data.fs);
        WriteDesignFile(data.fs, "my design.sav", OtherDesign(initial, row.core));
        loading.host.Clear();
        loading.host.OnModal(id::kOpenPickerDialog, [](platform::Dialog& d) {
            d.DoubleClick(id::kListFiles, d.ListFindString(id::kListFiles, -1, "my design.sav"));
        });
        loading->Command(id::kBtnLoad);
        ASSERT_EQ(loading.host.modalRuns(), std::vector<int>{id::kOpenPickerDialog});

        EXPECT_EQ(ShownBy(opened), ShownBy(loading));
        EXPECT_EQ(opened->inputs().Fr, "80");
        EXPECT_EQ(opened->inputs().mater, "N97 Epcos");
        // (The design's gap is below what it needs: both say so, as the calculation always does.)
        const auto said = [&](const char* text) {
            for (const platform::MessageRecord& m : opened.host.messages()) {
                if (m.text.rfind(text, 0) == 0) return true;
            }
            return false;
        };
        if (row.message == nullptr) {
            EXPECT_EQ(opened->inputs().core, row.core);
            EXPECT_TRUE(opened->lastCalculationCompleted());
            EXPECT_FALSE(said("В базе данных сердечников нет"));
        } else {
            EXPECT_TRUE(said(row.message));
        }
        EXPECT_EQ(opened->GetFocus(), id::kIdOk);

        // Closing keeps the loaded design for the next start, as after a load.
        opened->Command(id::kIdCancel);
        DesignInputs next;
        std::string nextCore;
        ASSERT_TRUE(ReadDesignFile(data.fs, kAutosaveFileName, next, nextCore));
        EXPECT_EQ(next.Fr, "80");
    }
}

TEST(OpenDesignAtStart, AFileThatIsNotThereIsSaidAndTheLastInputsStay) {
    ShippedDataOnDisk data;
    StartedWindow before(data.fs);
    const std::vector<std::string> autosaved =
        DesignValues(before->inputs(), before->inputs().core);

    StartupOptions options;
    options.openDesign = (data.folder.path() / "gone.sav").string();
    StartedWindow w(data.fs, options);
    EXPECT_EQ(w.host.messages(), (std::vector<platform::MessageRecord>{
                                     {"Внимание!", "Файл проекта «" + options.openDesign +
                                                       "» не найден: проект не загружен."}}));
    EXPECT_EQ(DesignValues(w->inputs(), w->inputs().core), autosaved);
    EXPECT_TRUE(w->lastCalculationCompleted());
}

}  // namespace
}  // namespace zaverin
