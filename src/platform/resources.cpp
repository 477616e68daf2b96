#include "platform/resources.h"

namespace zaverin::platform {

namespace {

// Constant-initialised, so a program may hand its resources over before main.
constinit Resources current;

}  // namespace

void UseResources(const Resources& resources) {
    current = resources;
}

const Resources& CurrentResources() {
    return current;
}

const LayerTexts& Texts() {
    return current.texts;
}

const DialogTemplate* FindDialog(int id) {
    for (const DialogTemplate* d : current.dialogs) {
        if (d->id == id) return d;
    }
    return nullptr;
}

const MenuTemplate* FindMenu(int id) {
    for (const MenuTemplate* m : current.menus) {
        if (m->id == id) return m;
    }
    return nullptr;
}

std::string_view PictureFile(int id) {
    for (const PictureResource& p : current.pictures) {
        if (p.id == id) return p.file;
    }
    return {};
}

}  // namespace zaverin::platform
