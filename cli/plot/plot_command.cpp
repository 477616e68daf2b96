#include "plot_command.h"

#include <charconv>
#include <exception>

#include "persist/file_system.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/drawing_export.h"
#include "text/catalogue.h"
#include "ui/per_char.h"
#include "ui/plot_painting.h"
#include "ui/waveform_view.h"

namespace zaverin::cli {

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitUsage = 2;
constexpr int kMaxPictureSide = 10000;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < 1 || value > kMaxPictureSide) return std::nullopt;
    return value;
}

// The picture format of the file's name; nothing, with the reason on `err`, for another name.
std::optional<platform::qt::PictureFormat> PictureFormatOf(const std::string& outputFile,
                                                           std::ostream& err) {
    const std::optional<platform::qt::PictureFormat> format =
        platform::qt::PictureFormatOf(outputFile);
    if (!format) {
        err << "zaverin-cli: " << text::Escaped(text::Fill(text::kPlotFileExtension, {outputFile}))
            << '\n';
    }
    return format;
}

// Writes the picture's bytes, replacing the file in one step: kExitWritten, or kExitUsage with
// the reason on `err`.
int WritePicture(const QByteArray& bytes, const std::string& outputFile, std::ostream& err) {
    try {
        DiskFileSystem disk;
        disk.ReplaceFile(outputFile, std::string_view(bytes.constData(),
                                                      static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& e) {
        err << "zaverin-cli: " << text::Escaped(e.what()) << '\n';
        return kExitUsage;
    }
    return kExitWritten;
}

}  // namespace

std::optional<PixelSize> ParsePictureSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseSide(text.substr(0, x));
    const std::optional<int> height = ParseSide(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return PixelSize{*width, *height};
}

int RunPlotCommand(const PlotNumbers& numbers, const std::string& outputFile,
                   const std::string& size, std::ostream& err) {
    const std::optional<platform::qt::PictureFormat> format = PictureFormatOf(outputFile, err);
    if (!format) return kExitUsage;
    std::optional<PixelSize> area;
    if (!size.empty()) {
        area = ParsePictureSize(size);
        if (!area) {
            err << "zaverin-cli: "
                << text::Escaped(
                       text::Fill(text::kPlotSizeFormat, {std::to_string(kMaxPictureSide), size}))
                << '\n';
            return kExitUsage;
        }
    }

    const platform::qt::HeadlessGui gui;
    if (!area) {
        // The window's drawing area at the dialog units the window program measures on its
        // dialog font (the headless screen has 96 dots per inch).
        area =
            CPerChar::DrawingAreaAt(platform::qt::MeasureDialogUnits(platform::qt::DialogFont(8)));
    }
    const QByteArray bytes = platform::qt::DrawingToFile(
        TransferPlotDrawing(numbers, *area), *format,
        QString::fromUtf8(text::kPlotCaption.get().data(),
                          static_cast<qsizetype>(text::kPlotCaption.get().size())));
    return WritePicture(bytes, outputFile, err);
}

int RunWaveformPlot(const analysis::PointWaveforms& waves, const std::string& outputFile,
                    std::ostream& err) {
    const std::optional<platform::qt::PictureFormat> format = PictureFormatOf(outputFile, err);
    if (!format) return kExitUsage;
    const platform::qt::HeadlessGui gui;
    constexpr PixelSize kWaveformPicture{900, 600};
    const QByteArray bytes = platform::qt::DrawingToFile(
        WaveformDrawing(waves, kWaveformPicture), *format,
        QString::fromUtf8(text::kCheckCaption.get().data(),
                          static_cast<qsizetype>(text::kCheckCaption.get().size())));
    return WritePicture(bytes, outputFile, err);
}

}  // namespace zaverin::cli
