/*
 * Runs the attack plans as small state machines on top of EnemyActionBase. A plan acts only while
 * actionType is AI_ATTACK. Its attack states ask for a swing on each step and are left through
 * AttackCallBack, when the enemy reports the swing's end; its walking states are left when their
 * timer runs out. The last walk of a round calls DistanceCheck, which either keeps the plan going
 * or sends the enemy back to the unattack phase. The phase lengths come from the enemy's data at
 * construction.
 */
#include "game/combat/EnemyActionPlan.h"

#include "game/combat/DuelHost.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"

// ---- A: swing, back off, come forward, test the range ----

EnemyActionA::EnemyActionA(engine::Transform& root)
    : EnemyActionBase(root),
      backMoveTime(1.f - enemy->data.aggressiveness),
      fowardMoveTime(enemy->data.attackAfterDelay * enemy->data.aggressiveness) {
    // With an aggressiveness of 0.7 and an attack delay of 2, A backs off for 0.3 seconds and
    // comes forward for 1.4. An aggressiveness of 1 makes the back time 0, so that state ends on
    // its first step.
    InitUnattack();
}

void EnemyActionA::AttackCallBack() {
    // A swing's end counts only in the attack state; in the others it would restart the retreat
    // and its timer.
    if (aActionType != E_A_ACTION_TYPE::ATTACK) return;
    moveTimer = 0;
    aActionType = E_A_ACTION_TYPE::BACK;
}

void EnemyActionA::AIAttackUpate() {
    if (actionType != E_ACTION_TYPE::AI_ATTACK) return;
    switch (aActionType) {
        case E_A_ACTION_TYPE::ATTACK:
            MoveStop();
            Attack();
            break;
        case E_A_ACTION_TYPE::BACK:
            moveTimer += StepTime();
            if (moveTimer >= backMoveTime) {
                moveTimer = 0;
                aActionType = E_A_ACTION_TYPE::FORWARD;
            } else {
                Move(false);
            }
            break;
        case E_A_ACTION_TYPE::FORWARD:
            moveTimer += StepTime();
            if (moveTimer >= fowardMoveTime) {
                moveTimer = 0;
                DistanceCheck();
                // Set whatever the range test says: if it went back to the unattack phase, the
                // plan later resumes with a swing.
                aActionType = E_A_ACTION_TYPE::ATTACK;
            } else {
                Move(true);
            }
            break;
    }
}

// ---- B: swing, stand, swing, back off, swing, back off a little, come forward, test ----

EnemyActionB::EnemyActionB(engine::Transform& root)
    : EnemyActionBase(root),
      moveDefultTime(enemy->data.attackAfterDelay),
      moveFrontTime(enemy->data.attackAfterDelay * (1.f - enemy->data.aggressiveness)),
      moveBackTime(enemy->data.attackAfterDelay * enemy->data.aggressiveness) {
    // With an attack delay of 2 and an aggressiveness of 0.25, B stands and first backs off for 2
    // seconds each, backs off again for 0.5 and comes forward for 1.5.
    InitUnattack();
}

void EnemyActionB::AttackCallBack() {
    switch (bActionType) {
        case E_B_ACTION_TYPE::ATTACK1:
            bActionType = E_B_ACTION_TYPE::STOP;
            break;
        case E_B_ACTION_TYPE::ATTACK2:
            bActionType = E_B_ACTION_TYPE::BACK1;
            break;
        case E_B_ACTION_TYPE::ATTACK3:
            bActionType = E_B_ACTION_TYPE::BACK2;
            break;
        default:
            break;
    }
}

// The sign of walk gives the direction: 1 forward, -1 back, 0 stand. The step on which the time
// runs out only changes state and does not walk.
void EnemyActionB::Timed(float limit, int walk, E_B_ACTION_TYPE next) {
    moveTimer += StepTime();
    if (moveTimer >= limit) {
        moveTimer = 0;
        // Only the return to the first swing tests the range, so once begun, the three swings
        // follow one another however far the player has gone.
        if (next == E_B_ACTION_TYPE::ATTACK1) DistanceCheck();
        bActionType = next;
        return;
    }
    if (walk == 0)
        MoveStop();
    else
        Move(walk > 0);
}

void EnemyActionB::AIAttackUpate() {
    if (actionType != E_ACTION_TYPE::AI_ATTACK) return;
    switch (bActionType) {
        case E_B_ACTION_TYPE::ATTACK1:
        case E_B_ACTION_TYPE::ATTACK2:
        case E_B_ACTION_TYPE::ATTACK3:
            MoveStop();
            Attack();
            break;
        case E_B_ACTION_TYPE::STOP:
            Timed(moveDefultTime, 0, E_B_ACTION_TYPE::ATTACK2);
            break;
        case E_B_ACTION_TYPE::BACK1:
            Timed(moveDefultTime, -1, E_B_ACTION_TYPE::ATTACK3);
            break;
        case E_B_ACTION_TYPE::BACK2:
            Timed(moveBackTime, -1, E_B_ACTION_TYPE::FORWARD);
            break;
        case E_B_ACTION_TYPE::FORWARD:
            Timed(moveFrontTime, 1, E_B_ACTION_TYPE::ATTACK1);
            break;
    }
}

// ---- C and D: swing, walk by the chosen direction, test ----

EnemyActionFlag::EnemyActionFlag(engine::Transform& root, bool followPlayer)
    : EnemyActionBase(root),
      follow(followPlayer),
      flagTime(enemy->data.attackAfterDelay * enemy->data.decisitonDelay),
      moveTime(enemy->data.attackAfterDelay) {
    // With an attack delay of 2 and a decisitonDelay of 0.5, the direction is chosen anew every
    // second and the walk after a swing lasts 2 seconds.
    InitUnattack();
}

void EnemyActionFlag::ActionUpdate() {
    // False can mean that this behaviour has just been replaced by the retreat, so nothing more
    // may run on it.
    if (!PlanStep()) return;
    FlagUpdate();
}

void EnemyActionFlag::AttackCallBack() {
    if (plan == Plan::ATTACK) plan = Plan::MOVE;
}

// Swings until AttackCallBack moves the plan on, then walks for moveTime. The direction is read on
// each step, so FlagUpdate can turn the enemy round in mid-walk.
void EnemyActionFlag::AIAttackUpate() {
    if (actionType != E_ACTION_TYPE::AI_ATTACK) return;
    if (plan == Plan::ATTACK) {
        Attack();
        return;
    }
    moveTimer += StepTime();
    if (moveTimer >= moveTime) {
        moveTimer = 0;
        DistanceCheck();
        plan = Plan::ATTACK;
    } else {
        Move(moveFront);
    }
}

// The timer also runs during the unattack phase, so the direction may already have changed when
// the plan takes over.
void EnemyActionFlag::FlagUpdate() {
    flagTimer += StepTime();
    if (flagTimer < flagTime) return;
    flagTimer = 0;
    IDuelHost* gm = IDuelHost::Current();
    Player* player = gm ? gm->GetPlayer() : nullptr;
    E_MOVE_TYPE move = player ? player->GetMoveType() : E_MOVE_TYPE::NONE;
    // When the player comes forward, C (follow) comes forward too and D backs off; when the player
    // backs off, it is the reverse. For a standing player, or none, aggressiveness decides: 0.5 or
    // more goes forward.
    if (move == E_MOVE_TYPE::FOWARD)
        moveFront = follow;
    else if (move == E_MOVE_TYPE::BACK)
        moveFront = !follow;
    else
        moveFront = enemy->data.aggressiveness >= 0.5f;
}
