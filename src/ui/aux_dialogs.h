// The help window, the typical schematic and the about box: small modal windows opened from the
// main window's menu. None of them changes anything in the main window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "persist/file_system.h"
#include "platform/dialog.h"
#include "text/catalogue.h"

namespace zaverin {

// The help text's file, in the program's folder: the Russian one, and the English one shown when
// the program speaks English.
inline constexpr std::string_view kHelpFileName = "ReadMe.txt";
inline constexpr std::string_view kEnglishHelpFileName = "ReadMe.en.txt";
std::string_view HelpFileName();
inline constexpr const text::Text& kHelpMissingMessage = text::kHelpMissingMessage;

// The largest help file the window shows; a larger one is refused with its message. The help
// window lays the whole text out at once, and this much appears within a second.
inline constexpr std::size_t kMaxHelpFileSize = std::size_t{4} * 1024 * 1024;

// Throws FileError naming the help file when `size` bytes are beyond kMaxHelpFileSize.
void CheckHelpFileSize(std::size_t size);

// The text the help window shows of the help file's bytes: everything up to the first zero byte,
// decoded from the code page of the data files.
std::string HelpTextOf(std::string_view fileBytes);

// "Помощь": the help file read afresh each time the window opens, whole. Without the file, or
// when it cannot be read whole, is too large or is no text, the user gets one error message and
// the window never shows.
//
// Ctrl+F opens the search (CHelpFindDlg) for a word; F3 finds the word's next occurrence again.
// An occurrence is selected in the text and brought into view; the search goes on after the one
// selected last, ignoring letter case, and wraps at the end of the text. A word that is nowhere
// in the text is said so.
class CHelpDlg : public platform::Dialog {
  public:
    CHelpDlg(platform::Host& host, FileSystem& files);

    // Selects the next occurrence of the word after the last one found (from the start for
    // another word), wrapping; false, with the message, when the text has none.
    bool FindNext(const std::string& word);
    const std::string& findWord() const { return findWord_; }

  protected:
    bool OnInitDialog() override;

  private:
    void OnFind();
    void OnFindNext();

    FileSystem& files_;
    std::string findWord_;
};

// The help window's search: "Найти:" and the word, "Далее" finds its next occurrence in the help
// text and the search stays open (F3 does the same); Escape closes it.
class CHelpFindDlg : public platform::Dialog {
  public:
    CHelpFindDlg(platform::Host& host, CHelpDlg& help);

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    // The word is typed at once: the focus starts in its field.
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    CHelpDlg& help_;
    std::string word_;
};

// The typical schematic of the resonant half-bridge converter, picture 147.
class CHints : public platform::Dialog {
  public:
    explicit CHints(platform::Host& host);
};

// "О программе": the program's name, version, date and icon.
class CAboutDlg : public platform::Dialog {
  public:
    explicit CAboutDlg(platform::Host& host);
};

}  // namespace zaverin
