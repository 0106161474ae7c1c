// CameraPart: the game manager's state of the cameras — the scene's cameras by E_CAMERA_TYPE, the frame
// fitting, and the follow and shake of the duel view (GameManagerCamera.cpp).
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/render/Camera.h"

class CameraResolution;

struct CameraPart {
    std::vector<engine::Ref<engine::Camera>> cameras;
    engine::Ref<CameraResolution> cameraResolution;
    bool isCameraMoveUpdate = false;
    float playerEnemyStartDis = 0;
    engine::Vec3 cameraStartPos{};
    engine::Vec3 cameraShakeStartPos{};
};
