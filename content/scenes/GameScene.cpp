#include <cmath>

#include "content/drawing/DrawingTemplates.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/CharacterGenerator.h"
#include "game/core/CameraResolution.h"
#include "game/core/GameManager.h"
#include "game/core/LayerManager.h"
#include "game/data/DataManager.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/LineGenerator.h"
#include "game/drawing/TouchPad.h"
#include "game/objects/BackGroundGenerator.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"
#include "game/services/AdsEventListener.h"
#include "game/services/AdsManager.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"

namespace content {

namespace {

using engine::GameObject;

// During drawing both cameras stand here: the drawing area fills the lower half of the screen and the
// player stands above it.
constexpr engine::Vec3 kCameraPos{0, -1.5f, -10};
constexpr float kCameraFov = 60;

engine::Camera* CreateGameCamera() {
    auto* camera = GameObject::Create("GameCamera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition(kCameraPos);
    camera->fieldOfView = kCameraFov;
    camera->depth = 0;
    auto* fit = camera->gameObject().AddComponent<CameraResolution>();
    fit->isColorBlack = true;  // black bars
    fit->fitCanvases = true;
    return camera;
}

engine::Camera* CreateDrawCamera() {
    auto* camera = GameObject::Create("DrawCamera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition(kCameraPos);
    camera->orthographic = true;
    // The perspective camera's half height at z = 0, so both map the drawing plane to the same pixels.
    camera->orthographicSize = -kCameraPos.z * std::tan(kCameraFov * 0.5f * 3.14159265f / 180.f);
    camera->depth = 1;
    camera->cullingMask = 0;  // converts the finger to the drawing plane; the game camera draws
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->isMainCamera = true;  // screen-to-world at depth 0 needs the orthographic camera
    camera->gameObject().AddComponent<CameraResolution>()->isColorBlack = false;
    return camera;
}

void CreateLayerRoots(LayerManager& layers) {
    for (const char* name : {"LineLayer", "CharacterLayer", "SketchLayer", "BackgroundLayer", "EffectLayer"})
        layers.gameLayer.emplace_back(GameObject::Create(name));
}

template <class T>
T* CreatePopup(const char* name, PopupManager& manager, bool active, GameObject* canvas) {
    GameObject* o = GameObject::Create(name, canvas);
    o->AddComponent<engine::RectTransform>()->Stretch();
    o->SetActive(active);
    T* popup = o->AddComponent<T>();
    manager.popups.emplace_back(popup);
    return popup;
}

// The two controls a battle needs until the screens are laid out: the fight button (shown with the
// main screen's FIGHT layer) and the in-game drag surface over the whole screen.
void BuildBattleControls(PopupMain& main, PopupInGame& inGame) {
    GameObject* fight = GameObject::Create("fight", &main.gameObject());
    // Between the banner and the drawing area: no button may lie over the drawing.
    fight->AddComponent<engine::RectTransform>()->Place({0.5f, 0.f}, {0, 140}, {320, 70});
    fight->AddComponent<engine::Image>()->color = {0.95f, 0.3f, 0.2f, 1};
    fight->AddComponent<engine::Button>()->handler = "OnTouchFight";
    GameObject* label = GameObject::Create("text", fight);
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->text = "FIGHT";
    fight->SetActive(false);
    main.fight = fight;

    GameObject* pad = GameObject::Create("TouchPad", &inGame.gameObject());
    pad->AddComponent<engine::RectTransform>()->Stretch();
    pad->AddComponent<engine::Image>()->color = {0, 0, 0, 0};  // invisible, but takes the pointer
    inGame.touchPad = pad->AddComponent<TouchPad>();
}

}  // namespace

void BuildGameScene(const TemplateLibrary& templates) {
    // The game manager comes first so its start-up runs before any screen's set-up.
    auto* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    CreateLayerRoots(*GameObject::Create("LayerManager")->AddComponent<LayerManager>());

    engine::Camera* gameCamera = CreateGameCamera();
    gameManager->cameras.emplace_back(gameCamera);
    gameManager->cameras.emplace_back(CreateDrawCamera());
    gameManager->cameraResolution = gameCamera->gameObject().GetComponent<CameraResolution>();

    auto* characters = GameObject::Create("CharacterGenerator")->AddComponent<CharacterGenerator>();
    characters->playerTemplates = templates.characters.players;
    characters->playerUITemplates = templates.characters.playerPreviews;
    characters->enemyTemplates = templates.characters.enemies;
    characters->enemyBossTemplates = templates.characters.enemyBosses;
    characters->bnsBoxOriMat = templates.characters.giftBoxMaterial;
    characters->bnsBoxWhiteMat = templates.characters.giftBoxWhiteMaterial;
    auto* weapons = GameObject::Create("WeaponGenerator")->AddComponent<WeaponGenerator>();
    weapons->enemyWeaponTemplates = templates.weapons.enemyWeapons;
    weapons->summonWeaponTemplates = templates.weapons.summonWeapons;
    auto* effects = GameObject::Create("EffectGenerator")->AddComponent<EffectGenerator>();
    effects->effectTemplates = templates.effects.effects;
    effects->damageEffectTemplate = templates.effects.sketchEffects;
    effects->enemyDamageEffectTemplate = templates.effects.enemyDamage;
    auto* backgrounds = GameObject::Create("BackGroundGenerator")->AddComponent<BackGroundGenerator>();
    backgrounds->backgroundTemplates = templates.backgrounds;
    auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    AssignSounds(templates.sounds, *sound);
    sound->playBgmOnStart = true;

    // The drawing: line and weapon factories, the drawing area.
    GameObject::Create("LineGenerator")->AddComponent<LineGenerator>()->lineTemplate = templates.line;
    GameObject::Create("WeaponBaseGenerator")->AddComponent<WeaponBaseGenerator>()->weaponBaseTemplate =
        templates.weaponBases;
    GameObject::Create("WeaponPropGenerator")->AddComponent<WeaponPropGenerator>()->weaponPropTemplates =
        templates.propSets;
    GameObject::Create("UtilityGenerator")->AddComponent<UtilityGenerator>()->templates = templates.utilities;
    auto* drawLine = GameObject::Create("DrawLine")->AddComponent<DrawLine>();
    BuildDrawArea(*drawLine);
    gameManager->drawLine = drawLine;
    GameObject* bossBG = GameObject::Create("BossBG");
    bossBG->SetActive(false);
    gameManager->bossBG = bossBG;

    GameObject* ads = GameObject::Create("AdsManager");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdsEventListener>();

    auto* popups = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // In E_POPUP_TYPE order.
    auto* main = CreatePopup<PopupMain>("MAIN", *popups, true, canvas);
    auto* inGame = CreatePopup<PopupInGame>("INGAME", *popups, false, canvas);
    BuildBattleControls(*main, *inGame);
    CreatePopup<PopupSkinShop>("SKIN_SHOP", *popups, false, canvas);
}

}  // namespace content
