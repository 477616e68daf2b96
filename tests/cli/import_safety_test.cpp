// What `import-mas --write` takes from the data and the arguments: hostile names write nothing,
// inside the working folder or outside it, and reach the terminal escaped; a folder another
// program holds changes nothing; the command line's writes clean up after killed writers. And the
// command line's other guards: arguments echoed escaped, a file that is no design refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "persist/file_system.h"

namespace zaverin {
namespace {

namespace fs = std::filesystem;
using namespace cli_test;

const std::string kMas = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";

// Whether a text holds a control byte other than the line feed and the carriage return that
// ends a line before it: what would act on a terminal.
bool HasRawControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if ((c < 0x20 && !lineEnd) || c == 0x7F) return true;
    }
    return false;
}

// A MAS material entry found by `alias`, named `jsonName` (a JSON string's inside), made by
// `maker` (none when empty), with usable loss data and the permeability `mu`.
std::string MaterialLine(const std::string& alias, const std::string& jsonName,
                         const std::string& maker = "", double mu = 2000) {
    std::string line = R"({"name": ")" + jsonName + R"(", "aliases": [")" + alias + R"("])";
    if (!maker.empty()) line += R"(, "manufacturerInfo": {"name": ")" + maker + R"("})";
    return line + R"(, "permeability": {"initial": [{"temperature": 25, "value": )" +
           std::to_string(mu) +
           R"(}]}, "saturation": [{"magneticFluxDensity": 0.4, "temperature": 100}],)"
           R"( "volumetricLosses": {"default": [{"method": "steinmetz", "ranges": [{"k": 2.0,)"
           R"( "alpha": 1.2, "beta": 2.5, "minimumFrequency": 1, "maximumFrequency": 500000}]}]}})"
           "\n";
}

// An E core entry named `name` with the dimensions (mm) A, B, C, D, E, F.
std::string ShapeLine(const std::string& name, std::vector<double> d) {
    const char* letters[] = {"A", "B", "C", "D", "E", "F"};
    std::string line = R"({"name": ")" + name + R"(", "family": "e", "dimensions": {)";
    for (std::size_t i = 0; i < 6; ++i) {
        if (i) line += ", ";
        line += std::string("\"") + letters[i] + "\": " + std::to_string(d[i] / 1000);
    }
    return line + "}}\n";
}

const std::vector<double> kE42 = {42, 21, 15, 15, 30, 12};

TEST(ImportSafety, HostileMaterialNamesWriteNothingAnywhere) {
    DataFolder data;
    const std::string absolute =
        (fs::temp_directory_path() / ("zaverin-escape-" + std::to_string(::getpid()))).string();
    struct Row {
        const char* alias;
        std::string jsonName;
        std::vector<fs::path> outside;  // where the old importer wrote
    };
    const std::vector<Row> rows = {
        {"up", "../../escape", {data.path() / "../../escape.txt"}},
        {"absolute", absolute, {absolute + ".txt"}},
        {"parent", "..", {data.path() / "...txt"}},
        {"backslash", R"(a\\b)", {data.path() / "a\\b.txt"}},
        {"nul", R"(cut\u0000off)", {data.path() / "cut"}},
        {"crlf", R"(A\r\nMat20 = B)", {}},
        {"escape", R"(\u001b[31mRed)", {}},
        {"bell", R"(\u0007Bell)", {}},
    };
    std::string lines;
    for (const Row& row : rows) lines += MaterialLine(row.alias, row.jsonName);
    const fs::path materials = data.path() / "hostile.ndjson";
    std::ofstream(materials, std::ios::binary) << lines;
    const auto before = data.Snapshot();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alias);
        const RunResult r = RunCli({"--dir", data.path().string(), "import-mas", "--materials",
                                    materials.string(), "--material", row.alias, "--write"});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_FALSE(HasRawControl(r.err)) << r.err;
        EXPECT_FALSE(HasRawControl(r.out));
        EXPECT_TRUE(data.Snapshot() == before) << "nothing is written in the folder";
        for (const fs::path& path : row.outside) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
        }
    }
    const RunResult escaped = RunCli({"--dir", data.path().string(), "import-mas", "--materials",
                                      materials.string(), "--material", "escape", "--write"});
    EXPECT_EQ(escaped.err,
              "zaverin-cli: Название материала «\\u001b[31mRed» содержит управляющие символы: его "
              "нельзя внести в перечень материалов.\n");
    const RunResult up = RunCli({"--dir", data.path().string(), "import-mas", "--materials",
                                 materials.string(), "--material", "up", "--write"});
    EXPECT_NE(up.err.find("Название материала «../../escape» содержит путь к файлу"),
              std::string::npos)
        << up.err;
}

