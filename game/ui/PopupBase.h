// PopupBase: base of every full-screen panel. A popup is shown and hidden by activating its own object;
// its widgets are set up once by InitUI, at the first activation (Awake), and not again on reopening.
// While active it checks the back key each frame and forwards a release to OnTouchBackButton.
// Popups are scene objects; PopupManager only references them.
#pragma once
#include "engine/core/Behaviour.h"
#include "game/ui/IAndroidBackButton.h"

class PopupBase : public engine::Behaviour, public IAndroidBackButton {
public:
    virtual void InitUI() = 0;
    virtual void Open();
    virtual void Hide();

    void Awake() override;
    void OnTouchBackButton() override {}
    void Update() override;
};
