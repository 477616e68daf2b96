// How a material's core loss changes with temperature, in the file "LossTemperature.txt" beside
// the material files (whose tables hold the loss at 100 degrees C): one entry "[material]" per
// material with the Steinmetz temperature coefficients
//   ct0 = ..., ct1 = ..., ct2 = ...
// of the form ct(T) = ct0 - ct1*T + ct2*T^2 (T in degrees C). The loss at T is the table's loss
// times ct(T)/ct(100): the factor is 1 at the tables' own temperature.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "refdata/mas_import.h"

namespace zaverin {

inline constexpr const char* kLossTemperatureFileName = "LossTemperature.txt";

struct LossTemperature {
    double ct0 = 1, ct1 = 0, ct2 = 0;

    // ct(celsius)/ct(100): what the 100 degrees C loss is multiplied by at `celsius`.
    double FactorAt(double celsius) const;
    // The temperature of the least loss (the vertex of the parabola); nullopt when ct2 <= 0.
    std::optional<double> LeastLossAt() const;
};

// The entry of `material`, found by its head "[material]"; nullopt when the head does not occur
// or a coefficient is no finite number (an empty one included), or ct(100) is not positive.
std::optional<LossTemperature> ReadLossTemperature(const KeyedText& text,
                                                   std::string_view material);

// The entry's text: head and the three lines, CR LF line ends, each number as the shortest text
// that reads back the same double.
std::string ComposeLossTemperature(std::string_view material, const LossTemperature& t);

// The temperature coefficients of the MAS material's Steinmetz range that holds 100 kHz (by the
// loss tables' rule: a border frequency in the range that ends there); nullopt without ranges or
// when ct(100) is not a positive number.
std::optional<LossTemperature> MasLossTemperature(const MasMaterial& material);

// Reads the file of the folder; false (text unchanged) when there is none.
bool LoadLossTemperature(FileSystem& fs, KeyedText& text);

}  // namespace zaverin
