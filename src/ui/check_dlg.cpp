#include "ui/check_dlg.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/messages.h"
#include "persist/program_settings.h"
#include "refdata/core_geometry.h"
#include "text/catalogue.h"
#include "transfer/plot_mapping.h"
#include "ui/check_layout.h"
#include "ui/check_options.h"
#include "ui/loss_data.h"
#include "ui/plot_painting.h"

namespace zaverin {

namespace {

using platform::Event;
using platform::Notify;

template <text::Language L>
constexpr std::array kContextMenu = std::to_array<res::MenuItem>({
    {kCmdCopyCheckTable, text::kCheckCopyTable.In(L)},
    {kCmdCopyCheckPlot, text::kCheckCopyPlot.In(L)},
    {kCmdSaveCheckPlotAs, text::kCheckSavePlotAs.In(L)},
});

// Draws the primitives of the check's plot with the area's top-left corner at `origin`.
class ChartPainter {
  public:
    ChartPainter(platform::Painter& painter, const analysis::CheckPlot& plot, double k,
                 platform::PointF origin)
        : painter_(painter), k_(k), origin_(origin), areaH_(plot.region.top) {}

    void operator()(const analysis::ChartFill& f) {
        const platform::PointF a = At(f.rect.left, f.rect.top), b = At(f.rect.right, f.rect.bottom);
        painter_.FillRect({a.x, a.y, b.x, b.y}, Ink(f.color));
    }
    void operator()(const analysis::ChartLine& l) {
        const platform::Pen pen = PenOf(l.width, l.color);
        painter_.Line(Shifted(At(l.from.x, l.from.y), pen), Shifted(At(l.to.x, l.to.y), pen), pen);
    }
    void operator()(const analysis::ChartPolyline& l) {
        const platform::Pen pen = PenOf(l.width, l.color);
        points_.clear();
        for (const PlotPoint& p : l.points) points_.push_back(At(p.x, p.y));
        painter_.Polyline(points_, pen);
    }
    void operator()(const analysis::ChartText& t) {
        const platform::PointF a = At(t.box.left, t.box.top), b = At(t.box.right, t.box.bottom);
        std::optional<platform::Color> ground;
        if (t.opaque) ground = platform::Color{255, 255, 255};
        painter_.TextInBox({a.x, a.y, b.x, b.y}, t.text, platform::TextAlign::Left, Ink(t.color),
                           ground);
    }

  private:
    static platform::Color Ink(Rgb c) { return {c.red, c.green, c.blue}; }
    platform::Pen PenOf(int width, Rgb c) const {
        return {std::max(1.0, std::round(PlotLengthInPixels(width, k_))), Ink(c)};
    }
    platform::PointF At(int x, int y) const {
        return {origin_.x + std::round(x * k_), origin_.y + std::round((areaH_ - y) * k_)};
    }
    // Lines of odd width on the pixels' middles, so that level and upright lines stay crisp.
    static platform::PointF Shifted(platform::PointF p, const platform::Pen& pen) {
        const double s = std::fmod(pen.width, 2.0) == 1.0 ? 0.5 : 0.0;
        return {p.x + s, p.y + s};
    }

