// The transfer characteristic window: what it shows, how the plot reaches the painter, and its
// context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/recording_painter.h"
#include "platform/scripted_host.h"
#include "resource.h"
#include "templates.h"
#include "ui/per_char.h"
#include "ui/plot_painting.h"
#include "ui/ui_fixtures.h"

namespace zaverin {
namespace {

using platform::PaintOp;
using Kind = platform::PaintOp::Kind;

// The example design of the gain curve: peak at fn 0.561, Fmin at 0.6, Fmax at 1.292.
constexpr PlotNumbers kExample{5, 0.5, 0.6, 0.62, 0.9, 100};

// A recording painter that reports a fixed resolution. The area test paints the window through one
// of these and a probe through another with the same value, so both paints see the same dots per
// inch.
class DpiPainter : public platform::RecordingPainter {
  public:
    explicit DpiPainter(double dpi) : dpi_(dpi) {}
    double DotsPerInch() const override { return dpi_; }

  private:
    double dpi_;
};

// Keeps only the text ops, in paint order, and drops all geometry. Two paints can then be compared
// by their labels alone, as the recalculation check does.
std::vector<std::string> Texts(const std::vector<PaintOp>& ops) {
    std::vector<std::string> texts;
    for (const PaintOp& op : ops) {
        if (op.kind == Kind::Text) texts.push_back(op.text);
    }
    return texts;
}

// Matches whole strings only. A label that merely contains the text does not count.
bool HasText(const std::vector<PaintOp>& ops, const std::string& text) {
    for (const std::string& t : Texts(ops)) {
        if (t == text) return true;
    }
    return false;
}

// Everything a painter was asked to draw, as one comparable record per call.
std::vector<std::string> Describe(const std::vector<PaintOp>& ops) {
    std::vector<std::string> out;
    for (const PaintOp& op : ops) {
        // The record holds the kind as an integer, the text, the rectangle and each point, with
        // to_string's six decimals. Two paints compare equal only when every op matches in the
        // same order. Pen, colour, font and alignment are not part of it.
        std::string s = std::to_string(static_cast<int>(op.kind)) + " " + op.text + " " +
                        std::to_string(op.rect.left) + "," + std::to_string(op.rect.top) + "," +
                        std::to_string(op.rect.right) + "," + std::to_string(op.rect.bottom);
        for (const platform::PointF& p : op.points) {
            s += " " + std::to_string(p.x) + ":" + std::to_string(p.y);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Opening the plot from the main window, the window's numbers and one paint of it.
struct Opened {
    PlotNumbers numbers;
    std::vector<PaintOp> ops;
};

// The modal handler must be queued before the command is sent, because the command opens the
// dialog modally. The handler is where the dialog can be inspected: it copies the numbers, paints
// once into a fresh recorder, then clicks OK so the dialog closes.
Opened OpenPlot(testing::StartedWindow& main) {
    Opened opened;
    main.host.OnModal(res::kPlotDialog, [&opened](platform::Dialog& d) {
        // A reference dynamic_cast throws std::bad_cast if the dialog is not a CPerChar, so a
        // wrong dialog fails the test instead of being misread.
        auto& plot = dynamic_cast<CPerChar&>(d);
        opened.numbers = plot.numbers();
        platform::RecordingPainter painter;
        plot.Paint(painter);
        opened.ops = painter.ops();
        d.Click(platform::kIdOk);
    });
    main->Command(res::kCmdTransferPlot);
    return opened;
}

TEST(PlotWindow, ShowsTheLastCalculationUntilTheNextOne) {
    MemoryFileSystem fs = testing::ShippedData();
    testing::StartedWindow main(fs);
    ASSERT_TRUE(main->lastCalculationCompleted());

    // The window's numbers come from the stored results, not from the edit boxes.
    const Opened first = OpenPlot(main);
    EXPECT_EQ(first.numbers.Fr, main->results().plot.Fr);
    EXPECT_EQ(first.numbers.Qmax, main->results().plot.Qmax);
    ASSERT_TRUE(HasText(first.ops, "Fr"));
    bool hasCurve = false;
    for (const PaintOp& op : first.ops) hasCurve = hasCurve || op.kind == Kind::Polyline;
    EXPECT_TRUE(hasCurve);

    // An edited input without a calculation changes nothing in the plot.
    const int count = main->calculationCount();
    // Typing alone does not recalculate. The unchanged calculation count and the identical op
    // records show that the plot still draws the old results.
    main->Type(res::kEditFr, "150");
    const Opened edited = OpenPlot(main);
    EXPECT_EQ(main->calculationCount(), count);
    EXPECT_EQ(Describe(edited.ops), Describe(first.ops));

    // The next calculation does: the frequency marks follow the new resonant frequency.
    main->Click(platform::kIdOk);
    ASSERT_TRUE(main->lastCalculationCompleted());
    const Opened recalculated = OpenPlot(main);
    EXPECT_EQ(recalculated.numbers.Fr, 150);
    EXPECT_NE(Texts(recalculated.ops), Texts(first.ops));

    // The whole sequence raises no message box and leaves no dialog open.
    EXPECT_TRUE(main.host.messages().empty());
    EXPECT_TRUE(main.host.leftOpen().empty());
}

// The plot window's size in pixels and in plot units, from the backend's dialog units and the
// painter's resolution.
struct AreaCase {
    // Used only to name each instantiated case.
    const char* name;
    platform::DialogUnits units;
    double dpi;
    // Expected drawing area in pixels.
    PixelSize area;
    // Expected plot size in plot units. At 96 dpi, 900 pixels become 2381 units (about 0.378
    // pixels per unit). At 192 dpi they become 1191 units, because the pixels per unit double.
    int areaW, areaH;
};

class PlotWindowArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PlotWindowArea, DrawingAreaIsTheClientLessTheButtonStrip) {
    const AreaCase& c = GetParam();
    platform::ScriptedHost host;
    CPerChar dlg(host, kExample);
    dlg.SetUnits(c.units);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.DrawingArea(), c.area);
    // Whatever the units, the client area exceeds the drawing area by a 50-pixel strip at the
    // bottom in each case.
    EXPECT_EQ(dlg.ClientSize().height - dlg.DrawingArea().height, 50);

    // The window's paint must equal a direct PaintTransferPlot at the scale derived from the
    // painter's dpi. So the window adds nothing of its own and takes its scale from the painter.
    DpiPainter painter(c.dpi);
    dlg.Paint(painter);
    DpiPainter probe(c.dpi);
    const TransferPlot plot =
        PaintTransferPlot(probe, kExample, c.area, PixelsPerPlotUnitAtDpi(c.dpi));
    EXPECT_EQ(Describe(probe.ops()), Describe(painter.ops()));
    EXPECT_EQ(plot.scales.areaW, c.areaW);
    EXPECT_EQ(plot.scales.areaH, c.areaH);

    // The white surface covers the drawing area exactly; nothing reaches the strip below it.
    const std::vector<PaintOp>& ops = painter.ops();
    ASSERT_FALSE(ops.empty());
    // The white fill comes first, and every later point and rectangle bottom stays at or above the
    // area's height.
    EXPECT_EQ(ops[0].kind, Kind::Fill);
    EXPECT_EQ(ops[0].rect, (platform::RectF{0, 0, static_cast<double>(c.area.width),
                                            static_cast<double>(c.area.height)}));
    for (const PaintOp& op : ops) {
        for (const platform::PointF& p : op.points) EXPECT_LE(p.y, c.area.height);
        EXPECT_LE(op.rect.bottom, c.area.height) << op.text;
    }
}

// The width follows the horizontal dialog unit: 6 gives 900 pixels and 7 gives 1050, both 150
// units wide. The height stays 496 because the vertical unit is 13 in every case. The last
// argument names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Units, PlotWindowArea,
    ::testing::Values(AreaCase{"ClassicFontAt96Dpi", {6, 13}, 96, {900, 496}, 2381, 1312},
                      AreaCase{"DejaVuSansAt96Dpi", {7, 13}, 96, {1050, 496}, 2778, 1312},
                      AreaCase{"ClassicFontAt192Dpi", {6, 13}, 192, {900, 496}, 1191, 656}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotPainting, PrimitivesReachThePainterInOrderWithPensAndFont) {
    const double k = PixelsPerPlotUnitAtDpi(96);
    const PixelSize area{900, 496};
    platform::RecordingPainter painter;
    const TransferPlot plot = PaintTransferPlot(painter, kExample, area, k);
    const std::vector<PaintOp>& ops = painter.ops();
    // There is one paint op per primitive, in the same order, so index i pairs each op with the
    // primitive that produced it.
    ASSERT_EQ(ops.size(), plot.primitives.size());

    const SurfaceMapping mapping(plot, k);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE("primitive " + std::to_string(i));
        const PaintOp& op = ops[i];
        if (const auto* line = std::get_if<PlotLine>(&plot.primitives[i])) {
            ASSERT_EQ(op.kind, Kind::Line);
            const platform::Pen pen = PlotPenFor(line->pen, k);
            EXPECT_EQ(op.pen.width, pen.width);
            EXPECT_EQ(op.pen.color, pen.color);
            // Lines of odd width lie on pixel centres.
            const double shift = static_cast<int>(pen.width) % 2 == 1 ? 0.5 : 0;
            const PixelPoint from = mapping.ToPixel(line->from);
            // Only the first point of each line is checked against the mapping.
            EXPECT_EQ(op.points[0], (platform::PointF{from.x + shift, from.y + shift}));
        } else if (const auto* polyline = std::get_if<PlotPolyline>(&plot.primitives[i])) {
            ASSERT_EQ(op.kind, Kind::Polyline);
            EXPECT_EQ(op.points.size(), polyline->points.size());
            EXPECT_EQ(op.pen.color, (platform::Color{0, 0, 255}));
        } else if (const auto* label = std::get_if<PlotLabel>(&plot.primitives[i])) {
            ASSERT_EQ(op.kind, Kind::Text);
            EXPECT_EQ(op.text, label->text);
            EXPECT_EQ(op.align, platform::TextAlign::Centre);
            EXPECT_EQ(op.color, (platform::Color{0, 0, 0}));
            EXPECT_EQ(op.background, (platform::Color{255, 255, 255}));
            EXPECT_EQ(op.font.family, "Arial");
            // The font's cell height is 35 plot units scaled to pixels by k, so it grows with the
            // resolution.
            EXPECT_DOUBLE_EQ(op.font.cellHeight, 35 * k);
            EXPECT_EQ(op.font.weight, 400);
        } else {
            // Any primitive that is not a line, a polyline or a label must be a white fill.
            EXPECT_EQ(op.kind, Kind::Fill);
            EXPECT_EQ(op.color, (platform::Color{255, 255, 255}));
        }
    }

    // The marks stand where the numbers say.
    const std::vector<std::string> texts = Texts(ops);
    // The frequency labels are the relative frequencies of kExample's comment times 100, printed
    // with two decimals. For example, 0.6 gives 60.00 and 1.292 gives 129.20.
    for (const char* expected :
         {"Частота контроллера не менее 56.10 кГц", "Fmin = 60.00 кГц", "Fmax = 129.20 кГц",
          "0.3*Fr", "0.5*Fr", "Fr", "2*Fr", "Частота"}) {
        EXPECT_TRUE(HasText(ops, expected)) << expected;
    }
    // The axes' corner is 100 units from the left edge and 50 above the bottom edge.
    EXPECT_EQ(mapping.ToPixel({plot.scales.xLeft, 0}),
              (PixelPoint{static_cast<int>(std::lround(100 * k)),
                          static_cast<int>(std::lround((plot.scales.areaH - 50) * k))}));
}

TEST(PlotPainting, PensBecomeWholePixelsNeverThinnerThanOne) {
    struct Row {
        PlotPen pen;
        double dpi;
        double width;
        platform::Color color;
    };
    // From 96 to 192 dpi the thick grid and the curve double in width, while the thin grid stays
    // at one pixel. The mark pen is checked at 96 dpi only.
    const Row rows[] = {
        {PlotPen::gridThick, 96, 2, {0, 0, 0}},   {PlotPen::gridThin, 96, 1, {0, 0, 0}},
        {PlotPen::curvePen, 96, 1, {0, 0, 255}},  {PlotPen::markPen, 96, 2, {255, 0, 0}},
        {PlotPen::gridThick, 192, 4, {0, 0, 0}},  {PlotPen::gridThin, 192, 1, {0, 0, 0}},
        {PlotPen::curvePen, 192, 2, {0, 0, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.pen)) + " at " + std::to_string(row.dpi) +
                     " dpi");
        const platform::Pen pen = PlotPenFor(row.pen, PixelsPerPlotUnitAtDpi(row.dpi));
        EXPECT_EQ(pen.width, row.width);
        EXPECT_EQ(pen.color, row.color);
    }
}

TEST(PlotPainting, NumbersWithoutACurveGiveTheEmptyChart) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        PlotNumbers numbers;
    };
    // Each row spoils one number. The first row uses default-constructed numbers.
    const Row rows[] = {
        {"no calculation yet", {}},
        {"negative ratio", {-5, 0.5, 0.6, 0.62, 0.9, 100}},
        {"ratio not a number", {nan, 0.5, 0.6, 0.62, 0.9, 100}},
        {"quality factor not a number", {5, nan, 0.6, 0.62, 0.9, 100}},
        {"infinite quality factor", {5, inf, 0.6, 0.62, 0.9, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::ScriptedHost host;
        CPerChar dlg(host, row.numbers);
        ASSERT_TRUE(dlg.Create());
        platform::RecordingPainter painter;
        dlg.Paint(painter);
        const std::vector<PaintOp>& ops = painter.ops();
        // A chart must still appear: the first op is the white fill, and the label "1.0" is drawn.
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops[0].kind, Kind::Fill);
        for (const PaintOp& op : ops) {
            EXPECT_NE(op.kind, Kind::Polyline);
            // Red is the mark pen's colour, so no red pen means no frequency mark was drawn
            // without a curve.
            EXPECT_NE(op.pen.color, (platform::Color{255, 0, 0})) << "a mark without a curve";
            for (const platform::PointF& p : op.points) {
                // Invalid numbers must not leak NaN or infinite coordinates into any op.
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            }
        }
        EXPECT_TRUE(HasText(ops, "1.0"));
        // An invalid input is not reported to the host as an error.
        EXPECT_TRUE(host.errors().empty());
    }
}

