// The planning enemy behaviours A-D: random unattack phases, a range test, then their own attack
// plan, which decides both walking and swinging. C and D also re-choose their walking direction from
// the player's walking at a fixed interval, and test range at twice the reach.
#pragma once
#include "game/combat/EnemyActionBase.h"
#include "game/core/NestedEnums.h"

class EnemyActionA : public EnemyActionBase {
public:
    using E_A_ACTION_TYPE = EnemyActionA_Enums::E_A_ACTION_TYPE;
    explicit EnemyActionA(engine::Transform& root);
    void ActionUpdate() override { PlanStep(); }
    void AttackCallBack() override;
    void AIAttackUpate() override;
    E_AI_TYPE GetAIType() const override { return E_AI_TYPE::A; }
    void SetAActionType(E_A_ACTION_TYPE type) { aActionType = type; }
    E_A_ACTION_TYPE GetAActionType() const { return aActionType; }

private:
    const float backMoveTime;
    const float fowardMoveTime;
    float moveTimer = 0;
    E_A_ACTION_TYPE aActionType = E_A_ACTION_TYPE::ATTACK;
};

class EnemyActionB : public EnemyActionBase {
public:
    using E_B_ACTION_TYPE = EnemyActionB_Enums::E_B_ACTION_TYPE;
    explicit EnemyActionB(engine::Transform& root);
    void ActionUpdate() override { PlanStep(); }
    void AttackCallBack() override;
    void AIAttackUpate() override;
    E_AI_TYPE GetAIType() const override { return E_AI_TYPE::B; }
    void SetBActionType(E_B_ACTION_TYPE type) { bActionType = type; }
    E_B_ACTION_TYPE GetBActionType() const { return bActionType; }

private:
    // One timed state: walk (or stand) until `limit`, then go on to `next`.
    void Timed(float limit, int walk, E_B_ACTION_TYPE next);
    const float moveDefultTime;
    const float moveFrontTime;
    const float moveBackTime;
    float moveTimer = 0;
    E_B_ACTION_TYPE bActionType = E_B_ACTION_TYPE::ATTACK1;
};

// The shared body of C and D; they differ only in how they answer the player's walking.
class EnemyActionFlag : public EnemyActionBase {
public:
    explicit EnemyActionFlag(engine::Transform& root, bool follow);
    void ActionUpdate() override;
    void AttackCallBack() override;
    void AIAttackUpate() override;
    E_AI_TYPE GetAIType() const override { return E_AI_TYPE::C; }
    bool IsMoveFront() const { return moveFront; }

protected:
    enum class Plan { ATTACK = 0, MOVE = 1 };
    Plan plan = Plan::ATTACK;

private:
    void FlagUpdate();
    const bool follow;  // C walks with the player's direction, D against it
    const float flagTime;
    const float moveTime;
    float flagTimer = 0;
    float moveTimer = 0;
    bool moveFront = false;
};

class EnemyActionC : public EnemyActionFlag {
public:
    using E_C_ACTION_TYPE = EnemyActionC_Enums::E_C_ACTION_TYPE;
    explicit EnemyActionC(engine::Transform& root) : EnemyActionFlag(root, true) {
        SetCActionType(E_C_ACTION_TYPE::ATTACK);
    }
    void SetCActionType(E_C_ACTION_TYPE type) { plan = static_cast<Plan>(type); }
    E_C_ACTION_TYPE GetCActionType() const { return static_cast<E_C_ACTION_TYPE>(plan); }
};

class EnemyActionD : public EnemyActionFlag {
public:
    using E_D_ACTION_TYPE = EnemyActionD_Enums::E_D_ACTION_TYPE;
    explicit EnemyActionD(engine::Transform& root) : EnemyActionFlag(root, false) {
        SetCActionType(E_D_ACTION_TYPE::ATTACK);
    }
    // D sets its plan through the same-named setter as C.
    void SetCActionType(E_D_ACTION_TYPE type) { plan = static_cast<Plan>(type); }
    E_D_ACTION_TYPE GetDActionType() const { return static_cast<E_D_ACTION_TYPE>(plan); }
};
