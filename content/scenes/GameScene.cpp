#include "content/scenes/Scenes.h"
#include "content/screens/Screens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/combat/CharacterGenerator.h"
#include "game/core/CameraResolution.h"
#include "game/core/GameManager.h"
#include "game/core/LayerManager.h"
#include "game/data/DataManager.h"
#include "game/drawing/DrawLine.h"
#include "game/objects/BackGroundGenerator.h"
#include "game/objects/SoundManager.h"
#include "game/objects/Generators.h"
#include "game/ui/PopupDebug.h"
#include "game/ui/PopupManager.h"

namespace content {

namespace {

using engine::GameObject;

engine::Camera* CreateGameCamera() {
    auto* camera = GameObject::Create("GameCamera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 3, -10});
    camera->fieldOfView = 60;
    camera->depth = 0;
    camera->gameObject().AddComponent<CameraResolution>()->isColorBlack = true;  // black bars
    return camera;
}

engine::Camera* CreateDrawCamera() {
    auto* camera = GameObject::Create("DrawCamera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 3, -10});
    camera->orthographic = true;
    camera->orthographicSize = 5.3f;
    camera->depth = 1;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->isMainCamera = true;  // screen-to-world at depth 0 needs the orthographic camera
    camera->gameObject().AddComponent<CameraResolution>()->isColorBlack = false;
    return camera;
}

void CreateLayerRoots(LayerManager& layers) {
    for (const char* name : {"LineLayer", "CharacterLayer", "SketchLayer", "BackgroundLayer", "EffectLayer"})
        layers.gameLayer.emplace_back(GameObject::Create(name));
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
    characters->playerObjects = templates.players;
    auto* backgrounds = GameObject::Create("BackGroundGenerator")->AddComponent<BackGroundGenerator>();
    backgrounds->backgroundTemplates = templates.backgrounds;
    AssignSounds(templates.sounds, *GameObject::Create("SoundManager")->AddComponent<SoundManager>());

    gameManager->drawLine = GameObject::Create("DrawLine")->AddComponent<DrawLine>();
    GameObject* bossBG = GameObject::Create("BossBG");
    bossBG->SetActive(false);
    gameManager->bossBG = bossBG;

    GameObject::Create("UtilityGenerator")->AddComponent<UtilityGenerator>()->templates = templates.utilities;
    auto* popups = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    screens::ScreenSet screenSet = screens::BuildScreens(*popups, templates.screenSprites, PopupDebug::IsEnabled());
    if (screenSet.debug) gameManager->debugPopup = &screenSet.debug->gameObject();
}

}  // namespace content
