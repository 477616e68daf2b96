#include "ui/check_dlg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "analysis/finding_advice.h"
#include "calc/format.h"
#include "calc/messages.h"
#include "transfer/plot_mapping.h"
#include "ui/check_texts.h"
#include "ui/plot_painting.h"

namespace zaverin {

namespace {

namespace tx = check_texts;
using analysis::CheckReport;
using analysis::Finding;
using platform::Event;
using platform::Notify;

// Where the window paints, in dialog units (the template leaves these areas free).
constexpr res::DluRect kTableDlu{7, 168, 392, 150};
constexpr res::DluRect kPlotDlu{407, 26, 278, 300};

constexpr double kMaxCossPf = 100000;
constexpr double kMaxLoadPercent = 200;
constexpr std::size_t kMaxLoads = 5;

template <text::Language L>
constexpr std::array kContextMenu = std::to_array<res::MenuItem>({
    {kCmdCopyCheckTable, tx::kCopyTable.In(L)},
    {kCmdCopyCheckPlot, tx::kCopyPlot.In(L)},
    {kCmdSaveCheckPlotAs, tx::kSavePlotAs.In(L)},
});

// A number as the window's own inputs take it: the whole text, spaces around it allowed, a
// comma or a point before the decimals.
std::optional<double> WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::vector<double>> LoadList(std::string_view text) {
    std::vector<double> loads;
    std::string token;
    auto flush = [&]() {
        if (token.empty()) return true;
        const std::optional<double> v = WholeNumber(token);
        token.clear();
        if (!v || !(*v > 0) || *v > kMaxLoadPercent) return false;
        loads.push_back(*v / 100);
        return true;
    };
    for (char c : text) {
        if (c == ';' || c == ' ' || c == '\t') {
            if (!flush()) return std::nullopt;
        } else {
            token += c;
        }
    }
    if (!flush() || loads.empty() || loads.size() > kMaxLoads) return std::nullopt;
    return loads;
}

std::string Fixed(double v, int precision) {
    return FormatFixed(v, precision);
}

std::string TurnsPairsText(const DesignNumbers& d, const CheckReport& r) {
    const std::vector<analysis::TurnsPair> pairs = analysis::NearestTurnsPairs(d, r);
    if (pairs.empty()) return std::string(tx::kAdviceNoTurnsPairs);
    std::string list;
    for (const analysis::TurnsPair& p : pairs) {
        if (!list.empty()) list += "; ";
        const std::string sign = p.deviation > 0 ? "+" : "";
        if (std::isfinite(p.B_peak_T)) {
            list += FillText(tx::kTurnsPair,
                             {std::to_string(p.N1), std::to_string(p.N2), Fixed(p.n, 3),
                              sign + Fixed(p.deviation * 100, 1), Fixed(p.B_peak_T, 3)});
        } else {
            list +=
                FillText(tx::kTurnsPairNoFlux, {std::to_string(p.N1), std::to_string(p.N2),
                                                Fixed(p.n, 3), sign + Fixed(p.deviation * 100, 1)});
        }
    }
    return FillText(tx::kAdviceTurnsPairs, {list});
}

std::string Advice(const Finding& f, const CheckReport& r, const DesignNumbers& d) {
    const std::string& c = f.code;
    if (c == "not_a_number") return std::string(tx::kAdviceNotANumber);
    if (c == "unreachable") return std::string(tx::kAdviceUnreachable);
    if (c == "zvs_lost") return FillText(tx::kAdviceZvsLost, {Fixed(r.coss_pF, 0)});
    if (c == "flux_over") return std::string(tx::kAdviceFluxOver);
    if (c == "controller_mark_capacitive") {
        return FillText(tx::kAdviceControllerMark,
                        {Fixed(r.zvs_boundary_kHz, 2), Fixed(r.zvs_boundary_kHz * 1.05, 1)});
    }
    if (c == "no_resonance") return FillText(tx::kAdviceNoResonance, {Fixed(d.nTarget, 3)});
    if (c == "current_over_design") {
        double worst = 0;
        for (const analysis::OperatingPoint& p : r.points) {
            if (p.reached) worst = std::max(worst, p.ILr_rms_A);
        }
        return FillText(tx::kAdviceCurrent, {Fixed(worst, 2)});
    }
    if (c == "turns_ratio") return TurnsPairsText(d, r);
    if (c == "fill_over") return std::string(tx::kAdviceFillOver);
    if (c == "wire_over_skin") return FillText(tx::kAdviceSkin, {Fixed(d.skinDiameter, 3)});
    return {};
}

std::string SummaryText(const CheckReport& r) {
    if (!r.computed) return {};
    const std::string boundary = r.zvsBoundaryFound
                                     ? FillText(tx::kKiloHertz, {Fixed(r.zvs_boundary_kHz, 2)})
                                     : std::string(tx::kNotFound);
    const std::string peak = r.peakFound
                                 ? FillText(tx::kPeak, {Fixed(r.peak_M, 3), Fixed(r.peak_f_kHz, 2)})
                                 : std::string(tx::kPeakNotFound);
    return FillText(tx::kSummary,
                    {Fixed(r.n, 3), Fixed(r.n_target, 3), Fixed(r.coss_pF, 0), boundary, peak});
}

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

std::string CheckFindingsText(const CheckReport& report, const DesignNumbers& design) {
    if (!report.computed && report.findings.empty()) return std::string(tx::kNoCalculation);
    if (report.findings.empty()) return std::string(tx::kNoFindings);
    std::string text;
    for (const Finding& f : analysis::MostSeriousFirst(report.findings)) {
        if (!text.empty()) text += "\r\n\r\n";
        text +=
            analysis::SeverityOf(f.code) == analysis::Severity::Warning ? tx::kWarning : tx::kNote;
        text += f.text;
        const std::string advice = Advice(f, report, design);
        if (!advice.empty()) text += "\r\n" + std::string(tx::kWhatToChange) + advice;
    }
    return text;
}

CCheckDlg::CCheckDlg(platform::Host& host, FileSystem& files)
    : Dialog(host, res::kCheckDialog), files_(files) {
    using D = CCheckDlg;
    SetMessageMap<D>({
        {Notify::Command, res::kBtnCheckApply, &D::OnApply},
        {Notify::Paint, 0, &D::OnPaint},
        {Notify::ContextMenu, 0, &D::OnContextMenu},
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

analysis::CheckPlotTexts CCheckDlg::PlotTexts() {
    analysis::CheckPlotTexts t;
    t.gainAxis = tx::kGainAxis;
    t.frequencyAxis = tx::kFrequencyAxis;
    t.fhaLegend = tx::kFhaLegend;
    t.fullLegend = tx::kFullLegend;
    t.lightLegendPrefix = tx::kLightLegendPrefix;
    t.pointsLegend = tx::kPointsLegend;
    t.zvsLegendPrefix = tx::kZvsLegendPrefix;
    t.capacitiveLegend = tx::kCapacitiveLegend;
    t.controllerPrefix = tx::kControllerPrefix;
    t.minFullPointPrefix = tx::kMinFullPointPrefix;
    t.kHz = tx::kKHzSuffix;
    return t;
}

void CCheckDlg::SetCalculation(const DesignNumbers& design, const PlotNumbers& plot,
                               const MaterialData& material) {
    design_ = design;
    plot_ = plot;
    material_ = material;
    if (created() && !ended()) Recompute();
}

void CCheckDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Text(res::kEditCheckCoss, cossText_);
    dx.Text(res::kEditCheckLoads, loadsText_);
}

bool CCheckDlg::OnInitDialog() {
    try {
        ReadCheckSettings(files_, settings_);
    } catch (const std::exception& error) {
        // The window still opens, with the inputs it has by default.
        GetHost().ReportError(error.what());
    }
    cossText_ = settings_.coss;
    loadsText_ = settings_.loads;
    Dialog::OnInitDialog();
    TakeInputs();
    Recompute();
    return true;
}

bool CCheckDlg::TakeInputs() {
    const std::optional<double> coss = WholeNumber(cossText_);
    if (!coss || !(*coss > 0) || *coss > kMaxCossPf) {
        MessageBox(tx::kBadCoss, kWarningCaption);
        return false;
    }
    const std::optional<std::vector<double>> loads = LoadList(loadsText_);
    if (!loads) {
        MessageBox(tx::kBadLoads, kWarningCaption);
        return false;
    }
    options_.cossPf = *coss;
    options_.loads = *loads;
    return true;
}

void CCheckDlg::OnApply() {
    UpdateData(true);
    if (!TakeInputs()) return;
    Recompute();
    const CheckSettings typed{cossText_, loadsText_};
    if (typed != settings_) {
        WriteCheckSettings(files_, typed);
        settings_ = typed;
    }
}

void CCheckDlg::Recompute() {
    report_ = analysis::RunCheck(design_, plot_, material_, options_);
    gain_ = analysis::SampleCheckGain(design_, plot_, report_, options_);
    table_ = BuildCheckTable(report_);
    SetDlgItemText(res::kEditCheckFindings, CheckFindingsText(report_, design_));
    SetDlgItemText(res::kTextCheckSummary, SummaryText(report_));
    Invalidate();
}

platform::Rect CCheckDlg::TableArea() const {
    return MapDialogRect(kTableDlu);
}

platform::Rect CCheckDlg::PlotArea() const {
    return MapDialogRect(kPlotDlu);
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
                PaintCheckPlot(painter, data, PlotTexts(), size, {});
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
    PaintCheckPlot(*event.painter, gain_, PlotTexts(), {p.Width(), p.Height()},
                   {static_cast<double>(p.left), static_cast<double>(p.top)});
}

void CCheckDlg::OnContextMenu() {
    const int command = GetHost().TrackPopupMenu(*this, ContextMenuItems());
    if (command != 0) Command(command);
}

void CCheckDlg::OnCopyTable() {
    if (!GetHost().CopyText(CheckTableText(table_))) {
        MessageBox(tx::kCopyFailed, text::kErrorCaption);
    }
}

void CCheckDlg::OnCopyPlot() {
    if (!GetHost().CopyDrawing(PlotDrawing())) {
        MessageBox(tx::kCopyFailed, text::kErrorCaption);
    }
}

void CCheckDlg::OnSavePlotAs() {
    GetHost().SaveDrawingAs(*this, PlotDrawing(), tx::kPlotPictureName);
}

}  // namespace zaverin
