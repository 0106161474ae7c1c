/*
 * Runs the screen of a duel from stage set-up to the result panels, the rewards and the way home.
 * A win goes from DelayShowWin through ShowWin to Win, which pays the coins, books sketch and
 * fever, starts the animations and then closes the stage in the profile. Members such as stage,
 * clearCoin and rewardSketchIndex carry the result from Win to the callbacks that run later.
 * isTouch holds back the win panel's buttons while an earned sketch or a new weapon is still to be
 * shown.
 */
#include "game/ui/PopupInGame.h"

#include "engine/core/Engine.h"
#include "engine/time/Coroutine.h"
#include "game/combat/Player.h"
#include "game/core/Const.h"
#include "game/data/DataManager.h"
#include "game/data/Strings.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"
#include "game/services/RemoteConfigData.h"

namespace {

using ui::Game;
using ui::Profile;

// One row names the item announced after a given stage of a given stage table is won. The picture
// is an index into getWeaponImg.
struct WeaponAnnouncement {
    E_TABLE_STAGE_TYPE table;
    int stage;
    const char* title;  // string table keys
    const char* name;
    int picture;
};

// Both tables announce the same four items, each with its own stage constants, so a row is found
// by table and stage together.
constexpr WeaponAnnouncement kAnnouncements[] = {
    {E_TABLE_STAGE_TYPE::A, Const::BASE_SWORD_STAGE1, "ingame.newWeapon", "ingame.sword", 0},
    {E_TABLE_STAGE_TYPE::A, Const::BASE_SPEAR_STAGE1, "ingame.newWeapon", "ingame.spear", 1},
    {E_TABLE_STAGE_TYPE::A, Const::PROP_FIRE_STAGE1, "ingame.newAccessory", "ingame.fireStone", 2},
    {E_TABLE_STAGE_TYPE::A, Const::PROP_LIGHTING_STAGE1, "ingame.newAccessory", "ingame.thunderStone", 3},
    {E_TABLE_STAGE_TYPE::B, Const::PROP_FIRE_STAGE2, "ingame.newAccessory", "ingame.fireStone", 2},
    {E_TABLE_STAGE_TYPE::B, Const::BASE_SWORD_STAGE2, "ingame.newWeapon", "ingame.sword", 0},
    {E_TABLE_STAGE_TYPE::B, Const::BASE_SPEAR_STAGE2, "ingame.newWeapon", "ingame.spear", 1},
    {E_TABLE_STAGE_TYPE::B, Const::PROP_LIGHTING_STAGE2, "ingame.newAccessory", "ingame.thunderStone", 3},
};

std::string Percent(float value) {
    // The cast cuts the fraction off: 0.257 gives 25%, and 0.999 still gives 99%.
    return engine::Format("{0}%", static_cast<int>(value * 100));
}

}  // namespace

PopupInGame::PopupInGame() {
    BindMethod("OnTouchWin", &PopupInGame::OnTouchWin);
    BindMethod("OnTouchBonusOk", &PopupInGame::OnTouchBonusOk);
    BindMethod("OnTouchFail", &PopupInGame::OnTouchFail);
    BindMethod("OnTouchHome", &PopupInGame::OnTouchHome);
    BindMethod("OnTouchAdsCoin", &PopupInGame::OnTouchAdsCoin);
    BindMethod("OnTouchGetSketch", &PopupInGame::OnTouchGetSketch);
    BindMethod("OnTouchWeaponGet", &PopupInGame::OnTouchWeaponGet);
    // The delayed calls further down pass these same strings to Invoke, so a renamed method needs
    // both places changed.
    BindMethod("ShowWin", &PopupInGame::ShowWin);
    BindMethod("HideFight", &PopupInGame::HideFight);
    BindMethod("ShowGetWeaponDelayed", &PopupInGame::ShowGetWeaponDelayed);
    BindMethod("CreateCoinEffect", &PopupInGame::CreateCoinEffect);
    BindMethod("DelayGetSketch", &PopupInGame::DelayGetSketch);
}

