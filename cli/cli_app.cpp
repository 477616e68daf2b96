#include "cli_app.h"
#include "refdata/core_geometry.h"
#include "ui/loss_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "advise_command.h"
#include "calc/design_fields.h"
#include "check_command.h"
#include "import_mas_command.h"
#include "persist/design_file.h"
#include "persist/file_system.h"
#include "persist/own_values_file.h"
#include "platform/console_host.h"
#include "plot_program.h"
#include "report/html_writer.h"
#include "templates.h"
#include "text/catalogue.h"
#include "ui/json_out.h"
#include "ui/own_values_input.h"
#include "ui/report_presenter.h"
#include "ui/zaverin_dlg.h"

namespace zaverin::cli {

namespace {

using text::Fill;

// The disk as the window sees it, except that nothing can be written: the command line computes,
// it never changes the user's files.
class ReadOnlyFiles : public FileSystem {
  public:
    explicit ReadOnlyFiles(FileSystem& inner) : inner_(inner) {}
    std::optional<std::string> ReadFile(const std::string& name) override {
        return inner_.ReadFile(name);
    }
    bool CanOpenForRead(const std::string& name) override { return inner_.CanOpenForRead(name); }
    // The core database is opened for reading and writing at start-up; here reading suffices.
    bool CanOpenForReadWrite(const std::string& name) override {
        return inner_.CanOpenForRead(name);
    }
    void ReplaceFile(const std::string& name, std::string_view) override {
        throw FileError(name, Fill(text::kCliReadOnly, {name}));
    }
    std::vector<std::string> ListFiles(std::string_view pattern) override {
        return inner_.ListFiles(pattern);
    }

  private:
    FileSystem& inner_;
};

enum class ReportFormat { Html, Pdf };

// The report's format by its file name's extension (letter case ignored).
std::optional<ReportFormat> ReportFormatOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ext(name.substr(dot + 1));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "html" || ext == "htm") return ReportFormat::Html;
    if (ext == "pdf") return ReportFormat::Pdf;
    return std::nullopt;
}

struct Options {
    std::string command;
    std::filesystem::path dir = ".";
    std::optional<std::string> design;
    std::vector<std::pair<std::string, std::string>> sets;
    bool json = false;
    std::string output;
    std::string size;
    AnalysisOptions analysis;
    AdviseOptions advise;
};

// Parses the arguments; an error message when they are wrong.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& o) {
    std::size_t i = 0;
    auto next = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        (void)flag;
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (o.command.empty()) {
            if (a == "--dir") {
                auto v = next(a);
                if (!v) return text::kCliDirNeedsFolder;
                o.dir = *v;
            } else if (a == "calc" || a == "plot" || a == "advise" || a == "report" ||
                       IsAnalysisCommand(a)) {
                o.command = a;
            } else if (a == "--help" || a == "-h") {
                return "";
            } else {
                return Fill(text::kCliUnknownCommand, {a});
            }
            continue;
        }
        // A report holds the check: it takes the flags of the check's options table (its output
        // is the -o file; the check's own outputs and values are not the report's).
        const bool checkOption =
            o.command == "report" &&
            (a == "--tolerances" ||
             std::any_of(CheckOptionsTable().begin(), CheckOptionsTable().end(),
                         [&](const CheckOption& option) {
                             return option.ownFlag && a.starts_with("--") &&
                                    a.substr(2) == option.key;
                         }));
        const std::string optionsOf = checkOption ? std::string("check") : o.command;
        if (o.command == "report" && !checkOption && a.starts_with("--") && a != "--set") {
            return Fill(text::kCliUnknownArgument, {a});
        } else if (auto problem = ParseAnalysisOption(optionsOf, args, i, o.analysis)) {
            if (!problem->empty()) return problem;
        } else if (auto adviseProblem = o.command == "advise" ? ParseAdviseOption(args, i, o.advise)
                                                              : std::nullopt) {
            if (!adviseProblem->empty()) return adviseProblem;
        } else if (a == "--set") {
            auto v = next(a);
            if (!v) return text::kCliSetNeedsPair;
            const std::size_t eq = v->find('=');
            if (eq == std::string::npos) return Fill(text::kCliSetNotPair, {*v});
            std::string key = v->substr(0, eq);
            if (FindDesignFileKey(key) == nullptr) return Fill(text::kCliUnknownKey, {key});
            o.sets.emplace_back(std::move(key), v->substr(eq + 1));
        } else if (a == "--json" && o.command == "calc") {
            o.json = true;
        } else if (a == "-o" && o.command == "plot") {
            auto v = next(a);
            if (!v) return text::kCliOutputNeedsPicture;
            o.output = *v;
        } else if (a == "-o" && o.command == "report") {
            auto v = next(a);
            if (!v) return Fill(text::kReportFileExtension, {""});
            if (!ReportFormatOf(*v)) return Fill(text::kReportFileExtension, {*v});
            o.output = *v;
        } else if (a == "--size" && o.command == "plot") {
            auto v = next(a);
            if (!v) return text::kCliSizeNeedsWxH;
            o.size = *v;
        } else if (!a.empty() && a[0] != '-' && !o.design) {
            o.design = a;
        } else {
            return Fill(text::kCliUnknownArgument, {a});
        }
    }
    if (o.command.empty()) return text::kCliNoCommand;
    if ((o.command == "plot" || o.command == "report") && o.output.empty()) {
        return text::kCliNoOutput;
    }
    if (auto problem = AnalysisOptionsProblem(o.command, o.analysis)) return problem;
    return std::nullopt;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs InputPairs(const CZaverinDlg& dlg) {
    const DesignInputs& in = dlg.inputs();
    Pairs pairs;
    for (const InputField& field : kInputFields) {
        if (field.use == FieldUse::WindowOnly) continue;
        pairs.emplace_back(std::string(field.key),
                           field.text ? in.*field.text : std::to_string(in.*field.index));
    }
    return pairs;
}

