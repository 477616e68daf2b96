// --lang en: every message and text value of the command line in English, the keys and codes as
// they are; the Russian run before and after it unchanged.
#include <gtest/gtest.h>

#include <string>

#include "cli_app.h"
#include "cli_test_support.h"
#include "templates.h"

namespace zaverin {
namespace {

using namespace cli_test;

// Puts the run's language back to Russian whatever a test did.
struct RussianAfterwards {
    ~RussianAfterwards() {
        res::UseLanguage(text::Language::Russian);
        ::unsetenv("ZAVERIN_LANG");
    }
};

TEST(CommandLineLanguage, EnglishTextsWithTheSameKeys) {
    RussianAfterwards reset;
    DataFolder data;
    const std::string dir = data.path().string();
    RunResult r = RunCli(
        {"--lang", "en", "--dir", dir, "calc", "--set", "yes_d=1", "--set", "d11=0,7", "--json"});
    EXPECT_EQ(r.status, cli::kExitComputed) << r.err;
    EXPECT_NE(r.out.find("\"Lm_unit\":\"µH\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"caption\":\"Warning!\",\"text\":\"The desired diameter 0.7 mm has "
                         "been replaced by the nearest standard diameter 0.71 mm\"}"),
              std::string::npos)
        << r.out;

    r = RunCli({"--dir", dir, "check", "--lang=en"});
    EXPECT_NE(r.out.find("turns_ratio: Whole numbers of turns give a turns ratio of"),
              std::string::npos)
        << r.out;

    r = RunCli({"--dir", dir, "calc", "--set", "nokey=1"});
    EXPECT_EQ(r.status, cli::kExitUsage);
    EXPECT_NE(r.err.find("zaverin-cli: unknown key «nokey»\nUsage:"), std::string::npos) << r.err;

    r = RunCli({"--lang", "ru", "--dir", dir, "calc", "--set", "nokey=1"});
    EXPECT_NE(r.err.find("zaverin-cli: неизвестный ключ «nokey»\nИспользование:"),
              std::string::npos)
        << r.err;
}

TEST(CommandLineLanguage, AnUnknownLanguageIsAUsageError) {
    RussianAfterwards reset;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lang", "de", "calc"}, {"calc", "--lang"}}) {
        RunResult r = RunCli(args);
        EXPECT_EQ(r.status, cli::kExitUsage);
        EXPECT_EQ(r.err.rfind("zaverin-cli: после --lang нужно ru или en\nИспользование:", 0), 0u)
            << r.err;
    }
}

}  // namespace
}  // namespace zaverin
