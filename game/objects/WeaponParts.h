// The small components on weapon templates: the weapon base root with its link-text point, a prop of a
// prop set with its link state and highlight, and a bare link flag for add-on parts.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"

class WeaponBase : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(WeaponBase)
    engine::Ref<engine::GameObject> effectPos;
    // Where the link text shows; the base itself when the template has no point.
    engine::Vec3 GetEffectPos() const {
        return effectPos ? effectPos->transform().position() : gameObject().transform().position();
    }
};

class WeaponProp : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(WeaponProp)
    int propIndex = 0;
    bool IsLink = false;
    engine::Ref<engine::GameObject> propEffect;
    int number = 0;

    void LinkProp(bool link) { IsLink = link; }
    void ShowEffect(bool show) {
        if (propEffect) propEffect->SetActive(show);
    }
    int GetPropIndex() const { return propIndex; }
};

class WeaponAddOn : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(WeaponAddOn)
    bool IsLink() const { return isLink; }
    void SetIsLink(bool link) { isLink = link; }

private:
    bool isLink = false;
};
