// GameManager: the drawing's weapon base, links with their outlines and
// floating texts, and the player's weapon.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/time/Coroutine.h"
#include "game/combat/Player.h"
#include "game/data/DataManager.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"
#include "game/objects/WeaponParts.h"

// Gives the player a weapon base to draw on, rebuilds the player after a skin change and answers
// links with outlines, sounds and texts. InitPlayerWeaponData picks the accessory set and drawLine
// builds the base from it. RefreshPlayerSkin destroys the player and leaves the rebuilding to a
// coroutine, so the new player is not there when it returns. Missing targets are passed over
// quietly.
void GameManager::InitPlayerWeaponData() {
    DataManager* data = DataManager::Instance();
    int stage = userInfo_.CurrentStage();
    const AccessoryData* set = nullptr;
    // A bonus stage, or a stage with no tries counted, uses the set named by the stage record;
    // later tries on a normal stage use the current set for that stage.
    if (IsBonusStage() || userInfo_.CurrentTryCount() <= 0) {
        set = duel_.stageData ? data->GetAccessoryData(duel_.stageData->propFirstId) : nullptr;
    } else {
        set = data->GetCurrentAccessoryData(stage);
    }
    if (set && weapons_.drawLine) weapons_.drawLine->CreateWeaponBase(set->index, set->baseWeaponType);
}

void GameManager::RefreshPlayerSkin() {
    ObjectDestroy(duel_.playerObject.Get());
    StartCoroutine(InitDelayPlayerSetting());
}

engine::Coroutine GameManager::InitDelayPlayerSetting() {
    // One frame, so the destroyed player is gone before the new one takes its name.
    co_await engine::NextFrame();
    // The remembered player belongs to the destroyed object and is dropped before InitPlayer makes
    // the new one. The weapon base follows last.
    duel_.player = nullptr;
    InitPlayer();
    InitPlayerWeaponData();
}

void GameManager::CreateWeapon(int index, E_WEAPON_BASE_TYPE weaponBaseType) {
    if (weapons_.drawLine) weapons_.drawLine->CreateWeaponBase(index, weaponBaseType);
}

void GameManager::ObjectDestroy(engine::GameObject* destroyObject) {
    if (destroyObject) engine::Destroy(destroyObject);
}

void GameManager::SetPlayer(int linkCount) {
    if (Player* p = GetPlayer()) p->SetPlayerData(linkCount);
}

void GameManager::NotLinkLineDropCheck() {
    Player* p = GetPlayer();
    if (!p) return;  // operations on a missing player do nothing
    // After a summon the drawn lines are no longer the weapon, so the link test and the drop are
    // skipped; the outlines are still removed below.
    if (!sketch_.IsWeaponSummon) {
        // Set before NotLinkLineDrop is called, so the drop never runs with the result of an
        // earlier drawing.
        p->isWeaponLink = weapons_.drawLine && weapons_.drawLine->IsWeaponColliderCheck();
        p->NotLinkLineDrop();
    }
    OutlinesSetting(duel_.playerObject.Get(), 0);
}

void GameManager::OutlinesSetting(engine::GameObject* target, float width) {
    if (!target) return;  // nothing to outline
    // Changes every outline the search finds, whereas OutlineSetting below changes a single one.
    for (engine::Outline* outline : target->GetComponentsInChildren<engine::Outline>())
        outline->width = width;
}

void GameManager::OutlineSetting(engine::GameObject* target, float width) {
    if (!target) return;  // nothing to outline
    if (auto* outline = target->GetComponentInChildren<engine::Outline>(true)) outline->width = width;
}

void GameManager::SetWeaponBaseLink(engine::GameObject* target) {
    if (!target) return;  // nothing was linked
    if (auto* base = target->GetComponent<WeaponBase>()) {
        CreateEffectText(E_UTILITY_TYPE::ATTACHED, base->GetEffectPos());
        SoundManager::Feedback(FeedbackSound::LINK_BASE, base->GetEffectPos());
    }
}

void GameManager::SetPropLink(engine::GameObject* target, bool on) {
    if (!target) return;  // nothing was linked
    auto* prop = target->GetComponent<WeaponProp>();
    if (!prop) return;  // only a prop links
    // The flag follows both linking and unlinking, but the sound and the text below are for a new
    // link only.
    prop->IsLink = on;
    if (!on) return;
    SoundManager::Feedback(FeedbackSound::LINK_PROP, target->transform().position());
    // In a bonus stage a linked prop announces coins instead of power.
    CreateEffectText(IsBonusStage() ? E_UTILITY_TYPE::COIN_PROP : E_UTILITY_TYPE::POWER_UP,
                     target->transform().position());
}

void GameManager::CreateEffectText(E_UTILITY_TYPE type, engine::Vec3 pos) {
    if (MainScreenFace* main = screens_.FindMain()) main->CreateEffectText(type, pos);
}
