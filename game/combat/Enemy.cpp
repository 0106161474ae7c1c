/*
 * Keeps one behaviour object for the computer's fighter, replaces it on demand and passes control
 * to it. SetEnemyData stores the fighter's numbers and then creates the behaviour, which reads
 * them as it is built. From then on each physics step goes through ActionUpdate into the
 * behaviour, which calls back for walking, distances and attacks. A swing starts from the
 * behaviour or from a delayed Invoke, and its end returns through AttackEndCallBack, where the
 * behaviour picks what follows. A replaced behaviour is parked in retiredAction and freed only
 * after the call into it has returned.
 */
#include "game/combat/Enemy.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/combat/EnemyActionPlan.h"
#include "game/combat/EnemyActionSimple.h"
#include "game/combat/Player.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"
#include "game/objects/Generators.h"

Enemy::Enemy() {
    // Invoke and CancelInvoke find the method by this string, so it must match the name used in
    // DelayAttack, StartDelayAttack and ResetActionType.
    BindMethod("Attack", &Enemy::Attack);
}

// Written by hand because the unique_ptr members cannot be copied. A new field has to be added to
// this list too, or copies start with its default.
Enemy::Enemy(const Enemy& o)
    : CharacterBase(o),
      enemyType(o.enemyType),
      actionType(o.actionType),
      weaponNameObject(o.weaponNameObject),
      weaponName(o.weaponName) {}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    DamageCheck<Player>(other.gameObject());
}
// Tests again for as long as the contact lasts, not just at the moment of touching.
void Enemy::OnTriggerStay(engine::Collider& other) {
    DamageCheck<Player>(other.gameObject());
}

void Enemy::Init() {
    CharacterBase::Init();
    InitWeaponName();
}

void Enemy::InitWeaponName() {
    // The label is optional: SetWeaponName and ShowNameObject test their references and do nothing
    // without them.
    weaponNameObject = GameUtility::GetFindChildTransform(gameObject(), "Name");
    if (weaponNameObject) weaponName = weaponNameObject->GetComponentInChildren<engine::TextMesh>(true);
}

void Enemy::SetWeaponName(const std::string& name) {
    if (weaponName) weaponName->text = name;
}

void Enemy::ShowNameObject(bool show) {
    if (weaponNameObject) weaponNameObject->SetActive(show);
}

void Enemy::AddOnWeapon(E_WEAPON_BASE_TYPE baseType, int type, float scale) {
    engine::Transform* point = GetWeaponBasePoint(baseType);
    WeaponGenerator* weapons = WeaponGenerator::Existing();
    engine::GameObject* w =
        weapons ? weapons->CreateEnemyWeapon(type, point ? &point->gameObject() : nullptr) : nullptr;
    // The mounted scale shrinks as scale grows: 2 gives half of ENEMY_WEAPON_SCALE. A scale of 0
    // must not be passed.
    SetWeaponData(w, baseType, Const::ENEMY_WEAPON_SCALE / scale);
    DataManager* dm = DataManager::Existing();
    SetWeaponName(dm ? dm->GetEnemyName(type) : std::string());
}

void Enemy::SetEnemyData(int attack, int hp, float moveSpeed, float attackAfterDelay, float attackSpeed,
                         float decisitonDelay, float aggressiveness, E_ENEMY_ACTION_TYPE type) {
    data.attack = attack;
    data.hp = hp;
    data.maxHp = hp;
    data.moveSpeed = moveSpeed;
    data.attackAfterDelay = attackAfterDelay;
    data.decisitonDelay = decisitonDelay;
    data.aggressiveness = aggressiveness;
    SetAttackSpeed(attackSpeed);
    actionType = type;
    // Has to come last: the planning behaviours compute their phase lengths from data in their
    // constructors, and MIRROR schedules its first swing from the attack delay at once.
    SetAction(type);
}

// Remembers the type as the one ResetActionType returns to. ActionTypeLimitBack goes straight to
// SetAction instead, so the retreat leaves the remembered type alone.
void Enemy::SetActionType(E_ENEMY_ACTION_TYPE type) {
    actionType = type;
    SetAction(type);
}

void Enemy::ResetActionType() {
    // SetAction may schedule a swing of its own; without the cancel, one still pending from before
    // would fire as well.
    CancelInvoke("Attack");
    SetAction(actionType);
}

