// PopupInGame: the battle screen (stage title, coins, bonus countdown, drag hints, home button) and the
// stage results. The win panel pays the clear coins (flying coins and a counting number), moves the
// profile to the next stage, settles fever and the sketch-reward bar, shows the area's progress and
// announces new weapons; the fail panel counts a retry. Every way out reloads the game scene.
// Widgets belong to the scene; the popup only points at them. Absent optional widgets are skipped.
#pragma once
#include <vector>

#include "engine/time/CoroutineFwd.h"
#include "engine/ui/DragSurface.h"
#include "game/data/TableData.h"
#include "game/data/TableEnums.h"
#include "game/hub/ScreenFaces.h"
#include "game/ui/PopupBase.h"
#include "game/ui/UiWidgets.h"

class PopupInGame : public PopupBase, public InGameFace {
public:
    INKDUEL_COMPONENT(PopupInGame)
    PopupInGame();

    enum class E_STAGE_PROGRESS_TYPE : int { STAGE_11 = 0, STAGE_9 = 1, STAGE_8 = 2, STAGE_6 = 3, MAX = 4 };
    struct StageProgressUI {
        ui::ObjectRef before, after, bonus;
    };
    struct StageProgress {
        std::vector<ui::ObjectRef> frame;  // by E_STAGE_PROGRESS_TYPE
        std::vector<StageProgressUI> stageProgress11, stageProgress9, stageProgress8, stageProgress6;
    };

    int stage = 0;
    int rewardSketchIndex = 0;
    int clearCoin = 0;
    bool isTouch = false;
    StageData stageData;
    StageProgress gameProgress;

    void InitUI() override;
    // The panel's own opening, also the face's that the hub calls when the battle starts.
    void Open() override { PopupBase::Open(); }
    void OnTouchBackButton() override {}
    void Update() override;

    void DelayShowWin();
    void ShowWin();
    void ShowFail();
    void ShowPerfect(bool show);
    void ShowTutorialDrag(bool show);
    void ShowTutorialRelease(bool show);
    void GameAdsReward() override;
    void ShowStageBG(bool normal);
    void ShowGetSketch(bool show);
    void ShowGetWeapon(bool show, int index);
    engine::DragSurface* GetTouchPad() const override { return touchPad.Get(); }

    int CalcClearCoin() const;
    void Win();
    void Fail();
    float SketchAniPrevSetting();
    void CreateCoinObtain(int coin);
    void CreateCoinEffect();
    void CoinNumAni(int addCoin);
    void SetCoin(int coin);
    void SetStageProgress();
    static E_STAGE_PROGRESS_TYPE GetAreaIndex(int areaMaxStage);
    void WeaponGetViewCheck();
    bool BonusNextStageCheck() const;
    bool IsBonusStage() const { return stageData.stageType == E_STAGE_TYPE::BOUNS; }

    // Button handlers.
    void OnTouchWin();
    void OnTouchBonusOk();
    void OnTouchFail();
    void OnTouchHome();
    void OnTouchAdsCoin();
    void OnTouchGetSketch();
    void OnTouchWeaponGet();

    // Widgets.
    ui::ObjectRef win, fail, winEffect, victory, perfect, stageSlot, getSketch, getSketchAlpha, getWeapon;
    ui::ObjectRef bounsPopup, adsCoinButton, tutorial, tutorialDrag, tutorialRelease, fight, home;
    ui::ObjectRef coinStart, coinTarget, stageBGNormal, stageBGBonus;
    engine::Ref<UiPulse> sketchBG;
    std::vector<ui::ObjectRef> imgSketchsBG, imgCompleteSketchs, getSketchs, getWeaponImg;
    std::vector<ui::ImageRef> imgSketchs;
    ui::TextRef addCoin, sketchPercent, getSketchName, textCoin, textStage, textBounsTime;
    ui::TextRef textNewWeaponTitle, textNewWeaponName;
    engine::Ref<engine::DragSurface> touchPad;

private:
    void HideFight();
    void ShowGetWeaponDelayed();
    void DelayGetSketch();
    engine::Coroutine AnimationSketch(float aniTime, float delayTime, bool showGetSketch, float startValue);
    engine::Coroutine CoinObtain(int count);
    int pendingWeaponImg_ = -1;
    bool pendingGetSketch_ = false;
};
