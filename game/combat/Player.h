// Player: the fighter the user controls. It holds the drawn (or summoned) weapon, attacks on its own
// in a fixed rhythm while it stands still, and walks while the user drags. Its numbers come from the
// profile's formulas and are refreshed whenever the weapon changes. It owns nothing beyond the base.
#pragma once
#include "game/combat/CharacterBase.h"

class Player : public CharacterBase {
public:
    INKDUEL_COMPONENT(Player)
    Player();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    void Attack() override;
    void AttackEndCallBack() override;
    E_CHARCTER_TYPE GetCharacterType() const override { return E_CHARCTER_TYPE::PLAYER; }
    void MoveStop() override;
    void GameStart() override;
    float GetAttackAfterDelay() const override;

    void SetPlayerData(int linkCount);
    void PosUpdate(bool front);
    void PropDrop();
    void NotLinkLineDrop();
    void AddOnSummonWeapon(E_SKETCH_TYPE type);
    void SetSummonWeapon(E_SKETCH_TYPE type);
    void WeaponLink(bool on) { isWeaponLink = on; }
    int GetAccLinkCount() const { return accLinkCount; }
    bool IsSummonWeapon() const { return isSummonWeapon; }
    E_SKETCH_TYPE GetSketchType() const { return sketchType; }

    int accLinkCount = 0;
    bool isWeaponLink = false;
    bool isSummonWeapon = false;
    E_SKETCH_TYPE sketchType = E_SKETCH_TYPE::CAR;

private:
    bool EnemyMinDisCheck() const;
    float GetEnemyPos() const;
    static void Drop(engine::GameObject& piece);
};
