#include "ui/aux_dialogs.h"

#include "persist/windows1251.h"
#include "platform/text_compare.h"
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
    : Dialog(host, res::kHelpDialog), files_(files) {
    using D = CHelpDlg;
    SetMessageMap<D>({
        {platform::Notify::Command, platform::kIdFind, &D::OnFind},
        {platform::Notify::Command, platform::kIdFindNext, &D::OnFindNext},
    });
}

bool CHelpDlg::FindNext(const std::string& word) {
    if (word.empty()) return false;
    const std::string text = GetDlgItemText(res::kEditHelpText);
    // After the occurrence selected last; a new word from the start.
    const auto [start, end] = GetSel(res::kEditHelpText);
    const std::size_t from = word == findWord_ && end > start ? end : 0;
    findWord_ = word;
    std::size_t at = platform::FindNoCase(text, word, from);
    if (at == std::string::npos && from > 0) at = platform::FindNoCase(text, word, 0);
    if (at == std::string::npos) {
        MessageBox(text::Fill(text::kHelpNotFound, {word}), text::kHelpFindCaption);
        return false;
    }
    SetSel(res::kEditHelpText, at, at + word.size());
    return true;
}

void CHelpDlg::OnFind() {
    CHelpFindDlg find(GetHost(), *this);
    find.DoModal();
}

void CHelpDlg::OnFindNext() {
    // Without a word yet, F3 asks for one.
    if (findWord_.empty()) {
        OnFind();
        return;
    }
    FindNext(findWord_);
}

CHelpFindDlg::CHelpFindDlg(platform::Host& host, CHelpDlg& help)
    : Dialog(host, res::kHelpFindDialog), help_(help), word_(help.findWord()) {
    using D = CHelpFindDlg;
    SetMessageMap<D>({
        {platform::Notify::Command, platform::kIdFindNext, &D::OnOK},
    });
}

void CHelpFindDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Text(res::kEditHelpFind, word_);
}

bool CHelpFindDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    GotoDlgCtrl(res::kEditHelpFind);
    return false;
}

void CHelpFindDlg::OnOK() {
    UpdateData(true);
    help_.FindNext(word_);
}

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
