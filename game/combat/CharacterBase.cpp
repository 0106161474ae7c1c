/*
 * Turns a landed contact into damage, hit reactions and, on a knock-out, the end of the duel.
 * Awake looks up the child objects and saves the skin colours that later steps rely on. The
 * attacker's LandHit then drives a hit: it picks the factor, shows the effect, calls OnDamaged on
 * the target and handles the outcome. OnDamaged lowers hp through AddHp and starts the blink,
 * shake and knock-back, which carry on over later frames. A hit depends on two flags set by clip
 * events: IsCanDamage on the attacker and IsCounter on the target.
 */
#include "game/combat/CharacterBase.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Coroutine.h"
#include "game/combat/CharacterGenerator.h"
#include "game/combat/DuelScreens.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/Check.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"

namespace {

constexpr const char* kSkinColorProperty = "Color_FEA156F";

// A point in the square but outside the disc is drawn again: (0.9, 0.9) gives 1.62 and is
// rejected, (0.6, 0.6) gives 0.72 and is kept. About 79% of draws pass, so the loop ends quickly.
engine::Vec2 InsideUnitCircle() {
    // Rejection keeps the points uniform over the disc; a shake is only seen, so it draws from the effects'
    // generator.
    for (;;) {
        engine::Vec2 p{engine::Random::EffectRange(-1.f, 1.f), engine::Random::EffectRange(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

}  // namespace

CharacterBase::CharacterBase() {
    BindMethods();
}

// OnDamaged schedules these two by name through Invoke, so the strings here and there must stay
// the same.
void CharacterBase::BindMethods() {
    BindMethod("HitBlink", &CharacterBase::HitBlink);
    BindMethod("RollBackSkinColor", &CharacterBase::RollBackSkinColor);
}

bool CharacterBase::InBattle() {
    IDuelHost* gm = Game();
    return gm && gm->GetGameState() == E_GAME_STATE::BATTLE;
}

// Without a host or stage data the answer is false for every type, so callers fall back to their
// ordinary-stage behaviour.
bool CharacterBase::IsStage(E_STAGE_TYPE type) {
    IDuelHost* gm = Game();
    return gm && gm->stageData() && gm->stageData()->stageType == type;
}

// The animator is looked up first because Init is virtual, and an override may already want to set
// animator parameters.
void CharacterBase::Awake() {
    LoadAnimator();
    Init();
}

void CharacterBase::LoadAnimator() {
    anim = gameObject().GetComponentInChildren<engine::Animator>(true);
}

// The order matters: InitAuraPoint must come before InitCounterEffect, which hangs its effect on
// auraPoint, and InitHpbar before SetHpBar(false), which would otherwise have no bar to hide.
void CharacterBase::Init() {
    InitKnockData();
    IsLive = true;
    IsCanDamage = false;
    InitCharacterPoint();
    InitHpbar();
    InitAuraPoint();
    InitRootPoint();
    InitCounterEffect();
    InitSkinColor();
    SetHpBar(false);
}

void CharacterBase::InitKnockData() {
    knockBackData.power = IsStage(E_STAGE_TYPE::BOUNS) ? 2.5f : 1.5f;
    knockBackData.gravity = 13.f;
    knockBackData.time = 0;
    knockBackData.startPosY = 0;
    knockBackData.isKnockBack = false;
}

// Slots 0, 1 and 2 stand for hammer, sword and spear, the order of the two name arrays, so an
// index means the same weapon in all of them.
void CharacterBase::InitCharacterPoint() {
    for (size_t i = 0; i < 3; ++i) {
        weaponBasePoints[i] = GameUtility::GetFindChildTransform(gameObject(), strWeaponBasePoint[i]);
        weaponSummonPoints[i] = GameUtility::GetFindChildTransform(gameObject(), strSummonWeaponPoint[i]);
    }
}

void CharacterBase::InitHpbar() {
    hpBarBG = GameUtility::GetFindChildTransform(gameObject(), "HpBarBG");
    hpBar = GameUtility::GetFindChildTransform(gameObject(), "HpBar");
    if (hpBar) hpAni = hpBar->GetComponent<engine::Animation>();
}

void CharacterBase::InitAuraPoint() {
    auraPoint = GameUtility::GetFindChildTransform(gameObject(), "pelvis");
}

void CharacterBase::InitRootPoint() {
    rootPoint = GameUtility::GetFindChildTransform(gameObject(), "root");
}

// Builds the counter aura once and leaves it inactive for ShowCounterEffect to switch. A player
// gets one too, but it stays off because ShowCounterEffect acts on enemies only.
void CharacterBase::InitCounterEffect() {
    EffectGenerator* effects = EffectGenerator::Existing();
    if (!effects) return;  // effects are looks only; a scene without their factory shows none
    counterEff = effects->CreateEffect(E_EFFECT_TYPE::COUNTER_STATE2, auraPoint.Get(), 0.f);
    if (!counterEff) return;  // no template for the counter aura
    auto& t = counterEff->transform();
    if (IsStage(E_STAGE_TYPE::BOSS)) t.SetLocalScale(t.localScale() * 1.4f);
    engine::Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y + 0.3f, p.z});
    counterEff->SetActive(false);
}

std::vector<engine::Material*> CharacterBase::SkinMaterials() {
    std::vector<engine::Material*> out;
    for (auto* r : gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        for (engine::Material* m : r->materials()) out.push_back(m);
    return out;
}

// The colours are saved by position in the SkinMaterials list, and RollBackSkinColor pairs them up
// the same way, so the list must keep its order after Init. Saving them here, before any blink,
// means a second hit during a blink still returns to the real colours and not to white.
void CharacterBase::InitSkinColor() {
    skinColor.clear();
    for (engine::Material* m : SkinMaterials()) skinColor.push_back(m->GetColor(kSkinColorProperty));
}

// ---- Animator parameters ----

std::string CharacterBase::GetAniParameter(E_ANIMATION_TYPE type) const {
    // The enum value is the index into animationParameter, so DEATH must stay the last type and
    // the array must follow the enum's order. Out of range gives an empty name, which SetBool
    // ignores.
    int i = static_cast<int>(type);
    if (i < 0 || i > static_cast<int>(E_ANIMATION_TYPE::DEATH)) return "";
    return animationParameter[static_cast<size_t>(i)];
}

// Idle and attack have one parameter per weapon kind, the others are shared: ATTACK with a sword
// turns "isAttack" into "isAttack2", while DEATH stays "isDeath".
std::string CharacterBase::ConvertAniParameter(E_WEAPON_BASE_TYPE baseType, E_ANIMATION_TYPE aniType,
                                               const std::string& parameter) {
    if (aniType != E_ANIMATION_TYPE::IDLE && aniType != E_ANIMATION_TYPE::ATTACK) return parameter;
    switch (baseType) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            return parameter + "1";
        case E_WEAPON_BASE_TYPE::SWORD:
            return parameter + "2";
        case E_WEAPON_BASE_TYPE::SPEAR:
            return parameter + "3";
        default:
            return parameter;
    }
}

// The weapon suffix comes from weaponType at the time of the call. An idle or attack bool switched
// on with one weapon must be switched off before the weapon type changes, or a different parameter
// is cleared.
void CharacterBase::SetBool(E_ANIMATION_TYPE type, bool on) {
    std::string p = GetAniParameter(type);
    if (p.empty()) return;
    INKDUEL_ASSERT(anim, "COMBAT", "a character needs an animator");
    if (anim) anim->SetBool(ConvertAniParameter(weaponType, type, p), on);
}

void CharacterBase::SetFloat(const std::string& parameter, float value) {
    if (anim) anim->SetFloat(parameter, value);
}

void CharacterBase::AniSpeed(float speed) {
    if (anim) anim->SetSpeed(speed);
}

void CharacterBase::PerfectAniSpeed() {
    IDuelHost* gm = Game();
    if (gm && gm->IsPerfect() && anim) AniSpeed(perfectSlowSpeed);
}

// Undoes PerfectAniSpeed, and under the same IsPerfect condition, since the slow-down is applied
// only then.
void CharacterBase::AniSpeedReset() {
    IDuelHost* gm = Game();
    if (gm && gm->IsPerfect()) AniSpeed(1.f);
}

// ---- Damage ----

void CharacterBase::LandHit(CharacterBase& target, engine::GameObject& other) {
    IsCanDamage = false;  // one swing lands one hit
    ++attackCount;
    E_CHARCTER_TYPE targetType = target.GetCharacterType();
    // Call this once per hit, as it also counts counter attacks.
    float factor = GetCountFactor(targetType, target.IsCounter);
    ShowDamageEffect(targetType, other, target.IsCounter);
    // The cast drops the fraction, so a product of 10.9 deals 10 damage.
    int damage = static_cast<int>(static_cast<float>(data.attack) * factor);
    bool alive = target.OnDamaged(damage);
    // A beaten enemy brings the perfect display and slows both fighters if the duel was perfect; a
    // beaten player makes the attacker play its win pose. Either way ShowResultPopup ends the
    // battle.
    if (!alive) {
        if (targetType == E_CHARCTER_TYPE::ENEMY) {
            ShowPerfectEffet();
            PerfectAniSpeed();
            target.PerfectAniSpeed();
            MoveStop();
        } else {
            SetBool(E_ANIMATION_TYPE::WIN, true);
        }
        ShowResultPopup(targetType);
    }
    HitSound(target, target.IsCounter, alive);
    PlayVibrate(targetType);
}

// A counter needs an enemy target inside its counter window and no summoned weapon in play. Any
// other hit keeps the factor 1 and leaves counterAttackCount alone.
float CharacterBase::GetCountFactor(E_CHARCTER_TYPE targetType, bool counter) {
    IDuelHost* gm = Game();
    bool summon = gm && gm->IsWeaponSummon();
    if (targetType == E_CHARCTER_TYPE::ENEMY && counter && !summon) {
        ++counterAttackCount;
        return Const::COUNT_DAMAGE_FACTOR;
    }
    return 1.0f;
}

// The cases are tried in order: a hit on the player, a summoned weapon, a counter, then an
// ordinary hit. A summoned weapon therefore shows its own effect even when the enemy is in its
// counter window.
void CharacterBase::ShowDamageEffect(E_CHARCTER_TYPE targetType, engine::GameObject& target, bool isCounter) {
    engine::Vec3 p = target.transform().position() + engine::Vec3{0, 1, -0.5f};
    EffectGenerator* effects = EffectGenerator::Existing();
    if (targetType == E_CHARCTER_TYPE::PLAYER) {
        if (effects) effects->CreateEffect(E_EFFECT_TYPE::DAMAGE, p, 3.f);
        return;
    }
    auto* self = As<Player>();
    if (!INKDUEL_CHECK(self, "COMBAT", "only the player hits the enemy")) return;
    if (self->IsSummonWeapon()) {
        CreateSummonWeaponDamageEffect(self->GetSketchType(), p);
        // The summoned weapon's sound is played here, which is why HitSound returns early for it.
        WeaponSound(self->GetSketchType());
        return;
    }
    if (!IsStage(E_STAGE_TYPE::BOUNS) && isCounter) {
        if (effects) effects->CreateEffect(E_EFFECT_TYPE::DAMAGE_COUNTER, p, 0.5f);
        return;
    }
    CreateEnemyDamageEffect(target, p);
}

void CharacterBase::CreateEnemyDamageEffect(engine::GameObject& target, engine::Vec3 pos) {
    auto* enemy = target.GetComponent<Enemy>();
    EffectGenerator* effects = EffectGenerator::Existing();
    if (enemy && effects) effects->CreateEnemyDamageEffect(enemy->GetEnemyType(), pos, 1.f);
}

void CharacterBase::CreateSummonWeaponDamageEffect(E_SKETCH_TYPE type, engine::Vec3 pos) {
    DataManager* dm = DataManager::Existing();
    const SummonWeaponData* record = dm ? dm->GetSummonWeaponData(type) : nullptr;
    EffectGenerator* effects = EffectGenerator::Existing();
    if (record && effects) effects->CreateEffect(record->effectType, pos, 3.f);
}

// The knock-out sound is added to the hit's own sound and does not replace it, so a final blow can
// play both.
void CharacterBase::HitSound(CharacterBase& target, bool isCounter, bool alive) {
    engine::Vec3 at = target.transform().position();
    if (!alive) SoundManager::Feedback(FeedbackSound::KNOCK_OUT, at);
    if (target.GetCharacterType() == E_CHARCTER_TYPE::PLAYER) {
        SoundManager::Feedback(FeedbackSound::HIT_TAKEN, at);
        return;
    }
    auto* self = dynamic_cast<Player*>(this);
    if (!self || self->IsSummonWeapon()) return;  // the summoned weapon's own sound is its hit sound
    if (!IsStage(E_STAGE_TYPE::BOUNS) && isCounter) {
        SoundManager::Feedback(FeedbackSound::COUNTER, at);
        return;
    }
    static constexpr FeedbackSound kByBase[] = {FeedbackSound::HIT_HAMMER, FeedbackSound::HIT_SWORD,
                                                FeedbackSound::HIT_SPEAR};
    // The table follows the order hammer, sword, spear of the weapon enum. A value outside it,
    // including a negative one that turns huge as size_t, falls back to the hammer sound.
    size_t base = static_cast<size_t>(GetWeaponType());
    SoundManager::Feedback(base < std::size(kByBase) ? kByBase[base] : FeedbackSound::HIT_HAMMER, at);
}

void CharacterBase::WeaponSound(E_SKETCH_TYPE type) {
    DataManager* dm = DataManager::Existing();
    const SummonWeaponData* record = dm ? dm->GetSummonWeaponData(type) : nullptr;
    SoundManager* sounds = SoundManager::Existing();
    if (record && sounds) sounds->PlayWeaponSfx(record->soundId);
}

// Returns whether the target still lives. A fatal hit makes AddHp return false, so the blink,
// shake and knock-back are skipped and the death pose is not disturbed. A fighter already dead
// loses nothing more.
bool CharacterBase::OnDamaged(int attack) {
    if (IsLive && AddHp(-attack)) {
        // The skin turns white at once, returns at 0.1 s, turns white again at 0.2 s and returns
        // for good at 0.3 s.
        HitBlink();
        Invoke("RollBackSkinColor", 0.1f);
        Invoke("HitBlink", 0.2f);
        Invoke("RollBackSkinColor", 0.3f);
        StartCoroutine(DamageShake(0.5f, 0.25f));
        StartKnockBack();
        HpDamageAni();
        PinchCheck();
    }
    return IsLive;
}

// Adds a signed amount, so damage arrives negative. With 5 hp, a hit of 8 gives -3, which is
// clamped to 0 so that the bar's scale never goes below zero.
bool CharacterBase::AddHp(int attack) {
    data.hp += attack;
    if (data.hp <= 0) {
        data.hp = 0;
        IsLive = false;
        ShowCounterEffect(false);
        SetHpBar(false);
        SetBool(E_ANIMATION_TYPE::DEATH, true);
        EnemyNameOff();
    }
    SetHpBar(static_cast<float>(data.hp), static_cast<float>(data.maxHp));
    return IsLive;
}

void CharacterBase::PlayVibrate(E_CHARCTER_TYPE targetType) {
    IDuelHost* gm = Game();
    if (gm && targetType == E_CHARCTER_TYPE::ENEMY) gm->SetVibrate();
}

void CharacterBase::ShowResultPopup(E_CHARCTER_TYPE targetType) {
    IDuelHost* gm = Game();
    if (!INKDUEL_CHECK(gm, "COMBAT", "a hit lands only in a duel the hub runs")) return;
    // Leaving BATTLE makes CanLandHit fail, so later contacts cannot land another hit or bring up
    // a second result.
    gm->SetGameState(E_GAME_STATE::END);
    IDuelScreens* screens = IDuelScreens::Current();
    if (!screens) return;  // no in-game screen: no result shown, the state is still END
    if (targetType == E_CHARCTER_TYPE::ENEMY)
        screens->ShowWin();
    else
        screens->ShowFail();
}

void CharacterBase::ShowPerfectEffet() {
    IDuelHost* gm = Game();
    if (!INKDUEL_CHECK(gm, "COMBAT", "a knock-out lands only in a duel the hub runs") || !gm->IsPerfect())
        return;
    if (IDuelScreens* screens = IDuelScreens::Current()) screens->ShowPerfect();
}

void CharacterBase::EnemyNameOff() {
    if (auto* enemy = As<Enemy>()) enemy->ShowNameObject(false);
}

void CharacterBase::HitBlink() {
    for (engine::Material* m : SkinMaterials()) m->SetColor(kSkinColorProperty, engine::Color::White());
    GiftBoxHitColor(true);
}

void CharacterBase::RollBackSkinColor() {
    size_t i = 0;
    for (engine::Material* m : SkinMaterials()) {
        if (i < skinColor.size()) m->SetColor(kSkinColorProperty, skinColor[i]);
        ++i;
    }
    GiftBoxHitColor(false);
}

// The bonus enemy's box hangs on a MeshRenderer, which SkinMaterials does not collect, so its
// blink swaps the whole material instead of tinting it.
void CharacterBase::GiftBoxHitColor(bool Hit) {
    auto* enemy = As<Enemy>();
    if (!enemy || enemy->GetEnemyType() != E_ENEMY_TYPE::BONUS) return;
    engine::GameObject* box = GameUtility::GetFindChildTransform(gameObject(), "giftbox");
    auto* renderer = box ? box->GetComponent<engine::MeshRenderer>() : nullptr;
    CharacterGenerator* generator = CharacterGenerator::Existing();
    if (!renderer || !generator) return;  // no gift box, no renderer on it or no materials: no colour swap
    auto& material = Hit ? generator->bnsBoxWhiteMat : generator->bnsBoxOriMat;
    if (material) renderer->SetSharedMaterial(material);
}

// Each frame moves the model sideways to a random x, within 0.5 either way for an amount of 0.5;
// the disc's y is not used. Only the model moves, so the shake does not fight with the knock-back,
// which moves the character itself. The end puts the model at its local origin, which must be its
// rest position.
engine::Coroutine CharacterBase::DamageShake(float amount, float time) {
    float timer = 0;
    while (timer <= time) {
        engine::Vec2 r = InsideUnitCircle();
        if (model) model->transform().SetLocalPosition({r.x * amount, 0, 0});
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    if (model) model->transform().SetLocalPosition({0, 0, 0});
}

void CharacterBase::StartKnockBack() {
    // A hit during the flight must not restart it: startPosY would be taken in mid-air and the
    // fighter would land at that height.
    if (knockBackData.isKnockBack) return;
    knockBackData.isKnockBack = true;
    knockBackData.time = 0;
    knockBackData.startPosY = transform().position().y;
}

float CharacterBase::JumpValue(const KnockBackData& knock) const {
    return GameUtility::JumpCalc(knock.time, knock.power, knock.gravity, 1.f);
}

void CharacterBase::KnockBackUpdate() {
    if (!knockBackData.isKnockBack) return;
    knockBackData.time += engine::Time::deltaTime() * 1.2f;
    // The jump value drives both axes. At 0.4 the player moves 0.32 towards negative x, an enemy
    // as far the other way, and either stands 0.6 above startPosY.
    float a = JumpValue(knockBackData);
    engine::Vec3 p = transform().position();
    float away = GetCharacterType() == E_CHARCTER_TYPE::PLAYER ? -1.f : 1.f;
    p.x += away * 0.8f * a;
    p.y = knockBackData.startPosY + 1.5f * a;
    if (p.x > Const::MAX_CHARACTER_POS_X)
        p.x = Const::MAX_CHARACTER_POS_X;
    else if (p.x < Const::MIN_CHARACTER_POS_X)
        p.x = Const::MIN_CHARACTER_POS_X;
    transform().SetPosition(p);
    // A negative value means the arc has dropped below its start, so the flight ends and the
    // height is set back exactly to startPosY.
    if (a < 0) {
        knockBackData.isKnockBack = false;
        transform().SetPosition({p.x, knockBackData.startPosY, p.z});
    }
}

// ---- HP bar, pinch, counter and boss effects ----

void CharacterBase::SetHpBar(bool on) {
    if (hpBarBG) hpBarBG->SetActive(on);
}

// Scales the bar to the share of hp left: 30 of 120 gives 0.25. maxHp must be set before the first
// hit, as it is the divisor.
void CharacterBase::SetHpBar(float hp, float maxHp) {
    if (hpBar) hpBar->transform().SetLocalScale({hp / maxHp, 1, 1});
}

void CharacterBase::HpDamageAni() {
    if (hpAni) hpAni->Play(strHpDamageAni[static_cast<size_t>(GetCharacterType())]);
}

// Also called by DamageAniEnd after the damage clip, so the IsPinch test keeps a bar that is not
// yet in pinch from changing clip.
void CharacterBase::HpPinchAni() {
    if (hpAni && IsPinch) hpAni->Play(strHpPinchAni[static_cast<size_t>(GetCharacterType())]);
}

// Pinch starts once, when hp falls below a third: with maxHp 100 the limit is 33.3, so 34 does
// nothing and 33 starts it. An enemy only gets the flag, and its bar changes when its damage clip
// ends; the player also gets a faster attack and an aura.
void CharacterBase::PinchCheck() {
    if (!(static_cast<float>(data.maxHp) / 3.f > static_cast<float>(data.hp)) || IsPinch) return;
    IsPinch = true;
    if (GetCharacterType() != E_CHARCTER_TYPE::PLAYER) return;
    HpPinchAni();
    SetFloat(strAttackSpeedParameter, data.attackSpeed * Const::PINCH_ATTACK_SPEED_FACTOR);
    PinchEffect();
}

void CharacterBase::PinchEffect() {
    EffectGenerator* effects = EffectGenerator::Existing();
    engine::GameObject* e =
        effects ? effects->CreateEffect(E_EFFECT_TYPE::PINCH_STATE, auraPoint.Get(), 0.f) : nullptr;
    if (!e) return;  // no effect factory or no template for the pinch aura
    e->transform().SetLocalPosition({0.11f, -0.6f, -0.03f});
    e->transform().SetLocalEulerAngles({0, 0, 0});
}

// AddHp also calls this with false, so an enemy beaten inside its counter window does not keep the
// aura.
void CharacterBase::ShowCounterEffect(bool show) {
    if (GetCharacterType() != E_CHARCTER_TYPE::ENEMY || IsStage(E_STAGE_TYPE::BOUNS)) return;
    if (counterEff) counterEff->SetActive(show);
}

void CharacterBase::CreateBossEffect() {
    EffectGenerator* effects = EffectGenerator::Existing();
    engine::GameObject* e =
        effects ? effects->CreateEffect(E_EFFECT_TYPE::ENEMY_BOSS_AURA, &gameObject(), 0.f) : nullptr;
    if (!e) return;  // no effect factory or no template for the boss aura
    // Only the height is fixed, at 0.1 above the character's origin; x and z stay as the effect
    // was created.
    engine::Vec3 p = e->transform().localPosition();
    e->transform().SetLocalPosition({p.x, 0.1f, p.z});
}
