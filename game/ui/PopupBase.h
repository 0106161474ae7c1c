// PopupBase: a full-screen panel registered in PopupManager under its E_POPUP_TYPE.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class IAndroidBackButton {
public:
    virtual ~IAndroidBackButton() = default;
    virtual void OnTouchBackButton() = 0;
};

class PopupBase : public engine::Behaviour, public IAndroidBackButton {
public:
    virtual void InitUI() = 0;
    virtual void Open() { gameObject().SetActive(true); }
    virtual void Hide() { gameObject().SetActive(false); }
    void Awake() override { InitUI(); }
    void OnTouchBackButton() override {}
};
