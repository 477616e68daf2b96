#include "refdata/mas_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "refdata/core_database.h"
#include "refdata/core_listing.h"
#include "refdata/mas_ndjson.h"
#include "text/catalogue.h"

namespace zaverin {

namespace {

using nlohmann::json;

constexpr double kPi = 3.141592653589793;

// printf "%.<precision>f" in the "C" locale (every finite double fits the buffer up to a
// precision of 32).
std::string Fixed(double value, int precision) {
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

// A message of the window's add on one line, without the space it begins with.
std::string OneLine(std::string message) {
    std::replace(message.begin(), message.end(), '\n', ' ');
    const std::size_t from = message.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : message.substr(from);
}

std::string NewCoreMessage(const std::string& name, const ReadBackProblem& problem) {
    if (problem.kind == ReadBackProblem::Kind::AlreadyInBase) {
        return text::Fill(text::kCliCoreInBase, {name});
    }
    return OneLine(NewCoreProblemMessage(name, problem));
}

bool NamedAs(const json& object, const std::string& name) {
    if (object.value("name", std::string()) == name) return true;
    auto aliases = object.find("aliases");
    if (aliases == object.end() || !aliases->is_array()) return false;
    return std::any_of(aliases->begin(), aliases->end(), [&](const json& a) {
        return a.is_string() && a.get<std::string>() == name;
    });
}

// A dimension in metres, as a number or as {"nominal", "minimum", "maximum"}; nullopt when none.
std::optional<double> Nominal(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (!v.is_object()) return std::nullopt;
    auto number = [&](const char* key) -> std::optional<double> {
        auto it = v.find(key);
        if (it == v.end() || !it->is_number()) return std::nullopt;
        return it->get<double>();
    };
    if (auto n = number("nominal")) return n;
    auto lo = number("minimum");
    auto hi = number("maximum");
    if (lo && hi) return (*lo + *hi) / 2;
    return lo ? lo : hi;
}

// Points (temperature, value) of a list of {"temperature", <valueKey>} objects, ascending; a
// single object without temperature counts at 25 degrees C.
std::vector<std::pair<double, double>> TemperaturePoints(const json& v, const char* valueKey) {
    std::vector<std::pair<double, double>> points;
    auto add = [&](const json& p) {
        if (!p.is_object() || !p.contains(valueKey) || !p[valueKey].is_number()) return;
        const double t = p.contains("temperature") && p["temperature"].is_number()
                             ? p["temperature"].get<double>()
                             : 25.0;
        points.emplace_back(t, p[valueKey].get<double>());
    };
    if (v.is_array()) {
        for (const json& p : v) add(p);
    } else {
        add(v);
    }
    std::sort(points.begin(), points.end());
    return points;
}

double Interpolate(const std::vector<std::pair<double, double>>& points, double x) {
    if (points.empty()) return 0;
    if (x <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (x <= points[i].first) {
            const auto& [x0, y0] = points[i - 1];
            const auto& [x1, y1] = points[i];
            return x1 == x0 ? y1 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
    }
    return points.back().second;
}

double Dim(const MasShape& s, const char* letter) {
    auto it = s.dims.find(letter);
    if (it == s.dims.end()) throw MasFormatError(s.name + ": no dimension " + letter);
    return it->second;
}

bool HasDims(const MasShape& s, std::initializer_list<const char*> letters) {
    return std::all_of(letters.begin(), letters.end(),
                       [&](const char* l) { return s.dims.count(l) != 0; });
}

EffectiveParameters FromSegments(const std::vector<std::pair<double, double>>& segments) {
    EffectiveParameters p;
    for (const auto& [l, a] : segments) {
        p.C1 += l / a;
        p.C2 += l / (a * a);
    }
    p.le = p.C1 * p.C1 / p.C2;
    p.Ae = p.C1 / p.C2;
    p.Ve = p.Ae * p.le;
    return p;
}

// A pair with a centre leg: both outer legs (A1, each D high in each half), the yokes (depth
// `depth`, height h, from the outer legs to the centre leg), the centre leg (A3) and the two kinds
// of corner, each a quarter circle through the middle of the two sections it joins, with their
// mean area. `centreHalf` is half the centre leg's width across the window.
EffectiveParameters CentreLegPath(double D, double E, double F, double h, double depth, double A1,
                                  double A3, double centreHalf) {
    const double s1 = A1 / (2 * depth);  // equivalent width of one outer leg
    const double A2 = 2 * depth * h;
    return FromSegments({{2 * D, A1},
                         {E - F, A2},
                         {2 * D, A3},
                         {kPi / 4 * (s1 + h), (A1 + A2) / 2},
                         {kPi / 4 * (centreHalf + h), (A2 + A3) / 2}});
}

// Half the area of the circle of radius r between the lines y = -half and y = half.
double CircleStripHalf(double r, double half) {
    half = std::min(half, r);
    return half * std::sqrt(r * r - half * half) + r * r * std::asin(half / r);
}

// An E-type pair: rectangular centre leg (E) or round one (ETD, ER), whose outer legs' inner faces
// are then arcs of the circle of diameter E.
EffectiveParameters ETypeParameters(const MasShape& s, bool roundLeg) {
    const double A = Dim(s, "A"), B = Dim(s, "B"), C = Dim(s, "C"), D = Dim(s, "D");
    const double E = Dim(s, "E"), F = Dim(s, "F");
    const double h = B - D;      // yoke
    double outer = C * (A - E);  // both outer legs
    if (roundLeg) outer = 2 * (C * A / 2 - CircleStripHalf(E / 2, C / 2));
    const double A3 = roundLeg ? kPi * F * F / 4 : C * F;
    return CentreLegPath(D, E, F, h, C, outer, A3, F / 2);
}

// A PQ or EQ pair: round centre leg; the outer legs fill the outline A x C outside the window,
// a circle of diameter E that opens G wide onto the sides (the legs' ends are cut flat there).
EffectiveParameters PotLikeParameters(const MasShape& s) {
    const double A = Dim(s, "A"), B = Dim(s, "B"), C = Dim(s, "C"), D = Dim(s, "D");
    const double E = Dim(s, "E"), F = Dim(s, "F");
    const double G = s.dims.count("G") ? Dim(s, "G") : 0.0;
    const double r = E / 2;
    // Up to y0 from the middle the arc bounds the window, beyond it the cut ends of the legs.
    const double y0 = std::min(std::sqrt(std::max(r * r - G * G / 4, 0.0)), C / 2);
    const double window = 2 * CircleStripHalf(r, y0) + G * (C - 2 * y0);
    return CentreLegPath(D, E, F, B - D, C, A * C - window, kPi * F * F / 4, F / 2);
}

// An EFD pair: the centre leg a flat rectangle F wide across the window and F2 deep.
EffectiveParameters EfdParameters(const MasShape& s) {
    const double A = Dim(s, "A"), B = Dim(s, "B"), C = Dim(s, "C"), D = Dim(s, "D");
    const double E = Dim(s, "E"), F = Dim(s, "F"), F2 = Dim(s, "F2");
    return CentreLegPath(D, E, F, B - D, C, C * (A - E), F * F2, F / 2);
}

// A U pair: one loop through two legs ((A - E)/2 wide, 2D long), two yokes (E long between the
// legs, B - D high) and four corners.
EffectiveParameters UParameters(const MasShape& s) {
    const double A = Dim(s, "A"), B = Dim(s, "B"), C = Dim(s, "C"), D = Dim(s, "D");
    const double E = Dim(s, "E");
    const double leg = (A - E) / 2, h = B - D;
    const double A1 = C * leg, A2 = C * h;
    return FromSegments({{4 * D, A1}, {2 * E, A2}, {kPi / 2 * (leg + h), (A1 + A2) / 2}});
}

}  // namespace

std::optional<MasShape> FindMasShape(std::istream& in, const std::string& name,
                                     std::size_t maxLine) {
    std::optional<MasShape> found;
    EachMasObject(in, maxLine, [&](const json& o) {
        if (!NamedAs(o, name)) return false;
        MasShape s;
        s.name = name;  // as asked: a standard name may be an alias of the data set's entry
        s.family = o.value("family", std::string());
        auto dims = o.find("dimensions");
        if (dims == o.end() || !dims->is_object()) throw MasFormatError(s.name + ": no dimensions");
        for (auto it = dims->begin(); it != dims->end(); ++it) {
            if (auto v = Nominal(it.value())) s.dims[it.key()] = *v * 1000;
        }
        found = std::move(s);
        return true;
    });
    return found;
}

std::optional<MasMaterial> FindMasMaterial(std::istream& in, const std::string& name,
                                           std::size_t maxLine) {
    std::optional<MasMaterial> found;
    EachMasObject(in, maxLine, [&](const json& o) {
        if (!NamedAs(o, name)) return false;
        MasMaterial m;
        m.name = o.value("name", name);
        if (auto maker = o.find("manufacturerInfo"); maker != o.end() && maker->is_object())
            m.manufacturer = maker->value("name", std::string());
        if (auto perm = o.find("permeability"); perm != o.end() && perm->contains("initial"))
            m.initialPermeability = TemperaturePoints((*perm)["initial"], "value");
        if (auto sat = o.find("saturation"); sat != o.end())
            m.saturation = TemperaturePoints(*sat, "magneticFluxDensity");
        if (auto losses = o.find("volumetricLosses"); losses != o.end() && losses->is_object()) {
            for (const json& method : losses->value("default", json::array())) {
                if (!method.is_object() || method.value("method", "") != "steinmetz") continue;
                for (const json& r : method.value("ranges", json::array())) {
                    SteinmetzRange range;
                    range.minimumFrequency = r.value("minimumFrequency", 0.0);
                    range.maximumFrequency = r.value("maximumFrequency", 0.0);
                    range.k = r.value("k", 0.0);
                    range.alpha = r.value("alpha", 0.0);
                    range.beta = r.value("beta", 0.0);
                    range.ct0 = r.value("ct0", 1.0);
                    range.ct1 = r.value("ct1", 0.0);
                    range.ct2 = r.value("ct2", 0.0);
                    m.steinmetz.push_back(range);
                }
            }
        }
        std::sort(m.steinmetz.begin(), m.steinmetz.end(),
                  [](const SteinmetzRange& a, const SteinmetzRange& b) {
                      return a.minimumFrequency < b.minimumFrequency;
                  });
        found = std::move(m);
        return true;
    });
    return found;
}

EffectiveParameters RingParameters(double A, double B, double C) {
    // IEC 60205 for a ring of rectangular section: integrals over the radius in closed form.
    const double r1 = B / 2, r2 = A / 2, ln = std::log(r2 / r1);
    EffectiveParameters p;
    p.C1 = 2 * kPi / (C * ln);
    p.C2 = 2 * kPi * (1 / r1 - 1 / r2) / (C * C * ln * ln * ln);
    p.le = p.C1 * p.C1 / p.C2;
    p.Ae = p.C1 / p.C2;
    p.Ve = p.Ae * p.le;
    return p;
}

std::optional<EffectiveParameters> EffectiveParametersOf(const MasShape& s) {
    if (s.family == "t" && HasDims(s, {"A", "B", "C"}))
        return RingParameters(Dim(s, "A"), Dim(s, "B"), Dim(s, "C"));
    const bool roundLeg = s.family == "etd" || s.family == "er";
    const bool sixDims = HasDims(s, {"A", "B", "C", "D", "E", "F"});
    if ((s.family == "e" || roundLeg) && sixDims) return ETypeParameters(s, roundLeg);
    if ((s.family == "pq" || s.family == "eq") && sixDims) return PotLikeParameters(s);
    if (s.family == "efd" && sixDims && HasDims(s, {"F2"})) return EfdParameters(s);
    if (s.family == "u" && HasDims(s, {"A", "B", "C", "D", "E"})) return UParameters(s);
    return std::nullopt;
}

std::optional<double> GeometricWindow(const MasShape& s) {
    if (s.family == "t") {
        if (!HasDims(s, {"B"})) return std::nullopt;
        return kPi * Dim(s, "B") * Dim(s, "B") / 4;
    }
    // A U pair has no centre leg: its window is the whole span between the legs.
    if (s.family == "u") {
        if (!HasDims(s, {"D", "E"})) return std::nullopt;
        return Dim(s, "E") * 2 * Dim(s, "D");
    }
    if (!HasDims(s, {"D", "E", "F"})) return std::nullopt;
    return (Dim(s, "E") - Dim(s, "F")) / 2 * 2 * Dim(s, "D");
}

double WindowFactor(const MasShape& s) {
    return s.family == "t" ? 0.7 : 0.8;
}

double InitialPermeabilityAt(const MasMaterial& m, double celsius) {
    return Interpolate(m.initialPermeability, celsius);
}

double SaturationAt(const MasMaterial& m, double celsius) {
    return Interpolate(m.saturation, celsius);
}

double SteinmetzLoss(const MasMaterial& m, double fKHz, double BT, double celsius) {
    if (m.steinmetz.empty()) return 0;
    const double f = fKHz * 1000;
    const SteinmetzRange* range = &m.steinmetz.front();
    // A frequency on the border of two ranges belongs to the range that ends there: the fits
    // of neighbouring ranges disagree at their border, and the lower one keeps the loss rising.
    for (const SteinmetzRange& r : m.steinmetz) {
        if (f > r.minimumFrequency) range = &r;
    }
    const double t = celsius;
    const double temperature = range->ct0 - range->ct1 * t + range->ct2 * t * t;
    return range->k * std::pow(f, range->alpha) * std::pow(BT, range->beta) * temperature / 1000;
}

bool GivesRealCore(const MasShape& s) {
    auto positive = [&](std::initializer_list<const char*> letters) {
        return HasDims(s, letters) && std::all_of(letters.begin(), letters.end(), [&](auto l) {
                   const double v = Dim(s, l);
                   return std::isfinite(v) && v > 0;
               });
    };
    if (s.family == "t") {
        return positive({"A", "B", "C"}) && Dim(s, "A") > Dim(s, "B");
    }
    if (s.family == "u") {
        return positive({"A", "B", "C", "D", "E"}) && Dim(s, "A") > Dim(s, "E") &&
               Dim(s, "B") > Dim(s, "D");
    }
    const bool centreLeg = s.family == "e" || s.family == "etd" || s.family == "er" ||
                           s.family == "pq" || s.family == "eq" || s.family == "efd";
    if (!centreLeg) return true;
    if (!(positive({"A", "B", "C", "D", "E", "F"}) && Dim(s, "A") > Dim(s, "E") &&
          Dim(s, "E") > Dim(s, "F") && Dim(s, "B") > Dim(s, "D"))) {
        return false;
    }
    // The flat centre leg of an EFD lies within the set's depth; the opening of a PQ or EQ
    // window onto the sides is at most the window (there the legs are straight).
    if (s.family == "efd") return positive({"F2"}) && Dim(s, "F2") <= Dim(s, "C");
    if ((s.family == "pq" || s.family == "eq") && s.dims.count("G")) {
        const double G = Dim(s, "G");
        return std::isfinite(G) && G >= 0 && G <= Dim(s, "E");
    }
    return true;
}

std::optional<ImportedCore> ImportCore(const MasShape& shape, const MasMaterial& material,
                                       const std::string& materialName) {
    if (!GivesRealCore(shape)) return std::nullopt;
    const std::optional<EffectiveParameters> p = EffectiveParametersOf(shape);
    const std::optional<double> window = GeometricWindow(shape);
    const double mui = InitialPermeabilityAt(material, 25);
    if (!p || !window || mui <= 0) return std::nullopt;
    // An ungapped two-part set has its residual gap in series with the path; a ring has none.
    const double gap = shape.family == "t" ? 0.0 : kResidualGapMm;
    const double mu = p->le / (p->le / mui + gap);
    const double An = *window * WindowFactor(shape);
    // Dimensions that give no core (degenerate, absurdly large, or not numbers) make no record:
    // each written value must be a positive number.
    auto usable = [](double v, double least) { return std::isfinite(v) && v >= least && v < 1e9; };
    if (!usable(p->Ae, 0.005) || !usable(An, 0.005) || !usable(p->le, 0.05) || !usable(mu, 1)) {
        return std::nullopt;
    }
    ImportedCore core;
    // Rings are named "R" in the database, whatever the data set calls them.
    std::string size = shape.name.substr(shape.name.find(' ') + 1);
    core.name = (shape.family == "t" ? "R " + size : shape.name) + " " + materialName;
    core.shape = ShapeOfName(core.name);
    core.Ae = Fixed(p->Ae, 2);
    core.An = Fixed(An, 2);
    core.le = Fixed(p->le, 1);
    core.mu = std::to_string(static_cast<int>(std::trunc(mu)));
    return core;
}

std::optional<std::string> ImportedCoreProblem(const ImportedCore& core, std::string_view text) {
    if (std::optional<std::string> problem = CoreNameProblem(core.name)) return OneLine(*problem);
    if (!IsListableCoreName(core.name)) {
        return OneLine(text::Fill(text::kUnlistableNameMessage, {core.name}));
    }
    if (std::optional<ReadBackProblem> problem =
            NewCoreProblem(text, {core.name, core.Ae, core.An, core.le, core.mu})) {
        return NewCoreMessage(core.name, *problem);
    }
    return std::nullopt;
}

std::optional<std::string> AddImportedCore(FileSystem& fs, const ImportedCore& core) {
    if (std::optional<std::string> problem = ImportedCoreProblem(core)) return problem;
    KeyedText base;
    if (std::optional<ReadBackProblem> problem =
            AddCoreRecord(fs, base, {core.name, core.Ae, core.An, core.le, core.mu},
                          /*mayCreate=*/false)) {
        return NewCoreMessage(core.name, *problem);
    }
    return std::nullopt;
}

std::optional<std::string> ImportMaterialText(const MasMaterial& m, MaterialRefusal* why) {
    auto refuse = [why](MaterialRefusal reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (m.steinmetz.empty()) return refuse(MaterialRefusal::NoLossData);
    // Data that give no usable table (a loss that is not a positive number, a saturation that is
    // not a number, a permeability no ferrite has) make no material file. The calculation divides
    // by the material's permeability.
    const double bmax = SaturationAt(m, 100);
    const double mu25 = InitialPermeabilityAt(m, 25);
    if (!std::isfinite(bmax)) return refuse(MaterialRefusal::SaturationNotNumber);
    if (!(mu25 >= 1 && mu25 < 1e9)) return refuse(MaterialRefusal::PermeabilityOutOfRange);
    const double top = m.steinmetz.back().maximumFrequency;
    std::vector<int> frequencies;
    for (int f : kImportFrequencyGrid) {
        if (top <= 0 || f * 1000.0 <= top) frequencies.push_back(f);
    }
    std::string text = "[Flux density]\r\n";
    for (std::size_t j = 0; j < kImportFluxGrid.size(); ++j)
        text += "B" + std::to_string(j + 1) + " = " + std::to_string(kImportFluxGrid[j]) + "\r\n";
    text += "[Frequencies]\r\n";
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        text += "F" + std::to_string(i + 1) + " = " + std::to_string(frequencies[i]) + "\r\n";
    for (int f : frequencies) {
        text += "[F_" + std::to_string(f) + "]\r\n";
        for (int b : kImportFluxGrid) {
            const double loss = SteinmetzLoss(m, f, b / 1000.0, 100);
            if (!(std::isfinite(loss) && loss > 0)) {
                return refuse(MaterialRefusal::LossNotPositive);
            }
            // Three significant figures (at most 32 decimals).
            const int digits =
                static_cast<int>(std::clamp(2 - std::floor(std::log10(loss)), 0.0, 32.0));
            text += "B_" + std::to_string(b) + " = " + Fixed(loss, digits) + "\r\n";
        }
    }
    const double bmmax = std::floor(bmax * 0.8 * 100 + 1e-9) / 100;
    text += "Bmax = " + Fixed(bmax, 2) + "\r\n";
    text += "Bmmax = " + Fixed(bmmax, 2) + "\r\n";
    text += "mu = " + std::to_string(std::lround(mu25)) + "\r\n";
    return text;
}

std::string ProgramMaterialName(const MasMaterial& material,
                                const std::vector<std::string>& catalogue) {
    const std::string prefix = material.name + " ";
    for (const std::string& entry : catalogue) {
        if (entry.rfind(prefix, 0) == 0) return entry;
    }
    return material.manufacturer.empty() ? material.name : prefix + material.manufacturer;
}

}  // namespace zaverin