void PopupInGame::InitUI() {
    UserInfo& p = Profile();
    // The limit stage itself still gets the tutorial. It opens on the drag hint; the release hint
    // takes over later through ShowTutorialRelease.
    if (p.CurrentStage() > Const::TUTORIAL_INGAME_LIMIT_STAGE) {
        ui::Show(tutorial, false);
    } else {
        ui::Show(tutorial, true);
        ui::Show(tutorialDrag, true);
        ui::Show(tutorialRelease, false);
    }
    SetCoin(p.Coin());
    ui::SetText(textStage, strings::Text("common.level", p.CurrentStage()));
    ui::Show(home, true);
    Invoke("HideFight", 0.8f);
    // A copy of the row, so the rewards are worked out from the stage this screen was set up with.
    // Without a row the member keeps the values it had.
    if (Game().stageData()) stageData = *Game().stageData();
    bool bonus = IsBonusStage();
    ui::Show(textStage, !bonus);
    ui::Show(textBounsTime, bonus);
    ShowStageBG(!bonus);
    if (bonus) Timer::Instance()->StartBonusTime();
}

void PopupInGame::HideFight() {
    ui::Show(fight, false);
}

void PopupInGame::Update() {
    PopupBase::Update();
    if (Game().GetGameState() != E_GAME_STATE::BATTLE || !IsBonusStage()) return;
    int remain = Timer::Instance()->GetBonusTime();
    ui::SetText(textBounsTime, engine::Format("{0}", remain));
    if (remain <= 0) {
        // Leaving BATTLE before the win is shown makes the test at the top return from the next
        // frame on, so the time running out pays only once. A bonus stage that runs out of time
        // ends as a win, without DelayShowWin's wait.
        Game().SetGameState(E_GAME_STATE::END);
        ShowWin();
    }
}

void PopupInGame::DelayShowWin() {
    // A perfect finish waits half a second longer, which keeps the perfect sign up until Win hides
    // it. The shorter wait lies just above KnockOutBeat's 0.95 s, so the confetti can play out
    // before the panel ends it.
    bool perfectFinish = !IsBonusStage() && Game().IsPerfect();
    Invoke("ShowWin", perfectFinish ? 1.5f : 1.0f);
}

void PopupInGame::ShowWin() {
    Game().SandViewRewardLog(IsBonusStage() ? E_ADS_PLACEMENT_TYPE::RV_RESULT_BONUS_COIN
                                            : E_ADS_PLACEMENT_TYPE::RV_RESULT_COIN);
    ui::Show(tutorial, false);
    ui::Show(home, false);
    // Fills in the panel's texts and pictures before it becomes visible.
    Win();
    ui::Show(win, true);
}

void PopupInGame::ShowFail() {
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::DEATH);
    ui::Show(tutorial, false);
    ui::Show(home, false);
    Fail();
    ui::Show(fail, true);
    SoundManager::FeedbackAtScreen(FeedbackSound::FAIL);
}

void PopupInGame::ShowPerfect(bool show) {
    if (!IsBonusStage()) ui::Show(perfect, show);
}

void PopupInGame::ShowTutorialDrag(bool show) {
    ui::Show(tutorialDrag, show);
}
void PopupInGame::ShowTutorialRelease(bool show) {
    ui::Show(tutorialRelease, show);
}

void PopupInGame::ShowStageBG(bool normal) {
    ui::Show(stageBGNormal, normal);
    ui::Show(stageBGBonus, !normal);
}

// A normal stage pays its fixed clearCoin. A bonus stage pays that sum per hit plus a fixed value
// per linked prop: a clearCoin of 10 with 7 hits gives 70, and each link adds
// BONUS_COIN_LINK_VALUE. A missing player or line counts as 0.
int PopupInGame::CalcClearCoin() const {
    if (!IsBonusStage()) return stageData.clearCoin;
    Player* player = Game().GetPlayer();
    int hits = player ? player->attackCount : 0;
    int linked = Game().drawLine() ? Game().drawLine()->GetlinkPropCount() : 0;
    return stageData.clearCoin * hits + Const::BONUS_COIN_LINK_VALUE * linked;
}

