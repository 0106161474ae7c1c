/*
 * Fills the home and drawing widgets from the profile and the price table, and passes taps on to
 * the game manager. InitUI sets the starting view. A purchase goes through BuyPriceCheck, which
 * pays first and then redraws from the profile. OnTouchFever swaps the ink view for the fever view
 * and back, with selectSketchType naming the previewed sketch and the feverPre fields the weapon
 * to put back. Coins, levels and the stage are not cached here, so a setter must run after the
 * profile changes, not before.
 */
#include "game/ui/PopupMain.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Player.h"
#include "game/core/Const.h"
#include "game/data/DataManager.h"
#include "game/data/Strings.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"

namespace {

using ui::Game;
using ui::Profile;

}  // namespace

// Each handler is bound under a text name. The compiler checks the method but not the text, so a
// renamed handler needs its string changed by hand.
PopupMain::PopupMain() {
    BindMethod("OnTouchUpgradeAttack", &PopupMain::OnTouchUpgradeAttack);
    BindMethod("OnTouchUpgradeBuyHP", &PopupMain::OnTouchUpgradeBuyHP);
    BindMethod("OnTouchUpgradeBuyInk", &PopupMain::OnTouchUpgradeBuyInk);
    BindMethod("OnTouchUpgradeBuyOffCoin", &PopupMain::OnTouchUpgradeBuyOffCoin);
    BindMethod("OnTouchFever", &PopupMain::OnTouchFever);
    BindMethod("OnTouchSketchLeft", &PopupMain::OnTouchSketchLeft);
    BindMethod("OnTouchSketchRight", &PopupMain::OnTouchSketchRight);
    BindMethod("OnTouchReset", &PopupMain::OnTouchReset);
    BindMethod("OnTouchSkin", &PopupMain::OnTouchSkin);
    BindMethod("OnTouchHome", &PopupMain::OnTouchHome);
    BindMethod("OnTouchFight", &PopupMain::OnTouchFight);
}

bool PopupMain::IsBonusStage() const {
    return GameManager::Instance()->IsBonusStage();
}

void PopupMain::InitUI() {
    SetCoin();
    // On a bonus stage this returns at once, and the fever buttons keep whatever state they had.
    InitFeverButton(Profile().Fever());
    for (size_t i = 0; i < textTitle.size() && i < strUpgradeTitle.size(); ++i)
        ui::SetText(textTitle[i], strings::Text(strUpgradeTitle[i]));
    SetUpgradeUI();
    SetStage(Profile().CurrentStage());
    ui::Show(inkUI, true);
    ui::Show(feverUI, false);
    SkinButtonAni();
    ShowDrawTutorial(true);
    ShowTutorialUpgradeAtk();
    ShowTutorialUpgradeHp();
    ShowStageBG(!IsBonusStage());
}

// The coin text is left out because it is a bare number with no words to translate.
void PopupMain::RefreshTexts() {
    for (size_t i = 0; i < textTitle.size() && i < strUpgradeTitle.size(); ++i)
        ui::SetText(textTitle[i], strings::Text(strUpgradeTitle[i]));
    SetUpgradeUI();
    SetStage(Profile().CurrentStage());
}

void PopupMain::SetCoin() {
    ui::SetText(textCoin, engine::Format("{0}", Profile().Coin()));
}

// On a bonus stage the title replaces the level text and the stage argument goes unused.
void PopupMain::SetStage(int stage) {
    ui::SetText(textStage,
                IsBonusStage() ? strings::Text("main.bonus") : strings::Text("common.level", stage));
}

void PopupMain::SetUpgradeUI() {
    for (int i = 0; i < static_cast<int>(E_UPGRADE_TYPE::MAX); ++i)
        SetUpgradeUI(static_cast<E_UPGRADE_TYPE>(i));
}

// Shows one of two looks for an upgrade, normal or gray, depending on whether the coins cover the
// next price. Having exactly the price counts as enough. Widget lists shorter than the upgrade
// types are tolerated, at least for the texts checked here.
void PopupMain::SetUpgradeUI(E_UPGRADE_TYPE type) {
    auto i = static_cast<size_t>(type);
    int level = Profile().GetUpgradeLevel(type);
    int price = DataManager::Instance()->GetUpgradePrice(type, level);
    // A price of zero or less means there is nothing to sell at this level, so the button is
    // hidden and its texts stay untouched.
    if (price <= 0) {
        ui::ShowAt(upgradeBtn, i, false);
        return;
    }
    bool affordable = Profile().Coin() >= price;
    for (auto* list : {&upgradeBtnNormal, &upgradeIcon, &upgradeArrow}) ui::ShowAt(*list, i, affordable);
    for (auto* list : {&upgradeBtnGray, &upgradeIconGray, &upgradeArrowGray})
        ui::ShowAt(*list, i, !affordable);
    // Levels are stored from zero but shown from one: a fresh upgrade at level 0 reads as 1.
    if (i < textShopLv.size()) ui::SetText(textShopLv[i], strings::Text("main.upgradeLevel", level + 1));
    if (i < textShopPrice.size()) ui::SetText(textShopPrice[i], engine::Format("{0}", price));
}

