#include "ui/loss_data.h"

#include "persist/keyed_text.h"
#include "refdata/core_geometry.h"
#include "refdata/loss_temperature.h"

namespace zaverin {

namespace {

constexpr double kMilli = 1e-3;

}  // namespace

analysis::LossData LossDataOf(const KeyedText* geometryText, const KeyedText* temperatureText,
                              std::string_view coreName, std::string_view materialName) {
    analysis::LossData data;
    if (!coreName.empty() && geometryText != nullptr) {
        if (const auto g = ReadCoreGeometry(*geometryText, CoreSetName(coreName))) {
            data.spaceKnown = true;
            data.space = {g->breadth * kMilli, g->height * kMilli, g->meanTurn * kMilli};
            data.Rth_KW = g->thermalResistance.value_or(0);
        }
    }
    if (!materialName.empty() && temperatureText != nullptr) {
        if (const auto t = ReadLossTemperature(*temperatureText, materialName)) {
            data.temperatureKnown = true;
            data.ct0 = t->ct0;
            data.ct1 = t->ct1;
            data.ct2 = t->ct2;
        }
    }
    return data;
}

analysis::LossData ReadLossData(FileSystem& fs, std::string_view coreName,
                                std::string_view materialName) {
    KeyedText geometryText;
    geometryText.fileName = kCoreGeometryFileName;
    const bool geometryRead = !coreName.empty() && LoadCoreGeometry(fs, geometryText);
    KeyedText temperatureText;
    temperatureText.fileName = kLossTemperatureFileName;
    const bool temperatureRead = !materialName.empty() && LoadLossTemperature(fs, temperatureText);
    return LossDataOf(geometryRead ? &geometryText : nullptr,
                      temperatureRead ? &temperatureText : nullptr, coreName, materialName);
}

}  // namespace zaverin