void PopupInGame::Win() {
    GameManager& gm = Game();
    UserInfo& p = Profile();
    DataManager* data = DataManager::Instance();
    ShowPerfect(false);
    p.SetCurrentTryCount(0);
    // Stored before ClearStage runs below, because WeaponGetViewCheck, called after it, must still
    // compare with the stage just won.
    stage = p.CurrentStage();
    clearCoin = CalcClearCoin();

    bool sketchReward = data->IsGetSketchRewaed(stage);
    if (sketchReward) {
        rewardSketchIndex = static_cast<int>(data->GetSummonWeaponSktechType(stageData.rewardSketchId));
        // The row's value is the share of the sketch reached with this stage; from 1 on the sketch
        // is complete. In that case the buttons are not released here but in ShowGetSketch.
        bool earned = stageData.addSketchReward >= 1;
        if (earned) {
            p.AddSketch(rewardSketchIndex);
            p.AddNewSketch(rewardSketchIndex);
        } else {
            isTouch = true;
        }
        ui::ShowAt(imgSketchsBG, static_cast<size_t>(rewardSketchIndex), true);
        // SketchAniPrevSetting runs as an argument, before the coroutine begins, so the bar
        // already stands at the last stage's share during the half-second wait.
        StartCoroutine(AnimationSketch(1.0f, 0.5f, earned, SketchAniPrevSetting()));
    } else {
        isTouch = true;
    }
    ui::Show(sketchBG, sketchReward);

    // The reset comes before the gain, so a win with IsWeaponSummon true leaves fever at 1 on
    // stages past the first, not at 0.
    if (gm.IsWeaponSummon()) p.SetFever(0);
    if (p.CurrentStage() > 1) p.SetFever(std::min(p.Fever() + 1, Const::MAX_FEVER));

    ui::Show(winEffect, true);
    ui::SetText(addCoin, engine::Format("{0}", clearCoin));
    CreateCoinObtain(clearCoin);
    CoinNumAni(clearCoin);

    if (IsBonusStage()) {
        ui::Show(stageSlot, false);
    } else {
        ui::Show(stageSlot, true);
        SetStageProgress();
    }

    int preCoin = p.Coin();
    gm.SFXPlay(E_SFX::GAME_CLEAR);
    gm.StageEndEvent(E_STAGE_END_TYPE::WIN);
    gm.GameWinCameraMove();
    gm.AssetEvent(E_ASSET_TYPE::COIN, true, clearCoin, preCoin, E_ASSET_ACTION_TYPE::PLAY, E_ITEM_TYPE::NONE);
    gm.AddCoin(clearCoin);

    p.ClearStage();
    p.SaveTime();
    WeaponGetViewCheck();
}

void PopupInGame::Fail() {
    UserInfo& p = Profile();
    // Unlike a win, which adds fever from stage 2 on, a loss adds it only past the tutorial
    // stages.
    if (p.CurrentStage() > Const::TUTORIAL_INGAME_LIMIT_STAGE)
        p.SetFever(std::min(p.Fever() + 1, Const::MAX_FEVER));
    p.SetCurrentTryCount(p.CurrentTryCount() + 1);
    Game().StageEndEvent(E_STAGE_END_TYPE::FAIL);
}

// Sets the bar to where the previous stage left it and returns that share as the start of the
// count. With 0.25 before and 0.5 now, the bar starts at 0.25. When the share hasn't grown, as
// when a new sketch begins at 0.25 after a full 1, it returns 0.
float PopupInGame::SketchAniPrevSetting() {
    if (stage <= 1) return 0;
    const StageData* prev = DataManager::Instance()->GetStageData(stage - 1);
    auto i = static_cast<size_t>(rewardSketchIndex);
    if (!prev || i >= imgSketchs.size() || !imgSketchs[i])
        return 0;  // no previous row or no fill image: the bar starts empty
    if (stageData.addSketchReward > prev->addSketchReward) {
        imgSketchs[i]->fillAmount = prev->addSketchReward;
        ui::SetText(sketchPercent, Percent(prev->addSketchReward));
        return prev->addSketchReward;
    }
    return 0;
}

