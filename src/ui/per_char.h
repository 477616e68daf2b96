// The transfer characteristic window: the plot of the main window's last calculation, drawn
// afresh on every repaint, with a context menu that copies the plot or saves it as a picture.
#pragma once

#include <span>
#include <string_view>

#include "calc/design.h"
#include "chart/plot_mapping.h"
#include "platform/dialog.h"

namespace zaverin {

// The commands of the window's context menu.
inline constexpr int kCmdCopyPlot = 32790;
inline constexpr int kCmdSavePlotAs = 32791;

class CPerChar : public platform::Dialog {
  public:
    // The numbers are copied: the window shows the calculation as it was when the window opened.
    CPerChar(platform::Host& host, const PlotNumbers& numbers);

    const PlotNumbers& numbers() const { return numbers_; }

    // The client area, from the template at the dialog units the backend measured, and the
    // drawing area: the client area less the strip at the bottom that keeps the dialog's own
    // background and the "OK" button.
    PixelSize ClientSize() const;
    PixelSize DrawingArea() const;
    // The drawing area at the given dialog units.
    static PixelSize DrawingAreaAt(const platform::DialogUnits& units);

    // The plot as a picture of the drawing area's size, for the clipboard and for files.
    platform::Drawing PlotDrawing() const;

    static std::span<const platform::MenuItem> ContextMenuItems();

  private:
    void OnPaint(const platform::Event& event);
    void OnContextMenu();
    void OnCopyPlot();
    void OnSavePlotAs();

    PlotNumbers numbers_;
};

}  // namespace zaverin
