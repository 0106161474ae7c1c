// The battle camera: the opening move, follow and zoom, the move to the winner, and the shake.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/time/Coroutine.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/CameraResolution.h"
#include "game/core/Const.h"
#include "game/hub/GameManager.h"

// Drives the battle camera through stages that share the camera_ state. SetCameraMove records the
// starting distance of the fighters and tweens to a view between them; when the tween ends it
// stores the base position and raises isCameraMoveUpdate. From then on CameraPosUpdate follows and
// zooms from that base, until GameWinCameraMove lowers the flag and moves to the winner. The shake
// keeps its own saved local position and returns the camera to it.
void GameManager::SetCameraMove() {
    engine::Camera* camera = GetCamera(E_CAMERA_TYPE::GAME);
    if (!duel_.playerObject || !duel_.enemyObject || !camera)
        return;  // before the enemy exists, or without a camera, the camera stays
    float playerX = GetPlayerPos().x;
    float enemyX = GetEnemyPos().x;
    camera_.playerEnemyStartDis = std::fabs(enemyX - playerX);
    // The view centres on the midpoint: with the player at x -8 and the enemy at 12, the camera
    // goes to x 2 and the starting distance is 20.
    engine::Vec3 target{(playerX + enemyX) * 0.5f, 6.f, -20.4f};
    auto& tweens = engine::Engine::Current().tweens();
    tweens.Rotate(camera->gameObject(), {10, 0, 0}, 0.6f);
    // The tween ends 0.6 seconds later, when the camera may be gone, so the callback holds a
    // checked reference and not the raw pointer.
    engine::Ref<engine::Camera> cameraRef(*camera);
    tweens.Move(camera->gameObject(), target, 0.6f).OnComplete([this, cameraRef] {
        camera_.isCameraMoveUpdate = true;
        if (cameraRef) camera_.cameraStartPos = cameraRef->transform().position();
    });
}

void GameManager::CameraPosUpdate() {
    if (!camera_.isCameraMoveUpdate) return;
    engine::Camera* camera = GetCamera(E_CAMERA_TYPE::GAME);
    if (!duel_.playerObject || !duel_.enemyObject || !camera)
        return;  // before the enemy exists, or without a camera, the camera stays
    float playerX = GetPlayerPos().x;
    float enemyX = GetEnemyPos().x;
    // Only x follows the fighters; y and z stay as the opening move left them. The zoom below is
    // worked out afresh from this base, so it does not add up from call to call.
    camera_.cameraStartPos.x = (playerX + enemyX) * 0.5f;
    // How much nearer the fighters are than at the start, capped at MIN_CAMERA_DIS. From 20 down
    // to 14 gives 6, if the cap allows it, and moves the camera 9 units forward. There is no lower
    // limit: at 24 the value is -4 and the camera backs off by 6.
    float closing =
        std::min(camera_.playerEnemyStartDis - std::fabs(enemyX - playerX), Const::MIN_CAMERA_DIS);
    auto& t = camera->transform();
    t.SetPosition(camera_.cameraStartPos + t.forward() * (closing * 1.5f));
}

void GameManager::GameWinCameraMove() {
    // Following stops first, or CameraPosUpdate would overwrite the position the tween below sets.
    camera_.isCameraMoveUpdate = false;
    if (duel_.playerObject) duel_.playerObject->transform().SetEulerAngles({0, -45, 0});
    Player* p = GetPlayer();
    Enemy* e = GetEnemy();
    if (p) p->AniSpeedReset();
    if (e) e->AniSpeedReset();
    if (p) {
        p->SetBool(E_ANIMATION_TYPE::WIN, true);
        p->SetHpBar(false);
    }
    engine::Camera* camera = GetCamera(E_CAMERA_TYPE::GAME);
    // The win pose, the speeds and the HP bar are already handled above, so they do not depend on
    // a camera.
    if (!camera || !duel_.playerObject) return;  // no camera, or no winner to move to
    engine::Engine::Current().tweens().Move(camera->gameObject(), GetPlayerPos() + engine::Vec3{0, 2, -6},
                                            1.3f);
}

void GameManager::StartCameraShake(float amount, float time) {
    engine::Camera* camera = GetCamera(E_CAMERA_TYPE::GAME);
    if (!camera) return;  // no battle camera to shake
    // The rest position is saved before the coroutine starts, because each offset is measured from
    // it and the last step restores it.
    camera_.cameraShakeStartPos = camera->transform().localPosition();
    StartCoroutine(CameraShake(amount, time));
}

engine::Coroutine GameManager::CameraShake(float amount, float time) {
    float timer = 0;
    engine::Camera* camera = GetCamera(E_CAMERA_TYPE::GAME);
    if (!camera) co_return;
    engine::Ref<engine::Camera> cameraRef(*camera);
    // The test includes equality, so even a time of 0 shakes for one frame.
    while (timer <= time) {
        if (!cameraRef) co_return;
        // A random point inside the unit circle.
        float angle = engine::Random::EffectRange(0.f, 6.2831853f);
        // The square root spreads the points evenly over the area; a plain random radius would
        // crowd them at the centre. A draw of 0.25 gives radius 0.5, the circle that holds a
        // quarter of the area.
        float radius = std::sqrt(engine::Random::EffectRange(0.f, 1.f));
        engine::Vec3 offset{std::cos(angle) * radius, std::sin(angle) * radius, 0};
        cameraRef->transform().SetLocalPosition(camera_.cameraShakeStartPos + offset * amount);
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (cameraRef) cameraRef->transform().SetLocalPosition(camera_.cameraShakeStartPos);
}

engine::Rect GameManager::GetCameraRect() const {
    return camera_.cameraResolution ? camera_.cameraResolution->CameraGetRect() : engine::Rect{0, 0, 1, 1};
}
