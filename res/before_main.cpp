// Starts the test and benchmark programs, whose main is not the program's own, as the program's
// entry points start: in Russian, with the window layer holding the resources of that language.
#include "templates.h"

namespace {

[[maybe_unused]] const bool kHandedOver =
    (zaverin::res::UseLanguage(zaverin::text::Language::Russian), true);

}  // namespace