// Lights a single element, the one matching the charge count. With 2 charges only element 1 is on;
// with 0 they are all off.
void PopupMain::SetFever(int fever) {
    for (size_t i = 0; i < feverGage.size(); ++i) ui::Show(feverGage[i], fever == static_cast<int>(i) + 1);
}

void PopupMain::SetInk(float amount) {
    ui::SetFill(gageInk, amount);
}

// Takes a fraction where 1 is full. Negative input is treated as 0, while values above 1 are not
// capped here, so 1.2 would read 120%.
void PopupMain::SetFevercondition(float value) {
    if (value <= 0) value = 0;
    ui::SetFill(feverConditionGage, value);
    // Tested from the highest threshold down, so the first match wins: 0.5 misses 1 and 0.66,
    // passes 0.33 and gives one spark, with the text at 50%.
    int count = value >= 1 ? 3 : value >= 0.66f ? 2 : value >= 0.33f ? 1 : 0;
    for (int i = 0; i < count && i < static_cast<int>(feverConditionEffect.size()); ++i) {
        engine::GameObject* spark =
            UtilityGenerator::Instance()->CreateUtility(E_UTILITY_TYPE::FEVER_CONDITION, &gameObject());
        if (!spark) continue;  // no template: no spark
        if (feverConditionEffect[i])
            spark->transform().SetPosition(feverConditionEffect[i]->transform().position());
        spark->transform().SetLocalEulerAngles({-180, 0, 0});
        // Sparks are made anew on each call and are not kept in a field, so each one is given its
        // one-second lifetime here.
        engine::Destroy(spark, 1.0f);
    }
    ui::SetText(textFeverPercent, engine::Format("{0}%", static_cast<int>(value * 100)));
}

// Sets the fever controls to their idle look. The on button needs the charge to equal MAX_FEVER
// exactly, and the first tutorial follows the same test until the player has made a power drawing.
void PopupMain::InitFeverButton(int fever) {
    if (IsBonusStage()) return;
    if (Profile().PowerDrawCount() <= 0) ShowPowerDrawTutorial1(fever == Const::MAX_FEVER);
    ui::Show(buttonFeverOn, fever == Const::MAX_FEVER);
    ui::Show(buttonFeverOff, fever != Const::MAX_FEVER);
    ui::Show(FeverReady, true);
    ui::Show(FeverActive, false);
    ui::Show(FeverDrawing, false);
}

void PopupMain::ShowHome(bool show) {
    ui::Show(home, show);
}
void PopupMain::ShowSkin(bool show) {
    ui::Show(skin, show);
}
void PopupMain::ShowLayer(E_LAYER_TYPE type, bool show) {
    ui::ShowAt(uiLayer, static_cast<size_t>(type), show);
}
void PopupMain::ShowFeverLayer(bool show) {
    ui::Show(feverLayer, show);
}
void PopupMain::ShowFeverConditionLayer(bool show) {
    ui::Show(feverConditionBG, show);
}

void PopupMain::FeverUseUISetting() {
    ui::Show(feverUI, false);
    ui::Show(inkUI, true);
}

void PopupMain::ShowFeverDrawing(bool show) {
    ui::Show(FeverDrawing, show);
}
void PopupMain::ShowFeverComplete(bool show) {
    ui::Show(FeverComplete, show);
}

void PopupMain::ShowStageBG(bool normal) {
    ui::Show(stageBGNormal, normal);
    ui::Show(stageBGBonus, !normal);
}

// The two bottom layers exclude each other. Entering the fight layer also resets the fight
// button's pulse through FightButtonAni.
void PopupMain::BottomLayerSwap(E_MAIN_LAYER_TYPE type) {
    if (type == E_MAIN_LAYER_TYPE::FIGHT) {
        ui::Show(upgradeLayer, false);
        ui::Show(fightLayer, true);
        FightButtonAni(false);
    } else {
        ui::Show(upgradeLayer, true);
        ui::Show(fightLayer, false);
    }
}

