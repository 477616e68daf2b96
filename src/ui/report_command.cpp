// The main window's "Report..." command: the design report of the inputs in the window, saved
// where the user chooses, as PDF or HTML by the name's extension.
#include <array>
#include <cctype>

#include "persist/check_settings.h"
#include "report/html_writer.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"
#include "ui/check_options.h"
#include "ui/report_presenter.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {

namespace {

bool EndsInIgnoringCase(std::string_view name, std::string_view extension) {
    if (name.size() < extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) !=
            std::tolower(static_cast<unsigned char>(extension[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void CZaverinDlg::OnReport() {
    // The report tells of the inputs in the window: they are calculated first, as the button
    // does, so that every result in it belongs to them. A calculation that stops has said why.
    OnCalculate();
    if (!lastCompleted_) return;

    // The check with the options the check window runs with: its own while it is open, else
    // those kept in ZaverinCheck.ini (the defaults where the file has none or refused ones).
    analysis::CheckOptions options = DefaultCheckOptions();
    if (check_ && check_->created() && !check_->ended()) {
        options = check_->options();
    } else {
        CheckSettings settings = DefaultCheckSettings();
        try {
            ReadCheckSettings(files_, settings);
        } catch (const std::exception&) {
            // An unreadable settings file: the check window would say so; the defaults serve.
        }
        analysis::CheckOptions read = options;
        if (TakeWindowTexts(settings, read) == nullptr) options = read;
    }

    const std::array<std::string, 2> types = {text::kReportPdfFilter.str(),
                                              text::kReportHtmlFilter.str()};
    const std::optional<std::string> name =
        GetHost().ChooseSaveFile(*this, text::kReportSaveCaption, text::kReportFileName, types);
    if (!name) return;
    const bool pdf = EndsInIgnoringCase(*name, ".pdf");
    if (!pdf && !EndsInIgnoringCase(*name, ".html") && !EndsInIgnoringCase(*name, ".htm")) {
        MessageBox(text::Fill(text::kReportFileExtension, {*name}), text::kWarningCaption);
        return;
    }
    if (pdf && !options_.reportPdf) {
        MessageBox(text::kReportNoPdf, text::kWarningCaption);
        return;
    }
    const report::Document document =
        BuildDesignReport(ReportSubjectOf(*this, files_, options, ZAVERIN_VERSION, ReportDate()));
    // Replaced in one step: a failed write leaves the file as it was, and the window says why.
    files_.ReplaceFile(*name, pdf ? options_.reportPdf(document) : report::WriteHtml(document));
}

}  // namespace zaverin
