// A core is added only when the lists can show it and it cannot hide another: names that no shape
// lists and data that the lists would take for a name are refused before the database is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "resource.h"
#include "session_support.h"

namespace zaverin {
namespace {

using testing::ShippedDataOnDisk;
using testing::StartedWindow;
namespace id = res;

const std::string kDataMessage =
    " Данные сердечника не могут содержать сочетания букв \"E \", \"EI\", \"ER\" и \"ETD\": с "
    "них в базе начинаются названия сердечников";

std::string UnlistedMessage(const std::string& name) {
    return " Сердечник " + name +
           " не попал бы ни в один список сердечников.\nИзмените его название";
}

TEST(AddToBase, RefusesCoresTheListsCouldNotShowOrThatWouldHideAnother) {
    struct Field {
        int id;
        const char* text;
    };
    struct Row {
        const char* name;
        int shape;
        bool byData;
        const char* typed;
        std::vector<Field> fields;
        std::string message;  // empty: the core is added
        std::string head;     // the new record's name
    };
    const std::vector<Field> data = {
        {id::kEditAe, "30"}, {id::kEditAn, "40"}, {id::kEditLe, "50"}, {id::kEditMu, "1800"}};
    const std::vector<Field> ring = {
        {id::kEditDimA, "25"}, {id::kEditDimB, "15"}, {id::kEditDimC, "10"}, {id::kEditMu, "1800"}};
    const auto with = [&](Field f) {
        std::vector<Field> fields = data;
        fields.push_back(f);
        return fields;
    };
    const std::vector<Row> rows = {
        {"another shape's letters under Другая", id::kRadioShapeOther, true, "EFD 20", data,
         UnlistedMessage("EFD 20 N87 Epcos"), ""},
        {"a ring whose R stands further in", id::kRadioShapeR, false, "EFR 5", ring,
         UnlistedMessage("EFR 5 N87 Epcos"), ""},
        {"an E core whose prefix first occurs further in", id::kRadioShapeE, true, "EE 5", data,
         UnlistedMessage("EE 5 N87 Epcos"), ""},
        {"mu holding ER", id::kRadioShapeETD, true, "T1", with({id::kEditMu, "2000 ER"}),
         kDataMessage, ""},
        {"Ae holding E and a space", id::kRadioShapeETD, true, "T1", with({id::kEditAe, "1E 5"}),
         kDataMessage, ""},
        {"le holding ETD", id::kRadioShapeE, true, "T1", with({id::kEditLe, "ETD"}), kDataMessage,
         ""},
        {"mu holding EI, by dimensions",
         id::kRadioShapeR,
         false,
         "T1",
         {{id::kEditDimA, "25"}, {id::kEditDimB, "15"}, {id::kEditDimC, "10"}, {id::kEditMu, "EI"}},
         kDataMessage,
         ""},
        {"an RM core under Другая", id::kRadioShapeOther, true, "RM 6", data, "", "RM 6 N87 Epcos"},
        {"E further in, listed under Другая", id::kRadioShapeE, true, "XE 20", data, "",
         "XE 20 N87 Epcos"},
        {"an exponent in the data", id::kRadioShapeETD, true, "T1", with({id::kEditAe, "3E1"}), "",
         "ETD T1 N87 Epcos"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShippedDataOnDisk disk;
        StartedWindow w(disk.fs);
        const std::string original = disk.folder.Read(kCoreDatabaseFileName);
        w->Click(row.shape);
        const int box = row.byData ? id::kCheckAddByData : id::kCheckAddByDimensions;
        w->Click(box);
        w->Type(id::kComboCore, row.typed);
        for (const Field& f : row.fields) w->Type(f.id, f.text);
        w.host.Clear();
        w->Click(id::kBtnAddToBase);

        ASSERT_FALSE(w.host.messages().empty());
        EXPECT_TRUE(w.host.errors().empty());
        const std::string written = disk.folder.Read(kCoreDatabaseFileName);
        if (!row.message.empty()) {
            EXPECT_EQ(w.host.messages().back().text, row.message);
            EXPECT_EQ(w.host.messages().back().caption, kWarningCaption);
            EXPECT_TRUE(written == original) << "nothing is written";
            EXPECT_TRUE(w->baseText().text == DecodeWindows1251(original));
            EXPECT_NE(w->IsDlgButtonChecked(box), 0) << "the input can be corrected";
            EXPECT_EQ(w->GetDlgItemText(id::kComboCore), row.typed);
        } else {
            ASSERT_GT(written.size(), original.size());
            const std::string record = DecodeWindows1251(written.substr(original.size()));
            EXPECT_EQ(testing::CoreHeads(record), std::vector<std::string>{row.head});
            EXPECT_EQ(testing::ListedHeads(DecodeWindows1251(written)), [&] {
                std::set<std::string> heads = testing::ListedHeads(DecodeWindows1251(original));
                heads.insert(row.head);
                return heads;
            }()) << "listed, with every core listed before";
        }
    }
}

// A record's data that the lists took for a name used to hide the next core added after it.
TEST(AddToBase, EveryCoreAddedStaysListed) {
    ShippedDataOnDisk disk;
    StartedWindow w(disk.fs);
    const auto add = [&](const char* name, const char* mu) {
        w->Click(id::kRadioShapeER);
        w->Click(id::kCheckAddByData);
        w->Type(id::kComboCore, name);
        w->Type(id::kEditAe, "30");
        w->Type(id::kEditAn, "40");
        w->Type(id::kEditLe, "50");
        w->Type(id::kEditMu, mu);
        w->Click(id::kBtnAddToBase);
        if (w->IsDlgButtonChecked(id::kCheckAddByData) != 0) w->Click(id::kCheckAddByData);
    };
    add("11/6/4", "2000 ER");
    add("14/8/5", "2000");
    const std::string text = DecodeWindows1251(disk.folder.Read(kCoreDatabaseFileName));
    const std::vector<std::string> listed = ListCoreNames(text, 2);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "ER 14/8/5 N87 Epcos"), listed.end());
    for (const std::string& name : listed) {
        EXPECT_EQ(name.find('\n'), std::string::npos) << "a list entry from a record's data";
    }
    w->Click(id::kRadioShapeETD);
    w->Click(id::kRadioShapeER);
    EXPECT_NE(w->ListFindString(id::kComboCore, -1, "ER 14/8/5 N87 Epcos"), -1);
}

}  // namespace
}  // namespace zaverin
