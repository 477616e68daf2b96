#include "ui/per_char.h"

#include <array>

#include "resource.h"
#include "templates.h"
#include "text/catalogue.h"
#include "ui/plot_painting.h"

namespace zaverin {

namespace {

using platform::Event;
using platform::Notify;

template <text::Language L>
constexpr std::array kContextMenu = std::to_array<res::MenuItem>({
    {kCmdCopyPlot, text::kMenuCopyPlot.In(L)},
    {kCmdSavePlotAs, text::kMenuSavePlotAs.In(L)},
});

constexpr const text::Text& kCopyFailed = text::kCopyFailedMessage;

}  // namespace

CPerChar::CPerChar(platform::Host& host, const PlotNumbers& numbers)
    : Dialog(host, res::kPlotDialog), numbers_(numbers) {
    using D = CPerChar;
    SetMessageMap<D>({
        {Notify::Paint, 0, &D::OnPaint},
        {Notify::ContextMenu, 0, &D::OnContextMenu},
        {Notify::Command, kCmdCopyPlot, &D::OnCopyPlot},
        {Notify::Command, kCmdSavePlotAs, &D::OnSavePlotAs},
    });
}

std::span<const res::MenuItem> CPerChar::ContextMenuItems() {
    if (text::CurrentLanguage() == text::Language::English) {
        return kContextMenu<text::Language::English>;
    }
    return kContextMenu<text::Language::Russian>;
}

namespace {

PixelSize ClientSizeAt(const platform::DialogUnits& units) {
    const res::DialogTemplate& t = *res::FindDialog(res::kPlotDialog);
    const platform::Rect client = platform::MapDialogRect({0, 0, t.cx, t.cy}, units);
    return {client.Width(), client.Height()};
}

}  // namespace

PixelSize CPerChar::ClientSize() const {
    return ClientSizeAt(Units());
}

PixelSize CPerChar::DrawingArea() const {
    return DrawingAreaAt(Units());
}

PixelSize CPerChar::DrawingAreaAt(const platform::DialogUnits& units) {
    const PixelSize client = ClientSizeAt(units);
    return DrawingAreaPixels(client.width, client.height);
}

platform::Drawing CPerChar::PlotDrawing() const {
    return TransferPlotDrawing(numbers_, DrawingArea());
}

void CPerChar::OnPaint(const Event& event) {
    // The whole plot is built and drawn on every repaint, whatever part was uncovered; the
    // backend keeps what falls outside that part.
    if (event.painter == nullptr) return;
    PaintTransferPlot(*event.painter, numbers_, DrawingArea(), PixelsPerPlotUnitOf(*event.painter));
}

void CPerChar::OnContextMenu() {
    // The chosen item arrives as its command, as a menu's choice does.
    const int command = GetHost().TrackPopupMenu(*this, ContextMenuItems());
    if (command != 0) Command(command);
}

void CPerChar::OnCopyPlot() {
    if (!GetHost().CopyDrawing(PlotDrawing())) {
        MessageBox(kCopyFailed, text::kErrorCaption);
    }
}

void CPerChar::OnSavePlotAs() {
    // The name offered is in the language of the run.
    GetHost().SaveDrawingAs(*this, PlotDrawing(), text::kPlotPictureFileName);
}

}  // namespace zaverin
