/*
 * Looks up screens for the hub through the directory the scene attached, asking afresh on each
 * call and keeping no screen pointer.
 */
#include "game/hub/ScreensPart.h"

#include "game/core/Check.h"

ScreenDirectory* ScreensPart::Directory() const {
    if (!INKDUEL_CHECK(directory_, "HUB", "the scene gives the game manager its screens")) return nullptr;
    return directory_.get();
}

// The lookup comes as a member pointer, so one null test serves all four getters.
template <class Face>
Face* ScreensPart::Find(Face* (ScreenDirectory::*lookup)()) const {
    ScreenDirectory* directory = Directory();
    return directory ? (directory->*lookup)() : nullptr;
}

MainScreenFace* ScreensPart::Main() const {
    return Find(&ScreenDirectory::MainScreen);
}

MainScreenFace* ScreensPart::FindMain() const {
    return Find(&ScreenDirectory::FindMainScreen);
}

SkinShopFace* ScreensPart::SkinShop() const {
    return Find(&ScreenDirectory::SkinShop);
}

InGameFace* ScreensPart::InGame() const {
    return Find(&ScreenDirectory::InGame);
}
