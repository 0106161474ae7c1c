// The home and drawing screen, around the scene's two halves: the player's stage above, the drawing
// area below (kept free of buttons: it reads the raw pointer). Bands from the top: stage, coins and
// skins; home and the power button beside the player; the upgrade or fight panel on the ground just
// above the drawing area; the ink gauge or sketch chooser below it, above the banner's strip.
#include "content/screens/ScreenKit.h"
#include "content/screens/Screens.h"
#include "engine/ui/UiLook.h"
#include "game/data/Strings.h"
#include "game/data/TableEnums.h"
#include "game/ui/PopupMain.h"
#include "game/ui/SaveFailNotice.h"
#include "game/ui/Toast.h"

namespace content::screens {

namespace {

namespace pal = palette;

void BuildTop(PopupMain& p, GameObject* top, const ScreenSprites& art) {
    // The stage plate sits left and the coins right of the player's head, which stands in the gap.
    p.stageBGNormal = &Framed("stageBGNormal", top, {-228, 566}, {240, 84}, pal::blue)->gameObject();
    p.stageBGBonus = &Framed("stageBGBonus", top, {-228, 566}, {240, 84}, pal::orange)->gameObject();
    p.textStage =
        Outlined(Label("textStage", top, {-228, 568}, {232, 84}, strings::Text("common.level", 1), 44), 3);

    engine::Image* coinBG = Box("coinBG", top, {108, 566}, {190, 70}, pal::shade);
    Box("coinIcon", &coinBG->gameObject(), {-66, 0}, {50, 50}, pal::white, art.coin);
    p.textCoin = Outlined(Label("textCoin", &coinBG->gameObject(), {22, 0}, {120, 64}, "0", 44, pal::gold,
                                engine::TextAlign::MiddleLeft),
                          3);

    engine::Button* skin =
        MakeButton("skin", top, {282, 566}, {140, 90}, pal::purple, "OnTouchSkin", Key{"common.skins"}, 36);
    p.skin = skin->gameObject().AddComponent<UiPulse>();
    engine::Button* home =
        MakeButton("home", top, {-282, 466}, {140, 84}, pal::darkGray, "OnTouchHome", Key{"common.home"}, 36);
    p.home = &home->gameObject();
}

void BuildFever(PopupMain& p, GameObject* middle) {
    GameObject* fever = Node("feverLayer", middle, {262, 400}, {180, 200});
    p.feverLayer = fever;
    engine::Button* on = MakeButton("buttonFeverOn", fever, {0, 20}, {150, 120}, pal::gold, "OnTouchFever",
                                    Key{"main.power"}, 34);
    engine::Button* off = MakeButton("buttonFeverOff", fever, {0, 20}, {150, 120}, pal::gray, "OnTouchFever",
                                     Key{"main.power"}, 34);
    p.buttonFeverOn = &on->gameObject();
    p.buttonFeverOff = &off->gameObject();
    // Charge pips: the empty row always shows, one filled row per charge count on top.
    for (int i = 0; i < 3; ++i)
        Box("pip" + std::to_string(i), fever, {-44.f + 44 * i, -66}, {36, 20}, pal::ink);
    for (int count = 1; count <= 3; ++count) {
        GameObject* row = Node("feverGage" + std::to_string(count), fever, {0, -66}, {140, 20});
        for (int i = 0; i < count; ++i) Box("pip", row, {-44.f + 44 * i, 0}, {30, 14}, pal::gold);
        p.feverGage.emplace_back(row);
    }
}

// The power drawing's progress labels live in the top band: the fever and middle layers are hidden
// while the drawing runs and once the sketch weapon is summoned.
void BuildFeverLabels(PopupMain& p, GameObject* fever, GameObject* top) {
    p.FeverReady =
        &Label("FeverReady", fever, {0, -8}, {150, 30}, Key{"main.ready"}, 22, pal::ink)->gameObject();
    p.FeverActive =
        &Outlined(Label("FeverActive", fever, {0, -8}, {150, 30}, Key{"main.on"}, 24, pal::white), 2)
             ->gameObject();
    engine::Image* drawing = Box("FeverDrawing", top, {170, 500}, {320, 44}, pal::shade);
    Label("text", &drawing->gameObject(), {0, 0}, {320, 44}, Key{"main.tracePicture"}, 28, pal::gold);
    p.FeverDrawing = &drawing->gameObject();
    p.FeverDrawing->SetActive(false);
    engine::Image* complete = Box("FeverComplete", top, {170, 500}, {320, 44}, pal::shade);
    Label("text", &complete->gameObject(), {0, 0}, {320, 44}, Key{"main.powerWeaponReady"}, 28, pal::green);
    p.FeverComplete = &complete->gameObject();
    p.FeverComplete->SetActive(false);
}

void BuildInkAndSketch(PopupMain& p, GameObject* middle) {
    GameObject* ink = Node("inkUI", middle, {0, -498}, {600, 76});
    p.inkUI = ink;
    Label("inkTitle", ink, {-245, 0}, {90, 50}, Key{"main.ink"}, 34, pal::white);
    p.gageInk = Gauge("inkBG", "gageInk", ink, {45, 0}, {480, 40}, pal::blue);

    GameObject* feverUI = Node("feverUI", middle, {0, -498}, {600, 80});
    p.feverUI = feverUI;
    MakeButton("sketchLeft", feverUI, {-230, 0}, {100, 78}, pal::darkGray, "OnTouchSketchLeft", "<", 48);
    MakeButton("sketchRight", feverUI, {230, 0}, {100, 78}, pal::darkGray, "OnTouchSketchRight", ">", 48);
    Box("sketchNameBG", feverUI, {0, 0}, {330, 70}, pal::shade);
    p.textSketchName = Label("textSketchName", feverUI, {0, 0}, {330, 70}, "", 30, pal::gold);
    p.sketchNew = &Framed("sketchNew", feverUI, {140, 40}, {76, 36}, pal::red, 3)->gameObject();
    Label("newLabel", p.sketchNew.Get(), {0, 0}, {76, 36}, Key{"main.new"}, 22);
    p.sketchNew->SetActive(false);

    engine::Image* condition = Box("feverConditionBG", middle, {0, 90}, {460, 56}, pal::shade);
    p.feverConditionBG = &condition->gameObject();
    p.feverConditionBG->SetActive(false);
    p.feverConditionGage =
        Gauge("matchBG", "feverConditionGage", &condition->gameObject(), {-40, 0}, {340, 36}, pal::green);
    p.feverConditionGage->fillAmount = 0;
    p.textFeverPercent =
        Outlined(Label("textFeverPercent", &condition->gameObject(), {180, 0}, {100, 50}, "0%", 32), 2);
    for (int i = 0; i < 3; ++i)
        p.feverConditionEffect.emplace_back(Node("feverConditionEffect" + std::to_string(i),
                                                 &condition->gameObject(), {-153.f + 113 * (i + 1), 0},
                                                 {10, 10}));
}

void BuildUpgrades(PopupMain& p, GameObject* bottom, const ScreenSprites& art) {
    GameObject* layer = Layer("upgradeLayer", bottom);
    p.upgradeLayer = layer;
    // By E_UPGRADE_TYPE: ATTACK, INK, HP, OFF_COIN.
    const char* handlers[] = {"OnTouchUpgradeAttack", "OnTouchUpgradeBuyInk", "OnTouchUpgradeBuyHP",
                              "OnTouchUpgradeBuyOffCoin"};
    const Color colors[] = {pal::red, pal::blue, pal::green, pal::gold};
    for (int i = 0; i < 4; ++i) {
        Vec2 pos{-264.f + 176 * i, 160};
        Vec2 size{164, 184};
        engine::Image* hit =
            Box("upgradeBtn" + std::to_string(i), layer, pos, size, Color::Clear(), nullptr, true);
        GameObject* btn = &hit->gameObject();
        btn->AddComponent<engine::Button>()->handler = handlers[i];
        p.upgradeBtn.emplace_back(btn);
        p.upgradeBtnNormal.emplace_back(
            &Framed("upgradeBtnNormal", btn, {0, 0}, size, pal::paper, 5)->gameObject());
        p.upgradeBtnGray.emplace_back(
            &Framed("upgradeBtnGray", btn, {0, 0}, size, pal::gray, 5)->gameObject());
        // The upgrade's picture on a disc of its colour; grey while it can't be paid.
        engine::Image* icon = Box("upgradeIcon", btn, {0, 26}, {64, 64}, colors[i], art.circle);
        Box("picture", &icon->gameObject(), {0, 0}, {56, 56}, pal::white, art.upgrades[i]);
        p.upgradeIcon.emplace_back(&icon->gameObject());
        engine::Image* gray = Box("upgradeIconGray", btn, {0, 26}, {64, 64}, pal::darkGray, art.circle);
        Box("picture", &gray->gameObject(), {0, 0}, {56, 56}, pal::white, art.upgradeShadows[i]);
        p.upgradeIconGray.emplace_back(&gray->gameObject());
        p.upgradeArrow.emplace_back(
            &Label("upgradeArrow", btn, {52, 50}, {40, 40}, "+", 40, pal::green)->gameObject());
        p.upgradeArrowGray.emplace_back(
            &Label("upgradeArrowGray", btn, {52, 50}, {40, 40}, "+", 40, pal::darkGray)->gameObject());
        p.textTitle.emplace_back(Label("textTitle", btn, {0, 72}, {160, 34}, "", 28, pal::ink));
        p.textShopLv.emplace_back(Label("textShopLv", btn, {0, -24}, {160, 32},
                                        strings::Text("main.upgradeLevel", 1), 26, pal::ink));
        engine::Image* price = Box("priceBG", btn, {0, -64}, {148, 44}, pal::ink);
        p.upgradePriceLook.emplace_back(price->gameObject().AddComponent<engine::UiLook>());
        Box("coin", &price->gameObject(), {-50, 0}, {34, 34}, pal::white, art.coin);
        p.textShopPrice.emplace_back(Outlined(
            Label("textShopPrice", &price->gameObject(), {16, 0}, {100, 44}, "0", 32, pal::gold), 2));
    }
}

void BuildFight(PopupMain& p, GameObject* bottom) {
    GameObject* layer = Layer("fightLayer", bottom, false);
    p.fightLayer = layer;
    MakeButton("buttonReset", layer, {-236, 190}, {170, 124}, pal::darkGray, "OnTouchReset",
               Key{"main.reset"}, 38);
    engine::Button* fight = MakeButton("buttonFight", layer, {90, 190}, {400, 130}, pal::red, "OnTouchFight",
                                       Key{"common.fight"}, 64);
    p.buttonFight = fight->gameObject().AddComponent<UiPulse>();
}

void BuildHints(PopupMain& p, GameObject* root) {
    auto hint = [&](const char* name, Vec2 pos, Vec2 size, Key text, float fontSize = 30) {
        engine::Image* bg = Box(name, root, pos, size, pal::shade);
        Label("text", &bg->gameObject(), {0, 0}, size, text, fontSize, pal::white);
        bg->gameObject().SetActive(false);
        return &bg->gameObject();
    };
    // The top band keeps the player (x -110 to -30) and the sword (to x 50) clear: the power hint sits
    // above the power button, the upgrade hints beside the player over the cards they point at.
    p.tutorialDraw = hint("tutorialDraw", {0, 10}, {560, 60}, Key{"main.hintDraw"});
    p.tutorialPowerDraw1 = hint("tutorialPowerDraw1", {185, 500}, {330, 52}, Key{"main.hintPower"}, 26);
    p.tutorialPowerDraw2 = hint("tutorialPowerDraw2", {0, 10}, {560, 60}, Key{"main.tracePicture"});
    p.tutorialUpgradeAtk = hint("tutorialUpgradeAtk", {-240, 285}, {232, 52}, Key{"main.hintUpgradeAtk"}, 24);
    p.tutorialUpgradeHp = hint("tutorialUpgradeHp", {208, 285}, {280, 56}, Key{"main.hintUpgradeHp"});
}

// Ours beyond the screen's own widgets: the hand acting out the drawing hint, the ink bar's
// "OUT OF INK", the toast for the coins paid while away and the one for saves that fail. None takes the
// pointer; the toasts sit in the top band, clear of the drawing area.
void BuildOwnNotices(PopupMain& p, GameObject* root, const ScreenSprites& art) {
    auto* hand = root->AddComponent<HandHint>();
    hand->hint = p.tutorialDraw;
    hand->hand = HandPicture("tutorialDrawHand", root, art.circle);
    hand->from = {150, -330};
    hand->to = {-70, -230};

    GameObject* away = ToastPlate("awayToast", root, {140, 470}, {420, 60}, 26);
    auto* awayToast = away->AddComponent<Toast>();
    awayToast->label = away->GetComponentInChildren<engine::Text>(true);
    awayToast->holdSeconds = 3.f;
    root->AddComponent<AwayToast>()->toast = awayToast;

    GameObject* saveFail = ToastPlate("saveFailToast", root, {140, 400}, {420, 60}, 26);
    auto* saveFailToast = saveFail->AddComponent<Toast>();
    saveFailToast->label = saveFail->GetComponentInChildren<engine::Text>(true);
    saveFailToast->holdSeconds = 4.f;
    root->AddComponent<SaveFailNotice>()->toast = saveFailToast;

    GameObject* inkOut = ToastPlate("inkOutToast", p.inkUI.Get(), {45, 0}, {300, 40}, 28);
    auto* inkToast = inkOut->AddComponent<Toast>();
    inkToast->label = inkOut->GetComponentInChildren<engine::Text>(true);
    inkToast->holdSeconds = 1.2f;
    auto* notice = root->AddComponent<InkOutNotice>();
    notice->toast = inkToast;
    notice->inkBar = p.inkUI;
}

}  // namespace

// Attaches the popup to a new root, makes the three bands and lets the builders fill in the
// popup's pointers. Order matters: BuildFeverLabels needs the layer from BuildFever, and
// BuildOwnNotices needs inkUI and tutorialDraw from BuildInkAndSketch and BuildHints.
PopupMain* BuildMainScreen(GameObject* canvas, const ScreenSprites& art) {
    GameObject* root = Layer("MAIN", canvas);
    auto* p = root->AddComponent<PopupMain>();
    GameObject* top = Layer("TOP", root);
    GameObject* middle = Layer("MIDDLE", root);
    GameObject* bottom = Layer("BOTTOM", root);
    // Index 0 is the top band, 1 the middle and 2 the bottom.
    p->uiLayer = {top, middle, bottom};
    BuildTop(*p, top, art);
    BuildInkAndSketch(*p, middle);
    BuildFever(*p, middle);
    BuildFeverLabels(*p, p->feverLayer.Get(), top);
    BuildUpgrades(*p, bottom, art);
    BuildFight(*p, bottom);
    BuildHints(*p, root);
    BuildOwnNotices(*p, root, art);
    return p;
}

}  // namespace content::screens