Pairs ResultPairs(const CZaverinDlg& dlg) {
    Pairs pairs;
    for (const ResultField& field : kResultFields) {
        pairs.emplace_back(std::string(field.key), dlg.results().*field.text);
    }
    return pairs;
}

void JsonObject(std::ostream& out, const Pairs& pairs) {
    out << '{';
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i) out << ',';
        JsonString(out, pairs[i].first);
        out << ':';
        JsonString(out, pairs[i].second);
    }
    out << '}';
}

void PrintJson(std::ostream& out, const CZaverinDlg& dlg, const platform::ConsoleHost& host,
               const std::function<void(std::ostream&)>& extra = {}) {
    out << "{\"inputs\":";
    JsonObject(out, InputPairs(dlg));
    out << ",\"results\":";
    JsonObject(out, ResultPairs(dlg));
    out << ",\"messages\":[";
    bool first = true;
    for (const auto& m : host.messages()) {
        if (!first) out << ',';
        first = false;
        out << "{\"caption\":";
        JsonString(out, m.caption);
        out << ",\"text\":";
        JsonString(out, m.text);
        out << '}';
    }
    const PlotNumbers& p = dlg.results().plot;
    const std::pair<const char*, double> plot[] = {
        {"kLlast", p.kLlast},         {"Qmax", p.Qmax}, {"fnMin", p.fnMin},
        {"fnMinFinal", p.fnMinFinal}, {"Mmin", p.Mmin}, {"Fr", p.Fr}};
    out << "],\"plot\":{";
    for (std::size_t i = 0; i < std::size(plot); ++i) {
        if (i) out << ',';
        JsonString(out, plot[i].first);
        out << ':';
        JsonNumber(out, plot[i].second);
    }
    out << '}';
    if (extra) extra(out);
    out << "}\n";
}

// A value as the text output prints it: control characters (a terminal's escape sequences
// among them) and the backslash escaped as in JSON strings, so that data never acts on the
// terminal and every line stays one line.
void PrintEscaped(std::ostream& out, std::string_view s) {
    out << text::Escaped(s);
}

void PrintLines(std::ostream& out, const Pairs& pairs) {
    for (const auto& [key, value] : pairs) {
        out << key << "\t= ";
        PrintEscaped(out, value);
        out << '\n';
    }
}

// Whether a result text shows a number that is not finite ("nan", "inf", "-inf").
bool NonFinite(std::string_view text) {
    return text.find("nan") != std::string_view::npos || text.find("inf") != std::string_view::npos;
}

