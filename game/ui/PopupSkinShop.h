// PopupSkinShop: the skin shop. The screens issue builds it; until then these are hooks.
#pragma once
#include "game/ui/PopupBase.h"

class PopupSkinShop : public PopupBase {
public:
    INKDUEL_COMPONENT(PopupSkinShop)
    void InitUI() override {}
    void RefeshUI() {}
    void CreateCoinObtain(int coin) { (void)coin; }
};
