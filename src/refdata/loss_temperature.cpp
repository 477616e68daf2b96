#include "refdata/loss_temperature.h"

#include <charconv>
#include <cmath>

#include "calc/number.h"

namespace zaverin {

namespace {

double Ct(const LossTemperature& t, double celsius) {
    return t.ct0 - t.ct1 * celsius + t.ct2 * celsius * celsius;
}

std::string Shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

bool Usable(const LossTemperature& t) {
    const double at100 = Ct(t, 100);
    return std::isfinite(t.ct0) && std::isfinite(t.ct1) && std::isfinite(t.ct2) &&
           std::isfinite(at100) && at100 > 0;
}

}  // namespace

double LossTemperature::FactorAt(double celsius) const {
    return Ct(*this, celsius) / Ct(*this, 100);
}

std::optional<double> LossTemperature::LeastLossAt() const {
    if (!(ct2 > 0)) return std::nullopt;
    return ct1 / (2 * ct2);
}

std::optional<LossTemperature> ReadLossTemperature(const KeyedText& text,
                                                   std::string_view material) {
    const std::string head = "[" + std::string(material) + "]";
    const std::size_t found = text.text.find(head);
    if (found == std::string::npos) return std::nullopt;
    // Keys are looked up after the head: a material named "ct0" must not read its own name.
    const std::size_t at = found + head.size();
    LossTemperature t;
    double* targets[] = {&t.ct0, &t.ct1, &t.ct2};
    const char* keys[] = {"ct0", "ct1", "ct2"};
    for (int k = 0; k < 3; ++k) {
        const std::string value = GetSectionValueAt(text, at, keys[k]);
        if (value.empty()) return std::nullopt;
        *targets[k] = NumberOf(value);
    }
    if (!Usable(t)) return std::nullopt;
    return t;
}

std::string ComposeLossTemperature(std::string_view material, const LossTemperature& t) {
    return "[" + std::string(material) + "]\r\nct0 = " + Shortest(t.ct0) +
           "\r\nct1 = " + Shortest(t.ct1) + "\r\nct2 = " + Shortest(t.ct2) + "\r\n";
}

std::optional<LossTemperature> MasLossTemperature(const MasMaterial& m) {
    if (m.steinmetz.empty()) return std::nullopt;
    const double f = 100e3;
    const SteinmetzRange* range = &m.steinmetz.front();
    for (const SteinmetzRange& r : m.steinmetz) {
        if (f > r.minimumFrequency) range = &r;
    }
    LossTemperature t{range->ct0, range->ct1, range->ct2};
    if (!Usable(t)) return std::nullopt;
    return t;
}

bool LoadLossTemperature(FileSystem& fs, KeyedText& text) {
    return ReadWholeFile(fs, kLossTemperatureFileName, OpenMode::ReadOnly, text);
}

}  // namespace zaverin