// The inputs in use whose value cannot be a quantity of the design: not a number, zero, or not
// finite. The calculation divides by or takes logarithms of these.
std::vector<std::string> SuspectInputs(const DesignInputs& in) {
    std::vector<std::pair<const char*, const std::string*>> used = {
        {"Bm", &in.Bm},     {"Fr", &in.Fr},     {"kL", &in.kL},     {"ko", &in.ko},
        {"j", &in.j},       {"Umin", &in.Umin}, {"Unom", &in.Unom}, {"Umax", &in.Umax},
        {"U2_1", &in.U2_1}, {"I2_1", &in.I2_1}, {"Ae", &in.Ae},     {"An", &in.An},
        {"le", &in.le},     {"mu", &in.mu}};
    used.emplace_back(in.dtyes == 1 ? "dtime" : "ki", in.dtyes == 1 ? &in.dtime : &in.ki);
    used.emplace_back(in.rds == 1 ? "Rds" : "Unas", in.rds == 1 ? &in.Rds : &in.Unas);
    std::vector<std::string> suspects;
    for (const auto& [key, text] : used) {
        std::string number = *text;
        std::replace(number.begin(), number.end(), ',', '.');
        char* end = nullptr;
        const double v = std::strtod(number.c_str(), &end);
        const bool isNumber = end != number.c_str();
        if (!isNumber || v == 0 || !std::isfinite(v)) {
            std::string item = key;
            item += " = «";
            std::ostringstream shown;
            PrintEscaped(shown, *text);
            item += shown.str() + "»";
            suspects.push_back(std::move(item));
        }
    }
    return suspects;
}

}  // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const ReportPdfWriter& pdf) {
    // --lang, anywhere, chooses the language of every text (ZAVERIN_LANG does without it); the
    // plot program started for `plot` inherits the choice through the environment.
    std::vector<std::string> args = arguments;
    std::string badLanguage;
    if (const std::optional<text::Language> language =
            text::TakeLanguageOption(args, badLanguage)) {
        res::UseLanguage(*language);
        ::setenv("ZAVERIN_LANG", std::string(text::LanguageName(*language)).c_str(), 1);
    } else if (!badLanguage.empty()) {
        err << "zaverin-cli: " << text::kCliLangNeedsName << '\n' << text::kCliUsage;
        return kExitUsage;
    }
    // import-mas has arguments of its own; --dir may come first as for every command.
    const std::size_t at = !args.empty() && args[0] == "--dir" ? 2 : 0;
    if (args.size() > at && args[at] == "import-mas") {
        const std::filesystem::path dir = at ? args[1] : ".";
        return RunImportMasCommand({args.begin() + static_cast<long>(at) + 1, args.end()}, dir, out,
                                   err);
    }
    Options o;
    if (auto problem = Parse(args, o)) {
        // The message may hold what the user typed: escaped as the data's names are.
        if (!problem->empty()) err << "zaverin-cli: " << text::Escaped(*problem) << '\n';
        err << text::kCliUsage;
        return problem->empty() ? kExitComputed : kExitUsage;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(o.dir, ec)) {
        err << "zaverin-cli: " << text::Escaped(Fill(text::kCliNoFolder, {o.dir.string()})) << '\n';
        return kExitUsage;
    }

    if (o.command == "report" && ReportFormatOf(o.output) == ReportFormat::Pdf && !pdf) {
        // The PDF writer draws with Qt: zaverin-plot runs this same command line with it (and
        // tells what the calculation says, once).
        std::vector<std::string> forwarded = args;
        forwarded.insert(forwarded.begin(), kReportPdfArgument);
        return RunHelperProgram(PlotProgramOfThisOne(), std::move(forwarded), err);
    }

    DiskFileSystem disk(o.dir);
    ReadOnlyFiles files(disk);
    StartupOptions startup;
    startup.designFile.clear();  // no design given: the initial values
    if (o.design) {
        // A design named on the command line is found from the current folder, like any path
        // the user types; the data files are found in DIR.
        const std::string path = std::filesystem::absolute(*o.design, ec).string();
        if (ec || !files.CanOpenForRead(path)) {
            err << "zaverin-cli: " << text::Escaped(Fill(text::kCliCannotRead, {*o.design}))
                << '\n';
            return kExitUsage;
        }
        // A file in which no design key has a value (a settings file, say) is no design: refused
        // as the window's Load refuses it, rather than computed from empty inputs.
        try {
            DesignInputs probe;
            std::string probeCore;
            LoadDesignFile(files, path, probe, probeCore);
        } catch (const FileError& error) {
            err << "zaverin-cli: " << text::Escaped(error.what()) << '\n';
            return kExitUsage;
        }
        startup.designFile = path;
        // The own values the window keeps beside this design take part in check and spice as
        // they do in the window; those given on the command line go over them.
        if (IsAnalysisCommand(o.command) && !o.analysis.ownFileOff) {
            const std::string shownName = OwnValuesFileName(*o.design);
            std::string problem;
            try {
                OwnValueTexts kept;
                ReadOwnValues(files, OwnValuesFileName(path), kept);
                // What the flags give is not read from the file (nor judged there).
                const analysis::OwnValues& given = o.analysis.own;
                if (analysis::GivesTurns(given)) {
                    kept.N1.clear();
                    kept.N2.clear();
                }
                if (analysis::GivesMagnetising(given)) {
                    kept.gap.clear();
                    kept.al.clear();
                    kept.Lm.clear();
                }
                if (analysis::GivesLr(given)) kept.Lr.clear();
                if (!kept.Empty()) {
                    if (const auto values = ReadOwnValueTexts(kept, problem)) {
                        o.analysis.own = analysis::OwnValuesOver(*values, o.analysis.own);
                        o.analysis.ownFile = shownName;
                    }
                }
            } catch (const FileError& error) {
                problem = error.what();
            }
            if (!problem.empty()) {
                err << "zaverin-cli: "
                    << text::Escaped(Fill(text::kCliOwnFileProblem, {shownName, problem})) << '\n';
                return kExitUsage;
            }
        }
    }
    startup.overrides = o.sets;

    // The adviser computes every core itself: the start-up's calculation of the design's own
    // core says nothing unless the data cannot be read.
    std::ostringstream quiet;
    const bool advise = o.command == "advise";
    platform::ConsoleHost host(advise ? quiet : err);
    CZaverinDlg dlg(host, files, startup);
    dlg.Create();

    if (dlg.ended() || host.errorCount() > 0) {
        err << quiet.str();
        err << "zaverin-cli: " << text::Escaped(Fill(text::kCliCannotReadData, {o.dir.string()}))
            << '\n';
        return kExitUsage;
    }
    if (advise) {
        return RunAdviseCommand(o.advise, files, dlg.baseText(), dlg.readInputs(), dlg.wires(), out,
                                err);
    }
    int status = kExitComputed;
    if (dlg.calculationCount() == 0) {
        err << "zaverin-cli: " << text::kCliNoCore << '\n';
        status = kExitStopped;
    } else if (!dlg.lastCalculationCompleted()) {
        err << "zaverin-cli: " << text::kCliStopped << '\n';
        status = kExitStopped;
    } else {
        const Pairs results = ResultPairs(dlg);
        const bool nonFinite = std::any_of(results.begin(), results.end(),
                                           [](const auto& r) { return NonFinite(r.second); });
        if (nonFinite) {
            // Results were not computed as designed: say which inputs cannot be quantities.
            err << "zaverin-cli: " << text::kCliNotFinite;
            const std::vector<std::string> suspects = SuspectInputs(dlg.inputs());
            for (std::size_t i = 0; i < suspects.size(); ++i) {
                err << (i == 0 ? text::kCliSuspectInputs.get() : std::string_view(", "))
                    << suspects[i];
            }
            err << '\n';
            status = kExitStopped;
        }
    }

    if (IsAnalysisCommand(o.command)) {
        const CalcJsonPrinter printCalcJson = [&](std::ostream& s, const auto& extra) {
            PrintJson(s, dlg, host, extra);
        };
        analysis::LossData losses;
        if (o.command == "check") {
            try {
                losses = ReadLossData(files, dlg.inputs().core, dlg.inputs().mater);
            } catch (const FileError& error) {
                err << "zaverin-cli: " << text::Escaped(error.what()) << '\n';
            }
            if (!losses.spaceKnown && status == kExitComputed) {
                err << "zaverin-cli: "
                    << text::Escaped(
                           Fill(text::kCheckNoWindingSpace, {CoreSetName(dlg.inputs().core)}))
                    << '\n';
            }
        }
        return RunAnalysisCommand(o.command, o.analysis, dlg.results(), dlg.material(), losses,
                                  status, printCalcJson, out, err);
    }
    if (o.command == "report") {
        // A calculation that did not finish has nothing to report: nothing is written then.
        if (status != kExitComputed) return status;
        const ReportSubject subject =
            ReportSubjectOf(dlg, files, o.analysis.check, ZAVERIN_VERSION, ReportDate());
        const bool asPdf = ReportFormatOf(o.output) == ReportFormat::Pdf;
        try {
            const report::Document document = BuildDesignReport(subject);
            if (asPdf) {
                pdf(document, o.output);
            } else {
                DiskFileSystem here;
                here.ReplaceFile(o.output, report::WriteHtml(document));
            }
        } catch (const std::exception& e) {
            err << "zaverin-cli: " << text::Escaped(e.what()) << '\n';
            return kExitUsage;
        }
        return status;
    }
    if (o.command == "calc") {
        if (o.json) {
            PrintJson(out, dlg, host);
        } else {
            Pairs all = InputPairs(dlg);
            Pairs results = ResultPairs(dlg);
            all.insert(all.end(), results.begin(), results.end());
            PrintLines(out, all);
        }
        return status;
    }
    // A calculation that did not finish has no curve to draw: nothing is written then.
    if (status != kExitComputed) return status;
    return RunPlotProgram(PlotProgramOfThisOne(), {dlg.results().plot, o.output, o.size}, err);
}

}  // namespace zaverin::cli
