// Player: the fighter the player controls. The duel fills in walking and the attack cycle; the stats
// follow the drawn weapon here already.
#pragma once
#include "game/combat/CharacterBase.h"

class Player : public CharacterBase {
public:
    INKDUEL_COMPONENT(Player)
    int accLinkCount = 0;
    bool isWeaponLink = false;

    // Recomputes attack, hit points and speeds for the current weapon and `linkCount` linked props.
    void SetPlayerData(int linkCount);
    void WeaponLink(bool on) { isWeaponLink = on; }
    int GetAccLinkCount() const { return accLinkCount; }
    void NotLinkLineDrop() {}                    // hook: unattached parts fall off the weapon, with the duel
    void PosUpdate(bool front) { (void)front; }  // hook: one walking step, with the duel
};
