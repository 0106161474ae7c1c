#include "game/ui/PopupManager.h"

#include "game/ui/DuelScreensLink.h"

PopupManager::PopupManager() {
    // The duel and the drawing find the screens through this, without the screens' headers.
    duel_screens_link::Install();
}

PopupBase* PopupManager::Slot(E_POPUP_TYPE type) const {
    int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(popups.size())) return nullptr;
    return popups[index].Get();
}
