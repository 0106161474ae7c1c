// EnemyActionBase: what every enemy behaviour shares — the guarded move, stop and attack, the forward
// limit, the range test and the unattack phase in which the planning patterns wander between attacks.
// A plain object owned by its Enemy; it keeps the enemy's root transform and the enemy it found there.
#pragma once
#include "engine/core/Transform.h"
#include "game/combat/CombatEnums.h"
#include "game/combat/IEnemyAction.h"

class Enemy;

class EnemyActionBase : public IEnemyAction {
public:
    explicit EnemyActionBase(engine::Transform& root);

    void ActionUpdate() override = 0;
    void AttackCallBack() override = 0;
    virtual void AIAttackUpate() {}
    virtual E_AI_TYPE GetAIType() const { return E_AI_TYPE::A; }

    bool CheckForwardLimit() const;
    bool SetPosition(bool front, engine::Vec3 pos);
    void Move(bool front);
    void MoveStop();
    void Attack();
    float GetCheckDistance() const;
    bool PlayerDistanceCheck() const;
    void DistanceCheck();
    void SetUnattack();
    void UnattackUpdate();
    void SetActionType(E_ACTION_TYPE type) { actionType = type; }
    void SetUnattackType(E_UNATTACK_TYPE type) { unattackType = type; }

    E_ACTION_TYPE GetActionType() const { return actionType; }
    E_UNATTACK_TYPE GetUnattackType() const { return unattackType; }

protected:
    static bool InBattle();
    static float StepTime();
    // The planning patterns' constructor part: phase length from the enemy's numbers, a random kind.
    void InitUnattack();
    // The skeleton of A-D: guards, unattack phase, then the plan; false when the step ended early.
    bool PlanStep();

    float unattackActionTime = 0;
    float unattackTimer = 0;
    engine::Transform* transform = nullptr;
    Enemy* enemy = nullptr;
    E_ACTION_TYPE actionType = E_ACTION_TYPE::UNATTACK;
    E_UNATTACK_TYPE unattackType = E_UNATTACK_TYPE::ACTION_STOP;
};
