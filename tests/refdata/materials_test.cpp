/*
 * Checks how the program reads its materials from its working folder: the list Materials.txt,
 * whose keys Mat1, Mat2 and so on give names in order until the first missing or empty one, and
 * each material's own file, read into MaterialData as a loss table with the figures Bmax, Bmmax
 * and mu. Most tests build the folder as a MemoryFileSystem map of file names to texts, call
 * LoadMaterialList, LoadMaterial, LoadCurrentMaterial or AddMaterial, and then compare the result
 * and the map. Loads fill the data step by step, so a stop keeps what was read before it.
 * AddMaterial writes a material file and its list line together under the folder's lock, or writes
 * nothing.
 */
#include "refdata/materials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persist/keyed_text.h"
#include "support/temp_folder.h"

namespace zaverin {
namespace {

// For each row the folder holds empty material files, since only their presence matters to the
// list, and optionally the list itself; a gap or an empty value ends the list quietly, while a
// listed name without its file ends it with missingFile and a message.
TEST(MaterialList, ListsNamesUpToTheFirstMissingOneAndNamesAMissingFile) {
    struct Row {
        const char* name;
        std::vector<std::string> files;  // material files present besides the list
        const char* list;                // nullptr: no list file
        std::vector<std::string> names;
        std::string missingFile;
        std::string message;
    } rows[] = {
        {"a complete list",
         {"N87 Epcos.txt", "Феррит 2000НМ.txt"},
         "Mat1 = N87 Epcos\r\nMat2 =  Феррит 2000НМ \r\n",
         {"N87 Epcos", "Феррит 2000НМ"},
         "",
         ""},
        {"no list file",
         {"N87 Epcos.txt"},
         nullptr,
         {},
         "Materials.txt",
         "В папке с программой отсутствует файл перечня применяемых в программе материалов."},
        {"Mat2 missing, Mat3 present",
         {"A.txt", "C.txt"},
         "Mat1 = A\r\nMat3 = C\r\n",
         {"A"},
         "",
         ""},
        {"Mat2 empty", {"A.txt", "C.txt"}, "Mat1 = A\r\nMat2 =\r\nMat3 = C\r\n", {"A"}, "", ""},
        {"a listed material without its file",
         {"A.txt", "C.txt"},
         "Mat1 = A\r\nMat2 = B\r\nMat3 = C\r\n",
         {"A"},
         "B.txt",
         "В папке с программой отсутствует файл B.txt"},
        {"an empty list", {}, "", {}, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs;
        for (const std::string& file : row.files) fs.files[file] = "";
        // A null list leaves Materials.txt absent, and that file is then the one reported missing.
        if (row.list) fs.files["Materials.txt"] = row.list;
        MaterialList list = LoadMaterialList(fs);
        EXPECT_EQ(list.names, row.names);
        EXPECT_EQ(list.missingFile, row.missingFile);
        EXPECT_EQ(list.message, row.message);
        // complete() is true exactly when no file was reported missing, even if the list stopped
        // early at a gap.
        EXPECT_EQ(list.complete(), row.missingFile.empty());
    }
}

// Mat2's value B has no CRLF after it, so its lookup throws and LoadMaterialList lets
// KeyLookupError out instead of listing A alone.
TEST(MaterialList, ANameWithoutLineEndStopsTheLoad) {
    MemoryFileSystem fs;
    fs.files["Materials.txt"] = "Mat1 = A\r\nMat2 = B";
    fs.files["A.txt"] = fs.files["B.txt"] = "";
    EXPECT_THROW(LoadMaterialList(fs), KeyLookupError);
}

// Flux points are in mT and frequencies in kHz, each frequency section keying its losses by B_ and
// the flux value; decimal commas, as in 2,5 and 0,49, are read as points.
const char* const kExample =
    "[Flux density]\r\nB1 = 50\r\nB2 = 100\r\nB3 = 200\r\n"
    "[Frequencies]\r\nF1 = 25\r\nF2 = 100\r\n"
    "[F_25]\r\nB_50 = 2,5\r\nB_100 = 11\r\nB_200 = 60\r\n"
    "[F_100]\r\nB_50 = 14\r\nB_100 = 70\r\nB_200 = 380\r\n"
    "Bmax = 0,49\r\nBmmax = 0,35\r\nmu = 2200\r\n";

// Builds a section with keys key1 to keycount and values i times step; Points("Frequencies", "F",
// 20, 5) gives F1 = 5 up to F20 = 100.
std::string Points(const char* section, const char* key, int count, int step) {
    std::string text = std::string("[") + section + "]\r\n";
    for (int i = 1; i <= count; ++i) {
        text += key + std::to_string(i) + " = " + std::to_string(i * step) + "\r\n";
    }
    return text;
}

// One expected table cell by row i and column j.
struct Cell {
    int i, j;
    double value;
};

// The names read in one pass are exactly those that looking up Mat1, Mat2, ... from the start of
// the text gives, however the keys lie.
TEST(MaterialList, ReadsTheNamesInOnePassAsTheLookupsDo) {
    const char* const texts[] = {
        "Mat1 = A\r\nMat2 = B\r\n",
        "Mat10 = Ten\r\nMat1 = One\r\nMat2 = Two\r\n",  // Mat1 lies inside Mat10
        "Mat2 = B\r\nMat1 = A\r\n",                     // any order
        "Mat1 = A\r\nMat3 = C\r\n",                     // a gap ends the list
        "Mat1 = A\r\nMat2 =   \r\nMat3 = C\r\n",        // an empty value ends it
        "Mat01 = Zero\r\nMat1 = A\r\n",                 // a leading zero is another key
        "xMat1y = A\r\nMat2\r\n= B\r\n",                // "=" on a later line
        "Mat1 = A\nMat2 = B\r\n",                       // LF only: the value runs on
        "Mat1 = A\r\nMat2",                             // no "=" after the key
        "MatMat1 = A\r\nMat12 = L\r\nMat2 = B\r\n",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const KeyedText list{"Materials.txt", text};
        std::vector<std::string> byLookup;
        // An absent key and an empty value both come back empty here, so either one ends the
        // names.
        for (int n = 1;; ++n) {
            std::string name = GetValue(list, "Mat" + std::to_string(n));
            if (name.empty()) break;
            byLookup.push_back(name);
        }
        // MaterialNamesOf reads the text once and must give the same names as these repeated
        // lookups, for each of the odd layouts above.
        EXPECT_EQ(MaterialNamesOf(list), byLookup);
    }
    // A last value without its CRLF throws in both reading paths, and the one-pass reader reports
    // the key it stopped at, Mat2.
    const KeyedText unended{"Materials.txt", "Mat1 = A\r\nMat2 = B"};
    EXPECT_THROW(GetValue(unended, "Mat2"), KeyLookupError);
    try {
        MaterialNamesOf(unended);
        ADD_FAILURE() << "no error";
    } catch (const KeyLookupError& e) {
        EXPECT_EQ(e.key(), "Mat2");
    }
}

// A material is a file of the working folder: a name with a path in it is refused, from the
// list, from a design and from the start-up, and no file outside the folder is read.
TEST(MaterialList, RefusesANameWithAPath) {
    // Each name holds a slash, a backslash or two dots in a row; two dots anywhere, as in N87..x,
    // count as a path, while the single dot of 3C90. Ferroxcube below is accepted.
    for (const char* name : {"../N87 Epcos", "/etc/passwd", "sub/N87", "..", "a\\b", "N87..x"}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> problem = MaterialNameProblem(name);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem, "Название материала «" + std::string(name) +
                                "» содержит путь к файлу (\"/\", \"\\\" или \"..\"): файл "
                                "материала должен находиться в папке с программой.");
        MemoryFileSystem fs;
        fs.files["Materials.txt"] = "Mat1 = N87 Epcos\r\nMat2 = " + std::string(name) + "\r\n";
        fs.files["N87 Epcos.txt"] = "Bmax = 0.4\r\nBmmax = 0.3\r\nmu = 2200\r\n";
        // A file does exist under the refused name, filled with 9s, so a stop at Mat2 shows the
        // name was refused rather than not found.
        fs.files[std::string(name) + ".txt"] = "Bmax = 9\r\nBmmax = 9\r\nmu = 9\r\n";
        const MaterialList list = LoadMaterialList(fs);
        EXPECT_EQ(list.names, std::vector<std::string>{"N87 Epcos"});
        EXPECT_EQ(list.message, *problem);
        MaterialData data;
        // Loading by that name directly is refused as well and leaves materialMu at the 0 of fresh
        // data.
        EXPECT_FALSE(LoadMaterial(fs, name, data));
        EXPECT_EQ(data.materialMu, 0) << "nothing read";
    }
    for (const char* name : {"N87 Epcos", "2500НМС1", "3C90. Ferroxcube"}) {
        EXPECT_EQ(MaterialNameProblem(name), std::nullopt) << name;
    }
}

// Every load starts over a table filled by an earlier material, so the expected zeros show the
// table is cleared before reading, and the figures where a load stopped keep the earlier 9, 8 and
// 7.
TEST(Material, LoadsTheLossTableAndFiguresStepByStep) {
    struct Row {
        const char* name;
        std::string file;
        bool loaded;
        int fluxCount, freqCount;
        std::vector<Cell> cells;  // every other cell must be 0
        double Bmax, Bmmax, mu;   // the earlier material's 9, 8, 7 where the load stopped
    } rows[] = {
        {"the example table",
         kExample,
         true,
         3,
         2,
         {{0, 1, 0.05},
          {0, 2, 0.1},
          {0, 3, 0.2},
          {1, 0, 25},
          {2, 0, 100},
          {1, 1, 2.5},
          {1, 2, 11},
          {1, 3, 60},
          {2, 1, 14},
          {2, 2, 70},
          {2, 3, 380}},
         0.49,
         0.35,
         2200},
        {"B3 absent while B4 is present",
         "[Flux density]\r\nB1 = 50\r\nB2 = 100\r\nB4 = 200\r\nBmax = 1\r\nBmmax = 1\r\nmu = "
         "1\r\n",
         true,
         2,
         0,
         {{0, 1, 0.05}, {0, 2, 0.1}},
         1,
         1,
         1},
        {"a frequency written with a comma",
         "[Flux density]\r\nB1 = 50\r\n[Frequencies]\r\nF1 = 2,5\r\n[F_2.5]\r\nB_50 = 7\r\nBmax = "
         "1\r\nBmmax = 1\r\nmu = 1\r\n",
         true,
         1,
         1,
         {{0, 1, 0.05}, {1, 0, 2.5}, {1, 1, 7}},
         1,
         1,
         1},
        {"a flux point written 50.0 with losses keyed B_50",
         "[Flux density]\r\nB1 = 50.0\r\n[Frequencies]\r\nF1 = 25\r\n[F_25]\r\nB_50 = 7\r\nBmax = "
         "1\r\nBmmax = 1\r\nmu = 1\r\n",
         true,
         1,
         1,
         {{0, 1, 0.05}, {1, 0, 25}},
         1,
         1,
         1},
        {"the section of 250 kHz written before that of 25 kHz",
         "[Flux density]\r\nB1 = 50\r\n[Frequencies]\r\nF1 = 25\r\nF2 = 250\r\n[F_250]\r\nB_50 = "
         "900\r\n[F_25]\r\nB_50 = 3\r\nBmax = 1\r\nBmmax = 1\r\nmu = 1\r\n",
         true,
         1,
         2,
         {{0, 1, 0.05}, {1, 0, 25}, {2, 0, 250}, {1, 1, 900}, {2, 1, 900}},
         1,
         1,
         1},
        {"without Bmax",
         "[Flux density]\r\nB1 = 50\r\nBmmax = 1\r\nmu = 1\r\n",
         false,
         1,
         0,
         {{0, 1, 0.05}},
         9,
         8,
         7},
        {"without Bmmax", "Bmax = 0,5\r\nmu = 1\r\n", false, 0, 0, {}, 0.5, 8, 7},
        {"mu inside an earlier word",
         "Bmax = 1\r\nBmmax = 1\r\nmurata = 3\r\nmu = 2000\r\n",
         true,
         0,
         0,
         {},
         1,
         1,
         3},
        {"more points than the table holds",
         Points("Flux density", "B", 10, 10) + Points("Frequencies", "F", 20, 5) +
             "Bmax = 1\r\nBmmax = 1\r\nmu = 1\r\n",
         true,
         9,
         19,
         {{0, 1, 0.01}, {0, 2, 0.02}, {0, 3, 0.03}, {0, 4, 0.04}, {0, 5, 0.05}, {0, 6, 0.06},
          {0, 7, 0.07}, {0, 8, 0.08}, {0, 9, 0.09}, {1, 0, 5},    {2, 0, 10},   {3, 0, 15},
          {4, 0, 20},   {5, 0, 25},   {6, 0, 30},   {7, 0, 35},   {8, 0, 40},   {9, 0, 45},
          {10, 0, 50},  {11, 0, 55},  {12, 0, 60},  {13, 0, 65},  {14, 0, 70},  {15, 0, 75},
          {16, 0, 80},  {17, 0, 85},  {18, 0, 90},  {19, 0, 95}},
         1,
         1,
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs;
        fs.files["M.txt"] = row.file;
        MaterialData data;
        // The earlier material: 5.0 in every cell and both counts 4.
        for (auto& line : data.lossTable) line.fill(5.0);  // an earlier material
        data.fluxCount = 4;
        data.freqCount = 4;
        data.Bmax = 9;
        data.Bmmax = 8;
        data.materialMu = 7;

        // Row zero holds flux points in tesla and column zero the frequencies, so in the example
        // lossTable[1][1] is 2.5, the loss at 25 kHz and 50 mT. The other rows show that a missing
        // B3 stops the points at two, that F_25 is found first inside the earlier [F_250] section,
        // giving 900 to both rows, that the mu key is matched inside murata, and that ten and
        // twenty points are cut to 9 and 19.
        EXPECT_EQ(LoadMaterial(fs, "M", data), row.loaded);
        EXPECT_EQ(data.fluxCount, row.fluxCount);
        EXPECT_EQ(data.freqCount, row.freqCount);
        // Checks every cell of the kRows by kColumns table, not only the listed ones.
        for (int i = 0; i < MaterialData::kRows; ++i) {
            for (int j = 0; j < MaterialData::kColumns; ++j) {
                double expected = 0;
                for (const Cell& c : row.cells) {
                    if (c.i == i && c.j == j) expected = c.value;
                }
                EXPECT_DOUBLE_EQ(data.lossTable[i][j], expected) << i << "," << j;
            }
        }
        EXPECT_EQ(data.Bmax, row.Bmax);
        EXPECT_EQ(data.Bmmax, row.Bmmax);
        EXPECT_EQ(data.materialMu, row.mu);
    }
}

// A material with no file returns false before anything is cleared: the earlier cell of 42, the
// count and mu all stay.
TEST(Material, AMissingFileLeavesTheDataAsItWas) {
    MemoryFileSystem fs;
    MaterialData data;
    data.lossTable[1][1] = 42;
    data.fluxCount = 1;
    data.materialMu = 2200;
    EXPECT_FALSE(LoadMaterial(fs, "Missing", data));
    EXPECT_EQ(data.lossTable[1][1], 42);
    EXPECT_EQ(data.fluxCount, 1);
    EXPECT_EQ(data.materialMu, 2200);
}

// mu = 2000 has no CRLF, so its lookup throws after the flux point and Bmmax were already stored.
TEST(Material, AFigureWithoutLineEndStopsTheLoadAfterTheTable) {
    MemoryFileSystem fs;
    fs.files["M.txt"] = "[Flux density]\r\nB1 = 50\r\nBmax = 1\r\nBmmax = 1\r\nmu = 2000";
    MaterialData data;
    EXPECT_THROW(LoadMaterial(fs, "M", data), KeyLookupError);
    EXPECT_EQ(data.fluxCount, 1);
    EXPECT_EQ(data.Bmmax, 1);
}

// LoadCurrentMaterial takes the current name by reference; when that material does not load, the
// name is set to N87 Epcos and the example table is loaded with mu 2200, and when N87 fails too it
// returns false with the name still switched and mu 0.
TEST(Material, StartUpFallsBackToN87) {
    struct Row {
        const char* name;
        const char* mater;
        bool n87Present;
        const char* materAfter;
        bool loaded;
        double mu;
    } rows[] = {
        {"a loadable material", "Феррит", true, "Феррит", true, 1000},
        {"a material without its file", "Lost", true, "N87 Epcos", true, 2200},
        {"a material without mu", "Broken", true, "N87 Epcos", true, 2200},
        {"neither loads", "Lost", false, "N87 Epcos", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFileSystem fs;
        fs.files["Феррит.txt"] = "Bmax = 1\r\nBmmax = 1\r\nmu = 1000\r\n";
        fs.files["Broken.txt"] = "Bmax = 1\r\nBmmax = 1\r\n";
        if (row.n87Present) fs.files["N87 Epcos.txt"] = kExample;
        std::string mater = row.mater;
        MaterialData data;
        EXPECT_EQ(LoadCurrentMaterial(fs, mater, data), row.loaded);
        EXPECT_EQ(mater, row.materAfter);
        EXPECT_EQ(data.materialMu, row.mu);
    }
}

// Reads the fixture catalogue from disk, stored in Windows-1251, and compares its names with the
// strings written here; the second material's loss at its first frequency and flux is 40.
TEST(Material, ReadsTheWindows1251CatalogueFromDisk) {
    DiskFileSystem fs(ZAVERIN_FIXTURES_DIR "/catalogue");
    MaterialList list = LoadMaterialList(fs);
    EXPECT_TRUE(list.complete());
    ASSERT_EQ(list.names, (std::vector<std::string>{"N87 Epcos", "Феррит 2000НМ"}));
    MaterialData data;
    ASSERT_TRUE(LoadMaterial(fs, list.names[1], data));
    EXPECT_EQ(data.materialMu, 2000);
    EXPECT_EQ(data.Bmax, 0.38);
    EXPECT_EQ(data.lossTable[1][1], 40);
}

// A listed material's file that is there but cannot be read is named with the reason, never
// called missing.
TEST(MaterialList, NamesTheCauseOfAListedFileThatCannotBeRead) {
    // A real folder is needed for the pipe and the directory made below.
    testing::TempFolder folder;
    folder.Write("Materials.txt", "Mat1 = N87 Epcos\r\nMat2 = Pipe\r\nMat3 = Folder\r\n");
    folder.Write("N87 Epcos.txt", "Bmax = 0.4\r\nBmmax = 0.3\r\nmu = 2200\r\n");
    // mkfifo makes Pipe.txt a named pipe, and Folder.txt is made a directory: both names exist,
    // but neither is a regular file.
    ASSERT_EQ(::mkfifo((folder.path() / "Pipe.txt").c_str(), 0644), 0);
    std::filesystem::create_directory(folder.path() / "Folder.txt");
    DiskFileSystem fs(folder.path());
    MaterialList list = LoadMaterialList(fs);
    EXPECT_EQ(list.names, std::vector<std::string>{"N87 Epcos"});
    // The list stops at the pipe and reports it as not a regular file instead of calling it
    // missing.
    EXPECT_EQ(list.missingFile, "Pipe.txt");
    EXPECT_EQ(list.message,
              "Файл «Pipe.txt» не удается прочитать: это не обычный файл (папка, канал или "
              "устройство).");
    // Listing Folder second shows the directory gets the same cause.
    folder.Write("Materials.txt", "Mat1 = N87 Epcos\r\nMat2 = Folder\r\n");
    list = LoadMaterialList(fs);
    EXPECT_EQ(list.missingFile, "Folder.txt");
    EXPECT_NE(list.message.find("это не обычный файл"), std::string::npos) << list.message;
}

// A new material, named by imported data: the name takes the loader's rule and the list's, and
// the material's file and its line in the list are written together or not at all.
TEST(NewMaterial, HostileNamesAreRefusedAndNothingIsWritten) {
    // Fragments of three refusal messages: a path in the name, control characters in it, and a
    // name the list could not give back.
    const std::string pathMessage = "» содержит путь к файлу";
    const std::string control = "» содержит управляющие символы: его нельзя внести в перечень";
    const std::string notReadBack = "» не читался бы из перечня Materials.txt под этим названием";
    struct Row {
        const char* what;
        std::string name;
        std::string message;  // a part of it
    };
    // The zero-byte name is built with an explicit length of 7, so the byte stays in the string.
    const Row rows[] = {
        {"a path up and out", "../../escape", pathMessage},
        {"an absolute path", "/tmp/zaverin-escape", pathMessage},
        {"the folder above", "..", pathMessage},
        {"a backslash", "a\\b", pathMessage},
        {"a zero byte", std::string("cut\0off", 7), "«" + std::string("cut\0off", 7) + control},
        {"CR LF and a list line", "A\r\nMat9 = B", "«A\r\nMat9 = B" + control},
        {"a terminal's escape", "\x1b[31mRed", "«\x1b[31mRed" + control},
        {"a bell",
         "\x07"
         "Bell",
         control},
        {"a character without a Windows-1251 form", "N87 日本",
         "Символ «日» в названии материала нельзя записать в перечень материалов"},
        {"spaces at its start", " Spaced", notReadBack},
        {"spaces at its end", "Spaced ", notReadBack},
        {"an empty name", "", notReadBack},
        {"a listed name", "N87 Epcos", "материал «N87 Epcos» уже есть"},
        {"an unlisted file of that name", "Orphan", "материал «Orphan» уже есть"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MemoryFileSystem fs;
        fs.files["Materials.txt"] = "Mat1 = N87 Epcos\r\n";
        fs.files["N87 Epcos.txt"] = "Bmax = 0.4\r\nBmmax = 0.3\r\nmu = 2200\r\n";
        fs.files["Orphan.txt"] = "";
        // Snapshot of the folder; after any refusal the whole map must still equal it.
        const auto before = fs.files;
        // AddMaterial returns the problem text when it refuses, and nothing when it has written
        // both files.
        const std::optional<std::string> problem = AddMaterial(fs, row.name, "mu = 1\r\n");
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(row.message), std::string::npos) << *problem;
        EXPECT_TRUE(fs.files == before) << "nothing is written";
    }
}

TEST(NewMaterial, FileAndListingAreWrittenTogether) {
    const std::string table = "Bmax = 0.40\r\nBmmax = 0.32\r\nmu = 2100\r\n";
    MemoryFileSystem fs;
    // The list ends in CR without LF; the expected text below shows the line feed completed before
    // Mat2 is appended.
    fs.files["Materials.txt"] = "Mat1 = N87 Epcos\r";  // the last line without its line feed
    fs.files["N87 Epcos.txt"] = "Bmax = 0.4\r\nBmmax = 0.3\r\nmu = 2200\r\n";
    EXPECT_EQ(AddMaterial(fs, "M1 Maker", table), std::nullopt);
    EXPECT_EQ(fs.files["Materials.txt"], "Mat1 = N87 Epcos\r\nMat2 = M1 Maker\r\n");
    EXPECT_EQ(fs.files["M1 Maker.txt"], table);
    // unlockedWrites records any write made without the folder's lock, so it must stay empty.
    EXPECT_TRUE(fs.unlockedWrites.empty()) << "both are written under the folder's lock";
    EXPECT_EQ(LoadMaterialList(fs).names, (std::vector<std::string>{"N87 Epcos", "M1 Maker"}));

    // An empty key in the list would hide the new line: refused.
    fs.files["Materials.txt"] = "Mat1 = N87 Epcos\r\nMat2 =\r\nMat3 = M1 Maker\r\n";
    // Mat2 is empty, so the list ends there and any new line after it would never be read; the add
    // is refused with the message below.
    const std::optional<std::string> hidden = AddMaterial(fs, "M2 Maker", table);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(*hidden,
              "Материал «M2 Maker» не читался бы из перечня Materials.txt под этим названием "
              "(пустое название, пробелы по краям, ключ Mat в названии или пустой ключ в "
              "перечне): измените название или исправьте перечень.");

    // A list that cannot be written takes the new file back; a folder another program holds
    // changes nothing.
    fs.files["Materials.txt"] = "Mat1 = N87 Epcos\r\n";
    // Materials.txt cannot be written: AddMaterial throws, and the new material file is taken
    // back.
    fs.readOnly.insert("Materials.txt");
    EXPECT_THROW(AddMaterial(fs, "M2 Maker", table), FileError);
    EXPECT_EQ(fs.files.count("M2 Maker.txt"), 0u) << "neither the file nor its listing";
    fs.readOnly.clear();
    // Another program holding the folder's lock makes the add throw, and the folder is left as it
    // was.
    fs.lockedElsewhere = true;
    EXPECT_THROW(AddMaterial(fs, "M2 Maker", table), FileError);
    EXPECT_EQ(fs.files.count("M2 Maker.txt"), 0u);
    EXPECT_EQ(fs.files["Materials.txt"], "Mat1 = N87 Epcos\r\n");
}

}  // namespace
}  // namespace zaverin
