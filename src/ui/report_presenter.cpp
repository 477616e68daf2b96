#include "ui/report_presenter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>

#include "analysis/check_gain.h"
#include "analysis/corners.h"
#include "analysis/waveforms.h"
#include "calc/design_fields.h"
#include "calc/format.h"
#include "persist/file_system.h"
#include "persist/windows1251.h"
#include "platform/geometry.h"
#include "refdata/core_geometry.h"
#include "text/catalogue.h"
#include "ui/check_losses.h"
#include "ui/check_plot.h"
#include "ui/check_presenter.h"
#include "ui/loss_data.h"
#include "ui/per_char.h"
#include "ui/plot_painting.h"
#include "ui/waveform_view.h"
#include "ui/zaverin_dlg.h"

namespace zaverin {

namespace {

using report::Block;
using report::Paragraph;
using report::Picture;
using report::Section;
using report::Table;
using text::Fill;

// The check's plot and the losses' bars at the size the check window gives them on a screen of
// usual size; the transfer characteristic at its window's drawing area.
constexpr const char* kSourcesFile = "Sources.txt";

constexpr PixelSize kCheckPlotSize{760, 380};
constexpr int kLossBarsWidth = 560, kLossBarsHeight = 130;
constexpr PixelSize kWaveformSize{760, 420};

std::string WithUnit(std::string value, std::string_view unit) {
    if (value.empty() || unit.empty()) return value;
    return value + " " + std::string(unit);
}

// A table of two columns, quantity and value, from label–value rows; rows without a value are
// left out (the inputs a design does not use are empty).
Table QuantityTable(const std::vector<std::pair<std::string, std::string>>& rows) {
    Table table;
    table.header = {text::kReportQuantity.str(), text::kReportValue.str()};
    table.numeric = {false, true};
    for (const auto& [label, value] : rows) {
        if (value.empty()) continue;
        table.rows.push_back({label, value});
    }
    return table;
}

// The paragraphs of a text whose paragraphs are separated by empty lines ("\r\n\r\n").
std::vector<std::string> ParagraphsOf(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
            continue;
        }
        if (!current.empty()) current += ' ';
        current += line;
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

std::string_view RectifierName(int vypr1) {
    switch (vypr1) {
        case 0:
            return text::kLabelRect0;
        case 1:
            return text::kLabelRect1;
        case 2:
            return text::kLabelRect2;
        default:
            return {};
    }
}

Section InputsSection(const DesignInputs& in) {
    const std::string driver =
        in.dtyes == 1 ? text::kRadioIR2153Text.str() : text::kRadioTL494Text.str();
    std::vector<std::pair<std::string, std::string>> rows = {
        {text::kGroupCore.str(), in.core},
        {text::kLabelMaterial.str(), in.mater},
        {in.yes_al == 1 ? text::kRadioALText.str() : text::kRadioGapText.str(), in.zazor},
        {text::kLabelBm.str(), in.Bm},
        {text::kLabelFr.str(), in.Fr},
        {text::kLabelKL.str(), in.kL},
        {text::kReportDriver.str(), driver},
        {in.dtyes == 1 ? text::kLabelDtime.str() : text::kLabelKi.str(),
         in.dtyes == 1 ? in.dtime : in.ki},
        {in.rds == 1 ? text::kLabelRds.str() : text::kLabelUnas.str(),
         in.rds == 1 ? in.Rds : in.Unas},
        {text::kLabelKo.str(), in.ko},
        {text::kLabelJ.str(), in.j},
        {text::kLabelSupply.str(), in.Umin + " / " + in.Unom + " / " + in.Umax},
        {text::kReportSupplyKind.str(),
         in.setevoe == 1 ? text::kRadioMainsText.str() : text::kRadioDcText.str()},
        {text::kLabelU2.str(), in.U2_1},
        {text::kLabelI2.str(), in.I2_1},
        {text::kLabelUd.str(), in.Ud},
        {text::kLabelRectifier.str(), std::string(RectifierName(in.vypr1))},
        {text::kReportWireDiameters.str(), in.d11 + " / " + in.d21},
        {text::kCheckUseDiametersText.str(),
         in.yes_d == 1 ? text::kReportYes.str() : text::kReportNo.str()},
    };
    return {text::kGroupInputs.str(), {QuantityTable(rows)}};
}

Section CoreSection(const DesignInputs& in, const FigureSources& sources, bool haveSourcesFile) {
    Section section{text::kReportCoreSection.str(), {}};
    section.blocks.push_back(QuantityTable({
        {text::kGroupCore.str(), in.core},
        {text::kLabelMaterial.str(), in.mater},
        {text::kLabelAe.str(), WithUnit(in.Ae, text::kUnitMm2)},
        {text::kLabelAn.str(), WithUnit(in.An, text::kUnitMm2)},
        {text::kLabelLe.str(), WithUnit(in.le, text::kUnitMm)},
        {text::kLabelVe.str(), WithUnit(in.Ve, text::kUnitCm3)},
        {text::kLabelMu.str(), in.mu},
    }));
    if (!haveSourcesFile) {
        section.blocks.push_back(Paragraph{text::kReportNoSourcesFile.str()});
        return section;
    }
    if (sources.blocks.empty()) {
        section.blocks.push_back(Paragraph{text::kReportNoSources.str()});
        return section;
    }
    if (text::CurrentLanguage() == text::Language::English) {
        // Sources.txt is written in Russian: the English report names what it holds.
        std::string cited;
        for (const std::string& key : sources.cited) cited += (cited.empty() ? "" : ", ") + key;
        section.blocks.push_back(
            Paragraph{Fill(text::kReportSourcesCited, {"[" + in.core + "], [" + in.mater + "]",
                                                       cited.empty() ? "-" : cited})});
        return section;
    }
    section.blocks.push_back(Paragraph{text::kReportSourcesHeading.str(), true});
    for (const std::string& block : sources.blocks) section.blocks.push_back(Paragraph{block});
    for (const std::string& entry : sources.entries) {
        if (!entry.empty()) section.blocks.push_back(Paragraph{entry});
    }
    return section;
}

Section ResultsSection(const DesignInputs& in, const DesignResults& r) {
    const bool al = in.yes_al == 1;
    std::vector<std::pair<std::string, std::string>> rows = {
        {al ? text::kAlCaption.str() : text::kGapCaption.str(),
         WithUnit(r.zazor_req, al ? text::kReportUnitAl : text::kUnitMm)},
        {text::kResultAL.str(), r.AL},
        {text::kResultBcalc.str(), WithUnit(r.Bcalc, text::kUnitTesla)},
        {text::kResultPcore.str(), WithUnit(r.Pcore, text::kUnitWatt)},
        {text::kResultPgab.str(), WithUnit(r.Pgab, text::kUnitWatt)},
        {text::kResultPload.str(), WithUnit(r.Pload, text::kUnitWatt)},
        {text::kResultN1.str(), r.N1},
        {text::kResultN2.str(), r.N2},
        {text::kReportWire1.str(), WithUnit(r.wire1, text::kUnitMm)},
        {text::kReportWire2.str(), WithUnit(r.wire2, text::kUnitMm)},
        {text::kResultKfill.str(), r.kfill},
        {text::kResultLm.str(), WithUnit(r.Lm, r.Lm_unit)},
        {text::kResultLr.str(), WithUnit(r.Lr, r.Lr_unit)},
        {text::kResultLmLr.str(), WithUnit(r.LmLr, r.LmLr_unit)},
        {text::kResultKLres.str(), r.kLres},
        {text::kResultCr.str(), WithUnit(r.Cr, text::kUnitNanofarad)},
        {text::kResultFmin.str(), WithUnit(r.Fmin, text::kUnitKilohertz)},
        {text::kResultQmax.str(), r.Qmax},
        {text::kResultDskin.str(), WithUnit(r.dskin, text::kUnitMm)},
    };
    Section section{text::kGroupResults.str(), {QuantityTable(rows)}};
    section.blocks.push_back(
        Picture{text::kPlotCaption.str(),
                TransferPlotDrawing(r.plot, CPerChar::DrawingAreaAt(platform::DialogUnits{}))});
    return section;
}

std::string Decimal(double v, int digits) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(digits);
    s << v;
    return s.str();
}

Section TransformerSection(const DesignInputs& in, const DesignResults& r,
                           const analysis::CheckReport& check) {
    Section section{text::kReportTransformerSection.str(), {}};
    Table table;
    table.header = {text::kReportWinding.str(), text::kReportTurns.str(),
                    text::kReportWireStrands.str(), text::kReportLayers.str()};
    table.numeric = {false, true, true, true};
    // The windings from the centre leg outwards, as the losses lay them out: the primary first,
    // then the secondary (both halves of a centre tap).
    std::vector<std::string> names = {text::kReportPrimary.str(), text::kReportSecondary.str()};
    if (in.vypr1 != 2) {
        names = {text::kReportPrimary.str(), text::kReportSecondaryHalf1.str(),
                 text::kReportSecondaryHalf2.str()};
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool primary = i == 0;
        std::string turns = primary ? r.N1 : r.N2;
        if (!primary && in.vypr1 != 2) {
            // "4+4": each half its own count.
            const std::size_t plus = turns.find('+');
            if (plus != std::string::npos)
                turns = i == 1 ? turns.substr(0, plus) : turns.substr(plus + 1);
        }
        const std::string layers =
            i < check.windings.size() ? Decimal(check.windings[i].layers, 0) : std::string("-");
        table.rows.push_back(
            {names[i], turns, WithUnit(primary ? r.wire1 : r.wire2, text::kUnitMm), layers});
    }
    section.blocks.push_back(std::move(table));
    const bool al = in.yes_al == 1;
    section.blocks.push_back(Paragraph{al ? Fill(text::kReportAlToUse, {r.zazor_req})
                                          : Fill(text::kReportGapToUse, {r.zazor_req})});
    section.blocks.push_back(Paragraph{text::kReportWindingOrder.str()});
    if (check.windings.empty()) section.blocks.push_back(Paragraph{text::kReportNoLayers.str()});
    return section;
}

Table TableOf(const CheckTable& t) {
    Table table;
    for (std::size_t c = 0; c < t.names.size(); ++c) {
        const std::string unit = c < t.units.size() ? t.units[c] : std::string();
        table.header.push_back(unit.empty() ? t.names[c] : t.names[c] + ", " + unit);
        table.numeric.push_back(c > 0);
    }
    for (const CheckTableRow& row : t.rows) {
        std::vector<std::string> cells = row.cells;
        if (!row.reached && !row.note.empty()) cells.push_back(row.note);
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// The point the check's losses are worst at (as the losses' bars show it), or without losses the
// one with the highest resonant current; -1 where no point is reached.
int WorstPoint(const analysis::CheckReport& r) {
    int worst = -1;
    double most = -1;
    bool byLoss = false;
    for (std::size_t k = 0; k < r.points.size(); ++k) {
        const analysis::OperatingPoint& p = r.points[k];
        if (!p.reached) continue;
        const analysis::PointLosses& l = p.losses;
        const bool hasLoss = l.computed && !l.runaway;
        if (byLoss && !hasLoss) continue;
        const double core = std::isfinite(l.Pcore_igse_W) ? l.Pcore_igse_W : 0;
        const double measure =
            hasLoss ? l.Pcu_total() + core + l.P_switch_W + l.P_rect_W : p.ILr_rms_A;
        if ((hasLoss && !byLoss) || measure > most) {
            most = measure;
            worst = static_cast<int>(k);
            byLoss = byLoss || hasLoss;
        }
    }
    return worst;
}

Table TableOfCorners(const CornersTable& t) {
    Table table;
    for (std::size_t c = 0; c < t.names.size(); ++c) {
        const std::string unit = c < t.units.size() ? t.units[c] : std::string();
        table.header.push_back(unit.empty() ? t.names[c] : t.names[c] + ", " + unit);
        table.numeric.push_back(c == 1);
    }
    table.rows = t.rows;
    return table;
}

Section CheckSection(const ReportSubject& s, const analysis::CheckReport& check,
                     const analysis::CornerReport& corners, const analysis::SiDesign& design,
                     const analysis::SiFha& fha) {
    Section section{text::kCheckCaption.str(), {}};
    section.blocks.push_back(Paragraph{text::kReportFindings.str(), true});
    for (std::string& p : ParagraphsOf(CheckFindingsText(check, design))) {
        const bool warning = p.starts_with(text::kCheckWarning.get());
        section.blocks.push_back(Paragraph{std::move(p), warning});
    }
    if (!check.computed) return section;
    section.blocks.push_back(Paragraph{CheckSummaryText(check)});
    section.blocks.push_back(TableOf(BuildCheckTable(check)));
    if (corners.computed) {
        const CornersTable cornersTable = BuildCornersTable(corners);
        section.blocks.push_back(Paragraph{text::kReportCorners.str(), true});
        section.blocks.push_back(Paragraph{cornersTable.line});
        section.blocks.push_back(TableOfCorners(cornersTable));
    }
    analysis::CheckGainData gain = analysis::SampleCheckGain(design, fha, check, s.options);
    gain.cornerRangeFound = corners.rangeFound;
    gain.cornerLow_Hz = corners.fLow_Hz;
    gain.cornerHigh_Hz = corners.fHigh_Hz;
    section.blocks.push_back(
        Picture{text::kCheckCaption.str(), CheckPlotDrawing(gain, kCheckPlotSize)});
    if (const int worst = WorstPoint(check); worst >= 0) {
        const analysis::OperatingPoint& p = check.points[static_cast<std::size_t>(worst)];
        const analysis::PointWaveforms waves =
            analysis::WaveformsOf(design, s.material, p.supply, p.load, s.options.cossPf);
        if (waves.ok) {
            section.blocks.push_back(Picture{
                Fill(text::kReportWaveforms, {FormatFixed(p.U, 0), FormatFixed(p.load * 100, 0),
                                              FormatFixed(p.f_Hz / 1000, 2)}),
                WaveformDrawing(waves, kWaveformSize)});
        }
    }
    if (check.windings.empty()) {
        section.blocks.push_back(
            Paragraph{Fill(text::kCheckNoWindingSpace, {CoreSetName(s.inputs.core)})});
        return section;
    }
    section.blocks.push_back(Paragraph{LossesNote(check)});
    const LossBars bars = LossBarsOf(check);
    platform::Drawing drawing{
        kLossBarsWidth, kLossBarsHeight, [bars](platform::Painter& p) {
            p.FillRect({0, 0, kLossBarsWidth, kLossBarsHeight}, {255, 255, 255});
            PaintLossBars(p, bars, {8, 8, kLossBarsWidth - 8.0, kLossBarsHeight - 8.0},
                          platform::FontSpec{"Arial", 14, 400});
        }};
    section.blocks.push_back(Picture{text::kCheckLossesLabel.str(), std::move(drawing)});
    return section;
}

// The lines from `from` on that belong to the block beginning there: the first and those after it
// that begin with a space.
std::string BlockAt(const std::vector<std::string>& lines, std::size_t from) {
    std::string block = lines[from];
    for (std::size_t i = from + 1; i < lines.size() && !lines[i].empty() && lines[i][0] == ' ';
         ++i) {
        block += "\n" + lines[i];
    }
    return block;
}

}  // namespace

FigureSources SourcesOf(std::string_view sources, std::string_view coreName,
                        std::string_view materialName) {
    std::vector<std::string> lines;
    {
        std::istringstream in{std::string(sources)};
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    FigureSources out;
    const auto findBlock = [&](std::string_view name) -> std::optional<std::size_t> {
        if (name.empty()) return std::nullopt;
        const std::string head = "[" + std::string(name) + "]";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].starts_with(head)) return i;
        }
        return std::nullopt;
    };
    for (const std::string_view name : {coreName, materialName}) {
        const std::optional<std::size_t> at = findBlock(name);
        if (!at) continue;
        const std::string block = BlockAt(lines, *at);
        out.blocks.push_back(block);
        // Every "[key]" the block cites besides its own name.
        const std::string own = "[" + std::string(name) + "]";
        for (std::size_t open = block.find('['); open != std::string::npos;
             open = block.find('[', open + 1)) {
            const std::size_t close = block.find(']', open);
            if (close == std::string::npos) break;
            const std::string key = block.substr(open, close - open + 1);
            if (key == own || key.find('\n') != std::string::npos) continue;
            if (std::find(out.cited.begin(), out.cited.end(), key) == out.cited.end()) {
                out.cited.push_back(key);
            }
        }
    }
    for (const std::string& key : out.cited) {
        const std::optional<std::size_t> at = findBlock(key.substr(1, key.size() - 2));
        out.entries.push_back(at ? BlockAt(lines, *at) : std::string());
    }
    return out;
}

