// What the window layer needs of the program it shows: the program's dialog and menu templates,
// its pictures, the command that F1 stands for, the icon of its message boxes and the few texts
// the layer shows itself, all in the language of the run. The program hands them over once at
// start, before it makes its first window; the layer itself knows no program and no language.
#pragma once

#include <span>
#include <string_view>

#include "platform/templates.h"

namespace zaverin::platform {

// A picture or icon resource: its number and the file (an SVG drawing) that shows it.
struct PictureResource {
    int id = 0;
    std::string_view file;
};

// The texts the layer and its backends show of their own accord.
struct LayerTexts {
    std::string_view errorCaption;  // the box that reports an error a command raised
    std::string_view okButton;      // the buttons of message boxes
    std::string_view cancelButton;
    // Saving a drawing as a picture: the file dialog's caption and file types, and the messages
    // for a name that is neither .png nor .svg ("%1": the name) and for a failed write ("%1": the
    // name, "%2": the reason).
    std::string_view savePictureCaption;
    std::string_view pngFilter;
    std::string_view svgFilter;
    std::string_view pictureFormatMessage;
    std::string_view pictureWriteMessage;
};

struct Resources {
    std::span<const DialogTemplate* const> dialogs;
    std::span<const MenuTemplate* const> menus;
    std::span<const PictureResource> pictures;
    int helpCommand = 0;  // the command of the F1 key; 0: F1 does nothing
    int appIcon = 0;      // the icon of message boxes; 0: none
    LayerTexts texts{};   // empty ones: the layer shows empty texts
};

// Hands the program's resources to the layer; the tables they point to must outlive every window.
void UseResources(const Resources& resources);
// The resources handed over; empty ones before that.
const Resources& CurrentResources();

// Lookups in the resources handed over: the template of a dialog or menu (nullptr for a number
// that is none), the file of a picture or icon (empty for an unknown number).
const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
std::string_view PictureFile(int id);

// The layer's own texts in the resources handed over.
const LayerTexts& Texts();

}  // namespace zaverin::platform
