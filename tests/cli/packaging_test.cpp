// What the package tells about the command line agrees with the command line itself: the usage,
// the man page's synopsis and the bash completion offer the same options for each command, the
// completion offers every design-file key after --set, and the man pages say which files and
// environment variables the programs use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "persist/design_file.h"
#include "text/catalogue.h"

namespace zaverin {
namespace {

using Options = std::map<std::string, std::set<std::string>>;  // command -> its options

const char* const kCommands[] = {"calc", "plot", "check", "spice", "advise", "report",
                                 "import-mas"};

std::string Packaging(const char* file) {
    std::ifstream in(std::filesystem::path(ZAVERIN_SOURCE_DIR) / "packaging" / file,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The options named on each command's lines of a usage text ("--dir" and "--lang" are
// everyone's and left out).
Options OptionsOfUsage(const std::string& usage) {
    Options options;
    static const std::regex flag(R"((^|[\s\[(|])(--?[a-z][a-z-]*))");
    std::istringstream lines(usage);
    std::string line, command;
    while (std::getline(lines, line)) {
        if (line.find("zaverin-cli") != std::string::npos) command.clear();  // a new synopsis
        for (const char* c : kCommands) {
            if (line.find(std::string("] ") + c + " ") != std::string::npos ||
                line.find(std::string("] ") + c) == line.size() - std::string(c).size() - 2) {
                command = c;
            }
        }
        if (command.empty()) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), flag);
             it != std::sregex_iterator(); ++it) {
            const std::string f = (*it)[2];
            if (f != "--dir" && f != "--lang") options[command].insert(f);
        }
    }
    return options;
}

TEST(Packaging, UsageManPageAndCompletionOfferTheSameOptions) {
    const Options usage = OptionsOfUsage(std::string(text::kCliUsage.en));
    ASSERT_EQ(usage.size(), std::size(kCommands));
    EXPECT_EQ(OptionsOfUsage(std::string(text::kCliUsage.ru)), usage);

    // The man page's synopsis, its roff escapes taken out.
    std::string man = Packaging("zaverin-cli.1");
    man = man.substr(0, man.find(".SH DESCRIPTION"));
    man = std::regex_replace(man, std::regex(R"(\\f[BIR])"), "");
    man = std::regex_replace(man, std::regex(R"(\\-)"), "-");
    man = std::regex_replace(man, std::regex(R"(\n\.br\n|\n(?![.]))"), "\n");
    // Each command's synopsis runs over two lines: the program and --dir, then the command.
    man = std::regex_replace(man, std::regex(R"(\[--dir DIR\](?: \[--lang ru\|en\])?\n)"),
                             "[--dir DIR] ");
    EXPECT_EQ(OptionsOfUsage(man), usage) << man;

    // The completion: the options each command adds to --set.
    const std::string completion = Packaging("zaverin-cli.bash-completion");
    Options completed;
    static const std::regex line(R"(([a-z-]+)\) opts\+?=\"([^\"]*)\")");
    for (auto it = std::sregex_iterator(completion.begin(), completion.end(), line);
         it != std::sregex_iterator(); ++it) {
        const std::string command = (*it)[1];
        std::istringstream words((*it)[2]);
        std::set<std::string>& set = completed[command];
        if (command != "import-mas") set.insert("--set");
        for (std::string w; words >> w;) set.insert(w);
    }
    EXPECT_EQ(completed, usage);
}

TEST(Packaging, CompletionOffersEveryDesignKeyAfterSet) {
    const std::string completion = Packaging("zaverin-cli.bash-completion");
    std::set<std::string> offered;
    static const std::regex keys(R"(keys\+?=\"([^\"]*)\")");
    for (auto it = std::sregex_iterator(completion.begin(), completion.end(), keys);
         it != std::sregex_iterator(); ++it) {
        std::istringstream words((*it)[1]);
        for (std::string w; words >> w;) offered.insert(w);
    }
    std::set<std::string> designKeys;
    for (const DesignFileKey& key : kDesignFileKeys) designKeys.insert(std::string(key.key));
    EXPECT_EQ(offered, designKeys);
}

TEST(Packaging, ManPagesNameTheFilesAndTheEnvironment) {
    struct Row {
        const char* page;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"zaverin.1",
         {".SH FILES", ".SH ENVIRONMENT", "ZAVERIN_HOME", "ZAVERIN_LANG", "*.sav", "Zaverin.ini",
          "ZaverinSettings.ini", "ZaverinCheck.ini", "BaseCores.txt", "\\fIFILE\\fR.sav"}},
        {"zaverin-cli.1",
         {".SH FILES", ".SH ENVIRONMENT", "ZAVERIN_HOME", "ZAVERIN_LANG", "*.sav", "Zaverin.ini",
          "BaseCores.txt", "libexec/zaverin/zaverin\\-plot"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        const std::string page = Packaging(row.page);
        for (const std::string& word : row.words) {
            EXPECT_NE(page.find(word), std::string::npos) << word;
        }
    }
}

TEST(Packaging, TheMetainfosScreenshotsAreShippedWithTheSizesItStates) {
    // Taken from the real windows at their designed size (main window, check window), in
    // English and in Russian; each image's address names a file of packaging/screenshots.
    const std::string metainfo = Packaging("io.github.zaverin.Zaverin.metainfo.xml");
    static const std::regex image(
        R"re(<image type="source" width="(\d+)" height="(\d+)"[^>]*>[^<]*/packaging/screenshots/([^<]+)</image>)re");
    int images = 0;
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image);
         it != std::sregex_iterator(); ++it, ++images) {
        const std::string file = (*it)[3];
        SCOPED_TRACE(file);
        std::ifstream in(
            std::filesystem::path(ZAVERIN_SOURCE_DIR) / "packaging" / "screenshots" / file,
            std::ios::binary);
        std::string header(24, '\0');
        ASSERT_TRUE(in.read(header.data(), 24)) << "not shipped";
        ASSERT_EQ(header.substr(1, 3), "PNG");
        // The PNG header's width and height, big-endian, at bytes 16 and 20.
        const auto number = [&header](std::size_t at) {
            unsigned long n = 0;
            for (std::size_t i = 0; i < 4; ++i)
                n = n * 256 + static_cast<unsigned char>(header[at + i]);
            return std::to_string(n);
        };
        EXPECT_EQ(number(16), (*it)[1]);
        EXPECT_EQ(number(20), (*it)[2]);
    }
    EXPECT_EQ(images, 4);
}

}  // namespace
}  // namespace zaverin