ReportSubject ReportSubjectOf(const CZaverinDlg& window, FileSystem& files,
                              const analysis::CheckOptions& options, std::string version,
                              std::string date) {
    ReportSubject s;
    s.inputs = window.inputs();
    s.calculated = window.calculationCount() > 0 && window.lastCalculationCompleted();
    if (s.calculated) s.results = window.results();
    s.material = window.material();
    s.options = options;
    try {
        s.losses = ReadLossData(files, s.inputs.core, s.inputs.mater);
    } catch (const std::exception&) {
        // Without its loss data the check runs without losses, as the check window does.
    }
    try {
        if (const std::optional<std::string> bytes = files.ReadFile(kSourcesFile)) {
            s.sources = DecodeFileText(*bytes);
        }
    } catch (const std::exception&) {
        // An unreadable Sources.txt is reported as a missing one.
    }
    s.version = std::move(version);
    s.date = std::move(date);
    return s;
}

std::string ReportDate() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long v = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0' && v >= 0) now = static_cast<std::time_t>(v);
    }
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &parts);
    return buffer;
}

report::Document BuildDesignReport(const ReportSubject& s) {
    report::Document doc;
    doc.title = text::kReportTitle.str();
    doc.language = std::string(text::LanguageName(text::CurrentLanguage()));
    doc.byline = {Fill(text::kReportByline, {s.version, s.date}),
                  s.inputs.core.empty() ? std::string() : s.inputs.core};
    doc.byline.erase(std::remove(doc.byline.begin(), doc.byline.end(), std::string()),
                     doc.byline.end());
    doc.sections.push_back(InputsSection(s.inputs));
    doc.sections.push_back(CoreSection(
        s.inputs, SourcesOf(s.sources, s.inputs.core, s.inputs.mater), !s.sources.empty()));
    if (!s.calculated) {
        doc.sections.push_back(
            {text::kGroupResults.str(), {Paragraph{text::kReportNotCalculated.str(), true}}});
        return doc;
    }
    doc.sections.push_back(ResultsSection(s.inputs, s.results));
    const analysis::SiDesign design(s.results.numbers);
    const analysis::SiFha fha(s.results.plot);
    // The check as the check window runs it: with the tolerance corners where they are asked for.
    const analysis::CheckWithCorners checked =
        analysis::RunCheckWithCorners(design, fha, s.material, s.options, s.losses);
    doc.sections.push_back(TransformerSection(s.inputs, s.results, checked.check));
    doc.sections.push_back(CheckSection(s, checked.check, checked.corners, design, fha));
    return doc;
}

}  // namespace zaverin
