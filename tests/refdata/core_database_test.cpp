/*
 * Checks how the core database turns its bracketed text into names, shapes and values, and how it
 * writes cores to its file. The listing, shape, value, dimension and name functions are pure and
 * work on strings alone. Adding and deleting take a file system and a KeyedText holding the file's
 * text as UTF-8. Each edit rereads the file as it now is, writes under the working folder's lock,
 * and then brings the KeyedText up to date. A refused or failed edit leaves both the file and the
 * KeyedText unchanged.
 */
#include "refdata/core_database.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/number.h"
#include "persist/windows1251.h"

namespace zaverin {
namespace {

using Names = std::vector<std::string>;

// Each row's expected lists show that a prefix can match inside a name or a value, not only after
// "[". A name runs from its prefix to the next "]", even across lines. A prefix with no "]" after
// it lists an empty name, and names keep their file order.
TEST(CoreList, ListsTheNamesOfEachShapeByItsPrefixRule) {
    struct Row {
        const char* name;
        std::string text;
        std::array<Names, 6> byShape;  // E, EI, ER, ETD, R, other
    } rows[] = {
        {"E and ER heads",
         "[E 20/10/6 N87]\r\nAe = 32\r\n[ER 28 N87]\r\nAe = 81\r\n",
         {Names{"E 20/10/6 N87"}, Names{}, Names{"ER 28 N87"}, Names{}, Names{}, Names{}}},
        {"ring, RM and EFD heads",
         "[RM 10 N87]\r\n[R 25 N87]\r\n[EFD 20 N87]\r\n",
         {Names{}, Names{}, Names{}, Names{}, Names{"R 25 N87"}, Names{"RM 10 N87"}}},
        {"EI further inside a name",
         "[E 30 REIN]\r\nAe = 60\r\n",
         {Names{"E 30 REIN"}, Names{"EIN"}, Names{}, Names{}, Names{}, Names{}}},
        {"ETD and EI heads, in file order",
         "[ETD 29 N87]\r\n[EI 25 N87]\r\n[ETD 34 N87]\r\n[Ш 20/10/6]\r\n",
         {Names{}, Names{"EI 25 N87"}, Names{}, Names{"ETD 29 N87", "ETD 34 N87"}, Names{},
          Names{"Ш 20/10/6"}}},
        {"a prefix inside a value: the name runs over the next head to its ]",
         "[P 14 N87]\r\nNote = SEE A\r\n[E 20]\r\n",
         {Names{"E A\r\n[E 20"}, Names{}, Names{}, Names{}, Names{}, Names{"P 14 N87"}}},
        {"a prefix with no ] after it",
         "[E 30]\r\n[E 20 N87\r\nAe = 1\r\n[R 10\r\n[",
         {Names{"E 30", ""}, Names{}, Names{}, Names{}, Names{""}, Names{""}}},
        {"a [ or [RM at the very end",
         "[RM 10]\r\n[RM",
         {Names{}, Names{}, Names{}, Names{}, Names{}, Names{"RM 10", ""}}},
        {"[R at the very end", "[R", {Names{}, Names{}, Names{}, Names{}, Names{}, Names{}}},
        {"R  at the very start of the text",
         "R 5]\r\n",
         {Names{}, Names{}, Names{}, Names{}, Names{}, Names{}}},
        {"an empty text", "", {Names{}, Names{}, Names{}, Names{}, Names{}, Names{}}},
    };
    // Every row is checked against every shape, so a name that shows up under a wrong shape fails
    // as surely as one that is missing.
    for (const Row& row : rows) {
        for (int shape = 0; shape < kShapeCount; ++shape) {
            SCOPED_TRACE(std::string(row.name) + ", shape " + std::to_string(shape));
            EXPECT_EQ(ListCoreNames(row.text, shape), row.byShape[shape]);
        }
    }
    // Shapes outside the six columns, here -1 and 6, list nothing rather than reading past the
    // table.
    EXPECT_TRUE(ListCoreNames("[E 20]", -1).empty());
    EXPECT_TRUE(ListCoreNames("[E 20]", 6).empty());
}

// The rows show that a prefix anywhere in the name decides the shape. "ETD 34 E 2" is an E core
// and "P 14 ER" an ER core. An empty or unprefixed name falls to shape 5, the other column.
TEST(CoreList, TellsTheShapeOfAName) {
    const std::pair<const char*, int> rows[] = {
        {"E 40/16/12 N87 Epcos", 0},
        {"EI 25 N87", 1},
        {"ER 28 N87", 2},
        {"ETD 34/17/11", 3},
        {"R 25/15/10 N87", 4},
        {"RM 10 N87", 5},
        {"EFD 20 N87", 5},
        {"ETD 34 E 2", 0},
        {"P 14 ER", 2},
        {"", 5},
        {"Ш 20 R ", 4},
    };
    for (const auto& [name, shape] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ShapeOfName(name), shape);
    }
}

// "E 20 N87 Epcos" comes before "E 20 N87" and contains it. The E 25 record mixes comma and point
// decimals, drops the spaces around one "=" and adds k1 and k2. The ring states Ae alone.
const std::string kBase =
    "[E 20 N87 Epcos]\r\nAe = 31\r\nAn = 40\r\nle = 46\r\nmu = 1000\r\n\r\n"
    "[E 20 N87]\r\nAe = 32\r\nAn = 41\r\nle = 47\r\nmu = 1100\r\n\r\n"
    "[E 30 N87]\r\nAe = 60\r\nAn = 80\r\nle = 67\r\nmu = 1700\r\n\r\n"
    "[E 25 N87]\r\nAe = 52,5\r\nAn=87,4\r\nle = 57.3\r\nmu = 2200,9\r\nk1 = 150\r\nk2 = -0,6\r\n"
    "\r\n[R 10 N87]\r\nAe = 5\r\n";

// The "E 20 N87" row expects 31, 40, 46 and 1000, the values of "E 20 N87 Epcos", because that
// head holds the first occurrence of the name. A missing name still comes back as the record's
// name, with empty texts. Commas read as points, mu is truncated to an int (2200.9 gives 2200),
// and Ve is le·Ae/1000 to three places: 57.3·52.5/1000 = 3.00825 gives "3.008". k1 and k2 read 150
// and -0.6 for every E record, stated or not, and zero for the ring and the missing name.
TEST(CoreValues, ReadsTheRecordAfterTheFirstOccurrenceOfTheName) {
    struct Row {
        const char* name;
        const char* Ae;
        const char* An;
        const char* le;
        const char* mu;
        int muValue;
        const char* Ve;
        double k1, k2;
    } rows[] = {
        {"E 25 N87", "52.5", "87.4", "57.3", "2200.9", 2200, "3.008", 150, -0.6},
        {"E 20 N87", "31", "40", "46", "1000", 1000, "1.426", 150, -0.6},
        {"E 30 N87", "60", "80", "67", "1700", 1700, "4.020", 150, -0.6},
        {"R 10 N87", "5", "", "", "", 0, "0.000", 0, 0},
        {"E 99", "", "", "", "", 0, "0.000", 0, 0},
    };
    KeyedText base{"BaseCores.txt", kBase};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CoreValues v = ReadCoreValues(base, row.name);
        EXPECT_EQ(v.record.name, row.name);
        EXPECT_EQ(v.record.Ae, row.Ae);
        EXPECT_EQ(v.record.An, row.An);
        EXPECT_EQ(v.record.le, row.le);
        EXPECT_EQ(v.record.mu, row.mu);
        EXPECT_EQ(v.mu, row.muValue);
        EXPECT_EQ(v.Ae, NumberOf(row.Ae));
        EXPECT_EQ(v.An, NumberOf(row.An));
        EXPECT_EQ(v.le, NumberOf(row.le));
        EXPECT_EQ(v.Ve, row.Ve);
        // Ve_cm3 must be exactly the product of the parsed le and Ae, so no rounding happens
        // before it.
        EXPECT_EQ(v.Ve_cm3, v.le * v.Ae / 1000);
        EXPECT_EQ(v.record.k1, row.k1);
        EXPECT_EQ(v.record.k2, row.k2);
    }
}

