// The calculator window: the main window on the Qt backend, working in the folder that holds the
// program's data files (the current one, or the user's working folder filled from the data
// installed with the program and kept up with it), and opening a design given on the command line
// (the desktop passes the file a user opened).
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/file_system.h"
#include "persist/program_settings.h"
#include "persist/working_folder.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/report_pdf.h"
#include "platform/qt/translations.h"
#include "refdata/data_update.h"
#include "templates.h"
#include "text/catalogue.h"
#include "ui/zaverin_dlg.h"

namespace {

namespace fs = std::filesystem;

// Where this run works, and the shipped data its folder follows.
struct WorkingFolder {
    std::string problem;              // empty: entered
    std::optional<fs::path> shipped;  // the shipped data the folder is kept up with
};

// The working folder for this run, made current.
WorkingFolder EnterWorkingFolder() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    WorkingFolder entered;
    try {
        const std::optional<fs::path> data =
            zaverin::InstalledDataFolder(executable, ZAVERIN_BUILTIN_DATA);
        const zaverin::WorkingFolderChoice choice = zaverin::ChooseWorkingFolder(
            fs::current_path(),
            zaverin::HomeWorkingFolder(std::getenv("ZAVERIN_HOME"), std::getenv("HOME")), data);
        fs::current_path(choice.folder);
        if (choice.home) entered.shipped = data;
    } catch (const std::exception& e) {
        entered.problem = e.what();
    }
    return entered;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    zaverin::DiskFileSystem folder(path.parent_path());
    return folder.ReadFile(path.filename().string());
}

// Brings the shipped data into the working folder (the current one) and tells the user what the
// update kept of theirs; a failed update is told, and the program goes on with the files as they
// are.
void UpdateWorkingFolder(zaverin::FileSystem& files, const fs::path& data,
                         zaverin::platform::Host& host) {
    const zaverin::ShippedLists lists =
        data == fs::path(ZAVERIN_BUILTIN_DATA)
            ? zaverin::ShippedLists{ZAVERIN_BUILTIN_MANIFEST, ZAVERIN_BUILTIN_HISTORY}
            : zaverin::ShippedListsBeside(data);
    try {
        const std::optional<std::string> manifest = ReadWhole(lists.manifest);
        if (!manifest) return;  // data without a manifest: nothing to follow
        zaverin::DiskFileSystem installed(data);
        const zaverin::DataUpdate update = zaverin::UpdateWorkingFolder(
            files, installed, *manifest, ReadWhole(lists.history).value_or(""));
        if (const std::string message = update.Message(); !message.empty()) {
            host.MessageBox(message, zaverin::text::kWarningCaption,
                            zaverin::platform::MessageButtons::Ok);
        }
    } catch (const std::exception& e) {
        host.MessageBox(zaverin::text::Fill(zaverin::text::kDataUpdateFailed, {e.what()}),
                        zaverin::text::kErrorCaption, zaverin::platform::MessageButtons::Ok);
    }
}

// The design named among the arguments that Qt left (its own options taken out), made absolute
// before the program enters its working folder. A problem: the usage error to print.
struct DesignArgument {
    std::string path;
    std::string problem;
};

DesignArgument TakeDesignArgument(std::vector<std::string> args) {
    std::string bad;
    zaverin::text::TakeLanguageOption(args, bad);  // checked before Qt started
    DesignArgument design;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            design.problem = zaverin::text::Fill(zaverin::text::kAppUnknownOption, {arg});
            return design;
        } else if (!design.path.empty()) {
            design.problem = zaverin::text::kAppOneDesign;
            return design;
        } else {
            std::error_code ec;
            const fs::path absolute = fs::absolute(arg, ec);
            design.path = ec ? arg : absolute.string();
        }
    }
    return design;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string badLanguage;
    const std::optional<zaverin::text::Language> asked =
        zaverin::text::TakeLanguageOption(args, badLanguage);
    // --help and the usage errors speak the language asked for, else the environment's.
    zaverin::res::UseLanguage(asked.value_or(
        zaverin::text::LanguageFromEnvironment().value_or(zaverin::text::Language::Russian)));
    if (!badLanguage.empty()) {
        std::cerr << "zaverin: " << zaverin::text::kAppBadLanguage << '\n'
                  << zaverin::text::kAppUsage;
        return 2;
    }
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            std::cout << zaverin::text::kAppUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "zaverin " ZAVERIN_VERSION "\n";
            return 0;
        }
    }
    QApplication app(argc, argv);
    std::vector<std::string> left;
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
        left.push_back(arg.toStdString());
    }
    const DesignArgument design = TakeDesignArgument(left);
    if (!design.problem.empty()) {
        std::cerr << "zaverin: " << design.problem << '\n' << zaverin::text::kAppUsage;
        return 2;
    }
    const WorkingFolder folder = EnterWorkingFolder();
    if (!folder.problem.empty()) {
        std::cerr << "zaverin: " << folder.problem << '\n';
        QMessageBox::critical(nullptr, "Zaverin", QString::fromStdString(folder.problem));
        return 1;
    }
    zaverin::DiskFileSystem files;
    zaverin::LanguageChoice language =
        zaverin::ChooseRunLanguage(files, asked, zaverin::text::LanguageFromEnvironment());
    zaverin::res::UseLanguage(language.language);
    // Remembered once the run speaks it: a failure is told in the language chosen.
    zaverin::RememberRunLanguage(files, language);
    for (const std::string& problem : {language.readProblem, language.writeProblem}) {
        if (!problem.empty()) std::cerr << "zaverin: " << problem << '\n';
    }
    zaverin::platform::qt::InstallQtTranslations(app, language.language);
    zaverin::platform::qt::QtHost host;
    // The language asked for holds for this run; the user learns that the settings file could
    // not be read (the remembered language is then not used) or that the choice was not
    // remembered, in one message.
    if (const std::string message = language.Message(); !message.empty()) {
        host.MessageBox(message, zaverin::text::kErrorCaption,
                        zaverin::platform::MessageButtons::Ok);
    }
    if (folder.shipped) UpdateWorkingFolder(files, *folder.shipped, host);
    zaverin::StartupOptions startup;
    startup.openDesign = design.path;
    startup.reportPdf = [](const zaverin::report::Document& document) {
        const QByteArray bytes = zaverin::platform::qt::DocumentToPdf(document);
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    zaverin::CZaverinDlg window(host, files, startup);
    window.DoModal();
    return 0;
}