// A core's name is the shape asked for and the material's name: the window's add rules hold, so
// `calc` never computes with a value read from inside a name.
TEST(ImportSafety, HostileCoreNamesWriteNothing) {
    DataFolder data;
    const fs::path shapes = data.path() / "hostile_shapes.ndjson";
    const fs::path materials = data.path() / "hostile_materials.ndjson";
    std::ofstream(shapes, std::ios::binary)
        << ShapeLine("E 42 mu = 5", kE42) << ShapeLine("E 42\\u001bc", kE42)
        << ShapeLine("E 42 [x]", kE42) << ShapeLine("E 42/21/15", kE42)
        << ShapeLine("E 0", {42, 21, 0, 15, 30, 12})
        << ShapeLine("E open", {42, 21, 15, 15, 30, 31});
    std::ofstream(materials, std::ios::binary)
        << MaterialLine("M1", "M1", "Maker") << MaterialLine("esc", R"(M\u001b7)", "Maker");
    struct Row {
        std::string shape, material, message;
    };
    const std::vector<Row> rows = {
        {"E 42 mu = 5", "M1", "содержит сочетание букв \"mu\""},
        {"E 42\x1b"
         "c",
         "M1", "управляющие символы"},
        {"E 42 [x]", "M1", "квадратные скобки"},
        {"E 42/21/15", "esc", "управляющие символы"},
        {"E 0", "M1", "размеры формы «E 0» не дают сердечника"},
        {"E open", "M1", "размеры формы «E open» не дают сердечника"},
    };
    const auto before = data.Snapshot();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape);
        for (const bool write : {false, true}) {
            std::vector<std::string> args = {
                "--dir",         data.path().string(), "import-mas",       "--shapes",
                shapes.string(), "--materials",        materials.string(), "--shape",
                row.shape,       "--material",         row.material};
            if (write) args.push_back("--write");
            const RunResult r = RunCli(args);
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
            EXPECT_TRUE(r.out.empty()) << "no record is printed";
            EXPECT_FALSE(HasRawControl(r.err)) << r.err;
        }
        EXPECT_TRUE(data.Snapshot() == before);
    }
    // The sound name next to them is added.
    const RunResult added = RunCli({"--dir", data.path().string(), "import-mas", "--shapes",
                                    shapes.string(), "--materials", materials.string(), "--shape",
                                    "E 42/21/15", "--material", "M1", "--write"});
    EXPECT_EQ(added.status, 0) << added.err;
}

TEST(ImportSafety, ARefusedMaterialSaysWhy) {
    DataFolder data;
    const fs::path materials = data.path() / "odd.ndjson";
    std::ofstream(materials, std::ios::binary) << MaterialLine("Z", "Z", "Lab", 0);
    const RunResult r = RunCli({"--dir", data.path().string(), "import-mas", "--materials",
                                materials.string(), "--material", "Z"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "zaverin-cli: начальная проницаемость материала «Z» (0) вне пределов от 1 до 10^9\n");
}

// A folder whose lock another program holds: the writer waits, says so, and the file is the
// same to the byte.
TEST(ImportSafety, AHeldLockGivesTheMessageAndChangesNothing) {
    DataFolder data;
    const auto before = data.Snapshot();
    DiskFileSystem other(data.path());
    const FolderLock held = other.LockFolder("BaseCores.txt");
    const RunResult r =
        RunCli({"--dir", data.path().string(), "import-mas", "--shapes",
                kMas + "small_shapes.ndjson", "--materials", kMas + "small_materials.ndjson",
                "--shape", "R 40/24/16", "--material", "M1", "--write"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "zaverin-cli: Файл «BaseCores.txt» не изменён: другая программа (другое окно "
              "Zaverin или zaverin-cli) записывает файлы в этой папке дольше 5 с. Повторите "
              "позже.\n");
    auto after = data.Snapshot();
    after.erase(kFolderLockFileName);  // the other program's, while it holds the lock
    EXPECT_TRUE(after == before);
}

// The command line's writing command removes what a killed writer left behind, under the rule
// the window's start-up keeps; printing alone changes nothing.
TEST(ImportSafety, WritingRemovesStaleTemporaryFiles) {
    DataFolder data;
    const std::string stale =
        ".zaverin-" + std::to_string(std::numeric_limits<int>::max()) + "-1.tmp";
    std::ofstream(data.path() / stale) << "partial";
    fs::last_write_time(data.path() / stale,
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::vector<std::string> args = {"--dir",
                                     data.path().string(),
                                     "import-mas",
                                     "--materials",
                                     kMas + "small_materials.ndjson",
                                     "--material",
                                     "M1"};
    EXPECT_EQ(RunCli(args).status, 0);
    EXPECT_TRUE(fs::exists(data.path() / stale));
    args.push_back("--write");
    EXPECT_EQ(RunCli(args).status, 0);
    EXPECT_FALSE(fs::exists(data.path() / stale));
}

// What the user typed comes back escaped on standard error, as the data's names do.
TEST(CommandLineArguments, AreEchoedEscaped) {
    DataFolder data;
    const std::string dir = data.path().string();
    const struct {
        std::vector<std::string> args;
        const char* err;
    } rows[] = {
        {{"--dir", dir, "calc", "none\x1b[2J.sav"},
         "не удается прочитать файл «none\\u001b[2J.sav»"},
        {{"--dir", dir, "calc", "--set",
          "K\x1b"
          "c=1"},
         "неизвестный ключ «K\\u001bc»"},
        {{"--dir", dir, "calc", "--set", "\x07"}, "после --set нужно KEY=VALUE, а не «\\u0007»"},
        {{"--dir", dir, "calc\x07"}, "неизвестная команда «calc\\u0007»"},
        {{"--dir",
          dir + "/no\x1b"
                "c",
          "calc"},
         "/no\\u001bc»"},
    };
    for (const auto& row : rows) {
        const RunResult r = RunCli(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
        EXPECT_FALSE(HasRawControl(r.err)) << r.err;
    }
}

// The settings files beside the designs are no designs: calc refuses them as the window's Load
// does, instead of computing "nan" from empty inputs.
TEST(CommandLineCalc, RefusesAFileThatIsNoDesign) {
    DataFolder data;
    const fs::path check = data.path() / "ZaverinCheck.ini";
    std::ofstream(check, std::ios::binary) << "[CHECK_DATA]\r\ncoss\t= 200\r\nloads\t= 100\r\n";
    const RunResult r = RunCli({"--dir", data.path().string(), "calc", check.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zaverin-cli: Файл «" + check.string() +
                         "» не является файлом исходных данных: после [INI_DATA] в нем нет ни "
                         "одного их значения. Исходные данные не изменены.\n");
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace zaverin
