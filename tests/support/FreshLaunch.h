// A new launch of the game in this process: its statics reset (LaunchState) and a fresh platform.
#pragma once
#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/ui/LaunchState.h"
#include "tests/support/TestPaths.h"

namespace inkduel_test {

inline void ResetLaunchStatics() {
    LaunchState::Reset();
}

// A fresh launch on `engine`: the statics reset and a memory-only platform over the shipped content.
inline void LaunchPlatform(engine::Engine& engine, int width = 720, int height = 1280) {
    ResetLaunchStatics();
    engine::PlatformDesc desc;
    desc.contentDir = BinaryDir() / "content";
    desc.screenWidth = width;
    desc.screenHeight = height;
    engine.SetPlatform(std::make_unique<engine::Platform>(desc));
}

// LaunchPlatform, then the game's scenes and modules registered; the caller loads the first scene.
inline void LaunchGame(engine::Engine& engine, int width = 720, int height = 1280) {
    LaunchPlatform(engine, width, height);
    content::RegisterContent(engine);
}

}  // namespace inkduel_test