engine::Coroutine PopupInGame::AnimationSketch(float aniTime, float delayTime, bool showGetSketch,
                                               float startValue) {
    co_await engine::WaitForSeconds(delayTime);
    auto& tweens = engine::Engine::Current().tweens();
    float target = stageData.addSketchReward;
    // A negative index becomes a huge size_t here and fails the size test below.
    auto i = static_cast<size_t>(rewardSketchIndex);
    if (i < imgSketchs.size() && imgSketchs[i]) {
        engine::Ref<engine::Image> image = imgSketchs[i];
        engine::Ref<PopupInGame> self(this);
        tweens
            .Float(
                image->fillAmount, target, aniTime,
                [image](float v) {
                    if (image) image->fillAmount = v;
                },
                &gameObject())
            .OnComplete([self, showGetSketch] {
                if (!self) return;  // the screen may be gone before its tween ends
                // Invoke carries only a method's name, so the flag waits in a member until
                // DelayGetSketch reads it.
                self->pendingGetSketch_ = showGetSketch;
                self->Invoke("DelayGetSketch", 0.5f);
            });
    }
    // The percentage has a tween of its own, so it counts up even when there is no fill image.
    engine::Ref<engine::Text> percent = sketchPercent;
    tweens.Float(
        startValue, target, aniTime,
        [percent](float v) {
            if (percent) percent->SetText(Percent(v));
        },
        &gameObject());
}

void PopupInGame::DelayGetSketch() {
    ShowGetSketch(pendingGetSketch_);
    if (stageData.addSketchReward == 1.0f && sketchBG) sketchBG->Play("Scale");
}

void PopupInGame::ShowGetSketch(bool show) {
    // Releases the win panel's buttons whether a sketch is shown or not. After a win with a fill
    // image this comes about 2 s after AnimationSketch starts: 0.5 s of waiting, 1 s of filling
    // and 0.5 s for the Invoke.
    isTouch = true;
    ui::Show(getSketchAlpha, show);
    if (!getSketch) return;  // optional widget
    if (show) {
        // The panel grows from 0.3 to full size in half a second; the sketch's picture and name
        // are set only when the growth is done.
        getSketch->transform().SetLocalScale({0.3f, 0.3f, 1});
        engine::Ref<PopupInGame> self(this);
        engine::Engine::Current().tweens().Scale(*getSketch, {1, 1, 1}, 0.5f).OnComplete([self] {
            if (!self) return;  // the screen may be gone before its tween ends
            ui::ShowAt(self->getSketchs, static_cast<size_t>(self->rewardSketchIndex), true);
            auto type = static_cast<E_SKETCH_TYPE>(self->rewardSketchIndex);
            if (const SummonWeaponData* d = DataManager::Instance()->GetSummonWeaponData(type))
                ui::SetText(self->getSketchName, d->name);
        });
    }
    getSketch->SetActive(show);
}

void PopupInGame::ShowGetWeapon(bool show, int index) {
    ui::Show(getWeapon, show);
    if (!show) return;
    // Turns the other pictures off as well, so one left from an earlier call can't stay. An index
    // outside the list shows none.
    for (size_t i = 0; i < getWeaponImg.size(); ++i) ui::Show(getWeaponImg[i], static_cast<int>(i) == index);
}

void PopupInGame::ShowGetWeaponDelayed() {
    ShowGetWeapon(true, pendingWeaponImg_);
}

void PopupInGame::CreateCoinObtain(int coin) {
    // Sets only how many coins fly, not what is paid. A sum of 149 gives 14 coins, 150 or more
    // gives the maximum, and below 10 none fly.
    int n = coin < 150 ? coin / 10 : Const::MAX_EFFECT_COIN_COUNT;
    if (n > 0) StartCoroutine(CoinObtain(n));
}

