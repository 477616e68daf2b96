// The host port: what a window needs of the system around it. The Qt backend shows real
// message boxes and windows; the scripted host answers from a test's script; the console host
// serves the command line.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/templates.h"

namespace zaverin::platform {

class Dialog;
class Painter;

// A window's own drawing as a picture in its own right: its size in pixels and the routine that
// paints it onto any painter (an image for the clipboard, a PNG or an SVG file).
struct Drawing {
    int width = 0, height = 0;
    std::function<void(Painter&)> paint;
};

enum class MessageButtons { Ok, OkCancel };

class Host {
  public:
    virtual ~Host() = default;

    // A modal message box; returns kIdOk or kIdCancel (an OK-only box always kIdOk).
    virtual int MessageBox(std::string_view text, std::string_view caption,
                           MessageButtons buttons) = 0;

    // Runs the dialog modally: creates it (Dialog::Create), lets the user work with it until it
    // ends, and returns its result. A dialog that ends while it is being created is never shown.
    virtual int RunModal(Dialog& dialog) = 0;

    // Shows the dialog as a modeless window: creates it (Dialog::Create) and returns at once,
    // true when it is shown (a dialog that ends while it is being created never is). The window
    // stays until the dialog ends; the dialog object must outlive it or be destroyed first, which
    // takes the window away. A host without windows only creates the dialog.
    virtual bool ShowModeless(Dialog& dialog);

    // Brings a shown modeless window to the front and activates it.
    virtual void BringToFront(Dialog& /*dialog*/) {}

    // Where the dialog's window is on the desktop and how large (its client area with the menu,
    // without the frame the desktop draws), in pixels; nothing where the host has no windows.
    virtual std::optional<Rect> GetWindowPlacement(Dialog& /*dialog*/) { return std::nullopt; }
    // Puts the dialog's window there, on a screen that is there now: a place remembered from
    // another screen is moved onto this one, and a size larger than the screen is reduced.
    virtual void SetWindowPlacement(Dialog& /*dialog*/, const Rect& /*placement*/) {}

    // The part of the screen the dialog's window is shown on (or will be) that windows may take:
    // the screen less task bars and docks, in pixels of the desktop; nothing where the host has
    // no screen.
    virtual std::optional<Rect> GetScreenArea(Dialog& /*dialog*/) { return std::nullopt; }

    // Asks for the dialog's own painting to be redone, for the whole client area or a part.
    virtual void RequestRepaint(Dialog& dialog, const std::optional<Rect>& area) = 0;

    // Moves the keyboard focus to a control of the dialog.
    virtual void SetFocus(Dialog& dialog, int controlId) = 0;

    // Shows one error box (caption: the resources' errorCaption) for an error that stopped a
    // command.
    virtual void ReportError(std::string_view text) = 0;

    // A context menu of these commands at the mouse pointer; returns the command chosen, 0 when
    // the user chose none. A host without menus chooses none.
    virtual int TrackPopupMenu(Dialog& /*dialog*/, std::span<const MenuItem> /*items*/) {
        return 0;
    }

    // Starts (or restarts) a timer of the dialog that dispatches Input::Timer with its id every
    // `ms` milliseconds, and stops it. A host without an event loop starts none.
    virtual void SetTimer(Dialog& /*dialog*/, int /*timerId*/, int /*ms*/) {}
    virtual void KillTimer(Dialog& /*dialog*/, int /*timerId*/) {}

    // Puts the drawing on the clipboard as an image; false where there is no clipboard.
    virtual bool CopyDrawing(const Drawing& /*drawing*/) { return false; }

    // Puts a text on the clipboard; false where there is no clipboard.
    virtual bool CopyText(std::string_view /*text*/) { return false; }

    // Lets the user choose a file for the drawing, offering suggestedName, and writes it there as
    // PNG or SVG by the name's extension. False when the user cancelled or the host cannot save
    // pictures; a write that fails throws, and the dispatch point reports it.
    virtual bool SaveDrawingAs(Dialog& /*dialog*/, const Drawing& /*drawing*/,
                               std::string_view /*suggestedName*/) {
        return false;
    }

    // Lets the user choose a file to save under, with the caption, offering suggestedName and the
    // file types `filters` ("CSV (*.csv)"; the first is the one offered). The chosen name (a name
    // without an extension gets the chosen type's), or nothing when the user cancelled or the host
    // cannot ask.
    virtual std::optional<std::string> ChooseSaveFile(Dialog& /*dialog*/,
                                                      std::string_view /*caption*/,
                                                      std::string_view /*suggestedName*/,
                                                      std::span<const std::string> /*filters*/) {
        return std::nullopt;
    }

    // Writes the drawing to the file as PNG or SVG by the name's extension, replacing it in one
    // step; false where the host cannot draw pictures. A write that fails throws.
    virtual bool WriteDrawing(const Drawing& /*drawing*/, const std::string& /*fileName*/) {
        return false;
    }
};

}  // namespace zaverin::platform
