// A design comes back from its file as it was saved, also when the few Cyrillic letters it holds
// happen to form valid UTF-8 (a whole file of them used to be taken for UTF-8 and read as other
// characters).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/design_file.h"
#include "persist/windows1251.h"
#include "resource.h"
#include "session_support.h"

namespace zaverin {
namespace {

using platform::Dialog;
using testing::ShippedDataOnDisk;
using testing::StartedWindow;
namespace id = res;

TEST(DesignRoundTrip, SaveLoadAndTheNextStartShowTheTextAsTyped) {
    struct Row {
        const char* name;
        std::string text;  // typed into the output voltage
    };
    const std::vector<Row> rows = {
        {"Р and ё, the UTF-8 form of и", "24 Рё"},
        {"Ж and №", "Ж№"},
        {"В and ±", "24 В±1"},
        {"С and …", "24С…"},
        {"ordinary Cyrillic", "24 вольта"},
        {"ASCII", "24.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShippedDataOnDisk disk;
        std::string saved;
        {
            StartedWindow w(disk.fs);
            w.host.OnModal(id::kSavePickerDialog, [](Dialog& d) {
                d.Type(id::kEditSaveName, "round trip");
                d.Click(id::kIdOk);
            });
            w.host.OnModal(id::kOpenPickerDialog, [](Dialog& d) {
                d.DoubleClick(id::kListFiles,
                              d.ListFindString(id::kListFiles, -1, "round trip.sav"));
            });
            w->Type(id::kEditU2_1, row.text);
            w->Click(id::kBtnSave);
            saved = disk.folder.Read("round trip.sav");
            ASSERT_NE(saved.find("U2_1\t= " + EncodeWindows1251(row.text, "") + "\r\n"),
                      std::string::npos)
                << "written in Windows-1251";

            w->Type(id::kEditU2_1, "12");
            w->Click(id::kBtnLoad);
            EXPECT_EQ(w->GetDlgItemText(id::kEditU2_1), row.text) << "loaded";
            w->Click(id::kIdCancel);
            ASSERT_TRUE(w->ended());
            EXPECT_TRUE(w.host.errors().empty());
        }
        StartedWindow again(disk.fs);
        EXPECT_EQ(again->GetDlgItemText(id::kEditU2_1), row.text) << "the next start";
    }
}

}  // namespace
}  // namespace zaverin
