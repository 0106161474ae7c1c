// The simple enemy behaviours: they only decide how the enemy walks, while the enemy swings on its own
// clock (each attack end asks the enemy for the next swing after its pause). The retreat is one of
// them: entered at the forward limit, it walks back to x >= 0 and then restores the stage's pattern.
#pragma once
#include "game/combat/EnemyActionBase.h"
#include "game/core/NestedEnums.h"

class EnemyActionSimple : public EnemyActionBase {
public:
    using EnemyActionBase::EnemyActionBase;
    void AttackCallBack() override;

protected:
    // Battle state, a live transform and the forward limit; false when the step ends here.
    bool Guards();
    bool StepForward();  // one step toward the player through SetPosition
};

class EnemyActionMirror : public EnemyActionSimple {
public:
    using EnemyActionSimple::EnemyActionSimple;
    void ActionUpdate() override {}  // the enemy walks only through MirrorMove
};

class EnemyActionHold1 : public EnemyActionSimple {
public:
    using EnemyActionSimple::EnemyActionSimple;
    void ActionUpdate() override;

private:
    const float MOVE_RANGE = 7.f;
};

class EnemyActionHold2 : public EnemyActionSimple {
public:
    using E_MOVE_DIR_TYPE = EnemyActionHold2_Enums::E_MOVE_DIR_TYPE;
    using EnemyActionSimple::EnemyActionSimple;
    void ActionUpdate() override;
    E_MOVE_DIR_TYPE GetMoveDirType() const { return moveDirType; }

private:
    const float MOVE_RANGE = 7.f;
    const float FOWARD_TIME = 2.f;
    const float BACK_TIME = 1.f;
    E_MOVE_DIR_TYPE moveDirType = E_MOVE_DIR_TYPE::NONE;
    float moveTime = 0;
};

class EnemyActionFightNFight : public EnemyActionSimple {
public:
    using EnemyActionSimple::EnemyActionSimple;
    void ActionUpdate() override;
    bool IsFoward() const { return isFoward; }

private:
    bool isFoward = true;
    bool isMove = true;
};

class EnemyActionOneByOne : public EnemyActionSimple {
public:
    explicit EnemyActionOneByOne(engine::Transform& root);
    void ActionUpdate() override;
};

class EnemyActionLimitBack : public EnemyActionSimple {
public:
    using EnemyActionSimple::EnemyActionSimple;
    void ActionUpdate() override;
};
