// ScreensPart: how the game manager reaches the screens (GameManagerScreens.cpp) — the directory the scene
// hands it, whether the home screen shows, and the testers' panel. The directory is scene wiring and must
// be there; a screen it cannot find is missing, and the manager's call for that screen does nothing.
#pragma once
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/hub/ScreenFaces.h"

class ScreensPart {
public:
    void AttachDirectory(std::shared_ptr<ScreenDirectory> directory) { directory_ = std::move(directory); }

    // The screen, or none while it is missing.
    MainScreenFace* Main() const;
    MainScreenFace* FindMain() const;
    SkinShopFace* SkinShop() const;
    InGameFace* InGame() const;

    bool IsHome = false;
    engine::Ref<engine::GameObject> debugPopup;

private:
    // Shared so a copied manager asks the same directory; it holds no state of its own.
    std::shared_ptr<ScreenDirectory> directory_;
    ScreenDirectory* Directory() const;
    template <class Face>
    Face* Find(Face* (ScreenDirectory::*lookup)()) const;
};
