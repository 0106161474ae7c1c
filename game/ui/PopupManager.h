// PopupManager: the scene's popups by E_POPUP_TYPE; game code reaches a screen only through GetPopup.
#pragma once
#include <vector>

#include "game/core/Enums.h"
#include "game/core/Singleton.h"
#include "game/ui/PopupBase.h"

class PopupManager : public Singleton<PopupManager> {
public:
    INKDUEL_COMPONENT(PopupManager)
    std::vector<engine::Ref<PopupBase>> popups;

    template <class T>
    T* GetPopup(E_POPUP_TYPE type) const {
        auto index = static_cast<size_t>(type);
        if (index >= popups.size() || !popups[index]) return nullptr;
        return dynamic_cast<T*>(popups[index].Get());
    }
};
