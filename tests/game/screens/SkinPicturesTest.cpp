// The skin shop's pictures show each skin as the game draws it: the shirt and the accent colours of
// the fighter the game builds for that skin are what the picture is made of.
#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace screentest;

namespace {

class SkinPicturesTest : public ScreenFixture {
protected:
    void SetUp() override { Boot(); }

    // The lit colour of a live part of the in-game fighter.
    engine::Color PartColor(const std::string& part) {
        for (engine::MeshRenderer* r :
             Game().GetPlayerObject()->GetComponentsInChildren<engine::MeshRenderer>())
            if (r->gameObject().name == part) return r->sharedMaterial()->color();
        ADD_FAILURE() << "no part " << part;
        return {};
    }
    // The share of the picture's pixels that are `c` under some light between shade and full.
    static float Share(const engine::Texture& t, engine::Color c) {
        int hits = 0;
        float cc = c.r * c.r + c.g * c.g + c.b * c.b;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                engine::Color32 p = t.GetPixel32(x, y);
                float r = p.r / 255.f, g = p.g / 255.f, b = p.b / 255.f;
                float k = (r * c.r + g * c.g + b * c.b) / cc;
                if (k < 0.5f || k > 1.05f) continue;
                if (std::fabs(r - k * c.r) < 0.04f && std::fabs(g - k * c.g) < 0.04f &&
                    std::fabs(b - k * c.b) < 0.04f)
                    ++hits;
            }
        return static_cast<float>(hits) / static_cast<float>(t.width() * t.height());
    }
};

TEST_F(SkinPicturesTest, EachPictureIsMadeOfItsFightersColours) {
    for (int skin = 0; skin < static_cast<int>(E_PLAYER_TYPE::MAX); ++skin) {
        Profile().AddSkin(skin);
        Profile().SetEquipSkin(static_cast<E_PLAYER_TYPE>(skin));
        Reload();
        ASSERT_LT(static_cast<size_t>(skin), Shop().skins.size());
        const engine::Texture& picture = *Shop().skins[static_cast<size_t>(skin)];
        EXPECT_GT(Share(picture, PartColor("torso")), 0.03f) << "skin " << skin << ": the shirt";
        EXPECT_GT(Share(picture, PartColor("thighL")), 0.01f) << "skin " << skin << ": the trousers";
        EXPECT_GT(Share(picture, PartColor("shoeL")), 0.002f) << "skin " << skin << ": the accent";
    }
}

}  // namespace