TEST(PlotPainting, MarkLabelsStayClearOfTheCurveAndOfEachOther) {
    struct Row {
        const char* name;
        PlotNumbers numbers;
    };
    const Row rows[] = {
        {"Fmin beside the peak", kExample},
        {"Fmax near the right end", {5, 0.5, 0.6, 0.62, 0.74, 100}},
        {"steep curve of a high Q", {3, 1.2, 0.75, 0.8, 0.85, 80}},
        {"flat curve of a low Q", {8, 0.2, 0.45, 0.5, 1.05, 120}},
        {"peak above the axis", {20, 0.05, 0.4, 0.45, 2, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::RecordingPainter painter;
        const TransferPlot plot =
            PaintTransferPlot(painter, row.numbers, {900, 496}, PixelsPerPlotUnitAtDpi(96));
        const PlotPolyline* curve = nullptr;
        std::vector<PlotRect> marks, others;
        // Labels painted after the curve count as marks and those before it as others. The test
        // therefore relies on the three mark labels following the polyline in primitive order.
        for (const PlotPrimitive& p : plot.primitives) {
            if (const auto* c = std::get_if<PlotPolyline>(&p)) curve = c;
            if (const auto* l = std::get_if<PlotLabel>(&p))
                (curve ? marks : others).push_back(l->box);
        }
        ASSERT_NE(curve, nullptr);
        ASSERT_EQ(marks.size(), 3u);
        const PlotRect& region = plot.region;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const PlotRect& box = marks[i];
            SCOPED_TRACE("mark label " + std::to_string(i));
            // Plot rectangles have y growing upward, so top is at least bottom. Each box must lie
            // inside the plot region.
            EXPECT_TRUE(box.left >= region.left && box.right <= region.right &&
                        box.bottom >= region.bottom && box.top <= region.top);
            const auto inside = [&box](const PlotPoint& p) {
                return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
            };
            // Only the polyline's vertices are tested, not the segments between them.
            EXPECT_TRUE(std::none_of(curve->points.begin(), curve->points.end(), inside));
            const auto overlaps = [&box](const PlotRect& o) {
                // The test is strict, so boxes that only touch edges do not overlap.
                return box.left < o.right && o.left < box.right && box.bottom < o.top &&
                       o.bottom < box.top;
            };
            for (const PlotRect& o : others) EXPECT_FALSE(overlaps(o));
            // Comparing with earlier marks only checks each pair once.
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(marks[j]));
        }
    }
}

