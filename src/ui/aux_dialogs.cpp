#include "ui/aux_dialogs.h"

#include "persist/windows1251.h"
#include "resource.h"
#include "text/catalogue.h"

namespace zaverin {

std::string_view HelpFileName() {
    return text::CurrentLanguage() == text::Language::English ? kEnglishHelpFileName
                                                              : kHelpFileName;
}

std::string HelpTextOf(std::string_view fileBytes) {
    return DecodeFileText(fileBytes.substr(0, fileBytes.find('\0')));
}

CHelpDlg::CHelpDlg(platform::Host& host, FileSystem& files)
    : Dialog(host, res::kHelpDialog), files_(files) {}

bool CHelpDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    const std::string name(HelpFileName());
    std::optional<std::string> bytes;
    std::string problem;
    try {
        bytes = files_.ReadFile(name);
        if (bytes) {
            CheckHelpFileSize(bytes->size());
            CheckTextContent(name, *bytes);
        }
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!bytes && problem.empty()) problem = kHelpMissingMessage;
    if (!problem.empty()) {
        // Said once, and no empty help window after it.
        MessageBox(problem, text::kErrorCaption);
        EndDialog(platform::kIdCancel);
        return false;
    }
    SetDlgItemText(res::kEditHelpText, HelpTextOf(*bytes));
    return true;
}

void CheckHelpFileSize(std::size_t size) {
    if (size > kMaxHelpFileSize) {
        throw FileError(std::string(HelpFileName()),
                        text::Fill(text::kHelpTooLargeMessage,
                                   {HelpFileName(), std::to_string(size),
                                    std::to_string(kMaxHelpFileSize / (1024 * 1024))}));
    }
}

CHints::CHints(platform::Host& host) : Dialog(host, res::kSchematicDialog) {}

CAboutDlg::CAboutDlg(platform::Host& host) : Dialog(host, res::kAboutDialog) {}

}  // namespace zaverin