// All four E-type rows share one set of dimensions. ER and ETD give 113.10 where E gives 144.00,
// which is π/4 of it. The ring's le, 62.8, is π·(25+15)/2 = 62.83. Halving the ring's sizes
// quarters Ae and An (123.70/4 = 30.925 gives "30.93") and halves le.
TEST(CoreDimensions, ComputeTheDataOfEachShape) {
    const CoreDimensions e{40, 28, 12, 12, 20, 14, 6};
    struct Row {
        const char* name;
        int shape;
        CoreDimensions dims;
        const char *Ae, *An, *le;
    } rows[] = {
        {"E", 0, e, "144.00", "179.20", "90.0"},
        {"EI", 1, e, "144.00", "89.60", "62.0"},
        {"ER", 2, e, "113.10", "179.20", "90.0"},
        {"ETD", 3, e, "113.10", "179.20", "90.0"},
        {"R", 4, {25, 15, 10}, "50.00", "123.70", "62.8"},
        {"R with fractions", 4, {12.5, 7.5, 5}, "12.50", "30.93", "31.4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<CoreDataTexts> data = CoreDataFromDimensions(row.shape, row.dims);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->Ae, row.Ae);
        EXPECT_EQ(data->An, row.An);
        EXPECT_EQ(data->le, row.le);
    }
    // A core of the other shape has no formula, so there is no data to compute.
    EXPECT_EQ(CoreDataFromDimensions(kOtherShape, e), std::nullopt);
}

// The shape's prefix is added only where the typed text lacks it, and the material only where the
// text does not already end with it. "34 ETD " gets no prefix, because ETD is already in it, and
// keeps its trailing space before the material, which gives two spaces.
TEST(CoreName, IsCompletedWithMaterialAndShapePrefix) {
    struct Row {
        const char* typed;
        int shape;
        const char* mater;
        const char* completed;
    } rows[] = {
        {"40/16/12", 0, "N87 Epcos", "E 40/16/12 N87 Epcos"},
        {"E 40/16/12", 0, "N87 Epcos", "E 40/16/12 N87 Epcos"},
        {"40/16/12 N87 Epcos", 0, "N87 Epcos", "E 40/16/12 N87 Epcos"},
        {"25", 1, "N87", "EI 25 N87"},
        {"28/17", 2, "N87", "ER 28/17 N87"},
        {"34 ETD ", 3, "N87", "34 ETD  N87"},
        {"25/15/10", 4, "Феррит 2000НМ", "R 25/15/10 Феррит 2000НМ"},
        {"RM 10", 5, "N87", "RM 10 N87"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(CompleteCoreName(row.typed, row.shape, row.mater), row.completed);
    }
}

// Brackets, tabs, CR LF and other C0 controls, DEL, the C1 control U+009B and characters outside
// Windows-1251 are refused. Cyrillic and the empty name pass. The literal "\xC2\x9B" is split
// before "1m" because a hex escape would otherwise swallow the hex digit 1.
TEST(CoreName, RefusesBracketsControlsAndCharactersTheFileCannotHold) {
    const std::pair<const char*, bool> rows[] = {
        {"E 40/16/12 N87", true},
        {"Ш 20/10/6 2000НМ", true},
        {"E [40] N87", false},
        {"E 40] N87", false},
        {"E 40 日本", false},
        {"", true},
        {"E 40\r\n[E 5", false},
        {"E 40\tN87", false},
        {"E 40 \x1b[31mN87", false},
        {"E 40 \x07N87", false},
        {"E 40 \xC2\x9B"
         "1m",
         false},
        {"E 40 \x7f", false},
    };
    for (const auto& [name, accepted] : rows) {
        SCOPED_TRACE(name);
        std::optional<std::string> problem = CoreNameProblem(name);
        EXPECT_EQ(!problem, accepted);
    }
    // Both messages begin with a space.
    EXPECT_EQ(*CoreNameProblem("E [40]"),
              " Название сердечника не может содержать квадратные скобки \"[\" и \"]\": ими в "
              "базе отмечаются названия сердечников");
    EXPECT_EQ(*CoreNameProblem("E 40\tN87"),
              " Название сердечника не может содержать управляющие символы (табуляцию, перевод "
              "строки и т.п.): они испортили бы его запись в базе");
}

// The record keeps its values as typed, comma included, and ends with a blank line.
TEST(CoreRecord, IsComposedCutAndReadBack) {
    EXPECT_EQ(ComposeCoreRecord("E 40/16/12 N87", "40,5", "174.70", "77.0", "1650"),
              "[E 40/16/12 N87]\r\nAe = 40,5\r\nAn = 174.70\r\nle = 77.0\r\nmu = 1650\r\n\r\n");

    // Cutting needs an exact head match, unlike reading. "E 20 N87" removes only its own record
    // and leaves "E 20 N87 Epcos". "E 20" and "" cut nothing. The last record goes even though no
    // blank line follows it.
    struct Row {
        const char* name;
        bool cut;
        std::string after;
    } rows[] = {
        {"E 20 N87", true,
         "[E 20 N87 Epcos]\r\nAe = 31\r\n\r\n[E 30 N87]\r\nAe = 60\r\n\r\n[R 10]\r\nAe = 5\r\n"},
        {"R 10", true,
         "[E 20 N87 Epcos]\r\nAe = 31\r\n\r\n[E 20 N87]\r\nAe = 32\r\n\r\n[E 30 N87]\r\nAe = "
         "60\r\n\r\n"},
        {"E 20 N87 Epcos", true,
         "[E 20 N87]\r\nAe = 32\r\n\r\n[E 30 N87]\r\nAe = 60\r\n\r\n[R 10]\r\nAe = 5\r\n"},
        {"E 20", false, ""},
        {"", false, ""},
    };
    const std::string text =
        "[E 20 N87 Epcos]\r\nAe = 31\r\n\r\n[E 20 N87]\r\nAe = 32\r\n\r\n[E 30 N87]\r\nAe = "
        "60\r\n\r\n[R 10]\r\nAe = 5\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string edited = text;
        EXPECT_EQ(CutCoreRecord(edited, row.name), row.cut);
        // A failed cut must leave the text byte for byte as it was.
        EXPECT_EQ(edited, row.cut ? row.after : text);
    }
}

TEST(CoreDatabase, AddsAndDeletesRecordsInTheFile) {
    // The name's Cyrillic letters go to the file as Windows-1251 bytes, while base.text keeps them
    // as UTF-8.
    MemoryFileSystem fs;
    fs.files["BaseCores.txt"] = "[E 20 N87]\r\nAe = 32\r\n\r\n";
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));

    EXPECT_EQ(AddCoreRecord(fs, base, {"Ш 20 2000НМ", "40,5", "60", "45", "1500"}), std::nullopt);
    EXPECT_EQ(fs.files["BaseCores.txt"],
              "[E 20 N87]\r\nAe = 32\r\n\r\n[\xD8 20 2000\xCD\xCC]\r\nAe = 40,5\r\nAn = 60\r\nle = "
              "45\r\nmu = 1500\r\n\r\n");
    EXPECT_EQ(ListCoreNames(base.text, kOtherShape), Names{"Ш 20 2000НМ"});
    // The file keeps "40,5" as typed, but reading it back gives "40.5".
    EXPECT_EQ(ReadCoreValues(base, "Ш 20 2000НМ").record.Ae, "40.5");

    EXPECT_TRUE(DeleteCoreRecord(fs, base, "E 20 N87"));
    // A second delete of the same name finds no record and returns false.
    EXPECT_FALSE(DeleteCoreRecord(fs, base, "E 20 N87"));
    EXPECT_EQ(fs.files["BaseCores.txt"],
              "[\xD8 20 2000\xCD\xCC]\r\nAe = 40,5\r\nAn = 60\r\nle = 45\r\nmu = 1500\r\n\r\n");
    // After each edit the KeyedText matches the file exactly once encoded, so the window lists
    // what the file holds.
    EXPECT_EQ(EncodeWindows1251(base.text, "x"), fs.files["BaseCores.txt"]);
    // The memory file system records any write made without the folder's lock; none may appear.
    EXPECT_TRUE(fs.unlockedWrites.empty()) << "every rewrite holds the working folder's lock";
}

