/*
 * Ties a popup's visibility to its object's active flag and treats a released Escape as the back
 * key.
 */
#include "game/ui/PopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

void PopupBase::Open() {
    gameObject().SetActive(true);
}

void PopupBase::Hide() {
    gameObject().SetActive(false);
}

void PopupBase::Awake() {
    InitUI();
}

void PopupBase::Update() {
    if (engine::Input::GetKeyUp(engine::Key::Escape)) OnTouchBackButton();
}