    platform::Painter& painter_;
    double k_;
    platform::PointF origin_;
    int areaH_;
    std::vector<platform::PointF> points_;
};

void PaintCheckPlot(platform::Painter& painter, const analysis::CheckGainData& data,
                    const analysis::CheckPlotTexts& texts, PixelSize area,
                    platform::PointF origin) {
    const double k = PixelsPerPlotUnitOf(painter);
    painter.SetFont(LabelFontFor(k));
    const MeasureText measure = [&painter, k](const std::string& text) {
        const platform::SizeF s = painter.MeasureText(text);
        return TextSize{static_cast<int>(std::lround(s.width / k)),
                        static_cast<int>(std::lround(s.height / k))};
    };
    const PlotArea units = AreaInPlotUnits(area, k);
    const analysis::CheckPlot plot =
        analysis::BuildCheckPlot(data, texts, units.areaW, units.areaH, measure);
    ChartPainter draw(painter, plot, k, origin);
    for (const analysis::ChartPrimitive& p : plot.primitives) std::visit(draw, p);
}

}  // namespace

CCheckDlg::CCheckDlg(platform::Host& host, FileSystem& files)
    : Dialog(host, res::kCheckDialog),
      files_(files),
      settings_(DefaultCheckSettings()),
      typed_(settings_),
      options_(DefaultCheckOptions()) {
    using D = CCheckDlg;
    SetMessageMap<D>({
        {Notify::Command, res::kBtnCheckApply, &D::OnApply},
        {Notify::Paint, 0, &D::OnPaint},
        {Notify::ContextMenu, 0, &D::OnContextMenu},
        {Notify::Size, 0, &D::OnSize},
        {Notify::Command, kCmdCopyCheckTable, &D::OnCopyTable},
        {Notify::Command, kCmdCopyCheckPlot, &D::OnCopyPlot},
        {Notify::Command, kCmdSaveCheckPlotAs, &D::OnSavePlotAs},
    });
}

std::span<const res::MenuItem> CCheckDlg::ContextMenuItems() {
    if (text::CurrentLanguage() == text::Language::English) {
        return kContextMenu<text::Language::English>;
    }
    return kContextMenu<text::Language::Russian>;
}

void CCheckDlg::SetCalculation(const DesignNumbers& design, const PlotNumbers& plot,
                               const MaterialData& material, const std::string& coreName,
                               const std::string& materialName) {
    design_ = design;
    fha_ = plot;
    material_ = material;
    lossSet_ = CoreSetName(coreName);
    losses_ = {};
    try {
        losses_ = ReadLossData(files_, coreName, materialName);
    } catch (const std::exception& error) {
        // The check still runs, without the losses.
        GetHost().ReportError(error.what());
    }
    if (created() && !ended()) Recompute();
}

void CCheckDlg::DoDataExchange(platform::DataExchange& dx) {
    for (const CheckOption& option : CheckOptionsTable()) {
        dx.Text(option.control, typed_.*option.text);
    }
}

bool CCheckDlg::OnInitDialog() {
    try {
        ReadCheckSettings(files_, settings_);
    } catch (const std::exception& error) {
        // The window still opens, with the inputs it has by default.
        GetHost().ReportError(error.what());
    }
    typed_ = settings_;
    Dialog::OnInitDialog();
    // Where the user last closed the window.
    ProgramSettings program;
    try {
        ReadProgramSettings(files_, program);
    } catch (const std::exception&) {
        // The start-up has told what is wrong with the file; the window takes its designed place.
    }
    if (const std::optional<platform::Rect> place = ParsePlacement(program.checkWindow)) {
        GetHost().SetWindowPlacement(*this, *place);
    }
    TakeInputs();
    Recompute();
    return true;
}

bool CCheckDlg::TakeInputs() {
    if (const CheckOption* refused = TakeWindowTexts(typed_, options_)) {
        MessageBox(WindowProblem(*refused), kWarningCaption);
        return false;
    }
    return true;
}

void CCheckDlg::OnApply() {
    UpdateData(true);
    if (!TakeInputs()) return;
    Recompute();
    if (typed_ != settings_) {
        WriteCheckSettings(files_, typed_);
        settings_ = typed_;
    }
}

void CCheckDlg::Recompute() {
    report_ = analysis::RunCheck(design_, fha_, material_, options_, losses_);
    gain_ = analysis::SampleCheckGain(design_, fha_, report_, options_);
    table_ = BuildCheckTable(report_);
    bars_ = LossBarsOf(report_);
    SetDlgItemText(res::kEditCheckFindings, CheckWindowFindingsText(report_, design_, lossSet_));
    SetDlgItemText(res::kTextCheckSummary, CheckSummaryText(report_));
    Invalidate();
}

platform::Rect CCheckDlg::TableArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).table;
}

platform::Rect CCheckDlg::PlotArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).plot;
}

platform::Rect CCheckDlg::LossesArea() const {
    return LayOutCheckWindow(GetClientRect(), Units()).losses;
}

void CCheckDlg::OnSize() {
    const CheckLayout layout = LayOutCheckWindow(GetClientRect(), Units());
    MoveWindow(res::kTextCheckFindingsLabel, layout.findingsLabel);
    MoveWindow(res::kEditCheckFindings, layout.findings);
    MoveWindow(res::kTextCheckPointsLabel, layout.pointsLabel);
    MoveWindow(res::kTextCheckSummary, layout.summary);
    MoveWindow(res::kTextCheckGainLabel, layout.gainLabel);
    MoveWindow(platform::kIdCancel, layout.close);
    Invalidate();  // the table and the plot
}

void CCheckDlg::OnCancel() {
    // The window is closed (its button, Escape, its close box, or the program's exit): its place
    // and size are kept for the next time it opens.
    if (const std::optional<platform::Rect> place = GetHost().GetWindowPlacement(*this)) {
        try {
            RememberCheckWindow(files_, PlacementText(*place));
        } catch (const std::exception& error) {
            GetHost().ReportError(error.what());
        }
    }
    Dialog::OnCancel();
}

platform::FontSpec CCheckDlg::TableFont() const {
    platform::FontSpec font;
    font.family = "DejaVu Sans";
    font.cellHeight = Units().baseY;
    return font;
}

platform::Drawing CCheckDlg::PlotDrawing() const {
    const platform::Rect area = PlotArea();
    const PixelSize size{area.Width(), area.Height()};
    return {size.width, size.height, [data = gain_, size](platform::Painter& painter) {
                PaintCheckPlot(painter, data, CheckPlotLabels(), size, {});
            }};
}

void CCheckDlg::OnPaint(const Event& event) {
    if (event.painter == nullptr) return;
    const platform::Rect t = TableArea();
    PaintCheckTable(*event.painter, table_,
                    {static_cast<double>(t.left), static_cast<double>(t.top),
                     static_cast<double>(t.right), static_cast<double>(t.bottom)},
                    TableFont());
    const platform::Rect p = PlotArea();
    PaintCheckPlot(*event.painter, gain_, CheckPlotLabels(), {p.Width(), p.Height()},
                   {static_cast<double>(p.left), static_cast<double>(p.top)});
    const platform::Rect l = LossesArea();
    PaintLossBars(*event.painter, bars_,
                  {static_cast<double>(l.left), static_cast<double>(l.top),
                   static_cast<double>(l.right), static_cast<double>(l.bottom)},
                  TableFont());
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
