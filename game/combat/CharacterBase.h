// CharacterBase: what both fighters share — their numbers, the animator-parameter layer, the damage
// window and counter flags, hit reactions (effects, blink, shake, knock-back, HP bar, pinch, death),
// walking bools and bounds, attack end detection, the battle start pose and weapon mounting.
// It owns its data, its knock-back state, the saved tint colours and the effects it creates under its
// own objects; the held weapon belongs to whoever built it (the character only parents it).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/time/CoroutineFwd.h"
#include "game/combat/CharacterData.h"
#include "game/combat/CombatEnums.h"
#include "game/combat/DuelHost.h"
#include "game/data/TableEnums.h"

namespace engine {
class Material;
}

class CharacterBase : public engine::Behaviour {
public:
    CharacterBase();

    // Creation: finds the animator, then runs Init.
    void Awake() override;
    void Update() override { AttackEndUpdate(); }
    void LateUpdate() override { KnockBackUpdate(); }

    // Virtual slots.
    virtual void Attack() = 0;
    virtual void AttackEndCallBack();
    virtual E_CHARCTER_TYPE GetCharacterType() const { return E_CHARCTER_TYPE::ENEMY; }
    virtual void Init();
    virtual void MoveStop();
    virtual void GameStart();
    virtual float GetAttackAfterDelay() const { return data.attackAfterDelay; }

    // Animator parameters.
    void SetBool(E_ANIMATION_TYPE type, bool on);
    void SetFloat(const std::string& parameter, float value);
    void SetAttackSpeed(float speed) { SetFloat(strAttackSpeedParameter, speed); }
    void PerfectAniSpeed();
    void AniSpeedReset();
    engine::Animator* GetAnimator() const { return anim.Get(); }

    // Flags and counters.
    CharacterData& GetCharData() { return data; }
    int GetAttackCount() const { return attackCount; }
    int GetCounterAttackCount() const { return counterAttackCount; }
    bool IsKnockBack() const { return knockBackData.isKnockBack; }

    // Damage and hit reactions. DamageCheck runs on the attacker for every contact of its colliders.
    template <class T>
    void DamageCheck(engine::GameObject& other) {
        if (!CanLandHit()) return;
        T* target = other.GetComponent<T>();
        if (!target) return;  // only a fighter of the other side takes a hit
        LandHit(*target, other);
    }
    void ShowDamageEffect(E_CHARCTER_TYPE targetType, engine::GameObject& target, bool isCounter);
    bool OnDamaged(int attack);
    engine::Coroutine DamageShake(float amount, float time);
    void StartKnockBack();
    void SetHpBar(bool on);
    void HpPinchAni();
    void ShowCounterEffect(bool show);
    void CreateBossEffect();

