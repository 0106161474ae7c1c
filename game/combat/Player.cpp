/*
 * Runs the player's side of the duel: a self-renewing attack cycle, walking steps, stats from the
 * user's profile and the parts that fall off the weapon. GameStart queues the first Attack, and
 * AttackEndCallBack queues the next after a pause, unless the player was moving; MoveStop then
 * starts the cycle again. A completed walking step is passed on to the enemy through MirrorMove.
 * Summoning a weapon leaves data.attack as it is until SetPlayerData runs next.
 */
#include "game/combat/Player.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/combat/DropObject.h"
#include "game/combat/Enemy.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/data/TableData.h"
#include "game/data/UserInfo.h"
#include "game/objects/Generators.h"
#include "game/objects/WeaponParts.h"

Player::Player() {
    // The text must match the name given to Invoke in GameStart and AttackEndCallBack.
    BindMethod("Attack", &Player::Attack);
}

void Player::OnTriggerEnter(engine::Collider& other) {
    DamageCheck<Enemy>(other.gameObject());
}
void Player::OnTriggerStay(engine::Collider& other) {
    DamageCheck<Enemy>(other.gameObject());
}

void Player::GameStart() {
    CharacterBase::GameStart();
    Invoke("Attack", 0.f);
    PropDrop();
}

void Player::Attack() {
    // A refused call queues no retry, so the cycle rests until something calls Attack again.
    if (!InBattle() || !IsLive || moveType != E_MOVE_TYPE::NONE) return;
    IsAttackAni = true;
    SetBool(E_ANIMATION_TYPE::IDLE, false);
    SetBool(E_ANIMATION_TYPE::ATTACK, true);
}

void Player::AttackEndCallBack() {
    if (!IsAttackAni) return;
    CharacterBase::AttackEndCallBack();
    // moveType is read before it is cleared: a swing that ended during a walk must not queue
    // another.
    if (moveType == E_MOVE_TYPE::NONE) Invoke("Attack", GetAttackAfterDelay());
    moveType = E_MOVE_TYPE::NONE;
}

void Player::MoveStop() {
    CharacterBase::MoveStop();
    if (!IsAttackAni) Attack();
}

float Player::GetAttackAfterDelay() const {
    // In a pinch, a 0.4 s pause shrinks to about 0.27 s.
    return IsPinch ? data.attackAfterDelay * Const::PINCH_ATTACK_AFTER_DELAY_FACTOR : data.attackAfterDelay;
}

void Player::SetPlayerData(int linkCount) {
    IDuelHost* gm = Game();
    if (!gm) return;  // the stats come from the scene's profile
    const UserInfo& user = gm->UserData();
    E_WEAPON_BASE_TYPE type = weaponType;
    accLinkCount = linkCount;
    bool linked = gm->IsWeaponBaseLink();
    // A weapon hits with its stats only when summoned or linked to the base, and never on a bonus stage.
    bool armed = !IsStage(E_STAGE_TYPE::BOUNS) && (isSummonWeapon || linked);
    data.attack = armed ? user.Attack(linkCount, type) : 1;
    data.maxHp = user.HP();
    // Each call refills the hit points, so calling this in mid-battle would heal the player.
    data.hp = data.maxHp;
    data.moveSpeed = UserInfo::GetMoveSpeed(type) * Const::PLAYER_DEFULT_MOVE_SPEED *
                     user.GetSkinValue(E_SKIN_STAT_TYPE::SPEED);
    data.attackAfterDelay = UserInfo::GetAttackDelaySpeed(type) * Const::PLAYER_DEFAULT_AFTER_DELAY;
    data.attackSpeed = UserInfo::GetPlayerAttackSpeed(type);
    SetAttackSpeed(data.attackSpeed);
}

void Player::PosUpdate(bool front) {
    engine::Vec3 p = transform().position();
    float speed = data.moveSpeed;
    SetMoveData(front);
    // The gap holds back forward steps only, so a player who is too close can still retreat. The
    // move data is already set by then, even if the step is refused.
    if (front && EnemyMinDisCheck()) return;
    if (!MoveRangeCheck(front)) return;
    p.x += front ? speed : -speed;
    transform().SetPosition(p);
    if (IDuelHost* gm = Game())
        if (Enemy* enemy = gm->GetEnemy()) enemy->MirrorMove(!front);
}

bool Player::EnemyMinDisCheck() const {
    // The gap is signed: player at 2 and enemy at 3.4 give 1.4, under 1.5, and a player beyond the
    // enemy gives a negative gap, which counts as too close too.
    return GetEnemyPos() - transform().position().x < Const::CHARACTER_LIMIT_DIS;
}

float Player::GetEnemyPos() const {
    IDuelHost* gm = Game();
    return gm ? gm->GetEnemyPos().x : std::numeric_limits<float>::infinity();  // no duel: no enemy ahead
}

void Player::Drop(engine::GameObject& piece) {
    piece.transform().SetParent(nullptr, true);
    piece.AddComponent<DropObject>();
}

void Player::PropDrop() {
    for (WeaponProp* prop : gameObject().GetComponentsInChildren<WeaponProp>(true))
        if (!prop->IsLink) Drop(prop->gameObject());
}

void Player::NotLinkLineDrop() {
    if (isWeaponLink || !weapon) return;
    for (engine::GameObject* piece : GameUtility::GetChildTransform(*weapon)) Drop(*piece);
}

void Player::AddOnSummonWeapon(E_SKETCH_TYPE type) {
    engine::Transform* summonPoint = GetSummonWeaponPoint();
    if (WeaponGenerator* weapons = WeaponGenerator::Existing())
        weapons->CreateSummonWeapon(type, summonPoint ? &summonPoint->gameObject() : nullptr,
                                    Const::SUMMON_WEAPON_SCALE);
    if (engine::Transform* hand = GetWeaponBasePoint(weaponType))
        hand->SetLocalScale(hand->localScale() * Const::SUMMON_WEAPON_WHOLE_SCALE);
    SetSummonWeapon(type);
}

void Player::SetSummonWeapon(E_SKETCH_TYPE type) {
    sketchType = type;
    isSummonWeapon = true;
}