// A database of Latin letters only, and a name whose Windows-1251 bytes are valid UTF-8 ("РќРљ"
// is "НК" in UTF-8): the file would read back as other letters, so the add is refused and the
// file left as it was; a name of ordinary Cyrillic letters is added.
TEST(CoreDatabase, RefusesANameTheFileWouldReadBackAsOtherLetters) {
    MemoryFileSystem fs;
    fs.files["BaseCores.txt"] = "[E 20 N87]\r\nAe = 32\r\n\r\n";
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    const std::optional<ReadBackProblem> refused =
        AddCoreRecord(fs, base, {"R 25 2500РќРљ", "40", "60", "45", "1500"});
    ASSERT_TRUE(refused.has_value());
    // The write is refused before anything is stored, because reading it back would give different
    // values.
    EXPECT_EQ(refused->kind, ReadBackProblem::Kind::ValuesDiffer);
    EXPECT_EQ(fs.files["BaseCores.txt"], "[E 20 N87]\r\nAe = 32\r\n\r\n");

    ASSERT_EQ(AddCoreRecord(fs, base, {"R 25 2500НМ", "40", "60", "45", "1500"}), std::nullopt);
    EXPECT_TRUE(DeleteCoreRecord(fs, base, "R 25 2500НМ"));
}

// Another program changed the file since this one read it: an add appends to the file as it is
// now, a delete cuts from it, and a core of the new name that appeared meanwhile refuses the add.
TEST(CoreDatabase, EditsTheFileAsItIsNowNotAsItWasRead) {
    MemoryFileSystem fs;
    fs.files["BaseCores.txt"] = "[E 20 N87]\r\nAe = 32\r\n\r\n";
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    const std::string other = "[E 25 N87]\r\nAe = 52\r\n\r\n";
    // The file is appended to behind the KeyedText's back, as another program would do it.
    fs.files["BaseCores.txt"] += other;

    ASSERT_EQ(AddCoreRecord(fs, base, {"E 30 N87", "60", "80", "67", "1900"}), std::nullopt);
    const std::string added = "[E 20 N87]\r\nAe = 32\r\n\r\n" + other +
                              "[E 30 N87]\r\nAe = 60\r\nAn = 80\r\nle = 67\r\nmu = 1900\r\n\r\n";
    EXPECT_EQ(fs.files["BaseCores.txt"], added);
    EXPECT_EQ(base.text, added) << "the window lists the other program's core too";

    // A second outside append brings in a core of the name about to be added.
    fs.files["BaseCores.txt"] += "[E 40 N87]\r\nAe = 1\r\n\r\n";
    const std::string before = fs.files["BaseCores.txt"];
    const std::optional<ReadBackProblem> refused =
        AddCoreRecord(fs, base, {"E 40 N87", "9", "9", "9", "9"});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, ReadBackProblem::Kind::AlreadyInBase);
    EXPECT_EQ(NewCoreProblemMessage("E 40 N87", *refused),
              " Сердечник E 40 N87 уже есть в базе.\nЧтобы изменить его данные, удалите его и "
              "добавьте заново");
    EXPECT_EQ(fs.files["BaseCores.txt"], before);
    // The refused add does not refresh base.text, which still lacks E 40 N87.
    EXPECT_EQ(base.text, added);

    EXPECT_TRUE(DeleteCoreRecord(fs, base, "E 20 N87"));
    // The delete rereads the file, so base.text now holds E 25 and E 40 as well as the added core,
    // minus the deleted record.
    EXPECT_EQ(base.text, before.substr(std::string("[E 20 N87]\r\nAe = 32\r\n\r\n").size()));
}

