// SaveFailNotice: tells the player once per spell of failed saves (a full or read-only disk) that progress
// cannot be stored, through a toast of the screen it sits on.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/Toast.h"

class SaveFailNotice : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(SaveFailNotice)
    static constexpr const char* TEXT = "toast.saveFail";  // its string table key
    engine::Ref<Toast> toast;
    void Update() override;
};
