#include "refdata/mas_geometry.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "refdata/mas_ndjson.h"

namespace zaverin {

namespace {

using nlohmann::json;

constexpr double kPi = 3.141592653589793;

// The share of a ring's hole left free when its winding fills the hole as far as the database's
// window factor for rings (0.7) allows.
constexpr double kRingFreeShare = 0.3;

// A dimension in metres as a number or {"nominal", "minimum", "maximum"}: the nominal value, else
// the middle of the two bounds, else the one bound given.
std::optional<double> Nominal(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (!v.is_object()) return std::nullopt;
    auto number = [&](const char* key) -> std::optional<double> {
        const auto it = v.find(key);
        if (it == v.end() || !it->is_number()) return std::nullopt;
        return it->get<double>();
    };
    if (auto n = number("nominal")) return n;
    const auto lo = number("minimum");
    const auto hi = number("maximum");
    if (lo && hi) return (*lo + *hi) / 2;
    return lo ? lo : hi;
}

template <typename Dims>
bool Has(const Dims& dims, std::initializer_list<const char*> letters) {
    return std::all_of(letters.begin(), letters.end(),
                       [&](const char* l) { return dims.count(l) != 0; });
}

bool Usable(const CoreGeometry& g) {
    auto positive = [](double v) { return std::isfinite(v) && v > 0 && v < 1e9; };
    return positive(g.breadth) && positive(g.height) && positive(g.meanTurn) &&
           (!g.surface || positive(*g.surface));
}

// The surface of the solid the set fills out, mm^2.
std::optional<double> Surface(const MasShape& s) {
    const auto& d = s.dims;
    auto box = [](double x, double y, double z) { return 2 * (x * y + x * z + y * z); };
    if (s.family == "t" && Has(d, {"A", "B", "C"})) {
        const double A = d.at("A"), B = d.at("B"), C = d.at("C");
        return kPi / 2 * (A * A - B * B) + kPi * (A + B) * C;
    }
    if (s.family == "p" && Has(d, {"A", "B"})) {
        const double A = d.at("A"), B = d.at("B");
        return kPi / 2 * A * A + kPi * A * 2 * B;
    }
    if (s.family == "rm" && Has(d, {"A", "B", "J"}))
        return box(d.at("A"), d.at("J"), 2 * d.at("B"));
    if (Has(d, {"A", "B", "C"})) return box(d.at("A"), 2 * d.at("B"), d.at("C"));
    return std::nullopt;
}

std::optional<CoreGeometry> BareWindow(const MasShape& s) {
    const auto& d = s.dims;
    CoreGeometry g;
    if (s.family == "t") {
        if (!Has(d, {"A", "B", "C"})) return std::nullopt;
        const double A = d.at("A"), B = d.at("B"), C = d.at("C");
        g.breadth = kPi * B;
        g.height = (1 - std::sqrt(kRingFreeShare)) * B / 2;
        g.meanTurn = (A - B) + 2 * C + kPi * g.height;
        return g;
    }
    if (s.family == "u") {
        // A coil on each leg, each filling half the span between the legs.
        if (!Has(d, {"A", "C", "D", "E"})) return std::nullopt;
        const double leg = (d.at("A") - d.at("E")) / 2;
        g.breadth = 2 * d.at("D");
        g.height = d.at("E") / 2;
        g.meanTurn = 2 * (leg + d.at("C")) + kPi * g.height;
        return g;
    }
    if (!Has(d, {"D", "E", "F"})) return std::nullopt;
    g.breadth = 2 * d.at("D");
    g.height = (d.at("E") - d.at("F")) / 2;
    if (s.family == "e") {
        if (!Has(d, {"C"})) return std::nullopt;
        g.meanTurn = 2 * (d.at("F") + d.at("C")) + kPi * g.height;
    } else if (s.family == "etd" || s.family == "er" || s.family == "pq" || s.family == "rm" ||
               s.family == "p") {
        // A round centre pole.
        g.meanTurn = kPi * (d.at("F") + g.height);
    } else {
        return std::nullopt;
    }
    return g;
}

std::optional<CoreGeometry> FromBobbin(const MasBobbin& b) {
    const auto& d = b.dims;
    CoreGeometry g;
    g.bobbin = true;
    if (b.family == "e") {
        // Bore c by f, tube wall s1, flange e wide and s2 thick, overall length l2.
        g.breadth = d.at("l2") - 2 * d.at("s2");
        g.height = (d.at("e") - d.at("f")) / 2 - d.at("s1");
        g.meanTurn = 2 * (d.at("c") + d.at("f") + 4 * d.at("s1")) + kPi * g.height;
    } else if (b.family == "etd") {
        // Flange diameter d1, tube diameter d2, winding length h2.
        g.breadth = d.at("h2");
        g.height = (d.at("d1") - d.at("d2")) / 2;
        g.meanTurn = kPi * (d.at("d2") + g.height);
    } else {
        // PQ: flange diameter D1, tube diameter D2, winding length H2.
        g.breadth = d.at("H2");
        g.height = (d.at("D1") - d.at("D2")) / 2;
        g.meanTurn = kPi * (d.at("D2") + g.height);
    }
    return g;
}

}  // namespace

std::vector<std::string> MasShapeNames(std::istream& shapes, const std::string& name) {
    std::vector<std::string> names;
    EachMasObject(shapes, kAnyLineLength, [&](const json& o) {
        std::vector<std::string> here;
        here.push_back(o.value("name", std::string()));
        if (auto a = o.find("aliases"); a != o.end() && a->is_array()) {
            for (const json& alias : *a)
                if (alias.is_string()) here.push_back(alias.get<std::string>());
        }
        if (std::find(here.begin(), here.end(), name) == here.end()) return false;
        names = std::move(here);
        return true;
    });
    return names;
}

std::optional<MasBobbin> FindMasBobbin(std::istream& bobbins,
                                       const std::vector<std::string>& shapeNames) {
    std::optional<MasBobbin> found;
    EachMasObject(bobbins, kAnyLineLength, [&](const json& o) {
        const auto fd = o.find("functionalDescription");
        if (fd == o.end() || !fd->is_object()) return false;
        const std::string shape = fd->value("shape", std::string());
        if (std::find(shapeNames.begin(), shapeNames.end(), shape) == shapeNames.end())
            return false;
        MasBobbin b;
        b.name = o.value("name", std::string());
        b.family = fd->value("family", std::string());
        if (auto dims = fd->find("dimensions"); dims != fd->end() && dims->is_object()) {
            for (auto it = dims->begin(); it != dims->end(); ++it) {
                if (auto v = Nominal(it.value())) b.dims[it.key()] = *v * 1000;
            }
        }
        found = std::move(b);
        return true;
    });
    return found;
}

bool ReadsBobbin(const MasBobbin& b) {
    if (b.family == "e") return Has(b.dims, {"c", "e", "f", "l2", "s1", "s2"});
    if (b.family == "etd") return Has(b.dims, {"d1", "d2", "h2"});
    if (b.family == "pq") return Has(b.dims, {"D1", "D2", "H2"});
    return false;
}

std::optional<CoreGeometry> MasCoreGeometry(const MasShape& shape,
                                            const std::optional<MasBobbin>& bobbin) {
    std::optional<CoreGeometry> g =
        bobbin && ReadsBobbin(*bobbin) ? FromBobbin(*bobbin) : BareWindow(shape);
    if (!g) return std::nullopt;
    g->surface = Surface(shape);
    if (!Usable(*g)) return std::nullopt;
    return g;
}

}  // namespace zaverin
