// The calculator window: the main window on the Qt backend, working in the folder that holds the
// program's data files (the current one, or the user's working folder filled from the data
// installed with the program).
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
#include "platform/qt/translations.h"
#include "templates.h"
#include "text/catalogue.h"
#include "ui/zaverin_dlg.h"

namespace {

// The working folder for this run, made current. An empty text: done; otherwise why not.
std::string EnterWorkingFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    try {
        const zaverin::WorkingFolderChoice choice = zaverin::ChooseWorkingFolder(
            fs::current_path(),
            zaverin::HomeWorkingFolder(std::getenv("ZAVERIN_HOME"), std::getenv("HOME")),
            zaverin::InstalledDataFolder(executable, ZAVERIN_BUILTIN_DATA));
        fs::current_path(choice.folder);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string badLanguage;
    const std::optional<zaverin::text::Language> asked =
        zaverin::text::TakeLanguageOption(args, badLanguage);
    if (asked) zaverin::res::UseLanguage(*asked);  // for --help
    if (!badLanguage.empty()) {
        std::cerr << "zaverin: " << zaverin::text::kAppBadLanguage << '\n'
                  << zaverin::text::kAppUsage;
        return 2;
    }
    for (const std::string& arg : args) {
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
    if (const std::string problem = EnterWorkingFolder(); !problem.empty()) {
        std::cerr << "zaverin: " << problem << '\n';
        QMessageBox::critical(nullptr, "Zaverin", QString::fromStdString(problem));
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
    zaverin::CZaverinDlg window(host, files);
    window.DoModal();
    return 0;
}
