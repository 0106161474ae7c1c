/*
 * Gives the enemy behaviours their common moves and the switch between wandering and attacking.
 * PlanStep is the frame of a planning step: it checks the battle and the forward limit, runs the
 * unattack phase and then the derived class's plan. actionType decides which of the two acts; when
 * the unattack time is up, DistanceCheck either hands over to the plan or starts another random
 * phase. Walking goes through SetPosition, so knock-back, the gap to the player and the stage
 * bounds apply to it.
 */
#include "game/combat/EnemyActionBase.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/combat/DuelHost.h"
#include "game/combat/Enemy.h"
#include "game/core/Const.h"

EnemyActionBase::EnemyActionBase(engine::Transform& root)
    : transform(&root), enemy(root.gameObject().GetComponent<Enemy>()) {
    // Derived constructors read enemy->data in their initialisers right after this one, so the
    // Enemy must already be on the root.
    INKDUEL_ASSERT(enemy, "COMBAT", "a behaviour drives the Enemy on its root");
}

bool EnemyActionBase::InBattle() {
    IDuelHost* gm = IDuelHost::Current();
    return gm && gm->GetGameState() == E_GAME_STATE::BATTLE;
}

float EnemyActionBase::StepTime() {
    return engine::Time::deltaTime();
}

bool EnemyActionBase::CheckForwardLimit() const {
    // The enemy walks forward towards smaller x, hence at or below the limit.
    return transform->position().x <= Const::ENEMY_MOVE_FORWARD_LIMIT;
}

bool EnemyActionBase::SetPosition(bool front, engine::Vec3 pos) {
    if (enemy->IsKnockBack()) return false;
    if (front && enemy->PlayerMinDisCheck()) return false;
    // The flag is inverted because MoveRangeCheck asks about growing x, while forward lowers it:
    // front tests the minimum bound, back the maximum.
    if (!enemy->MoveRangeCheck(!front)) return false;
    transform->SetPosition(pos);
    return true;
}

void EnemyActionBase::Move(bool front) {
    engine::Vec3 pos = transform->position();
    // moveSpeed is a distance per step, not per second: from x 4 with speed 0.1, a forward step
    // leads to 3.9.
    pos.x += front ? -enemy->data.moveSpeed : enemy->data.moveSpeed;
    // A refused step stops the walk, so the enemy does not play the walk animation on the spot.
    if (SetPosition(front, pos))
        enemy->SetMoveData(front);
    else
        enemy->MoveStop();
}

void EnemyActionBase::MoveStop() {
    if (enemy->GetMoveType() != E_MOVE_TYPE::NONE) enemy->MoveStop();
}

void EnemyActionBase::Attack() {
    // Plans call this on every step of an attack state; a swing already running is left to finish.
    if (!enemy->IsAttackAni) enemy->Attack();
}

float EnemyActionBase::GetCheckDistance() const {
    float d = enemy->GetWeaponType() == E_WEAPON_BASE_TYPE::SPEAR   ? Const::SPEAR_DISTANCE
              : enemy->GetWeaponType() == E_WEAPON_BASE_TYPE::SWORD ? Const::SWORD_DISTANCE
                                                                    : Const::HAMMER_DISTANCE;
    E_AI_TYPE ai = GetAIType();
    // Only the reach doubles, not the weapon. EnemyActionD is covered as well, since it inherits
    // type C from EnemyActionFlag.
    if (ai == E_AI_TYPE::C || ai == E_AI_TYPE::D) d *= 2.f;
    return d;
}

bool EnemyActionBase::PlayerDistanceCheck() const {
    IDuelHost* gm = IDuelHost::Current();
    if (!gm) return false;  // no duel, no player to be near
    engine::Vec3 d = transform->position() - gm->GetPlayerPos();
    // The full length of the difference, so height and depth count besides x; exactly at the reach
    // is still too far.
    return d.Length() < GetCheckDistance();
}

void EnemyActionBase::DistanceCheck() {
    actionType = E_ACTION_TYPE::DISTANCE_CHACK;
    if (PlayerDistanceCheck())
        actionType = E_ACTION_TYPE::AI_ATTACK;
    else
        SetUnattack();
}

void EnemyActionBase::SetUnattack() {
    unattackTimer = 0;
    actionType = E_ACTION_TYPE::UNATTACK;
    // Draws 0, 1 or 2, the kinds below MAX.
    unattackType = static_cast<E_UNATTACK_TYPE>(engine::Random::Range(0, 3));
}

void EnemyActionBase::InitUnattack() {
    // Fixed for the life of the behaviour: a delay of 2 and a decisitonDelay of 0.5 give phases of
    // 1 second. Later changes to the enemy's numbers need a new behaviour to take effect.
    unattackActionTime = enemy->data.attackAfterDelay * enemy->data.decisitonDelay;
    unattackTimer = 0;
    actionType = E_ACTION_TYPE::UNATTACK;
    unattackType = static_cast<E_UNATTACK_TYPE>(engine::Random::Range(0, 3));
}

void EnemyActionBase::UnattackUpdate() {
    if (actionType != E_ACTION_TYPE::UNATTACK) return;
    unattackTimer += StepTime();
    if (unattackTimer >= unattackActionTime) {
        unattackTimer = 0;
        actionType = E_ACTION_TYPE::DISTANCE_CHACK;
        DistanceCheck();
        return;
    }
    switch (unattackType) {
        case E_UNATTACK_TYPE::ACTION_STOP:
            MoveStop();
            break;
        case E_UNATTACK_TYPE::ACTION_FORWARD:
            Move(true);
            break;
        case E_UNATTACK_TYPE::ACTION_BACK:
            Move(false);
            break;
        default:
            break;
    }
}

bool EnemyActionBase::PlanStep() {
    if (!InBattle()) return false;
    if (CheckForwardLimit()) {
        enemy->ActionTypeLimitBack();  // this object is retired: touch nothing more
        return false;
    }
    // Runs before the plan, so a phase that ends with the player in reach lets the plan act in
    // this same step.
    UnattackUpdate();
    AIAttackUpate();
    return true;
}