// The pulse stops only when the game manager reports IsSketch and the caller passes false; in the
// other cases it runs at normal speed. Speed 0 halts the animation without hiding the button.
void PopupMain::FightButtonAni(bool ani) {
    if (buttonFight) buttonFight->speed = (!Game().IsSketch() || ani) ? 1.f : 0.f;
}

// Acts on stage 1 alone. On other stages both show and hide requests are ignored, so the widget
// keeps its state.
void PopupMain::ShowDrawTutorial(bool show) {
    if (Profile().CurrentStage() == 1) ui::Show(tutorialDraw, show);
}
void PopupMain::ShowPowerDrawTutorial1(bool show) {
    ui::Show(tutorialPowerDraw1, show);
}
void PopupMain::ShowPowerDrawTutorial2(bool show) {
    ui::Show(tutorialPowerDraw2, show);
}
void PopupMain::ShowUpgradeAtkTutorial(bool show) {
    ui::Show(tutorialUpgradeAtk, show);
}
void PopupMain::ShowUpgradeHpTutorial(bool show) {
    ui::Show(tutorialUpgradeHp, show);
}

// The condition is passed on as the show flag, so a call also hides the hint once it no longer
// applies. It needs stage 3, no earlier try and an attack level still at 0.
void PopupMain::ShowTutorialUpgradeAtk() {
    UserInfo& p = Profile();
    ShowUpgradeAtkTutorial(p.CurrentStage() == 3 && p.CurrentTryCount() == 0 &&
                           p.GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK) == 0);
}

void PopupMain::ShowTutorialUpgradeHp() {
    UserInfo& p = Profile();
    ShowUpgradeHpTutorial(p.CurrentStage() == 6 && p.CurrentTryCount() == 0 &&
                          p.GetUpgradeLevel(E_UPGRADE_TYPE::HP) == 0);
}

// The skin button is still before SKIN_BUTTON_ANI_STAGE and pulses from that stage on: stage 7
// gives speed 0, stage 8 gives speed 1.
void PopupMain::SkinButtonAni() {
    if (skin) skin->speed = Profile().CurrentStage() >= SKIN_BUTTON_ANI_STAGE ? 1.f : 0.f;
}

// Stages 1 to 5 count as tutorial, which locks the sketch arrows; stage 6 is the first where they
// work.
bool PopupMain::IsTutorial() const {
    return Profile().CurrentStage() < 6;
}

// Common path of the four upgrade buttons. The price is read for the current level, before the
// purchase, and that same value is handed to BuyUpgrade. Too few coins ends in a sound and a shake
// with the profile untouched.
void PopupMain::BuyPriceCheck(E_UPGRADE_TYPE type) {
    int price = DataManager::Instance()->GetUpgradePrice(type, Profile().GetUpgradeLevel(type));
    if (Profile().Coin() < price) {
        SoundManager::FeedbackAtScreen(FeedbackSound::PURCHASE_REFUSED);
        engine::Log::Info("MAIN", "돈 부족");
        if (auto i = static_cast<size_t>(type); i < upgradePriceLook.size() && upgradePriceLook[i])
            upgradePriceLook[i]->Shake();
        return;
    }
    Game().BuyUpgrade(type, price);
    // All four buttons are redrawn, not just the bought one, because the coins left may no longer
    // cover the others.
    SetUpgradeUI();
    SetCoin();
    engine::Vec3 player = Game().GetPlayerPos();
    EffectGenerator::Instance()->CreateEffect(type, player + engine::Vec3{0.1f, 0, -1});
    static constexpr E_UTILITY_TYPE texts[] = {E_UTILITY_TYPE::UPGRADE_ATK, E_UTILITY_TYPE::UPGRADE_INK,
                                               E_UTILITY_TYPE::UPGRADE_HP, E_UTILITY_TYPE::UPGRADE_OFFCOIN};
    auto i = static_cast<size_t>(type);
    // The text table follows the order attack, ink, HP, offline coin, the same as strUpgradeTitle.
    // A type beyond its end gets the effect but no floating text.
    if (i < std::size(texts)) CreateEffectText(texts[i], player + engine::Vec3{0.1f, 1.8f, 0});
}

// A sketch without a table row leaves the old name on screen and skips the weapon base, but the
// sketch preview is still requested.
void PopupMain::SettingPreviewSketch(E_SKETCH_TYPE type) {
    const SummonWeaponData* data = DataManager::Instance()->GetSummonWeaponData(type);
    if (data) ui::SetText(textSketchName, data->name);
    Game().CreatePreviewSketch(type);
    if (data && Game().drawLine()) Game().drawLine()->CreateWeaponBasePreview(data->baseType);
}

