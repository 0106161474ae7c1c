/*
 * Turns a popup type into its slot, null when out of range.
 */
#include "game/ui/PopupManager.h"

PopupBase* PopupManager::Slot(E_POPUP_TYPE type) const {
    int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(popups.size())) return nullptr;
    return popups[index].Get();
}
