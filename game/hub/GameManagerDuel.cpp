// The game manager's battle set-up: the enemy of the stage with its weapon, numbers, behaviour and
// boss aura; the summoned weapon's arrival with its delayed effect and sound; and the perfect test.
#include "engine/core/Engine.h"
#include "engine/time/Coroutine.h"
#include "game/combat/CharacterGenerator.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/Check.h"
#include "game/core/Const.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"

// Sets up the stage's enemy from duel_.stageData and runs the summoned weapon's arrival. InitEnemy
// creates the body first and stores it in duel_.enemyObject; the aura, weapon and numbers follow
// through helpers that fetch the enemy with GetEnemy and do nothing if there is none, so creation
// has to come first. PlayerAddOnSummonWeapon gives the player the weapon at once and leaves the
// effect and the sound to two coroutines. IsPerfect judges the player's remaining health.
void GameManager::InitEnemy() {
    if (!INKDUEL_CHECK(duel_.stageData, "HUB", "every stage played has its record")) return;
    E_WEAPON_BASE_TYPE baseType = duel_.stageData->enemyWeaponBaseType;
    engine::Vec3 position{12, 1, 0};
    engine::Vec3 rotation{0, 90, 0};
    bool boss = duel_.stageData->stageType == E_STAGE_TYPE::BOSS;
    // The same scale goes to the body and to the weapon below, so a boss's weapon grows with it.
    float scale = boss ? Const::ENEMY_BOSS_SCALE : 1.0f;
    CharacterGenerator* characters = CharacterGenerator::Existing();
    if (!characters) return;  // no character factory in this scene: no enemy
    if (boss) {
        duel_.enemyObject = characters->CreateEnemyBoss(duel_.stageData->enemyId, position, rotation, scale);
        EnemyBossEffect();
    } else {
        duel_.enemyObject = characters->CreateEnemy(duel_.stageData->enemyId, position, rotation, scale);
    }
    EnemyAddOnWeapon(baseType, duel_.stageData->enemyWeaponId, scale);
    // The product is cut down to a whole number: an attack of 15 with a factor of 1.25 gives 18.75
    // and so 18. The weapon's base type also scales movement, delay and attack speed, but hp is
    // passed as the record has it. The two 0.5 values are decisitonDelay and aggressiveness, the
    // same for every enemy set up here.
    SetEnemy(static_cast<int>(static_cast<float>(duel_.stageData->enemyAttack) *
                              UserInfo::GetWeaponFector(baseType)),
             duel_.stageData->enemyHp, duel_.stageData->enemyMoveSpeed * UserInfo::GetMoveSpeed(baseType),
             duel_.stageData->enemyAttackAfterDelay * UserInfo::GetAttackDelaySpeed(baseType),
             duel_.stageData->enemyAttackSpeed * UserInfo::GetAttackSpeed(baseType), 0.5f, 0.5f,
             duel_.stageData->enemyAIType);
}

void GameManager::EnemyBossEffect() {
    if (Enemy* e = GetEnemy()) e->CreateBossEffect();
}

void GameManager::EnemyAddOnWeapon(E_WEAPON_BASE_TYPE baseType, int weaponType, float scale) {
    if (Enemy* e = GetEnemy()) e->AddOnWeapon(baseType, weaponType, scale);
}

void GameManager::SetEnemy(int attack, int hp, float speed, float attackAfterDelay, float attackSpeed,
                           float decisitonDelay, float aggressiveness, E_ENEMY_ACTION_TYPE actionType) {
    if (Enemy* e = GetEnemy())
        e->SetEnemyData(attack, hp, speed, attackAfterDelay, attackSpeed, decisitonDelay, aggressiveness,
                        actionType);
}

void GameManager::PlayerAddOnSummonWeapon(E_SKETCH_TYPE type) {
    Player* p = GetPlayer();
    if (!p) return;  // operations on a missing player do nothing
    // The weapon is added before the record is looked up, so a missing record costs the effect and
    // sound but not the weapon.
    p->AddOnSummonWeapon(type);
    DataManager* dm = DataManager::Existing();
    const SummonWeaponData* record = dm ? dm->GetSummonWeaponData(type) : nullptr;
    if (!record) return;  // no summon record: no effect and no sound
    // The position is taken now, so the effect appears above the spot where the player stood at
    // the summon, even if the player moves during the wait. The coroutines receive plain values
    // and do not need the record afterwards.
    StartCoroutine(SummonEffect(record->effectType, GetPlayerPos()));
    StartCoroutine(SummonSound(record->soundId));
}

engine::Coroutine GameManager::SummonEffect(E_SKETCH_EFFECT_TYPE effectType, engine::Vec3 pos) {
    co_await engine::WaitForSeconds(0.3f);
    // Looked up after the wait, since the generator may have gone in the meantime; then no effect
    // is made.
    if (EffectGenerator* effects = EffectGenerator::Existing())
        effects->CreateEffect(effectType, pos + engine::Vec3{0, 1.0f, 0}, 1.0f);
}

engine::Coroutine GameManager::SummonSound(int soundId) {
    co_await engine::WaitForSeconds(0.3f);
    if (SoundManager* sounds = SoundManager::Existing()) sounds->PlayWeaponSfx(soundId);
}

bool GameManager::IsPerfect() {
    // A bonus stage is never perfect, whatever the player's health.
    if (IsBonusStage()) return false;
    Player* p = GetPlayer();
    // The zero test also guards the division below.
    if (!p || p->data.maxHp == 0) return false;  // no player: not perfect
    // Full health is required: 100 of 100 gives 1, while 99 of 100 does not.
    return p->data.hp / p->data.maxHp == 1;
}
