/*
 * Assembles the game scene by creating the managers, generators, cameras, drawing area and
 * screens, and wiring them together. The template library's contents are handed to the generators,
 * which hold them for later use, while the game manager is given the cameras, the drawing and the
 * boss background directly. Two cameras share one position: the perspective one draws the world
 * and the orthographic one turns finger positions into points on the drawing plane. The game
 * manager is created first and the screens last, and the steps between rely on objects made before
 * them.
 */
#include <cmath>
#include <memory>
#include <utility>

#include "content/drawing/DrawingTemplates.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Screens.h"
#include "content/sketches/Sketches.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/CharacterGenerator.h"
#include "game/core/CameraResolution.h"
#include "game/core/LayerManager.h"
#include "game/data/DataManager.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/LineGenerator.h"
#include "game/drawing/TouchPad.h"
#include "game/hub/GameManager.h"
#include "game/objects/BackGroundGenerator.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"
#include "game/services/AdsEventListener.h"
#include "game/services/AdsManager.h"
#include "game/ui/PopupDebug.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupScreenDirectory.h"
#include "game/ui/PopupSkinShop.h"

namespace content {

namespace {

using engine::GameObject;

// During drawing both cameras stand here: the drawing area fills the lower half of the screen and the
// player stands above it.
constexpr engine::Vec3 kCameraPos{0, -1.5f, -10};
// Vertical angle in degrees. From 10 units away it shows about 5.77 units above and below the
// camera, so y from -7.27 to 4.27 at z = 0, which holds the drawing area's -5.6 to -1.0.
constexpr float kCameraFov = 60;

engine::Camera* CreateGameCamera() {
    auto* camera = GameObject::Create("GameCamera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition(kCameraPos);
    camera->fieldOfView = kCameraFov;
    camera->depth = 0;
    // BuildGameScene fetches this component back from the camera's own object to attach it to the
    // game manager, so it must stay on that object.
    auto* fit = camera->gameObject().AddComponent<CameraResolution>();
    fit->isColorBlack = true;  // black bars
    fit->fitCanvases = true;
    return camera;
}

// The half height works out as 10 * tan(30 degrees), about 5.77. It is derived from the shared
// constants, so a change to the camera's distance or angle keeps both cameras aligned; a typed-in
// number would make strokes land away from the finger.
engine::Camera* CreateDrawCamera() {
    auto* camera = GameObject::Create("DrawCamera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition(kCameraPos);
    camera->orthographic = true;
    // The perspective camera's half height at z = 0, so both map the drawing plane to the same pixels.
    camera->orthographicSize = -kCameraPos.z * std::tan(kCameraFov * 0.5f * 3.14159265f / 180.f);
    camera->depth = 1;
    camera->cullingMask = 0;  // converts the finger to the drawing plane; the game camera draws
    // This camera comes after the game camera, whose depth is 0, so clearing colour here would
    // wipe the picture already drawn.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->isMainCamera = true;  // screen-to-world at depth 0 needs the orthographic camera
    camera->gameObject().AddComponent<CameraResolution>()->isColorBlack = false;
    return camera;
}

// The roots are stored by position, lines at 0 up to effects at 4. A name put in the middle moves
// the later roots to other indices.
void CreateLayerRoots(LayerManager& layers) {
    for (const char* name : {"LineLayer", "CharacterLayer", "SketchLayer", "BackgroundLayer", "EffectLayer"})
        layers.gameLayer.emplace_back(GameObject::Create(name));
}

}  // namespace

// `templates` is const, so the assignments below copy references and leave the library intact for
// another build of the scene.
void BuildGameScene(const TemplateLibrary& templates, std::shared_ptr<TableCache> tables) {
    // The game manager comes first so its start-up runs before any screen's set-up.
    auto* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The directory is attached before any screen exists; the screens themselves are built at the
    // end of this function.
    gameManager->AttachScreens(std::make_shared<PopupScreenDirectory>());
    // `tables` is moved from here and must not be used further down.
    GameObject::Create("DataManager")->AddComponent<DataManager>()->UseTableCache(std::move(tables));
    CreateLayerRoots(*GameObject::Create("LayerManager")->AddComponent<LayerManager>());

    engine::Camera* gameCamera = CreateGameCamera();
    gameManager->AddCamera(gameCamera);
    gameManager->AddCamera(CreateDrawCamera());
    // Only the game camera's component is handed over. The drawing camera carries a
    // CameraResolution of its own, which is not attached.
    gameManager->AttachCameraResolution(gameCamera->gameObject().GetComponent<CameraResolution>());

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
    // Despite the field's name, these are the bursts by E_SKETCH_EFFECT_TYPE. The general DAMAGE
    // burst is in effectTemplates.
    effects->damageEffectTemplate = templates.effects.sketchEffects;
    effects->enemyDamageEffectTemplate = templates.effects.enemyDamage;
    auto* backgrounds = GameObject::Create("BackGroundGenerator")->AddComponent<BackGroundGenerator>();
    // The lambda runs when a background is asked for, after this function has returned, so it
    // captures its own copy of the library handle and not the `templates` reference. Nothing is
    // fetched from the library at this point.
    backgrounds->backgroundTemplate = [library = templates.backgrounds](int environment) {
        return library->Get(environment);
    };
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
    // Sets the area's box, the parent for the completed drawing and the three weapon placements on
    // drawLine, so these are in place before the game manager receives it.
    BuildDrawArea(*drawLine);
    gameManager->AttachDrawLine(drawLine);
    sketches::BuildSketchScene(*gameManager, templates.sketches);
    GameObject* bossBG = GameObject::Create("BossBG");
    // Starts hidden. The game manager is given the pointer, so it can reach the object while it is
    // inactive.
    bossBG->SetActive(false);
    gameManager->AttachBossBG(bossBG);

    GameObject* ads = GameObject::Create("AdsManager");
    ads->AddComponent<AdsManager>();
    ads->AddComponent<AdsEventListener>();

    auto* popups = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    screens::ScreenSet screenSet =
        screens::BuildScreens(*popups, templates.screenSprites, PopupDebug::IsEnabled());
    // The debug screen is optional: `debug` may be null, and then the game manager gets no debug
    // popup.
    if (screenSet.debug) gameManager->AttachDebugPopup(&screenSet.debug->gameObject());
}

}  // namespace content
