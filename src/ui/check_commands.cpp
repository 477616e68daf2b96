// The check window's context menu and its commands: copy the table as text, copy the plot as a
// picture, save the plot as a file.
#include <array>

#include "text/catalogue.h"
#include "ui/check_dlg.h"

namespace zaverin {

namespace {

template <text::Language L>
constexpr std::array kContextMenu = std::to_array<res::MenuItem>({
    {kCmdCopyCheckTable, text::kCheckCopyTable.In(L)},
    {kCmdCopyCheckPlot, text::kCheckCopyPlot.In(L)},
    {kCmdSaveCheckPlotAs, text::kCheckSavePlotAs.In(L)},
    {kCmdSaveWaveformsAs, text::kCheckSaveWaveformsAs.In(L)},
    {kCmdSaveNetlist, text::kCheckSaveNetlist.In(L)},
});

}  // namespace

std::span<const res::MenuItem> CCheckDlg::ContextMenuItems() {
    if (text::CurrentLanguage() == text::Language::English) {
        return kContextMenu<text::Language::English>;
    }
    return kContextMenu<text::Language::Russian>;
}

void CCheckDlg::OnContextMenu() {
    const int command = GetHost().TrackPopupMenu(*this, ContextMenuItems());
    if (command != 0) Command(command);
}

void CCheckDlg::OnCopyTable() {
    if (!GetHost().CopyText(CheckTableText(table_))) {
        MessageBox(text::kCheckCopyFailed, text::kErrorCaption);
    }
}

void CCheckDlg::OnCopyPlot() {
    if (!GetHost().CopyDrawing(PlotDrawing())) {
        MessageBox(text::kCheckCopyFailed, text::kErrorCaption);
    }
}

void CCheckDlg::OnSavePlotAs() {
    GetHost().SaveDrawingAs(*this, PlotDrawing(), text::kCheckPictureFileName);
}

}  // namespace zaverin
