// Enemy: the computer-controlled fighter of a stage. It decides nothing itself: it owns one behaviour
// object that it advances every physics step and tells about the end of every attack, and offers the
// attack, walking and distance operations the behaviours use. It owns its behaviour object; the
// weapon belongs to the weapon factory's scene.
#pragma once
#include <memory>
#include <string>

#include "engine/render/TextMesh.h"
#include "game/combat/CharacterBase.h"
#include "game/combat/IEnemyAction.h"

class Enemy : public CharacterBase {
public:
    INKDUEL_COMPONENT(Enemy)
    Enemy();
    // Copies start without a behaviour; SetEnemyData gives them one.
    Enemy(const Enemy& o);

    void FixedUpdate() override { ActionUpdate(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    void Attack() override;
    void AttackEndCallBack() override;
    E_CHARCTER_TYPE GetCharacterType() const override { return E_CHARCTER_TYPE::ENEMY; }
    void Init() override;
    void GameStart() override;

    void SetEnemyType(E_ENEMY_TYPE type) { enemyType = type; }
    E_ENEMY_TYPE GetEnemyType() const { return enemyType; }
    void SetWeaponName(const std::string& name);
    void ShowNameObject(bool show);
    void AddOnWeapon(E_WEAPON_BASE_TYPE baseType, int type, float scale);
    void SetEnemyData(int attack, int hp, float moveSpeed, float attackAfterDelay, float attackSpeed,
                      float decisitonDelay, float aggressiveness, E_ENEMY_ACTION_TYPE actionType);
    E_ENEMY_ACTION_TYPE GetAtcionType() const { return actionType; }
    void SetActionType(E_ENEMY_ACTION_TYPE type);
    void ActionTypeLimitBack() { SetAction(E_ENEMY_ACTION_TYPE::LIMIT_BACK); }
    void ResetActionType();
    void DelayAttack() { Invoke("Attack", GetAttackAfterDelay()); }
    void ActionUpdate();
    void MirrorMove(bool front);
    bool PlayerMinDisCheck() const;
    IEnemyAction* GetEnemyAction() const { return enemyAction.get(); }

    E_ENEMY_TYPE enemyType = E_ENEMY_TYPE::A01;
    E_ENEMY_ACTION_TYPE actionType = E_ENEMY_ACTION_TYPE::MIRROR;
    std::unique_ptr<IEnemyAction> enemyAction;
    engine::Ref<engine::GameObject> weaponNameObject;
    engine::Ref<engine::TextMesh> weaponName;

private:
    void InitWeaponName();
    void SetAction(E_ENEMY_ACTION_TYPE type);
    void StartDelayAttack() { Invoke("Attack", 0.5f); }
    float GetPlayerPos() const;
    // A behaviour replaced from inside its own step stays alive until that step has returned.
    std::unique_ptr<IEnemyAction> retiredAction;
};
