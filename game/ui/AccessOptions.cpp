#include "game/ui/AccessOptions.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"

namespace accessibility {

namespace {

engine::RenderSettings* Render() {
    auto* render = dynamic_cast<engine::RenderModule*>(engine::Engine::Current().renderModule());
    return render ? &render->settings() : nullptr;
}

bool Kept(const char* key, bool fallback) {
    return engine::Settings().GetInt(key, fallback ? 1 : 0) != 0;
}

}  // namespace

bool LargerTextOn() {
    engine::RenderSettings* render = Render();
    return Kept(kLargerTextKey, render && render->textScale > 1);
}

bool CalmerMotionOn() {
    engine::RenderSettings* render = Render();
    return Kept(kCalmerMotionKey, render && !render->renderOnlyEffects);
}

void SetLargerText(bool on) {
    engine::Settings().SetInt(kLargerTextKey, on ? 1 : 0);
    Apply();
}

void SetCalmerMotion(bool on) {
    engine::Settings().SetInt(kCalmerMotionKey, on ? 1 : 0);
    Apply();
}

void Apply() {
    engine::RenderSettings* render = Render();
    if (!render) return;  // without a renderer (tools, tests) the choices are only stored
    // Both read the render module for their defaults, so both are read before either is written.
    bool larger = LargerTextOn(), calmer = CalmerMotionOn();
    render->textScale = larger ? kLargerTextScale : 1.f;
    render->renderOnlyEffects = !calmer;
}

}  // namespace accessibility
