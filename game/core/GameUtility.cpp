#include "game/core/GameUtility.h"

#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"

namespace {
constexpr const char* kVersionKey = "version";
constexpr const char* kCuidKey = "cuid";
}  // namespace

std::string GameUtility::GetUniqueIdentifier() {
    auto& settings = engine::Settings();
    if (!settings.HasKey(kCuidKey)) settings.SetString(kCuidKey, engine::Random::NewGuid().ToString());
    return settings.GetString(kCuidKey);
}

std::string GameUtility::FirstGameVerison() {
    auto& settings = engine::Settings();
    if (!settings.HasKey(kVersionKey)) settings.SetString(kVersionKey, GameVersion());
    return settings.GetString(kVersionKey);
}

std::string GameUtility::GameVersion() { return engine::Engine::Current().platform().appVersion(); }

float GameUtility::JumpCalc(float time, float power, float gravity, float scale) {
    return time * power * scale - 0.5f * time * time * gravity * scale;
}

float GameUtility::GetPercent(float wholeValue, float percent) { return wholeValue * percent / 100.f; }

engine::Vec2 GameUtility::ConvertPixel(engine::Vec2 pos) {
    auto& p = engine::Engine::Current().platform();
    return {pos.x / 720.f * static_cast<float>(p.screenWidth()), pos.y / 1280.f * static_cast<float>(p.screenHeight())};
}

std::unique_ptr<engine::Texture> GameUtility::ScaleTexture(const engine::Texture& source, int targetWidth,
                                                           int targetHeight) {
    auto result = std::make_unique<engine::Texture>(targetWidth, targetHeight, true);
    std::vector<engine::Color32> pixels(static_cast<size_t>(targetWidth) * targetHeight);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The pixel's lower-left corner, not its centre, as the matching code was tuned with.
        float u = static_cast<float>(i % targetWidth) / static_cast<float>(targetWidth);
        float v = static_cast<float>(i / targetWidth) / static_cast<float>(targetHeight);
        pixels[i] = engine::Color32::From(source.GetPixelBilinear(u, v));
    }
    result->SetPixels32(pixels);
    result->Apply();
    return result;
}

std::vector<engine::GameObject*> GameUtility::GetChildTransform(engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    auto visit = [&](auto& self, engine::GameObject& node) -> void {
        for (engine::GameObject* child : node.transform().children()) {
            if (!child->activeSelf()) continue;
            out.push_back(child);
            self(self, *child);
        }
    };
    visit(visit, parent);
    return out;
}

engine::GameObject* GameUtility::GetFindChildTransform(engine::GameObject& parent, std::string_view name) {
    if (parent.name == name) return &parent;
    for (engine::GameObject* child : parent.transform().children())
        if (auto* found = GetFindChildTransform(*child, name)) return found;
    return nullptr;
}

int GameUtility::GetLayerMask(std::string_view layerName) {
    int index = engine::LayerMask::NameToLayer(layerName);
    return static_cast<int>(1u << (static_cast<unsigned>(index) & 31u));
}