TEST(CoreDatabase, AFailedOrRefusedWriteChangesNeitherTextNorFile) {
    const std::string original = "[E 20 N87]\r\nAe = 32\r\n\r\n";
    struct Row {
        const char* name;
        bool writeProtected;
        bool lockedElsewhere;
        NewCore core;
        const char* message;
    } rows[] = {
        {"a file that cannot be written",
         true,
         false,
         {"E 30", "1", "2", "3", "4"},
         "защищён от записи"},
        {"a name without a Windows-1251 form",
         false,
         false,
         {"E 30 日本", "1", "2", "3", "4"},
         "Windows-1251"},
        {"a folder locked by another program",
         false,
         true,
         {"E 30", "1", "2", "3", "4"},
         "Файл «BaseCores.txt» не изменён: другая программа (другое окно Zaverin или "
         "zaverin-cli) записывает файлы в этой папке дольше 5 с. Повторите позже."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs;
        fs.files["BaseCores.txt"] = original;
        KeyedText base{"BaseCores.txt", original};
        if (row.writeProtected) fs.readOnly.insert("BaseCores.txt");
        fs.lockedElsewhere = row.lockedElsewhere;
        // Each of these adds must throw FileError, never return a ReadBackProblem, so reaching the
        // next line is a failure.
        try {
            (void)AddCoreRecord(fs, base, row.core);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(base.text, original);
        EXPECT_EQ(fs.files["BaseCores.txt"], original);
        // Deletes fail the same way only where the file or folder blocks writing. The encoding row
        // is left out because deleting an ASCII name meets no encoding problem.
        if (row.writeProtected || row.lockedElsewhere) {
            EXPECT_THROW(DeleteCoreRecord(fs, base, "E 20 N87"), FileError);
            EXPECT_EQ(base.text, original);
            EXPECT_EQ(fs.files["BaseCores.txt"], original);
        }
    }
}

TEST(CoreDatabase, LoadsAnExistingFileWriteProtectedOrNot) {
    MemoryFileSystem fs;
    KeyedText base{"", "before"};
    // With no file, the load fails and leaves the previous text in place.
    EXPECT_FALSE(CanOpenCoreDatabase(fs));
    EXPECT_FALSE(LoadCoreDatabase(fs, base));
    EXPECT_EQ(base.text, "before");
    // Write protection matters only to adding and deleting: the cores can still be chosen.
    fs.files["BaseCores.txt"] = "[E 20]\r\n";
    fs.readOnly.insert("BaseCores.txt");
    // CanOpenCoreDatabase answers whether the file can be edited, so a write-protected file is
    // refused here yet still loads.
    EXPECT_FALSE(CanOpenCoreDatabase(fs));
    EXPECT_TRUE(LoadCoreDatabase(fs, base));
    EXPECT_EQ(base.text, "[E 20]\r\n");
    fs.readOnly.clear();
    EXPECT_TRUE(CanOpenCoreDatabase(fs));
}

TEST(CoreDatabase, ReadsAWindows1251DatabaseFromDisk) {
    // The fixture on disk is a real Windows-1251 file, so the loaded names must come back as UTF-8
    // Cyrillic.
    DiskFileSystem fs(ZAVERIN_FIXTURES_DIR "/catalogue");
    KeyedText base;
    ASSERT_TRUE(LoadCoreDatabase(fs, base));
    EXPECT_EQ(ListCoreNames(base.text, 0), Names{"E 40/16/12 N87 Epcos"});
    EXPECT_EQ(ListCoreNames(base.text, kOtherShape), Names{"Ш 20/10/6 2000НМ"});
    CoreValues v = ReadCoreValues(base, "Ш 20/10/6 2000НМ");
    EXPECT_EQ(v.record.An, "40.5");
    EXPECT_EQ(v.mu, 1500);
}

}  // namespace
}  // namespace zaverin
