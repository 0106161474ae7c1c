// GameUtility: stateless helpers shared by the game (shuffling, the installation id and first version,
// the knock-back jump height, percentages, reference-pixel conversion, texture rescaling, child searches,
// layer masks) and the save-file cipher transforms.
#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Vec.h"

namespace engine {
class Texture;
}

// The save file's cipher: AES-128, ECB, PKCS#7, with the configured key.
struct RijndaelManaged {
    std::string key;  // the first 16 bytes are the AES key
};

class GameUtility {
public:
    // A new list in random order: each element is sorted by a fresh GUID.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<std::pair<engine::Random::Guid, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(engine::Random::NewGuid(), i);
        std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(list.size());
        for (auto& k : keys) out.push_back(list[k.second]);
        return out;
    }

    static std::string GetUniqueIdentifier();
    static std::string FirstGameVerison();
    static std::string GameVersion();

    static float JumpCalc(float time, float power, float gravity, float scale = 1.0f);
    static float GetPercent(float wholeValue, float percent);
    static engine::Vec2 ConvertPixel(engine::Vec2 pos);
    static std::unique_ptr<engine::Texture> ScaleTexture(const engine::Texture& source, int targetWidth,
                                                         int targetHeight);

    static std::vector<engine::GameObject*> GetChildTransform(engine::GameObject& parent);
    static engine::GameObject* GetFindChildTransform(engine::GameObject& parent, std::string_view name);
    template <class T>
    static std::vector<T*> GetFineChildTransform(engine::GameObject& parent) {
        return parent.GetComponentsInChildren<T>(true);
    }
    static int GetLayerMask(std::string_view layerName);

    // UTF-8 text -> AES -> Base64, and back; Decoding answers nullopt when the text does not decode.
    static std::string Encoding(const std::string& json);
    static std::optional<std::string> Decoding(const std::string& code);
    static RijndaelManaged CreateRijndaelManaged();
};
