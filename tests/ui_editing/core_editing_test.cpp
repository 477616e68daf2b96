/*
 * Tests the main window's core-database editing: the two add modes, appending a record to
 * BaseCores.txt, refusing unusable inputs, deleting a record, and coping with failed writes and
 * with another program writing the same folder. Each case copies the shipped data into a fresh
 * in-memory or on-disk folder, starts a window over it, and drives it with clicks and typing. The
 * scripted host's records are cleared just before the command under test, so only that command's
 * messages, errors and repaints are checked. The small helpers read the enabled fields, the core
 * list and the message texts back from the window for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/messages.h"
#include "editing_fixtures.h"
#include "persist/windows1251.h"
#include "refdata/core_database.h"
#include "resource.h"

namespace zaverin {
namespace {

using platform::kIdCancel;
using platform::kIdOk;
using platform::MessageRecord;
using platform::RepaintRecord;
using testing::ShippedData;
using testing::ShippedDataOnDisk;
using testing::StartedWindow;
namespace id = res;

// The exact texts the window shows, compared byte for byte, including the leading space. The add
// tests show the order of the checks: name problems come first, then this OK/Cancel question, then
// the permeability, dimension, data and duplicate checks.
const std::string kMaterialQuestion =
    " А не забыли ли Вы перед добавлением выбрать материал?\nЕсли забыли, нажмите \"Отмена\"";
const std::string kNoName = " Вы забыли перед добавлением ввести название сердечника";
const std::string kNoMu = " Вы забыли перед добавлением ввести магнитную проницаемость";
const std::string kNoDimensions = " Вы забыли перед добавлением ввести все размеры";
const std::string kNoData = " Вы забыли перед добавлением ввести все данные";
const std::string kDeleteQuestion = "Вы уверены в удалении этого сердечника из базы?";

// The twelve core data and dimension fields.
const std::vector<int> kCoreFields = {id::kEditMu,   id::kEditDimA, id::kEditDimB, id::kEditDimC,
                                      id::kEditDimD, id::kEditDimH, id::kEditDimh, id::kEditDimI,
                                      id::kEditAe,   id::kEditAn,   id::kEditLe,   id::kEditVe};

// Only these twelve fields are looked at, so the name combo and the other inputs never appear in
// the result. An empty set means no add mode is on.
std::set<int> EnabledCoreFields(const CZaverinDlg& dlg) {
    std::set<int> enabled;
    for (int field : kCoreFields) {
        if (dlg.IsWindowEnabled(field)) enabled.insert(field);
    }
    return enabled;
}

// The core combo's entries in display order, so that a test can compare the whole list before and
// after a command.
std::vector<std::string> Entries(const CZaverinDlg& dlg) {
    std::vector<std::string> names;
    for (int i = 0; i < dlg.ListGetCount(id::kComboCore); ++i) {
        names.push_back(dlg.ListGetText(id::kComboCore, i));
    }
    return names;
}

// Keeps only the texts, dropping captions and buttons, so that an expected vector of strings can
// be compared in order.
std::vector<std::string> Texts(const std::vector<MessageRecord>& messages) {
    std::vector<std::string> texts;
    for (const MessageRecord& m : messages) texts.push_back(m.text);
    return texts;
}

// The database bytes are the original ones with `record` appended (compared apart, so that a
// failure shows the record rather than the whole database).
void ExpectAppended(const std::string& actual, const std::string& original,
                    const std::string& record) {
    // compare returns non-zero when actual is shorter than original, so a truncated file fails
    // here as well.
    EXPECT_TRUE(actual.compare(0, original.size(), original) == 0) << "the old records are kept";
    // std::min keeps substr in range when actual is shorter. The suffix is then empty and the
    // failure shows the record that was expected. Example: a 100-byte original and a 150-byte
    // actual leave the last 50 bytes to match record.
    EXPECT_EQ(actual.substr(std::min(actual.size(), original.size())), record);
}

// std::nullopt stands for a repaint of the whole main dialog and a Rect for a repaint of that area
// only. Only repaints of the main dialog count.
bool Repainted(const platform::ScriptedHost& host, const std::optional<platform::Rect>& area) {
    for (const RepaintRecord& r : host.repaints()) {
        if (r.dialogId == id::kMainDialog && r.area == area) return true;
    }
    return false;
}

TEST(AddModes, EachModeEnablesItsFieldsAndClearsThem) {
    // Dimension fields per shape, as the rows use them: E, ER and ETD take mu and A to h; EI adds
    // I; R takes only mu, A, B and C. The data mode takes Ae, An, le and mu for any shape.
    const std::set<int> dimsE = {id::kEditMu,   id::kEditDimA, id::kEditDimB, id::kEditDimC,
                                 id::kEditDimD, id::kEditDimH, id::kEditDimh};
    std::set<int> dimsEI = dimsE;
    dimsEI.insert(id::kEditDimI);
    const std::set<int> dimsR = {id::kEditMu, id::kEditDimA, id::kEditDimB, id::kEditDimC};
    const std::set<int> data = {id::kEditAe, id::kEditAn, id::kEditLe, id::kEditMu};
    // stays false means the clicked box does not stay ticked. The other shape has no calculation
    // by dimensions, so it gets no fields to fill in.
    struct Row {
        const char* name;
        int shapeRadio;
        int before;  // a box clicked first, 0 none
        int box;
        std::set<int> enabled;
        bool stays;  // the box stays ticked
        int picture;
    };
    // The last two rows tick one box first and then the other, checking that switching straight
    // between the modes unticks the first box and sets the second mode's fields and picture.
    const Row rows[] = {
        {"E by dimensions", id::kRadioShapeE, 0, id::kCheckAddByDimensions, dimsE, true,
         id::kPictureECoreDims},
        {"EI by dimensions", id::kRadioShapeEI, 0, id::kCheckAddByDimensions, dimsEI, true,
         id::kPictureEICoreDims},
        {"ER by dimensions", id::kRadioShapeER, 0, id::kCheckAddByDimensions, dimsE, true,
         id::kPictureRoundLegCoreDims},
        {"ETD by dimensions", id::kRadioShapeETD, 0, id::kCheckAddByDimensions, dimsE, true,
         id::kPictureRoundLegCoreDims},
        {"R by dimensions", id::kRadioShapeR, 0, id::kCheckAddByDimensions, dimsR, true,
         id::kPictureRingCoreDims},
        {"other shape: no dimensions",
         id::kRadioShapeOther,
         0,
         id::kCheckAddByDimensions,
         {},
         false,
         id::kPictureComplexCore},
        {"E by data", id::kRadioShapeE, 0, id::kCheckAddByData, data, true, id::kPictureECore},
        {"other shape by data", id::kRadioShapeOther, 0, id::kCheckAddByData, data, true,
         id::kPictureComplexCoreData},
        {"from dimensions straight to data", id::kRadioShapeEI, id::kCheckAddByDimensions,
         id::kCheckAddByData, data, true, id::kPictureEICore},
        {"from data straight to dimensions", id::kRadioShapeR, id::kCheckAddByData,
         id::kCheckAddByDimensions, dimsR, true, id::kPictureRingCoreDims},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own copy of the shipped data and its own window, so no row sees
        // another row's changes.
        MemoryFileSystem fs = ShippedData();
        StartedWindow w(fs);
        w->Click(row.shapeRadio);
        // Position, name and Ae of the selected core are kept so that leaving the mode can be
        // checked to bring them back.
        const int position = w->coreIndex();
        const std::string selected = w->GetDlgItemText(id::kComboCore);
        const std::string ae = w->GetDlgItemText(id::kEditAe);
        // Ae must hold a value here. Otherwise the later checks that it is kept or restored would
        // pass on an empty field.
        ASSERT_FALSE(ae.empty());
        if (row.before != 0) w->Click(row.before);
        // Cleared after the optional first click, so that Repainted sees only the repaints caused
        // by the box under test.
        w.host.Clear();
        w->Click(row.box);

        // The box that must end up unticked, whichever of the two this row clicks.
        const int other =
            row.box == id::kCheckAddByData ? id::kCheckAddByDimensions : id::kCheckAddByData;
        EXPECT_EQ(w->IsDlgButtonChecked(row.box), row.stays ? 1 : 0);
        EXPECT_EQ(w->IsDlgButtonChecked(other), 0);
        EXPECT_EQ(EnabledCoreFields(*w), row.enabled);
        // Entering a mode drops the list selection and empties the name field, so that a new core
        // name can be typed.
        EXPECT_EQ(w->ListGetCurSel(id::kComboCore), -1);
        EXPECT_EQ(w->GetDlgItemText(id::kComboCore), "") << "the name field is free";
        for (int field : kCoreFields) {
            // For the rows that stay, every core field is emptied. For the other shape, the Ae
            // check below shows the fields keep their values.
            EXPECT_EQ(w->GetDlgItemText(field), row.stays ? "" : w->GetDlgItemText(field));
        }
        if (!row.stays) {
            EXPECT_EQ(w->GetDlgItemText(id::kEditAe), ae);
        }
        EXPECT_EQ(w->ShapePictureId(), row.picture);
        // Switching modes repaints the whole window, not only the picture.
        EXPECT_TRUE(Repainted(w.host, std::nullopt)) << "the whole window is repainted";

        // The other-shape row leaves no mode on, so there is nothing to leave.
        if (!row.stays) continue;
        // Leaving the mode brings the selected core back.
        const int count = w->calculationCount();
        // A second click on the ticked box leaves the mode. The fields are disabled, the previous
        // core comes back with its data, and one calculation runs.
        w->Click(row.box);
        EXPECT_TRUE(EnabledCoreFields(*w).empty());
        EXPECT_EQ(w->ListGetCurSel(id::kComboCore), position);
        EXPECT_EQ(w->GetDlgItemText(id::kComboCore), selected);
        EXPECT_EQ(w->GetDlgItemText(id::kEditAe), ae);
        EXPECT_EQ(w->calculationCount(), count + 1);
    }
}

TEST(AddToBase, ByDimensionsComputesTheDataAndAppendsTheRecord) {
    struct Row {
        int shapeRadio;
        const char* typed;
        // Empty texts are left as typed; R uses only A, B and C, and only EI uses I.
        std::vector<const char*> dims;  // A, B, C, D, H, h, I
        // The full name the window builds from the typed text: the shape's prefix and the material
        // are added where the text lacks them. For example, "25/15/10" with R becomes the R row's
        // name, while a complete ER name stays as typed.
        std::string name;
        // Ae and An have two decimals, le one, and each line ends in CRLF with a blank line after
        // the record. In the E row, Ae = C·D = 12·12 = 144.00. In the R row, Ae = (A−B)/2·C = 5·10
        // = 50.00 and le = π·(A+B)/2 ≈ 62.8.
        std::string record;
        // The volume shown after the add, matching Ae·le/1000 in every row: 144·90/1000 = 12.960
        // and 50·62.8/1000 = 3.140.
        const char* Ve;
    };
    const Row rows[] = {
        {id::kRadioShapeE,
         "40/28/12",
         {"40", "28", "12,0", "12", "20", "14", ""},
         "E 40/28/12 N87 Epcos",
         "[E 40/28/12 N87 Epcos]\r\nAe = 144.00\r\nAn = 179.20\r\nle = 90.0\r\nmu = 1800\r\n\r\n",
         "12.960"},
        {id::kRadioShapeEI,
         "EI 40 test",
         {"40", "28", "12", "12", "20", "14", "6"},
         "EI 40 test N87 Epcos",
         "[EI 40 test N87 Epcos]\r\nAe = 144.00\r\nAn = 89.60\r\nle = 62.0\r\nmu = 1800\r\n\r\n",
         "8.928"},
        {id::kRadioShapeER,
         "ER 40/28/12 N87 Epcos",
         {"40", "28", "12", "12", "20", "14", ""},
         "ER 40/28/12 N87 Epcos",
         "[ER 40/28/12 N87 Epcos]\r\nAe = 113.10\r\nAn = 179.20\r\nle = 90.0\r\nmu = 1800\r\n\r\n",
         "10.179"},
        {id::kRadioShapeR,
         "25/15/10",
         {"25", "15", "10", "", "", "", ""},
         "R 25/15/10 N87 Epcos",
         "[R 25/15/10 N87 Epcos]\r\nAe = 50.00\r\nAn = 123.70\r\nle = 62.8\r\nmu = 1800\r\n\r\n",
         "3.140"},
    };
    const int dimIds[] = {id::kEditDimA, id::kEditDimB, id::kEditDimC, id::kEditDimD,
                          id::kEditDimH, id::kEditDimh, id::kEditDimI};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        // Taken before the window starts, so it is the file the append must extend.
        const std::string original = fs.files["BaseCores.txt"];
        StartedWindow w(fs);
        w->Click(row.shapeRadio);
        w->Click(id::kCheckAddByDimensions);
        w->Type(id::kComboCore, row.typed);
        for (int i = 0; i < 7; ++i) w->Type(dimIds[i], row.dims[i]);
        w->Type(id::kEditMu, "1800");
        const int count = w->calculationCount();
        w.host.Clear();
        // No answer is queued for the material question, and the add still goes on, so the host's
        // answer when none is queued does not cancel it.
        w->Click(id::kBtnAddToBase);

        ASSERT_FALSE(w.host.messages().empty());
        EXPECT_EQ(w.host.messages()[0].text, kMaterialQuestion);
        EXPECT_EQ(w.host.messages()[0].buttons, platform::MessageButtons::OkCancel);
        EXPECT_TRUE(w.host.errors().empty());
        ExpectAppended(fs.files["BaseCores.txt"], original, row.record);
        // The window keeps the database decoded from Windows-1251, so it is compared with the
        // decoded original.
        ExpectAppended(w->baseText().text, DecodeWindows1251(original), row.record);
        // Listed, selected, read back and calculated.
        EXPECT_EQ(w->GetDlgItemText(id::kComboCore), row.name);
        // The new core is listed and selected, the list index and the window's core position
        // agree, and both the inputs and the core to select name it.
        EXPECT_EQ(w->coreIndex(), w->ListGetCurSel(id::kComboCore));
        EXPECT_EQ(w->inputs().core, row.name);
        EXPECT_EQ(w->coreToSelect(), row.name);
        EXPECT_EQ(w->GetDlgItemText(id::kEditVe), row.Ve);
        EXPECT_EQ(w->calculationCount(), count + 1);
        // A successful add leaves the mode: the box is unticked and the core fields are disabled
        // again.
        EXPECT_EQ(w->IsDlgButtonChecked(id::kCheckAddByDimensions), 0);
        EXPECT_TRUE(EnabledCoreFields(*w).empty());
        // After an add, only the picture area is repainted, unlike the whole-window repaint of a
        // mode switch.
        EXPECT_TRUE(Repainted(w.host, w->pictureRect()));
        if (row.shapeRadio == id::kRadioShapeE) {
            // A comma typed as the decimal mark is shown with a point once the new core is read
            // back.
            EXPECT_EQ(w->GetDlgItemText(id::kEditDimC), "12.0") << "the comma became a point";
            EXPECT_EQ(w->GetDlgItemText(id::kEditAe), "144.00");
        }
    }
}

TEST(AddToBase, ByDataKeepsTheTextsAsTyped) {
    struct Row {
        int shapeRadio;
        const char* typed;
        std::string name;
        std::string record;
    };
    // In the data mode the record keeps the texts as typed, comma included, and the other shape is
    // accepted too.
    const Row rows[] = {
        {id::kRadioShapeE, "99/40/20", "E 99/40/20 N87 Epcos",
         "[E 99/40/20 N87 Epcos]\r\nAe = 40,5\r\nAn = 100\r\nle = 80\r\nmu = 2000\r\n\r\n"},
        {id::kRadioShapeOther, "PQ 99/99", "PQ 99/99 N87 Epcos",
         "[PQ 99/99 N87 Epcos]\r\nAe = 40,5\r\nAn = 100\r\nle = 80\r\nmu = 2000\r\n\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        const std::string original = fs.files["BaseCores.txt"];
        StartedWindow w(fs);
        w->Click(row.shapeRadio);
        w->Click(id::kCheckAddByData);
        w->Type(id::kComboCore, row.typed);
        w->Type(id::kEditAe, "40,5");
        w->Type(id::kEditAn, "100");
        w->Type(id::kEditLe, "80");
        w->Type(id::kEditMu, "2000");
        w->Click(id::kBtnAddToBase);

        ExpectAppended(fs.files["BaseCores.txt"], original, row.record);
        EXPECT_EQ(w->GetDlgItemText(id::kComboCore), row.name);
        // The record holds "40,5", but the value read back is shown with a point. The volume is
        // 40.5·80/1000 = 3.240.
        EXPECT_EQ(w->GetDlgItemText(id::kEditAe), "40.5") << "read back with a point";
        EXPECT_EQ(w->GetDlgItemText(id::kEditVe), "3.240");
        EXPECT_EQ(w->IsDlgButtonChecked(id::kCheckAddByData), 0);
        EXPECT_TRUE(EnabledCoreFields(*w).empty());
    }
}

TEST(AddToBase, MissingOrUnusableInputsStopWithTheirMessage) {
    using Setup = std::function<void(CZaverinDlg&)>;
    // Chooses the shape first and then ticks the dimensions box, as a user would.
    const auto dims = [](int shapeRadio) {
        return [shapeRadio](CZaverinDlg& d) {
            d.Click(shapeRadio);
            d.Click(id::kCheckAddByDimensions);
        };
    };
    // The pairs are captured by value, so each setup keeps its own texts after the vector it was
    // built from is gone.
    const auto type = [](std::vector<std::pair<int, const char*>> texts) {
        return [texts](CZaverinDlg& d) {
            for (const auto& [control, text] : texts) d.Type(control, text);
        };
    };
    // Runs the given setups in order; later rows use it to switch the shape after typing.
    const auto steps = [](std::vector<Setup> all) {
        return [all](CZaverinDlg& d) {
            for (const Setup& s : all) s(d);
        };
    };
    const Setup nameAndMu = type({{id::kComboCore, "new"}, {id::kEditMu, "1800"}});
    const Setup abc = type({{id::kEditDimA, "40"}, {id::kEditDimB, "28"}, {id::kEditDimC, "12"}});
    const Setup dhH = type({{id::kEditDimD, "12"}, {id::kEditDimH, "20"}, {id::kEditDimh, "14"}});
    struct Row {
        const char* name;
        Setup setup;
        // Answers queued for the message boxes in order; rows with none leave the material
        // question unanswered, which lets the add go on to the next check.
        std::vector<int> answers;
        std::vector<std::string> messages;
    };
    const std::vector<Row> rows = {
        {"neither box ticked", type({{id::kEditFr, "90"}}), {}, {}},
        {"no name", dims(id::kRadioShapeE), {}, {kNoName}},
        {"a name with a bracket",
         steps({dims(id::kRadioShapeE), type({{id::kComboCore, "E 40 [x]"}})}),
         {},
         {*CoreNameProblem("E 40 [x]")}},
        {"a name without a Windows-1251 form",
         steps({dims(id::kRadioShapeE), type({{id::kComboCore, "E 40 ✓"}})}),
         {},
         {*CoreNameProblem("E 40 ✓")}},
        {"a name with a tab",
         steps({dims(id::kRadioShapeE), type({{id::kComboCore, "E 40\tN87"}})}),
         {},
         {" Название сердечника не может содержать управляющие символы (табуляцию, перевод "
          "строки и т.п.): они испортили бы его запись в базе"}},
        {"a name with a line break",
         steps({dims(id::kRadioShapeE), type({{id::kComboCore, "E 40\r\n[E 1"}})}),
         {},
         {*CoreNameProblem("E 40\r\n[E 1")}},
        {"the material question cancelled",
         steps({dims(id::kRadioShapeE), nameAndMu, abc, dhH}),
         {kIdCancel},
         {kMaterialQuestion}},
        {"no permeability",
         steps({dims(id::kRadioShapeE), type({{id::kComboCore, "new"}}), abc, dhH}),
         {},
         {kMaterialQuestion, kNoMu}},
        {"no A",
         steps({dims(id::kRadioShapeR), nameAndMu,
                type({{id::kEditDimB, "15"}, {id::kEditDimC, "10"}})}),
         {},
         {kMaterialQuestion, kNoDimensions}},
        {"E without h",
         steps({dims(id::kRadioShapeE), nameAndMu, abc,
                type({{id::kEditDimD, "12"}, {id::kEditDimH, "20"}})}),
         {},
         {kMaterialQuestion, kNoDimensions}},
        {"EI without I",
         steps({dims(id::kRadioShapeEI), nameAndMu, abc, dhH}),
         {},
         {kMaterialQuestion, kNoDimensions}},
        {"the shape switched from R to E: D, H, h stay disabled",
         steps({dims(id::kRadioShapeR), type({{id::kEditMu, "1800"}}), abc, dhH,
                [](CZaverinDlg& d) { d.Click(id::kRadioShapeE); },
                type({{id::kComboCore, "new"}})}),
         {},
         {kMaterialQuestion, kNoDimensions}},
        {"the shape switched to the other shape",
         steps({dims(id::kRadioShapeE), abc, dhH,
                [](CZaverinDlg& d) { d.Click(id::kRadioShapeOther); }, nameAndMu}),
         {},
         {kMaterialQuestion,
          " Для сердечников формы \"Другая\" нет расчета по размерам.\n"
          "Добавьте такой сердечник с вводом данных"}},
        {"data without le",
         steps({[](CZaverinDlg& d) { d.Click(id::kCheckAddByData); }, nameAndMu,
                type({{id::kEditAe, "40"}, {id::kEditAn, "100"}})}),
         {},
         {kMaterialQuestion, kNoData}},
        {"data with a bracket",
         steps({[](CZaverinDlg& d) { d.Click(id::kCheckAddByData); }, nameAndMu,
                type({{id::kEditAe, "40]"}, {id::kEditAn, "100"}, {id::kEditLe, "80"}})}),
         {},
         {kMaterialQuestion,
          " Данные сердечника не могут содержать квадратные скобки \"[\" и \"]\": ими в базе "
          "отмечаются названия сердечников"}},
        {"a name already in the database",
         steps({dims(id::kRadioShapeE), type({{id::kComboCore, "40/16/12"}, {id::kEditMu, "1"}}),
                abc, dhH}),
         {},
         {kMaterialQuestion,
          " Сердечник E 40/16/12 N87 Epcos уже есть в базе.\nЧтобы изменить "
          "его данные, удалите его и добавьте заново"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        // A copy of every file, so that any write, to any file, shows as a difference.
        const auto files = fs.files;
        StartedWindow w(fs);
        row.setup(*w);
        const std::vector<std::string> entries = Entries(*w);
        const std::string base = w->baseText().text;
        const std::string core = w->inputs().core;
        const int count = w->calculationCount();
        // 0 or 1, since at most one of the two boxes is ticked at a time.
        const int ticked = w->IsDlgButtonChecked(id::kCheckAddByDimensions) +
                           w->IsDlgButtonChecked(id::kCheckAddByData);
        w.host.Clear();
        for (int answer : row.answers) w.host.QueueAnswer(answer);
        w->Click(id::kBtnAddToBase);

        EXPECT_EQ(Texts(w.host.messages()), row.messages);
        for (const MessageRecord& m : w.host.messages()) EXPECT_EQ(m.caption, kWarningCaption);
        EXPECT_TRUE(fs.files == files) << "no file is written";
        EXPECT_TRUE(w->baseText().text == base);
        EXPECT_EQ(Entries(*w), entries);
        // The name the autosave would write must still be the selected core's, not the refused new
        // one.
        EXPECT_EQ(w->inputs().core, core) << "the selected core's name stays for the autosave";
        EXPECT_EQ(w->calculationCount(), count);
        EXPECT_EQ(w->IsDlgButtonChecked(id::kCheckAddByDimensions) +
                      w->IsDlgButtonChecked(id::kCheckAddByData),
                  ticked)
            << "the add mode stays on for another attempt";
    }
}

TEST(DeleteFromBase, AsksThenCutsTheRecordAndRewritesTheFile) {
    const std::string name = "E 42/21/20 N87 Epcos";
    struct Row {
        const char* name;
        // The data box is ticked after selecting, which leaves no core selected.
        bool addMode;  // nothing selected
        int answer;
        bool deleted;
    };
    const Row rows[] = {
        {"Cancel", false, kIdCancel, false},
        {"OK", false, kIdOk, true},
        {"OK with nothing selected", true, kIdOk, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs = ShippedData();
        const std::string original = fs.files["BaseCores.txt"];
        StartedWindow w(fs);
        const int at = w->ListFindString(id::kComboCore, -1, name);
        w->Select(id::kComboCore, at);
        if (row.addMode) w->Click(id::kCheckAddByData);
        const std::vector<std::string> entries = Entries(*w);
        const std::string ae = w->GetDlgItemText(id::kEditAe);
        const int count = w->calculationCount();
        w.host.Clear();
        w.host.QueueAnswer(row.answer);
        w->Click(id::kBtnDeleteFromBase);

        // The question is asked even with nothing selected, and an OK then deletes nothing.
        ASSERT_EQ(w.host.messages().size(), 1u);
        EXPECT_EQ(w.host.messages()[0].text, kDeleteQuestion);
        EXPECT_EQ(w.host.messages()[0].caption, kWarningCaption);
        // Deleting never starts a calculation.
        EXPECT_EQ(w->calculationCount(), count);
        if (!row.deleted) {
            EXPECT_TRUE(fs.files["BaseCores.txt"] == original);
            EXPECT_EQ(Entries(*w), entries);
            continue;
        }
        // The expected file is the original with the bytes from the record's "[name]" header up to
        // the next '[' cut out.
        const std::size_t head = original.find("[" + name + "]");
        const std::size_t next = original.find('[', head + 1);
        EXPECT_TRUE(fs.files["BaseCores.txt"] == original.substr(0, head) + original.substr(next));
        EXPECT_TRUE(w->baseText().text == DecodeWindows1251(fs.files["BaseCores.txt"]));
        std::vector<std::string> left = entries;
        left.erase(left.begin() + at);
        EXPECT_EQ(Entries(*w), left);
        // After a delete no entry is selected, yet the window's core position stays at the deleted
        // entry's place and the data fields keep their values.
        EXPECT_EQ(w->ListGetCurSel(id::kComboCore), -1);
        EXPECT_EQ(w->coreIndex(), at);
        EXPECT_EQ(w->GetDlgItemText(id::kEditAe), ae) << "the data stay until another core";
    }
}

TEST(CoreDatabaseWrite, AFailedWriteChangesNeitherTheFileNorTheList) {
    struct Row {
        const char* name;
        bool onDisk;
        // add false means the selected core is deleted instead.
        bool add;  // else delete
        // Called with true to put the fault in place and with false to remove it. Each lambda
        // ignores the folder it does not act on, so both are always passed.
        std::function<void(MemoryFileSystem&, testing::FaultyCalls&, bool)> fault;
    };
    const auto readOnly = [](MemoryFileSystem& fs, testing::FaultyCalls&, bool on) {
        if (on) {
            fs.readOnly.insert("BaseCores.txt");
        } else {
            fs.readOnly.clear();
        }
    };
    const auto fullDisk = [](MemoryFileSystem&, testing::FaultyCalls& calls, bool on) {
        if (on) {
            // Arms the on-disk file calls to fail the write step with ENOSPC.
            calls.Arm({testing::FaultStep::Write, ENOSPC});
        } else {
            calls.Disarm();
        }
    };
    const auto protectedFile = [](MemoryFileSystem&, testing::FaultyCalls& calls, bool on) {
        if (on) {
            // Fails the step on the target file itself with EACCES, the file being given by its
            // path in the folder.
            calls.Arm({testing::FaultStep::TargetProtected, EACCES, "/BaseCores.txt"});
        } else {
            calls.Disarm();
        }
    };
    const auto lockedElsewhere = [](MemoryFileSystem& fs, testing::FaultyCalls&, bool on) {
        fs.lockedElsewhere = on;
    };
    const std::vector<Row> rows = {
        {"add, read-only file", false, true, readOnly},
        {"delete, read-only file", false, false, readOnly},
        {"add, folder locked by another program", false, true, lockedElsewhere},
        {"delete, folder locked by another program", false, false, lockedElsewhere},
        {"add, full disk", true, true, fullDisk},
        {"delete, full disk", true, false, fullDisk},
        {"add, write-protected file on disk", true, true, protectedFile},
    };
    const std::string record =
        "[R 25/15/10 N87 Epcos]\r\nAe = 50.00\r\nAn = 123.70\r\nle = 62.8\r\nmu = 1800\r\n\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem memory = ShippedData();
        ShippedDataOnDisk disk;
        // Both folders are built for every row, and the window is started on the one the row
        // names.
        FileSystem& fs = row.onDisk ? static_cast<FileSystem&>(disk.fs) : memory;
        // Reads the database bytes from whichever folder the window uses.
        const auto bytes = [&] {
            return row.onDisk ? disk.folder.Read("BaseCores.txt") : memory.files["BaseCores.txt"];
        };
        const std::string original = bytes();
        StartedWindow w(fs);
        // The delete rows delete whatever R core is selected after this click. The add rows type a
        // complete R core, the same as in the by-dimensions test.
        w->Click(id::kRadioShapeR);
        if (row.add) {
            w->Click(id::kCheckAddByDimensions);
            w->Type(id::kComboCore, "25/15/10");
            w->Type(id::kEditDimA, "25");
            w->Type(id::kEditDimB, "15");
            w->Type(id::kEditDimC, "10");
            w->Type(id::kEditMu, "1800");
        }
        const std::vector<std::string> entries = Entries(*w);
        w.host.Clear();
        row.fault(memory, disk.calls, true);
        w->Click(row.add ? id::kBtnAddToBase : id::kBtnDeleteFromBase);

        // Exactly one error, and it names the database file.
        ASSERT_EQ(w.host.errors().size(), 1u);
        EXPECT_NE(w.host.errors()[0].find("BaseCores.txt"), std::string::npos)
            << w.host.errors()[0];
        EXPECT_TRUE(bytes() == original);
        EXPECT_TRUE(w->baseText().text == DecodeWindows1251(original));
        EXPECT_EQ(Entries(*w), entries);
        // A failed write leaves the window running.
        EXPECT_FALSE(w->ended());
        if (row.onDisk) {
            // The folder holds exactly as many entries as the shipped data, so the write left no
            // temporary file.
            EXPECT_EQ(disk.folder.Entries().size(), ShippedData().files.size())
                << "no temporary file is left behind";
        }

        // Once the file can be written, the same command succeeds: no core was half-added.
        row.fault(memory, disk.calls, false);
        w.host.Clear();
        w->Click(row.add ? id::kBtnAddToBase : id::kBtnDeleteFromBase);
        EXPECT_TRUE(w.host.errors().empty());
        if (row.add) {
            ExpectAppended(bytes(), original, record);
            EXPECT_EQ(w->GetDlgItemText(id::kComboCore), "R 25/15/10 N87 Epcos");
        } else {
            EXPECT_LT(bytes().size(), original.size());
            EXPECT_EQ(Entries(*w).size(), entries.size() - 1);
        }
    }
}

// The shipped data in memory, where another program writes just before this one gets the
// working folder's lock: after every check the window made on the file it read.
class RacedFolder : public MemoryFileSystem {
  public:
    // Run at most once per setting: the hook is cleared before it runs, so later locks go straight
    // to the base class.
    std::function<void(MemoryFileSystem&)> otherProgram;

  protected:
    // Runs the other program's write just before the lock is taken, so the change lands after
    // every check the window made on the file it had read.
    void AcquireFolderLock(const std::string& fileName) override {
        // std::exchange empties the hook before calling it, so the call runs it once even when the
        // same lock is taken again.
        if (otherProgram) std::exchange(otherProgram, nullptr)(*this);
        MemoryFileSystem::AcquireFolderLock(fileName);
    }
};

// Another program (zaverin-cli import-mas --write, another window) adds cores while this window
// adds its own. The window's add appends to the file as it is once it holds the lock: the other
// cores stay in it, the list shows them beside the new one, and the window's own core is the one
// selected. A core of the same name added meanwhile is said, and nothing is written.
TEST(AddToBase, KeepsWhatAnotherProgramAddedAndSelectsItsOwnCore) {
    RacedFolder fs;
    fs.files = ShippedData().files;
    StartedWindow w(fs);
    const std::string theirs =
        "[R 41/24/16 M1 Maker]\r\nAe = 125.25\r\nAn = 316.67\r\nle = "
        "96.3\r\nmu = 2100\r\n\r\n";
    // The other program's record is appended when the window asks for the lock during this add.
    fs.otherProgram = [&](MemoryFileSystem& folder) { folder.files["BaseCores.txt"] += theirs; };
    // Taken before the other program writes, so the expected file is this, then their record, then
    // the window's.
    const std::string original = fs.files["BaseCores.txt"];
    w->Click(id::kRadioShapeR);
    w->Click(id::kCheckAddByData);
    w->Type(id::kComboCore, "R 42/26/18");
    w->Type(id::kEditAe, "140");
    w->Type(id::kEditAn, "370");
    w->Type(id::kEditLe, "103");
    w->Type(id::kEditMu, "2000");
    w.host.Clear();
    w->Click(id::kBtnAddToBase);
    EXPECT_TRUE(w.host.errors().empty());
    ExpectAppended(fs.files["BaseCores.txt"], original + theirs,
                   "[R 42/26/18 N87 Epcos]\r\nAe = 140\r\nAn = 370\r\nle = 103\r\nmu = "
                   "2000\r\n\r\n");
    const std::vector<std::string> entries = Entries(*w);
    // The list is rebuilt from the file as it was under the lock, so it shows the other program's
    // core too.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "R 41/24/16 M1 Maker"), entries.end());
    EXPECT_EQ(w->ListGetText(id::kComboCore, w->ListGetCurSel(id::kComboCore)),
              "R 42/26/18 N87 Epcos");
    EXPECT_EQ(w->inputs().core, "R 42/26/18 N87 Epcos");
    EXPECT_EQ(w->GetDlgItemText(id::kEditAe), "140");

    // Ticking the box again enters the data mode for a second add.
    w->Click(id::kCheckAddByData);
    w->Type(id::kComboCore, "R 43/27/19");
    for (int field : {id::kEditAe, id::kEditAn, id::kEditLe, id::kEditMu}) w->Type(field, "1");
    // A record with the very name the window will build from "R 43/27/19", written by the other
    // program during this add.
    const std::string same = "[R 43/27/19 N87 Epcos]\r\nAe = 5\r\n\r\n";
    fs.otherProgram = [&](MemoryFileSystem& folder) { folder.files["BaseCores.txt"] += same; };
    const std::string before = fs.files["BaseCores.txt"];
    const std::string base = w->baseText().text;
    w.host.Clear();
    w->Click(id::kBtnAddToBase);
    EXPECT_EQ(Texts(w.host.messages()),
              (std::vector<std::string>{kMaterialQuestion,
                                        " Сердечник R 43/27/19 N87 Epcos уже есть в базе.\nЧтобы "
                                        "изменить его данные, удалите его и добавьте заново"}));
    // The file holds only the other program's write; the window wrote nothing.
    EXPECT_EQ(fs.files["BaseCores.txt"], before + same);
    // The window's copy of the database is left as it was before this refused add.
    EXPECT_EQ(w->baseText().text, base);
    EXPECT_EQ(w->IsDlgButtonChecked(id::kCheckAddByData), 1);
}

// A folder another program holds the lock of for longer than the wait: the add says so, and the
// database file is the same to the byte.
TEST(AddToBase, AHeldLockGivesTheMessageAndLeavesTheFile) {
    ShippedDataOnDisk disk;
    // The window waits 200 ms for the lock; the error below gives this wait as 0.2 s.
    disk.fs.SetLockWait(std::chrono::milliseconds(200));
    const std::string original = disk.folder.Read("BaseCores.txt");
    StartedWindow w(disk.fs);
    w->Click(id::kRadioShapeR);
    w->Click(id::kCheckAddByData);
    w->Type(id::kComboCore, "R 42/26/18");
    for (int field : {id::kEditAe, id::kEditAn, id::kEditLe, id::kEditMu}) w->Type(field, "100");
    // A second file system on the same folder plays the other program.
    DiskFileSystem other(disk.folder.path());
    {
        // A lock taken through another file name of the same folder still blocks the write of
        // BaseCores.txt, so the lock covers the folder. It is held until the end of this block.
        const FolderLock held = other.LockFolder("Zaverin.ini");
        w.host.Clear();
        w->Click(id::kBtnAddToBase);
        EXPECT_EQ(w.host.errors(),
                  std::vector<std::string>{
                      "Файл «BaseCores.txt» не изменён: другая программа (другое окно Zaverin или "
                      "zaverin-cli) записывает файлы в этой папке дольше 0.2 с. Повторите позже."});
        EXPECT_EQ(disk.folder.Read("BaseCores.txt"), original);
        EXPECT_EQ(w->IsDlgButtonChecked(id::kCheckAddByData), 1) << "ready for another attempt";
    }
    // With the lock released, the same click adds the core and selects it by its full name.
    w.host.Clear();
    w->Click(id::kBtnAddToBase);
    EXPECT_TRUE(w.host.errors().empty());
    EXPECT_EQ(w->GetDlgItemText(id::kComboCore), "R 42/26/18 N87 Epcos");
}

}  // namespace
}  // namespace zaverin