void PopupMain::SetSketchNew() {
    ui::Show(sketchNew, Profile().CheckNewSketch(static_cast<int>(selectSketchType)));
}

void PopupMain::OnTouchUpgradeAttack() {
    ShowUpgradeAtkTutorial(false);
    BuyPriceCheck(E_UPGRADE_TYPE::ATTACK);
}

void PopupMain::OnTouchUpgradeBuyHP() {
    ShowUpgradeHpTutorial(false);
    BuyPriceCheck(E_UPGRADE_TYPE::HP);
}

void PopupMain::OnTouchUpgradeBuyInk() {
    BuyPriceCheck(E_UPGRADE_TYPE::INK);
}
void PopupMain::OnTouchUpgradeBuyOffCoin() {
    BuyPriceCheck(E_UPGRADE_TYPE::OFF_COIN);
}

// Toggles power drawing. The first tutorial goes away even when the tap is then refused because a
// sketch is under way. After the toggle the weapon is noted, the drawing is reset, and then either
// the sketch preview or the weapon base is built.
void PopupMain::OnTouchFever() {
    GameManager& gm = Game();
    ShowPowerDrawTutorial1(false);
    if (gm.IsSketch()) return;
    bool on = gm.ToggleFever();
    DrawLine* draw = gm.drawLine().Get();
    if (draw) draw->ShowWeaponProp(!on);
    ui::Show(skin, !on);
    ui::Show(FeverReady, !on);
    ui::Show(FeverActive, on);
    ui::Show(FeverDrawing, on);
    if (draw) {
        // Read before OnTouchReset, so that the reset cannot affect the values used for
        // CreateWeaponBase below.
        feverPreWeaponType = draw->GetWeaponType();
        feverPreWeaponPropIndex = draw->GetPropIndexValue();
    }
    // Each tap starts again from the sketch index held in the profile, whatever selectSketchType
    // was before.
    selectSketchType = static_cast<E_SKETCH_TYPE>(Profile().GetSketchIndex());
    SetSketchNew();
    OnTouchReset();
    ui::Show(feverUI, on);
    ui::Show(inkUI, !on);
    if (on) {
        SettingPreviewSketch(selectSketchType);
        // The second tutorial is meant for a first power drawing and appears only with the CAR
        // sketch selected.
        if (Profile().PowerDrawCount() <= 0 && selectSketchType == E_SKETCH_TYPE::CAR)
            ShowPowerDrawTutorial2(true);
    } else {
        // The sketch preview is removed before the noted weapon base is put back in its place. The
        // first tutorial returns if the player still has no power drawing and the charge is full.
        gm.PreviewSketchDestroy();
        if (draw) draw->CreateWeaponBase(feverPreWeaponPropIndex, feverPreWeaponType);
        ShowPowerDrawTutorial2(false);
        if (Profile().PowerDrawCount() <= 0) ShowPowerDrawTutorial1(Profile().Fever() == Const::MAX_FEVER);
    }
}

// The false argument asks the profile for the previous sketch; OnTouchSketchRight passes true for
// the next. The new choice must be stored before the preview and the new mark, since SetSketchNew
// reads the field.
void PopupMain::OnTouchSketchLeft() {
    if (IsTutorial()) return;
    selectSketchType =
        static_cast<E_SKETCH_TYPE>(Profile().GetNextSketchIndex(static_cast<int>(selectSketchType), false));
    SettingPreviewSketch(selectSketchType);
    SetSketchNew();
}

void PopupMain::OnTouchSketchRight() {
    if (IsTutorial()) return;
    selectSketchType =
        static_cast<E_SKETCH_TYPE>(Profile().GetNextSketchIndex(static_cast<int>(selectSketchType), true));
    SettingPreviewSketch(selectSketchType);
    SetSketchNew();
}

// Ignored once a weapon has been summoned. OnTouchFever calls this too, so its resets are counted
// like the player's own.
void PopupMain::OnTouchReset() {
    GameManager& gm = Game();
    if (gm.IsWeaponSummon()) return;
    gm.CountDrawReset();
    gm.DrawReset();
}

void PopupMain::OnTouchSkin() {
    Game().ShowSkinShopPopup();
}

// The drawing is ended with BACK before home loads; OnTouchFight ends it with FIGHT before the
// battle starts.
void PopupMain::OnTouchHome() {
    Game().DrawEndEvent(E_DRAW_END_TYPE::BACK);
    Game().LoadHome();
}

void PopupMain::OnTouchFight() {
    Hide();
    Game().DrawEndEvent(E_DRAW_END_TYPE::FIGHT);
    Game().GameStart();
}
