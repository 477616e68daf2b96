#include "platform/console_host.h"

#include "platform/dialog.h"
#include "platform/resources.h"

namespace zaverin::platform {

namespace {

// Control characters of a message (a data file's terminal escape sequence, say) are printed
// escaped; its line breaks stay line breaks.
void PrintMessageText(std::ostream& out, std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n') || u == 0x7F) {
            const char* hex = "0123456789abcdef";
            out << "\\u00" << hex[u >> 4] << hex[u & 15];
        } else {
            out << c;
        }
    }
}

}  // namespace

int ConsoleHost::MessageBox(std::string_view text, std::string_view caption, MessageButtons) {
    messages_.push_back({std::string(caption), std::string(text)});
    PrintMessageText(out_, caption);
    out_ << ": ";
    PrintMessageText(out_, text);
    out_ << '\n';
    out_.flush();
    return kIdOk;
}

int ConsoleHost::RunModal(Dialog& dialog) {
    if (dialog.Create()) dialog.EndDialog(kIdCancel);
    return dialog.result();
}

void ConsoleHost::ReportError(std::string_view text) {
    ++errors_;
    MessageBox(text, Texts().errorCaption, MessageButtons::Ok);
}

}  // namespace zaverin::platform