// A host whose user picks an item of the context menu, and whose clipboard and save dialog are
// recorded.
class MenuHost : public platform::ScriptedHost {
  public:
    // Returned as the picked command. 0 stands for closing the menu without a pick.
    int choice = 0;
    // Becomes CopyDrawing's result. The drawing is recorded even when the copy fails.
    bool clipboardWorks = true;
    std::vector<std::pair<int, std::string>> menu;
    std::optional<platform::Drawing> copied;
    std::optional<platform::Drawing> saved;
    std::string suggestedName;

    int TrackPopupMenu(platform::Dialog&, std::span<const res::MenuItem> items) override {
        // Cleared on every call, so a second ContextMenu leaves only the latest items.
        menu.clear();
        for (const res::MenuItem& item : items) menu.emplace_back(item.command, item.text);
        return choice;
    }
    bool CopyDrawing(const platform::Drawing& drawing) override {
        copied = drawing;
        return clipboardWorks;
    }
    bool SaveDrawingAs(platform::Dialog&, const platform::Drawing& drawing,
                       std::string_view name) override {
        // Saving always succeeds and keeps the suggested name for checking.
        saved = drawing;
        suggestedName = name;
        return true;
    }
};

TEST(PlotWindow, ContextMenuCopiesOrSavesTheWindowsPicture) {
    struct Row {
        const char* name;
        int choice;
        bool clipboardWorks;
        bool copies, saves;
        std::vector<platform::MessageRecord> messages;
    };
    const Row rows[] = {
        {"nothing chosen", 0, true, false, false, {}},
        {"copy", kCmdCopyPlot, true, true, false, {}},
        {"copy without a clipboard",
         kCmdCopyPlot,
         false,
         true,
         false,
         {{"Ошибка!", "Не удалось поместить рисунок в буфер обмена."}}},
        {"save as", kCmdSavePlotAs, true, false, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MenuHost host;
        host.choice = row.choice;
        host.clipboardWorks = row.clipboardWorks;
        CPerChar dlg(host, kExample);
        ASSERT_TRUE(dlg.Create());
        dlg.ContextMenu();

        // The same two items are offered whatever the user then picks.
        EXPECT_EQ(host.menu,
                  (std::vector<std::pair<int, std::string>>{{kCmdCopyPlot, "Копировать"},
                                                            {kCmdSavePlotAs, "Сохранить как..."}}));
        EXPECT_EQ(host.copied.has_value(), row.copies);
        EXPECT_EQ(host.saved.has_value(), row.saves);
        // Only the failed copy produces a message; the other rows stay silent.
        EXPECT_EQ(host.messages(), row.messages);
        // No choice from the menu closes the plot window.
        EXPECT_FALSE(dlg.ended());

        const std::optional<platform::Drawing>& picture = row.copies ? host.copied : host.saved;
        if (!picture) continue;
        if (row.saves) {
            EXPECT_EQ(host.suggestedName, "Передаточная характеристика.png");
            // In English the name offered is English.
            res::UseLanguage(text::Language::English);
            dlg.ContextMenu();
            res::UseLanguage(text::Language::Russian);
            EXPECT_EQ(host.suggestedName, "Transfer characteristic.png");
        }
        // The picture is the window's drawing area, painted by the window's own routine.
        EXPECT_EQ(picture->width, 900);
        EXPECT_EQ(picture->height, 496);
        platform::RecordingPainter window, image;
        dlg.Paint(window);
        // Replaying the copied or saved drawing into a recorder must give exactly the ops of a
        // direct paint of the window.
        picture->paint(image);
        EXPECT_EQ(Describe(image.ops()), Describe(window.ops()));
    }
}

}  // namespace
}  // namespace zaverin
