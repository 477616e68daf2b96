/*
 * Runs zaverin-cli's commands calc, plot and import-mas in-process through RunCli against a fresh
 * DataFolder per test, and checks the exit status, printed values, the messages on standard error,
 * and the folder's files through Snapshot, a map from file name to contents. Most tests compare a
 * snapshot taken before a run with one after it, to show which commands leave the folder as it was
 * and which add to it. The import-mas tests depend on call order: a record must be written before
 * calc can select it, and a second write of the same record is refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "cli_test_support.h"

namespace zaverin {
namespace {

namespace fs = std::filesystem;
using namespace cli_test;

// The diameter is given as "0,7" with a comma, and the expected message shows it read as 0.7 and
// then replaced by the standard 0.71, which is also what d11 prints.
TEST(CommandLineCalc, ComputesWhatTheWindowShowsAndWritesNothing) {
    DataFolder data;
    // Taken before the run so that the comparison at the end shows calc left every file of the
    // folder unchanged.
    const auto before = data.Snapshot();
    RunResult r = RunCli({"--dir", data.path().string(), "calc", "--set", "core=ETD 34/17/11 N87",
                          "--set", "yes_d=1", "--set", "d11=0,7"});
    // Streaming r.err on failure shows why the run did not finish.
    EXPECT_EQ(r.status, cli::kExitComputed) << r.err;
    EXPECT_EQ(r.Value("core"), "ETD 34/17/11 N87 Epcos");
    EXPECT_EQ(r.Value("Ae"), "97.21");
    EXPECT_EQ(r.Value("le"), "79.3");
    EXPECT_EQ(r.Value("Pload"), "216.0");
    EXPECT_EQ(r.Value("d11"), "0.71");
    EXPECT_EQ(r.Value("Lm_unit"), "мкГн");
    EXPECT_NE(r.Value("N1"), "");
    // The replaced diameter's message goes to standard error as "caption: text".
    EXPECT_NE(r.err.find("Внимание!: Указанный желаемый диаметр 0.7 мм заменен на ближайший "
                         "стандартный диаметр 0.71 мм"),
              std::string::npos);
    EXPECT_EQ(data.Snapshot(), before);
}

TEST(CommandLineCalc, ReadsADesignFileInPlaceOfTheAutosave) {
    DataFolder data;
    const fs::path design = data.path() / "mine.sav";
    {
        std::ofstream f(design, std::ios::binary);
        // An INI-style design with CRLF line ends and tab-aligned keys, holding only three of the
        // inputs.
        f << "[INI_DATA]\r\ncore\t= ETD 39/20/13 N87\r\nFr\t= 80\r\nvypr1\t= 2\r\n";
    }
    // The design path follows the command as a positional argument; with --json the output is
    // checked by substring rather than through r.Value.
    RunResult r = RunCli({"--dir", data.path().string(), "calc", design.string(), "--json"});
    // The empty inputs make some results "nan": the run says which inputs are no quantities.
    EXPECT_EQ(r.status, cli::kExitStopped) << r.err;
    // An empty input is named with its empty value between «», and this stops the run.
    EXPECT_NE(r.err.find("недопустимые исходные данные Bm = «»"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"core\":\"ETD 39/20/13 N87 Epcos\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"Fr\":\"80\""), std::string::npos);
    EXPECT_NE(r.out.find("\"plot\":{\"kLlast\":"), std::string::npos);
    // Keys missing from the file are emptied, as a loaded design's are.
    EXPECT_NE(r.out.find("\"Bm\":\"\""), std::string::npos);
}

// Control characters of data and design values (a terminal's escape sequences) are printed
// escaped in the text output, as in JSON, and in the messages on standard error.
TEST(CommandLineCalc, PrintsControlCharactersEscaped) {
    DataFolder data;
    const fs::path design = data.path() / "escape.sav";
    {
        std::ofstream f(design, std::ios::binary);
        // Puts a terminal title sequence ended by BEL into core and a clear-screen sequence into
        // Fr, so both the data file path and the design path are exercised.
        f << "[INI_DATA]\r\ncore\t= \x1b]0;title\x07E 40/16/12\r\nFr\t= 100\x1b[2J\r\n";
    }
    RunResult r = RunCli(
        {"--dir", data.path().string(), "calc", design.string(), "--set", "U2_1=24\x1b[31m\\"});
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no escape character reaches the terminal";
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.err.find('\x07'), std::string::npos);
    EXPECT_EQ(r.Value("Fr"), "100\\u001b[2J");
    EXPECT_EQ(r.Value("U2_1"), "24\\u001b[31m\\\\");
    // A named pipe in place of a data file is refused without waiting for a writer.
    fs::remove(data.path() / "Wire.txt");
    // Opening a FIFO for reading blocks until a writer opens it, so a run that tried to read it
    // would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((data.path() / "Wire.txt").c_str(), 0644), 0);
    RunResult pipe = RunCli({"--dir", data.path().string(), "calc"});
    // Same usage status as a missing folder or an unreadable design.
    EXPECT_EQ(pipe.status, cli::kExitUsage);
    EXPECT_NE(pipe.err.find("«Wire.txt» не удается прочитать: это не обычный файл"),
              std::string::npos)
        << pipe.err;
}

TEST(CommandLineCalc, ExitStatuses) {
    DataFolder data;
    const std::string dir = data.path().string();
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* err;
    };
    // Each row is one run: the status it must end with and a substring its standard error must
    // contain.
    const std::vector<Row> rows = {
        {"drop warning",
         {"--dir", dir, "calc", "--set", "Rds=10"},
         cli::kExitStopped,
         "Падение на транзисторах"},
        {"unknown key", {"--dir", dir, "calc", "--set", "Foo=1"}, cli::kExitUsage, "Foo"},
        {"set without value", {"--dir", dir, "calc", "--set"}, cli::kExitUsage, "KEY=VALUE"},
        {"no command", {"--dir", dir}, cli::kExitUsage, "calc, plot, check, spice или import-mas"},
        {"unreadable design",
         {"--dir", dir, "calc", "nothing-here.sav"},
         cli::kExitUsage,
         "nothing-here.sav"},
        {"missing folder", {"--dir", dir + "/none", "calc"}, cli::kExitUsage, "none"},
        {"plot without output", {"--dir", dir, "plot"}, cli::kExitUsage, "-o"},
        // An input that cannot be a quantity makes results non-finite: named, and status 3.
        {"a zero frequency",
         {"--dir", dir, "calc", "--set", "Fr=0"},
         cli::kExitStopped,
         "недопустимые исходные данные Fr = «0»"},
        {"a frequency that is no number",
         {"--dir", dir, "calc", "--set", "Fr=abc"},
         cli::kExitStopped,
         "Fr = «abc»"},
        // A material name with a path is refused: the fallback material is used instead.
        {"a material outside the folder",
         {"--dir", dir, "calc", "--set", "mater=../N87 Epcos"},
         cli::kExitComputed,
         "Название материала «../N87 Epcos» содержит путь к файлу"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunResult r = RunCli(row.args);
        EXPECT_EQ(r.status, row.status) << r.err;
        // The substring is required for every row, including the kExitComputed one, so a refused
        // material name is reported on standard error even though the calculation finishes.
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
    }
}

// Each block builds its own DataFolder, so the file removed in one block is still present in the
// other.
TEST(CommandLineCalc, MissingDataFiles) {
    {
        DataFolder data;
        fs::remove(data.path() / "Materials.txt");
        RunResult r = RunCli({"--dir", data.path().string(), "calc"});
        // A missing material list is a usage failure, and the run does not go on to a calculation.
        EXPECT_EQ(r.status, cli::kExitUsage);
        EXPECT_NE(r.err.find("перечня применяемых в программе материалов"), std::string::npos);
    }
    {
        DataFolder data;
        fs::remove(data.path() / "BaseCores.txt");
        RunResult r = RunCli({"--dir", data.path().string(), "calc"});
        // A missing core base stops the calculation but still prints output, in which N1 has no
        // value.
        EXPECT_EQ(r.status, cli::kExitStopped);
        EXPECT_NE(r.err.find("базы данных сердечников"), std::string::npos);
        EXPECT_EQ(r.Value("N1"), "");
    }
}

#ifdef ZAVERIN_CLI_PLOT
// Built only when ZAVERIN_CLI_PLOT is defined. SVG is text, so the picture is checked by looking
// for one of its labels.
TEST(CommandLinePlot, WritesThePictureOfACompletedCalculationOnly) {
    DataFolder data;
    const std::string dir = data.path().string();
    const fs::path svg = data.path() / "curve.svg";
    RunResult r = RunCli({"--dir", dir, "plot", "--set", "Fr=100", "-o", svg.string()});
    ASSERT_EQ(r.status, cli::kExitComputed) << r.err;
    std::ifstream in(svg, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Частота контроллера не менее"), std::string::npos);

    const fs::path png = data.path() / "stopped.png";
    // Rds=10 is the same input that stops calc in ExitStatuses; the plot command then ends with
    // the same status and writes no file.
    r = RunCli({"--dir", dir, "plot", "--set", "Rds=10", "-o", png.string()});
    EXPECT_EQ(r.status, cli::kExitStopped);
    EXPECT_FALSE(fs::exists(png)) << "no curve, no picture";
}
#endif

// Order matters here: the calc at the end of the first part can select the core only because the
// --write run added it, and the repeated --write run is refused because that record now exists.
TEST(CliImportMas, PrintsOrAddsACoreAndAMaterialOnlyWithWrite) {
    DataFolder folder;
    const std::string mas = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";
    const std::vector<std::string> core = {"--dir",
                                           folder.path().string(),
                                           "import-mas",
                                           "--shapes",
                                           mas + "small_shapes.ndjson",
                                           "--materials",
                                           mas + "small_materials.ndjson",
                                           "--shape",
                                           "R 40/24/16",
                                           "--material",
                                           "M1"};
    const auto before = folder.Snapshot();
    RunResult printed = RunCli(core);
    EXPECT_EQ(printed.status, 0) << printed.err;
    // The record and the set's winding geometry, with the line ends of the data files.
    EXPECT_EQ(printed.out.substr(0, printed.out.find("[R 40/24/16]")),
              "[R 40/24/16 M1 Maker]\r\nAe = 125.25\r\nAn = 316.67\r\nle = 96.3\r\n"
              "mu = 2100\r\n\r\n");
    EXPECT_NE(printed.out.find("[R 40/24/16]\r\nbobbin = 0\r\nbw = 75.40\r\n"), std::string::npos)
        << printed.out;
    EXPECT_EQ(folder.Snapshot(), before) << "printing writes nothing";

    std::vector<std::string> write = core;
    write.push_back("--write");
    RunResult added = RunCli(write);
    EXPECT_EQ(added.status, 0) << added.err;
    const std::string base = folder.Snapshot().at("BaseCores.txt");
    // The folder's base grows by exactly the printed record, appended after the old contents.
    EXPECT_EQ(base, before.at("BaseCores.txt") +
                        "[R 40/24/16 M1 Maker]\r\nAe = 125.25\r\nAn = 316.67\r\nle = 96.3\r\n"
                        "mu = 2100\r\n\r\n");
    // The shipped geometry file has the ring's set already: it is left as it is, and said so.
    EXPECT_EQ(folder.Snapshot().at("CoreGeometry.txt"), before.at("CoreGeometry.txt"));
    EXPECT_NE(added.err.find("уже есть размеры обмотки «R 40/24/16»"), std::string::npos)
        << added.err;
    // The same core again would be shadowed by the first: refused, nothing written.
    RunResult again = RunCli(write);
    // Refusals by import-mas end with status 2, the same status as every bad call checked below.
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("уже есть"), std::string::npos) << again.err;
    EXPECT_EQ(folder.Snapshot().at("BaseCores.txt"), base);
    // The core computes with the new record: it is selectable by name.
    RunResult calc =
        RunCli({"--dir", folder.path().string(), "calc", "--set", "core=R 40/24/16 M1 Maker"});
    EXPECT_EQ(calc.Value("Ae"), "125.25");

    // Imports a material only, with no shape options: the material gets its own file named after
    // material and maker, plus a line in Materials.txt.
    const std::vector<std::string> material = {"--dir",
                                               folder.path().string(),
                                               "import-mas",
                                               "--materials",
                                               mas + "small_materials.ndjson",
                                               "--material",
                                               "M1",
                                               "--write"};
    RunResult listed = RunCli(material);
    EXPECT_EQ(listed.status, 0) << listed.err;
    const auto after = folder.Snapshot();
    EXPECT_TRUE(after.count("M1 Maker.txt"));
    EXPECT_NE(after.at("Materials.txt").find("Mat9 = M1 Maker\r\n"), std::string::npos);
    // Uses the imported material together with the imported core, which checks that both records
    // are found by their names.
    RunResult withMaterial = RunCli({"--dir", folder.path().string(), "calc", "--set",
                                     "mater=M1 Maker", "--set", "core=R 40/24/16 M1 Maker"});
    EXPECT_EQ(withMaterial.status, 0) << withMaterial.err;
    EXPECT_EQ(RunCli(material).status, 2) << "a listed material is not written twice";

    // Four refused calls: a material with no materials file, a name absent from the file, a file
    // that does not parse, and a shape from a family the importer does not model.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"import-mas", "--material", "M1"},
          {"import-mas", "--materials", mas + "small_materials.ndjson", "--material", "absent"},
          {"import-mas", "--materials", mas + "broken.ndjson", "--material", "x"},
          {"import-mas", "--materials", mas + "small_materials.ndjson", "--material", "M1",
           "--shapes", mas + "small_shapes.ndjson", "--shape", "RM 8"}}) {
        EXPECT_EQ(RunCli(bad).status, 2) << bad.back();
    }
}

TEST(CliImportMas, HelpsAndNamesEachCauseOfACoreItCannotCompute) {
    // Help needs no --dir; it prints to standard output and exits with 0.
    const RunResult help = RunCli({"import-mas", "--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("import-mas --materials"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--bobbins"), std::string::npos);

    DataFolder folder;
    const std::string mas = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";
    const fs::path noPermeability = folder.path() / "no_mu.ndjson";
    // One NDJSON record that has a name and a maker but no permeability, with empty losses.
    std::ofstream(noPermeability)
        << R"({"name": "NoMu", "manufacturerInfo": {"name": "Maker"}, "volumetricLosses": {}})"
        << "\n";
    struct Case {
        std::string shape, materials, material, says;
    };
    const Case cases[] = {
        {"RM 8", mas + "small_materials.ndjson", "M1", "семейство rm программа не моделирует"},
        {"R 40/24/16", noPermeability.string(), "NoMu", "нет начальной проницаемости"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunCli({"--dir", folder.path().string(), "import-mas", "--shapes",
                                    mas + "small_shapes.ndjson", "--materials", c.materials,
                                    "--material", c.material, "--shape", c.shape});
        EXPECT_EQ(r.status, 2) << c.shape;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // On a refusal only standard error is written, so a script reading standard output gets
        // nothing partial.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The families the importer models print their record.
    for (const char* shape : {"PQ 20/16", "U 10/8/3"}) {
        const RunResult r = RunCli(
            {"--dir", folder.path().string(), "import-mas", "--shapes", mas + "small_shapes.ndjson",
             "--materials", mas + "small_materials.ndjson", "--material", "M1", "--shape", shape});
        EXPECT_EQ(r.status, 0) << shape << ": " << r.err;
        // rfind with position 0 is a prefix test: the output must begin with the record header,
        // which joins shape, material and maker, followed by the Ae line.
        EXPECT_EQ(r.out.rfind("[" + std::string(shape) + " M1 Maker]\r\nAe = ", 0), 0u) << r.out;
    }
}

TEST(CliImportMas, WritesTheSetsWindingGeometryFromItsBobbin) {
    DataFolder folder;
    // Without CoreGeometry.txt the ring's set is written here, unlike the first import test, where
    // the shipped file already held it and was left unchanged.
    fs::remove(folder.path() / "CoreGeometry.txt");
    const std::string mas = std::string(ZAVERIN_FIXTURES_DIR) + "/mas/";
    const std::vector<std::string> args = {"--dir",
                                           folder.path().string(),
                                           "import-mas",
                                           "--shapes",
                                           mas + "core_shapes_extract.ndjson",
                                           "--bobbins",
                                           mas + "bobbins_extract.ndjson",
                                           "--materials",
                                           mas + "core_materials_extract.ndjson",
                                           "--shape",
                                           "ETD 34",
                                           "--material",
                                           "N27",
                                           "--write"};
    const RunResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("размеры обмотки «ETD 34» внесены в CoreGeometry.txt"), std::string::npos)
        << r.err;
    const std::string written = folder.Snapshot().at("CoreGeometry.txt");
    // The whole file is compared, CRLF endings included; Rth is written with an empty value.
    EXPECT_EQ(written,
              "[ETD 34]\r\nbobbin = 1\r\nbw = 20.90\r\nhw = 5.80\r\nlw = 60.9\r\nAs = 3853\r\n"
              "Rth = \r\n\r\n");
    // What was printed is what was written.
    EXPECT_NE(r.out.find(written), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zaverin