void Enemy::SetAction(E_ENEMY_ACTION_TYPE type) {
    engine::Transform& root = transform();
    // The slot holds a single object. A second replacement within the same step would destroy the
    // behaviour whose code is still running.
    retiredAction = std::move(enemyAction);
    switch (type) {
        case E_ENEMY_ACTION_TYPE::MIRROR:
            enemyAction = std::make_unique<EnemyActionMirror>(root);
            DelayAttack();
            break;
        case E_ENEMY_ACTION_TYPE::HOLD1:
            enemyAction = std::make_unique<EnemyActionHold1>(root);
            StartDelayAttack();
            break;
        case E_ENEMY_ACTION_TYPE::HOLD2:
            enemyAction = std::make_unique<EnemyActionHold2>(root);
            StartDelayAttack();
            break;
        case E_ENEMY_ACTION_TYPE::FIGHTNFLIGHT:
            enemyAction = std::make_unique<EnemyActionFightNFight>(root);
            StartDelayAttack();
            break;
        case E_ENEMY_ACTION_TYPE::ONEBYONE:
            enemyAction = std::make_unique<EnemyActionOneByOne>(root);
            StartDelayAttack();
            break;
        // A to D get no scheduled swing, since their plans call Attack from their own steps.
        case E_ENEMY_ACTION_TYPE::A:
            enemyAction = std::make_unique<EnemyActionA>(root);
            break;
        case E_ENEMY_ACTION_TYPE::B:
            enemyAction = std::make_unique<EnemyActionB>(root);
            break;
        case E_ENEMY_ACTION_TYPE::C:
            enemyAction = std::make_unique<EnemyActionC>(root);
            break;
        case E_ENEMY_ACTION_TYPE::D:
            enemyAction = std::make_unique<EnemyActionD>(root);
            break;
        case E_ENEMY_ACTION_TYPE::LIMIT_BACK:
            enemyAction = std::make_unique<EnemyActionLimitBack>(root);
            break;
        default:
            enemyAction = std::make_unique<EnemyActionMirror>(root);
            break;
    }
}

void Enemy::ActionUpdate() {
    if (enemyAction) enemyAction->ActionUpdate();
    // The behaviour's step has returned by now, so one that replaced itself during it can be
    // freed.
    retiredAction.reset();
}

void Enemy::GameStart() {
    CharacterBase::GameStart();
    SetBool(E_ANIMATION_TYPE::IDLE, true);
}

void Enemy::Attack() {
    // Checked when the call arrives, not when it was scheduled: the battle may have ended or the
    // enemy died during the delay.
    if (!InBattle() || !IsLive) return;
    IsAttackAni = true;
    SetBool(E_ANIMATION_TYPE::ATTACK, true);
}

void Enemy::AttackEndCallBack() {
    // AttackEndUpdate can report the same finished swing on several frames. The first report
    // clears IsAttackAni, so the behaviour hears of each swing once.
    if (!IsAttackAni) return;
    CharacterBase::AttackEndCallBack();
    // The animator is back on idle, so the walk is forgotten too; otherwise SetMoveData in the old
    // direction would return early and not restart the walk animation.
    moveType = E_MOVE_TYPE::NONE;
    if (enemyAction) enemyAction->AttackCallBack();
    retiredAction.reset();
}

void Enemy::MirrorMove(bool front) {
    if (IsKnockBack() || actionType != E_ENEMY_ACTION_TYPE::MIRROR) return;
    engine::Vec3 p = transform().position();
    float speed = data.moveSpeed;
    SetMoveData(front);
    if (front && PlayerMinDisCheck()) return;
    if (!MoveRangeCheck(front)) return;
    p.x += front ? speed : -speed;
    transform().SetPosition(p);
}

// The difference is signed, with the enemy on the greater x: at 5 against a player at 3 it is 2.
// It turns negative once the player is past the enemy, which also counts as too close.
bool Enemy::PlayerMinDisCheck() const {
    return transform().position().x - GetPlayerPos() < Const::CHARACTER_LIMIT_DIS;
}

float Enemy::GetPlayerPos() const {
    IDuelHost* gm = Game();
    // Subtracting negative infinity gives positive infinity, so PlayerMinDisCheck is false without
    // a duel.
    return gm ? gm->GetPlayerPos().x : -std::numeric_limits<float>::infinity();  // no duel: no player ahead
}
