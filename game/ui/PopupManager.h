// PopupManager: the scene's registry of popups, indexed by E_POPUP_TYPE. The scene builder fills
// `popups`; game code reaches a screen only through GetPopup. It references the popups, the scene
// owns them.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/ui/PopupBase.h"
#include "game/ui/ScreenEnums.h"

class PopupManager : public Singleton<PopupManager> {
public:
    INKDUEL_COMPONENT(PopupManager)
    PopupManager();

    std::vector<engine::Ref<PopupBase>> popups;

    // The popup stored at `type`, or nullptr when the index is past the array, the slot is empty or
    // its object carries no T.
    template <class T = PopupBase>
    T* GetPopup(E_POPUP_TYPE type) const {
        PopupBase* p = Slot(type);
        return p ? p->gameObject().GetComponent<T>() : nullptr;
    }

private:
    PopupBase* Slot(E_POPUP_TYPE type) const;
};