engine::Coroutine PopupInGame::CoinObtain(int count) {
    for (int i = 0; i < count; ++i) {
        // The first coin starts at once and the rest follow 0.1 s apart, so 14 coins take 1.3 s to
        // set off.
        if (i > 0) co_await engine::WaitForSeconds(0.1f);
        CreateCoinEffect();
    }
}

void PopupInGame::CreateCoinEffect() {
    engine::GameObject* coin =
        UtilityGenerator::Instance()->CreateUtility(E_UTILITY_TYPE::COIN, &gameObject());
    if (!coin) return;  // no coin template: no flying coin
    if (coinStart) coin->transform().SetPosition(coinStart->transform().position());
    // Without a target the coin stays where it is for the second, then still makes its sound and
    // is destroyed.
    engine::Vec3 to = coinTarget ? coinTarget->transform().position() : coin->transform().position();
    engine::Ref<engine::GameObject> ref(coin);
    engine::Engine::Current().tweens().Move(*coin, to, 1.0f).OnComplete([ref] {
        if (!ref) return;  // the coin may be gone before its flight ends
        SoundManager::FeedbackAtScreen(FeedbackSound::COIN_ARRIVE);
        engine::Destroy(ref.Get());
    });
}

void PopupInGame::SetCoin(int coin) {
    ui::SetText(textCoin, engine::Format("{0}", coin));
}

// Counts up from the coins the profile holds now, so it must be called before AddCoin, as Win and
// GameAdsReward do. With 100 coins and 50 won it shows 100 to 150; called after the payment it
// would run from 150 to 200.
void PopupInGame::CoinNumAni(int add) {
    int from = Profile().Coin();
    engine::Ref<PopupInGame> self(this);
    engine::Engine::Current().tweens().Int(
        from, from + add, 1.0f,
        [self](int v) {
            if (self) self->SetCoin(v);
        },
        &gameObject());
}

PopupInGame::E_STAGE_PROGRESS_TYPE PopupInGame::GetAreaIndex(int areaMaxStage) {
    switch (areaMaxStage) {
        case 11:
            return E_STAGE_PROGRESS_TYPE::STAGE_11;
        case 9:
            return E_STAGE_PROGRESS_TYPE::STAGE_9;
        case 8:
            return E_STAGE_PROGRESS_TYPE::STAGE_8;
        case 6:
            return E_STAGE_PROGRESS_TYPE::STAGE_6;
        default:
            return E_STAGE_PROGRESS_TYPE::MAX;
    }
}

void PopupInGame::SetStageProgress() {
    E_STAGE_PROGRESS_TYPE layout = GetAreaIndex(stageData.areaMaxStage);
    // An area length without a layout leaves the frames and slots as they are.
    if (layout == E_STAGE_PROGRESS_TYPE::MAX) return;
    auto index = static_cast<size_t>(layout);
    for (size_t i = 0; i < gameProgress.frame.size(); ++i) ui::Show(gameProgress.frame[i], i == index);
    // One index picks both the frame and the list, so this order must match the values of
    // E_STAGE_PROGRESS_TYPE and the order of gameProgress.frame.
    const std::vector<StageProgressUI>* lists[] = {&gameProgress.stageProgress11,
                                                   &gameProgress.stageProgress9, &gameProgress.stageProgress8,
                                                   &gameProgress.stageProgress6};
    const std::vector<StageProgressUI>& slots = *lists[index];
    DataManager* data = DataManager::Instance();
    // Ids count stages within blocks of a hundred: 305 / 100 * 100 + 1 gives 301, the area's first
    // stage. Slots 301 to 305 then show as reached, 305 also gets the mark of the current stage,
    // and later slots show only if their row is a boss.
    int first = stageData.id / 100 * 100 + 1;
    for (size_t i = 0; i < slots.size(); ++i) {
        int s = first + static_cast<int>(i);
        const StageData* row = data->GetStageDataById(s);
        ui::Show(slots[i].after, s <= stageData.id);
        ui::Show(slots[i].before, row && s > stageData.id && row->stageType == E_STAGE_TYPE::BOSS);
        ui::Show(slots[i].bonus, s == stageData.id);
    }
}