    // Motion and the attack cycle.
    void AttackEndUpdate();
    std::string GetAttackState() const;
    void SetMoveData(bool front);
    E_MOVE_TYPE GetMoveType() const { return moveType; }
    void SetMoveType(E_MOVE_TYPE type) { moveType = type; }
    bool MoveRangeCheck(bool plus) const;
    engine::Transform* GetWeaponBasePoint(E_WEAPON_BASE_TYPE type);
    engine::Transform* GetSummonWeaponPoint();
    void SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, float scale);
    void SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, int prop, float scale);
    E_WEAPON_BASE_TYPE GetWeaponType() const { return weaponType; }
    int GetPropIndex() const { return propIndex; }
    engine::GameObject* GetWeapon() const { return weapon.Get(); }

    struct KnockBackData {
        float power = 1.5f;
        float gravity = 13.f;
        float time = 0;
        float startPosY = 0;
        bool isKnockBack = false;
    };

    const std::array<std::string, 6> animationParameter{"isIdle",     "isAttack", "isMoveFoward",
                                                        "isMoveBack", "isWin",    "isDeath"};
    const std::array<std::string, 3> strWeaponBasePoint{"HammerPoint", "SwordPoint", "SpearPoint"};
    const std::array<std::string, 3> strSummonWeaponPoint{"SummonHammerPoint", "SummonSwordPoint",
                                                          "SummonSpearPoint"};
    const std::array<std::string, 3> strAttackState{"HammerAttack", "SwordAttack", "SpearAttack"};
    const std::string strAttackSpeedParameter = "AttackSpeed";
    const std::array<std::string, 2> strHpDamageAni{"HpDamagePlayer", "HpDamageEnemy"};
    const std::array<std::string, 2> strHpPinchAni{"HpPinchPlayer", "HpPinchEnemy"};
    KnockBackData knockBackData;
    std::array<engine::Ref<engine::GameObject>, 3> weaponBasePoints{};
    std::array<engine::Ref<engine::GameObject>, 3> weaponSummonPoints{};
    int propIndex = 0;
    int attackCount = 0;
    int counterAttackCount = 0;
    float perfectSlowSpeed = 0.1f;
    std::vector<engine::Color> skinColor;
    engine::Ref<engine::GameObject> weapon;
    engine::Ref<engine::GameObject> hpBarBG;
    engine::Ref<engine::GameObject> hpBar;
    engine::Ref<engine::GameObject> auraPoint;
    engine::Ref<engine::GameObject> rootPoint;
    engine::Ref<engine::GameObject> counterEff;
    engine::Ref<engine::Animation> hpAni;
    engine::Ref<engine::Animator> anim;
    E_WEAPON_BASE_TYPE weaponType = E_WEAPON_BASE_TYPE::HAMMER;
    engine::Ref<engine::GameObject> model;  // set in the character template
    CharacterData data;
    bool IsLive = false;
    bool IsCanDamage = false;
    bool IsAttackAni = false;
    bool IsCounter = false;
    bool IsPinch = false;
    E_MOVE_TYPE moveType = E_MOVE_TYPE::NONE;

protected:
    static IDuelHost* Game() { return IDuelHost::Current(); }
    static bool InBattle();
    static bool IsStage(E_STAGE_TYPE type);

private:
    void LoadAnimator();
    void InitKnockData();
    void InitCharacterPoint();
    void InitHpbar();
    void InitAuraPoint();
    void InitRootPoint();
    void InitCounterEffect();
    void InitSkinColor();
    std::string GetAniParameter(E_ANIMATION_TYPE type) const;
    static std::string ConvertAniParameter(E_WEAPON_BASE_TYPE baseType, E_ANIMATION_TYPE aniType,
                                           const std::string& parameter);
    void AniSpeed(float speed);

    bool CanLandHit() const { return InBattle() && IsCanDamage; }
    void LandHit(CharacterBase& target, engine::GameObject& other);
    float GetCountFactor(E_CHARCTER_TYPE targetType, bool counter);
    void CreateEnemyDamageEffect(engine::GameObject& target, engine::Vec3 pos);
    void CreateSummonWeaponDamageEffect(E_SKETCH_TYPE type, engine::Vec3 pos);
    void WeaponSound(E_SKETCH_TYPE type);
    // Our feedback for a landed hit: taken, countered, landed by weapon kind, and the knock-out.
    void HitSound(CharacterBase& target, bool isCounter, bool alive);
    bool AddHp(int attack);
    void PlayVibrate(E_CHARCTER_TYPE targetType);
    void ShowResultPopup(E_CHARCTER_TYPE targetType);
    void ShowPerfectEffet();
    void EnemyNameOff();
    void HitBlink();
    void RollBackSkinColor();
    void GiftBoxHitColor(bool Hit);
    void KnockBackUpdate();
    float JumpValue(const KnockBackData& knock) const;
    void SetHpBar(float hp, float maxHp);
    void HpDamageAni();
    void PinchCheck();
    void PinchEffect();
    std::vector<engine::Material*> SkinMaterials();
    void BindMethods();
};
