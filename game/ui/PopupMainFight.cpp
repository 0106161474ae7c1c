// The main screen's fight button, the one handler the battle cannot start without.
#include "game/core/GameManager.h"
#include "game/ui/PopupMain.h"

PopupMain::PopupMain() {
    BindMethod("OnTouchFight", &PopupMain::OnTouchFight);
}

void PopupMain::OnTouchFight() {
    Hide();
    GameManager* gm = GameManager::Existing();
    if (!gm) return;
    gm->DrawEndEvent(E_DRAW_END_TYPE::FIGHT);
    gm->GameStart();
}