void PopupInGame::WeaponGetViewCheck() {
    E_TABLE_STAGE_TYPE table = RemoteConfigData::stageTableType.load();
    for (const WeaponAnnouncement& a : kAnnouncements) {
        if (a.table != table || a.stage != stage) continue;
        // Locks the win panel's buttons through the 1.5 s wait; closing the announcement with
        // OnTouchWeaponGet releases them.
        isTouch = false;
        ui::SetText(textNewWeaponTitle, strings::Text(a.title));
        ui::SetText(textNewWeaponName, strings::Text(a.name));
        pendingWeaponImg_ = a.picture;
        Invoke("ShowGetWeaponDelayed", 1.5f);
        return;
    }
}

bool PopupInGame::BonusNextStageCheck() const {
    // Read after Win has called ClearStage, and the row found for the profile's current stage is
    // treated as the one to come.
    const StageData* next = DataManager::Instance()->GetInfiniteStageData(Profile().CurrentStage());
    return next && next->stageType == E_STAGE_TYPE::BOUNS;
}

void PopupInGame::OnTouchWin() {
    if (!isTouch) return;
    // A coming bonus stage is announced first. The way home then goes through OnTouchBonusOk,
    // which takes the same two steps as below.
    if (BonusNextStageCheck()) {
        ui::Show(bounsPopup, true);
        return;
    }
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::GAME_END);
    Game().LoadHome();
}

void PopupInGame::OnTouchBonusOk() {
    Game().InterstitialCheck(E_INTERSTITIAL_TYPE::GAME_END);
    Game().LoadHome();
}

void PopupInGame::OnTouchFail() {
    Game().LoadHome();
}

void PopupInGame::OnTouchHome() {
    UserInfo& p = Profile();
    // Leaving early counts as a try, as a loss does, but adds no fever.
    p.SetCurrentTryCount(p.CurrentTryCount() + 1);
    Game().StageEndEvent(E_STAGE_END_TYPE::BACK);
    Game().LoadHome();
}

void PopupInGame::OnTouchAdsCoin() {
    if (!isTouch) return;
    // Pays nothing itself; the extra coins are added in GameAdsReward.
    Game().ShowReward(IsBonusStage() ? E_ADS_REWARD_TYPE::STAGE_CLEAR_BONUS : E_ADS_REWARD_TYPE::STAGE_CLEAR);
}

void PopupInGame::OnTouchGetSketch() {
    auto i = static_cast<size_t>(rewardSketchIndex);
    ui::ShowAt(imgSketchsBG, i, false);
    ui::ShowAt(imgCompleteSketchs, i, true);
    ShowGetSketch(false);
}

void PopupInGame::OnTouchWeaponGet() {
    isTouch = true;
    ShowGetWeapon(false, 0);
}

// Pays the sum that Win stored in clearCoin once more, on top of the first payment. The ad button
// is hidden first, so the same win doesn't offer it again, and the old balance is read before
// AddCoin because the event reports it.
void PopupInGame::GameAdsReward() {
    GameManager& gm = Game();
    int preCoin = Profile().Coin();
    ui::Show(adsCoinButton, false);
    CreateCoinObtain(clearCoin);
    CoinNumAni(clearCoin);
    gm.AssetEvent(
        E_ASSET_TYPE::COIN, true, clearCoin, preCoin,
        IsBonusStage() ? E_ASSET_ACTION_TYPE::RV_RESULT_BONUS_COIN : E_ASSET_ACTION_TYPE::RV_RESULT_COIN,
        E_ITEM_TYPE::NONE);
    gm.AddCoin(clearCoin);
}
