// The program's dialog and menu templates, pictures and icon: the tables behind its resource
// numbers, and all of them together as the window layer takes them at start.
#pragma once

#include <span>
#include <string_view>

#include "platform/resources.h"
#include "resource.h"
#include "text/text.h"

namespace zaverin::res {

// The template of a dialog, or nullptr for a number that is not a dialog of the program.
const DialogTemplate* FindDialog(int id);
std::span<const DialogTemplate* const> AllDialogs();

// The menu of that number, or nullptr.
const MenuTemplate* FindMenu(int id);

// The file name (in res/pictures) of a picture or icon resource; empty for an unknown number.
std::string_view PictureFile(int id);

// The templates, the menu, the pictures, F1's command (help), the icon of message boxes and the
// window layer's own texts, in the run's language.
const platform::Resources& ProgramResources();

// Makes `language` the language of the run and hands the window layer the resources of that
// language: the two process-wide values, always set together. Every entry point calls it at
// start, and every test that changes the language.
void UseLanguage(text::Language language);

}  // namespace zaverin::res
