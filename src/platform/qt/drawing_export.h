// A window's drawing as a picture outside the window: a PNG image, an SVG document whose texts
// stay texts, the clipboard, and the "save as" file dialog. The drawing is painted by its own
// routine onto the Qt painter of each target, so every picture shows what the window shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

class QGuiApplication;
class QWidget;

namespace zaverin::platform::qt {

enum class PictureFormat { Png, Svg };

// The format of a picture file by its name's extension (".png" or ".svg", letter case ignored);
// nullopt for any other name.
std::optional<PictureFormat> PictureFormatOf(std::string_view fileName);

// The drawing on white at its own size (at least one pixel each way), 96 pixels per inch.
QImage DrawingToImage(const Drawing& drawing);

// The bytes of a picture file of the drawing; an SVG document carries the title.
QByteArray DrawingToFile(const Drawing& drawing, PictureFormat format, const QString& title = {});

// Writes the drawing to the file, PNG or SVG by the name's extension, replacing the file in one
// step: it holds the whole new picture or is left as it was. Throws std::runtime_error with a
// message for the user when the name has another extension or the file cannot be written.
void WriteDrawingFile(const std::string& fileName, const Drawing& drawing,
                      const QString& title = {});

// Puts the drawing on the clipboard, as an image and as an SVG document.
void CopyDrawingToClipboard(const Drawing& drawing);

// Asks for a file name with the "save as" file dialog (caption and file types from the
// resources' texts; PNG or SVG, suggestedName first) and writes the drawing there. A name without
// either extension gets the one of the chosen file type. False when the user cancelled; a failed
// write throws as WriteDrawingFile does.
bool SaveDrawingWithDialog(QWidget* parent, const Drawing& drawing, std::string_view suggestedName,
                           const QString& title = {});

// The Qt application a program without windows needs to draw pictures (fonts, painters). When
// none runs yet, one is started on the offscreen platform, so that no display is needed, and
// ended with this object; meanwhile only Qt's errors reach standard error. Otherwise the running
// one is used.
class HeadlessGui {
  public:
    HeadlessGui();
    ~HeadlessGui();
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

  private:
    // The arguments live as long as the application, which keeps pointers to them.
    int argc_ = 0;
    char* argv_[4] = {};
    std::unique_ptr<QGuiApplication> app_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace zaverin::platform::qt
