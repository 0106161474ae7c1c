/*
 * Walks the enemy along x by one data.moveSpeed per step, with forward meaning toward smaller x.
 * Except for the retreat, each ActionUpdate here begins with Guards(), which hands over to the
 * retreat at the forward limit. A step is then proposed through SetPosition, and the move data
 * follows its direction once it is accepted. Both handovers go through the enemy and retire the
 * running object, so no member may be touched after them.
 */
#include "game/combat/EnemyActionSimple.h"

#include <limits>

#include "game/combat/DuelHost.h"
#include "game/combat/Enemy.h"
#include "game/core/Check.h"

namespace {

// Asked only in a duel; were the hub missing, the player would count as infinitely far away.
float DistanceToPlayer(const engine::Transform& t) {
    IDuelHost* gm = IDuelHost::Current();
    // Infinity fails `< MOVE_RANGE` and passes `>= MOVE_RANGE`, so both hold patterns stop
    // walking.
    if (!INKDUEL_CHECK(gm, "COMBAT", "an enemy measures the player only in a duel"))
        return std::numeric_limits<float>::infinity();
    return (gm->GetPlayerPos() - t.position()).Length();
}

}  // namespace

void EnemyActionSimple::AttackCallBack() {
    enemy->DelayAttack();
}

bool EnemyActionSimple::Guards() {
    if (!InBattle() || !INKDUEL_CHECK(transform, "COMBAT", "an action is built on its enemy's root"))
        return false;
    if (CheckForwardLimit()) {
        enemy->ActionTypeLimitBack();  // this object is retired: touch nothing more
        return false;
    }
    return true;
}

bool EnemyActionSimple::StepForward() {
    engine::Vec3 pos = transform->position();
    pos.x -= enemy->data.moveSpeed;
    return SetPosition(true, pos);
}

void EnemyActionHold1::ActionUpdate() {
    if (!Guards()) return;
    if (DistanceToPlayer(*transform) < MOVE_RANGE && StepForward()) {
        enemy->SetMoveData(true);
        return;
    }
    enemy->MoveStop();
}

void EnemyActionHold2::ActionUpdate() {
    if (!Guards()) return;
    if (DistanceToPlayer(*transform) >= MOVE_RANGE) {
        moveDirType = E_MOVE_DIR_TYPE::NONE;
        moveTime = 0;
        enemy->MoveStop();
        return;
    }
    if (moveDirType == E_MOVE_DIR_TYPE::NONE) moveDirType = E_MOVE_DIR_TYPE::FOWARD;
    moveTime += StepTime();
    // Copied before the timer can flip moveDirType: the step that reaches 2 s still walks forward,
    // and the next one goes back.
    E_MOVE_DIR_TYPE dir = moveDirType;
    engine::Vec3 pos = transform->position();
    if (dir == E_MOVE_DIR_TYPE::FOWARD) {
        if (moveTime >= FOWARD_TIME) {
            moveDirType = E_MOVE_DIR_TYPE::BACK;
            moveTime = 0;
        }
        pos.x -= enemy->data.moveSpeed;
    } else {
        enemy->SetMoveData(false);
        if (moveTime >= BACK_TIME) {
            moveDirType = E_MOVE_DIR_TYPE::FOWARD;
            moveTime = 0;
        }
        pos.x += enemy->data.moveSpeed;
    }
    // Both directions are tested as a forward step, as the pattern always has.
    if (SetPosition(true, pos)) enemy->SetMoveData(dir == E_MOVE_DIR_TYPE::FOWARD);
}

void EnemyActionFightNFight::ActionUpdate() {
    if (!Guards()) return;
    // One way: nothing here sets isFoward back to true. With maxHp 10 the threshold is 3.33, so hp
    // 4 still advances and hp 3 turns.
    if (isFoward && static_cast<float>(enemy->data.maxHp) / 3.f > static_cast<float>(enemy->data.hp))
        isFoward = false;
    if (!isFoward && enemy->IsAttackAni) {
        MoveStop();
        return;
    }
    (void)isMove;
    engine::Vec3 pos = transform->position();
    pos.x += isFoward ? -enemy->data.moveSpeed : enemy->data.moveSpeed;
    if (SetPosition(isFoward, pos)) enemy->SetMoveData(isFoward);
}

EnemyActionOneByOne::EnemyActionOneByOne(engine::Transform& root) : EnemyActionSimple(root) {
    Attack();
}

void EnemyActionOneByOne::ActionUpdate() {
    if (!Guards()) return;
    if (enemy->IsAttackAni) {
        enemy->MoveStop();
        return;
    }
    if (StepForward()) enemy->SetMoveData(true);
}

void EnemyActionLimitBack::ActionUpdate() {
    // Guards() can't be used here: at the forward limit it would ask for the retreat again and end
    // the step before any walking back.
    if (!InBattle() || !INKDUEL_CHECK(transform, "COMBAT", "an action is built on its enemy's root")) return;
    if (enemy->IsAttackAni) {
        MoveStop();
        return;
    }
    engine::Vec3 pos = transform->position();
    pos.x += enemy->data.moveSpeed;
    if (SetPosition(false, pos)) enemy->SetMoveData(false);
    if (transform->position().x >= 0) enemy->ResetActionType();  // retires this object
}
