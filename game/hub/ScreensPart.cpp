#include "game/hub/ScreensPart.h"

#include "game/core/Check.h"

ScreenDirectory* ScreensPart::Directory() const {
    if (!INKDUEL_CHECK(directory_, "HUB", "the scene gives the game manager its screens")) return nullptr;
    return directory_.get();
}

MainScreenFace* ScreensPart::Main() const {
    ScreenDirectory* directory = Directory();
    return directory ? directory->MainScreen() : nullptr;
}

MainScreenFace* ScreensPart::FindMain() const {
    ScreenDirectory* directory = Directory();
    return directory ? directory->FindMainScreen() : nullptr;
}

SkinShopFace* ScreensPart::SkinShop() const {
    ScreenDirectory* directory = Directory();
    return directory ? directory->SkinShop() : nullptr;
}

InGameFace* ScreensPart::InGame() const {
    ScreenDirectory* directory = Directory();
    return directory ? directory->InGame() : nullptr;
}
