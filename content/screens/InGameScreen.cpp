// The battle screen and the result panels. The drag surface lies under everything; the result panels
// cover the screen with a shade so that nothing under them takes a tap.
#include <string>

#include "content/effects/EffectSprites.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/Screens.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/UiLook.h"
#include "game/data/Strings.h"
#include "game/data/TableEnums.h"
#include "game/drawing/TouchPad.h"
#include "game/ui/DuelFeedback.h"
#include "game/ui/MomentEffects.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/Toast.h"

namespace content::screens {

namespace {

namespace pal = palette;

// Results dim the battle enough that their own texts stand out.
constexpr Color kResultShade{0, 0, 0, 0.72f};

void BuildHud(PopupInGame& p, GameObject* root) {
    p.stageBGNormal = &Framed("stageBGNormal", root, {0, 566}, {260, 84}, pal::blue)->gameObject();
    p.stageBGBonus = &Framed("stageBGBonus", root, {0, 566}, {260, 84}, pal::orange)->gameObject();
    p.textStage =
        Outlined(Label("textStage", root, {0, 568}, {300, 84}, strings::Text("common.level", 1), 50), 3);
    p.textBounsTime = Outlined(Label("textBounsTime", root, {0, 568}, {300, 84}, "30", 60, pal::white), 3);
    p.home =
        &MakeButton("home", root, {282, 566}, {140, 84}, pal::darkGray, "OnTouchHome", Key{"common.home"}, 36)
             ->gameObject();

    GameObject* tutorial = Layer("tutorial", root);
    p.tutorial = tutorial;
    engine::Image* drag = Box("tutorialDrag", tutorial, {0, -420}, {520, 70}, pal::shade);
    Label("text", &drag->gameObject(), {0, 0}, {520, 70}, Key{"ingame.dragToMove"}, 36);
    p.tutorialDrag = &drag->gameObject();
    engine::Image* release = Box("tutorialRelease", tutorial, {0, -420}, {520, 70}, pal::shade);
    Label("text", &release->gameObject(), {0, 0}, {520, 70}, Key{"ingame.letGo"}, 32);
    p.tutorialRelease = &release->gameObject();

    p.fight = &Outlined(Label("fight", root, {0, 200}, {600, 140}, Key{"common.fight"}, 110, pal::red), 7)
                   ->gameObject();
    p.perfect =
        &Outlined(Label("perfect", root, {0, 300}, {600, 120}, Key{"ingame.perfect"}, 90, pal::gold), 6)
             ->gameObject();
    p.perfect->SetActive(false);
}

// The coin counter is built after the result panels so it shows over their shade: the win's flying
// coins land in it and its number counts up where the player sees it.
void BuildCoinCounter(PopupInGame& p, GameObject* root, const ScreenSprites& art) {
    engine::Image* coinBG = Box("coinBG", root, {-255, 566}, {200, 70}, pal::panel);
    Box("coinIcon", &coinBG->gameObject(), {-66, 0}, {50, 50}, pal::white, art.coin);
    p.coinTarget = Node("coinTarget", root, {-320, 566}, {10, 10});
    p.textCoin = Outlined(Label("textCoin", &coinBG->gameObject(), {22, 0}, {120, 64}, "0", 44, pal::gold,
                                engine::TextAlign::MiddleLeft),
                          3);
}

// One frame per area size: a row of stage markers.
void BuildStageProgress(PopupInGame& p, GameObject* slot, const ScreenSprites& art) {
    const int sizes[] = {11, 9, 8, 6};
    std::vector<PopupInGame::StageProgressUI>* lists[] = {
        &p.gameProgress.stageProgress11, &p.gameProgress.stageProgress9, &p.gameProgress.stageProgress8,
        &p.gameProgress.stageProgress6};
    for (int f = 0; f < 4; ++f) {
        int n = sizes[f];
        GameObject* frame = Node("frame" + std::to_string(n), slot, {0, 0}, {640, 90}, false);
        p.gameProgress.frame.emplace_back(frame);
        float step = 600.f / n;
        Box("line", frame, {0, 0}, {step * (n - 1), 8}, pal::ink);
        for (int i = 0; i < n; ++i) {
            Vec2 pos{-step * (n - 1) / 2 + step * i, 0};
            GameObject* cell = Node("stage" + std::to_string(i + 1), frame, pos, {48, 48});
            Box("base", cell, {0, 0}, {40, 40}, pal::gray, art.circle);
            PopupInGame::StageProgressUI ui;
            ui.after = &Box("after", cell, {0, 0}, {40, 40}, pal::green, art.circle)->gameObject();
            engine::Image* boss = Box("before", cell, {0, 0}, {46, 46}, pal::red, art.circle);
            Label("B", &boss->gameObject(), {0, 0}, {46, 46}, Key{"ingame.boss"}, 28);
            ui.before = &boss->gameObject();
            engine::Image* now = Box("bonus", cell, {0, 0}, {56, 56}, pal::gold, art.circle);
            Label("star", &now->gameObject(), {0, 0}, {56, 56}, "*", 40, pal::ink);
            ui.bonus = &now->gameObject();
            lists[f]->push_back(ui);
        }
    }
}

void BuildSketchReward(PopupInGame& p, GameObject* win, const ScreenSprites& art) {
    GameObject* bar = Node("sketchBG", win, {0, 110}, {300, 240}, false);
    p.sketchBG = bar->AddComponent<UiPulse>();
    Box("plate", bar, {0, 0}, {300, 240}, pal::panel);
    for (int i = 0; i < static_cast<int>(E_SKETCH_TYPE::MAX); ++i) {
        // The grey outline fills up from the bottom with the coloured picture as the bar grows.
        engine::Image* silhouette = Box("imgSketchsBG" + std::to_string(i), bar, {0, 20}, {170, 170},
                                        pal::white, art.sketchShadows[i]);
        silhouette->gameObject().SetActive(false);
        engine::Image* fill =
            Box("imgSketchs", &silhouette->gameObject(), {0, 0}, {170, 170}, pal::white, art.sketches[i]);
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Vertical;
        fill->fillAmount = 0;
        fill->fillOverPainted = true;  // the colour climbs over the picture itself, not its clear margin
        p.imgSketchsBG.emplace_back(&silhouette->gameObject());
        p.imgSketchs.emplace_back(fill);
        engine::Image* complete = Box("imgCompleteSketchs" + std::to_string(i), bar, {0, 20}, {170, 170},
                                      pal::white, art.sketches[i]);
        complete->gameObject().SetActive(false);
        p.imgCompleteSketchs.emplace_back(&complete->gameObject());
    }
    p.sketchPercent = Outlined(Label("sketchPercent", bar, {0, -90}, {200, 50}, "0%", 40, pal::gold), 3);
}

void BuildWin(PopupInGame& p, GameObject* root, const ScreenSprites& art) {
    engine::Image* shade = Box("win", root, {0, 0}, {720, 1280}, kResultShade, nullptr, true);
    GameObject* win = &shade->gameObject();
    p.win = win;
    p.winEffect =
        &Box("winEffect", win, {0, 440}, {420, 420}, {1, 0.85f, 0.3f, 0.35f}, art.circle)->gameObject();
    // A dark ring lifts the gold off its own glow and off the shaded battle behind it.
    p.victory =
        &Outlined(Label("victory", win, {0, 440}, {640, 140}, Key{"ingame.victory"}, 100, pal::gold), 6)
             ->gameObject();
    engine::Image* coinRow = Box("coinRow", win, {0, 300}, {300, 90}, pal::panel);
    Box("coin", &coinRow->gameObject(), {-90, 0}, {64, 64}, pal::white, art.coin);
    p.addCoin = Outlined(Label("addCoin", &coinRow->gameObject(), {30, 0}, {180, 80}, "0", 60, pal::gold,
                               engine::TextAlign::MiddleLeft),
                         3);
    p.coinStart = Node("coinStart", win, {-90, 300}, {10, 10});
    BuildSketchReward(p, win, art);
    GameObject* slot = Node("stageSlot", win, {0, -100}, {660, 110});
    Box("plate", slot, {0, 0}, {660, 110}, pal::panel);
    p.stageSlot = slot;
    BuildStageProgress(p, slot, art);
    engine::Button* ads = MakeButton("adsCoinButton", win, {0, -270}, {420, 120}, pal::purple,
                                     "OnTouchAdsCoin", Key{"ingame.watchCoins"}, 38);
    p.adsCoinButton = &ads->gameObject();
    MakeButton("buttonWin", win, {0, -430}, {420, 130}, pal::green, "OnTouchWin", Key{"ingame.continue"}, 52);
    PopIn(win, {0, 0}, true);  // the battle flashes into the result
    win->SetActive(false);
}

void BuildFail(PopupInGame& p, GameObject* root) {
    engine::Image* shade = Box("fail", root, {0, 0}, {720, 1280}, kResultShade, nullptr, true);
    GameObject* fail = &shade->gameObject();
    p.fail = fail;
    engine::Text* title =
        Outlined(Label("failTitle", fail, {0, 380}, {640, 140}, Key{"ingame.defeated"}, 100, pal::red), 6);
    engine::Text* hint = Label("failHint", fail, {0, 240}, {640, 60}, Key{"ingame.failHint"}, 36, pal::white);
    engine::Button* retry = MakeButton("buttonFail", fail, {0, -430}, {420, 130}, pal::blue, "OnTouchFail",
                                       Key{"ingame.retry"}, 56);
    // Ours: the shade, the title and RETRY ease in together, so the knocked-out fighter is seen before
    // they cover it (RETRY takes a tap as soon as the panel opens, as before).
    std::vector<engine::Ref<engine::Graphic>> easeIn = {shade, title, hint};
    for (engine::Graphic* g : retry->gameObject().GetComponentsInChildren<engine::Graphic>(true))
        easeIn.push_back(g);
    fail->AddComponent<PanelReveal>()->easeIn = easeIn;
    fail->SetActive(false);
    Outlined(hint, 2);  // over the shade and whatever the camera brings behind it
}

// Ours beyond the screen's own widgets: hit numbers, "COUNTER", the shake, and the nudge to walk
// when a battle stands still. None takes the pointer.
void BuildDuelFeedback(PopupInGame& p, GameObject* root, const ScreenSprites& art) {
    GameObject* layer = Layer("duelFeedback", root);
    auto* feedback = layer->AddComponent<DuelFeedback>();
    for (int i = 0; i < 6; ++i) {
        engine::Text* n = Outlined(Label("hitNumber", layer, {0, 0}, {240, 80}, "", 54), 4);
        n->raycastTarget = false;
        n->gameObject().SetActive(false);
        feedback->numbers.emplace_back(n);
    }
    feedback->counter =
        Outlined(Label("hitCounter", layer, {0, 0}, {360, 80}, Key{"ingame.counter"}, 58, pal::gold), 5);
    feedback->counter->raycastTarget = false;
    feedback->counter->gameObject().SetActive(false);

    engine::Image* plate = Box("stillNudge", layer, {0, -420}, {560, 70}, {0.1f, 0.1f, 0.14f, 0.8f});
    Outlined(Label("text", &plate->gameObject(), {0, 0}, {560, 70}, Key{"ingame.walkIn"}, 34, pal::gold), 2)
        ->raycastTarget = false;
    plate->gameObject().SetActive(false);
    auto* nudge = layer->AddComponent<StillNudge>();
    nudge->nudge = &plate->gameObject();
    nudge->ownHint = p.tutorialDrag;
    auto* hand = layer->AddComponent<HandHint>();
    hand->hint = &plate->gameObject();
    hand->hand = HandPicture("stillNudgeHand", layer, art.circle);
    hand->from = {-130, -470};  // under the plate, clear of its text
    hand->to = {130, -470};
    hand->untilDrawStart = false;
}

// Ours: the knock-out beat's particles stand in the world, outside the canvas, so they are no widgets.
engine::ParticleSystem* BeatParticles(const char* name, Color color, int count, float speed, float cone,
                                      float gravity, float lifetime, float size, uint32_t seed, bool spark) {
    GameObject* o = GameObject::Create(name);
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->duration = lifetime;
    p->startLifetime = lifetime;
    p->startSpeed = speed;
    p->startSize = size;
    p->endSizeScale = spark ? 0.3f : 0.8f;
    p->startColor = color;
    p->endColor = {color.r, color.g, color.b, 0};
    p->gravity = {0, gravity, 0};
    p->coneAngle = cone;
    p->bursts = {{0.f, count}};
    p->sortingOrder = 12;
    p->seed = seed;
    if (spark) p->texture = SparkSprite();  // the confetti are plain square flakes
    return p;
}

void BuildKnockOutBeat(PopupInGame& p, GameObject* root) {
    auto* beat = root->AddComponent<KnockOutBeat>();
    beat->burst = BeatParticles("koBurst", {1, 0.95f, 0.7f, 1}, 40, 8, 180, 0, 0.45f, 0.8f, 901, true);
    const Color colors[] = {pal::gold, pal::red, pal::blue, pal::green, pal::purple, pal::white};
    for (uint32_t i = 0; i < 6; ++i)
        beat->confetti.emplace_back(
            BeatParticles("koConfetti", colors[i], 22, 10, 30, -12, 0.9f, 0.22f, 911 + i, false));
    beat->win = p.win;
    auto* labels = root->AddComponent<ResultLabelsOff>();
    labels->win = p.win;
    labels->fail = p.fail;
}

void BuildOverlays(PopupInGame& p, GameObject* root, const ScreenSprites& art) {
    engine::Image* alpha = Box("getSketchAlpha", root, {0, 0}, {720, 1280}, pal::shade, nullptr, true);
    p.getSketchAlpha = &alpha->gameObject();
    PopIn(p.getSketchAlpha.Get());  // the shade fades in under the panel that grows in
    p.getSketchAlpha->SetActive(false);
    GameObject* get = Node("getSketch", root, {0, 100}, {560, 640}, false);
    p.getSketch = get;
    Framed("panel", get, {0, 0}, {560, 640}, pal::panel, 6);
    Label("title", get, {0, 250}, {520, 80}, Key{"ingame.newPowerDrawing"}, 44, pal::gold);
    for (int i = 0; i < static_cast<int>(E_SKETCH_TYPE::MAX); ++i) {
        engine::Image* pic =
            Box("getSketchs" + std::to_string(i), get, {0, 40}, {280, 280}, pal::white, art.sketches[i]);
        pic->gameObject().SetActive(false);
        p.getSketchs.emplace_back(&pic->gameObject());
    }
    p.getSketchName = Label("getSketchName", get, {0, -138}, {520, 60}, "", 42, pal::white);
    MakeButton("buttonGetSketch", get, {0, -240}, {300, 100}, pal::green, "OnTouchGetSketch",
               Key{"ingame.gotIt"}, 44);
    PopIn(get);

    engine::Image* weapon = Box("getWeapon", root, {0, 0}, {720, 1280}, pal::shade, nullptr, true);
    GameObject* w = &weapon->gameObject();
    p.getWeapon = w;
    // Opens above the earned-sketch panel on the same win: its panel spans that one's whole box (y -220 to
    // 420), so only one panel is read at a time.
    Framed("panel", w, {0, 90}, {560, 660}, pal::panel, 6);
    p.textNewWeaponTitle =
        Label("textNewWeaponTitle", w, {0, 290}, {520, 80}, Key{"ingame.newWeapon"}, 52, pal::gold);
    Box("glow", w, {0, 110}, {270, 270}, {1, 0.85f, 0.3f, 0.25f}, art.circle);
    for (int i = 0; i < 4; ++i) {
        engine::Image* pic = Box(std::string("getWeaponImg") + std::to_string(i), w, {0, 110}, {240, 240},
                                 pal::white, art.weapons[i]);
        p.getWeaponImg.emplace_back(&pic->gameObject());
    }
    p.textNewWeaponName = Label("textNewWeaponName", w, {0, -55}, {520, 70}, "", 48, pal::white);
    // Well inside the panel's rim (its bottom is at -240).
    MakeButton("buttonWeaponGet", w, {0, -165}, {300, 96}, pal::green, "OnTouchWeaponGet", Key{"ingame.ok"},
               48);
    PopIn(w, {0, 90});
    w->SetActive(false);

    engine::Image* bonus = Box("bounsPopup", root, {0, 0}, {720, 1280}, pal::shade, nullptr, true);
    GameObject* b = &bonus->gameObject();
    p.bounsPopup = b;
    Framed("panel", b, {0, 60}, {560, 420}, pal::orange, 6);
    Label("title", b, {0, 180}, {520, 80}, Key{"ingame.bonusStage"}, 60, pal::white);
    Label("text", b, {0, 70}, {520, 120}, Key{"ingame.bonusRule"}, 30, pal::white);
    MakeButton("buttonBonusOk", b, {0, -60}, {300, 100}, pal::green, "OnTouchBonusOk", Key{"ingame.go"}, 50);
    PopIn(b, {0, 60});
    b->SetActive(false);
}

}  // namespace

PopupInGame* BuildInGameScreen(GameObject* canvas, const ScreenSprites& art) {
    GameObject* root = Layer("INGAME", canvas, false);
    auto* p = root->AddComponent<PopupInGame>();
    // The drawing gives way to the battle with a white flash (drawn only).
    auto* flash = root->AddComponent<engine::UiLook>();
    flash->flashOnShow = true;
    engine::Image* pad = Box("touchPad", root, {0, 0}, {720, 1280}, Color::Clear(), nullptr, true);
    p->touchPad = pad->gameObject().AddComponent<TouchPad>();  // the battle drag walks the player
    BuildHud(*p, root);
    BuildDuelFeedback(*p, root, art);
    BuildWin(*p, root, art);
    BuildFail(*p, root);
    BuildCoinCounter(*p, root, art);
    // Ours: a hand acting out the drag while the drag hint shows.
    auto* hand = root->AddComponent<HandHint>();
    hand->hint = p->tutorialDrag;
    hand->hand = HandPicture("tutorialDragHand", root, art.circle);
    // Above the plate, so the hand never covers its words.
    hand->from = {-130, -250};
    hand->to = {130, -250};
    hand->untilDrawStart = false;
    BuildOverlays(*p, root, art);
    BuildKnockOutBeat(*p, root);
    return p;
}

}  // namespace content::screens
