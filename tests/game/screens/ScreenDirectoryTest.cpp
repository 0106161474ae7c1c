// The hub finds the screens through the directory the scene gives it: each lookup answers the popup the
// registry holds in its slot, or none, and the floating texts' lookup never brings a registry up (it also
// runs while a scene is torn down). A hub left without a directory says so instead of going quiet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/hub/ScreensPart.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupScreenDirectory.h"
#include "game/ui/PopupSkinShop.h"

namespace {

using engine::GameObject;

class ScreenDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<engine::Engine>(); }
    void TearDown() override { engine_.reset(); }

    // Laid out hidden, as the scene has a popup until the game opens it, so no widget is set up.
    template <class T>
    T* Hidden(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<T>();
    }

    std::unique_ptr<engine::Engine> engine_;
    PopupScreenDirectory directory_;
};

TEST_F(ScreenDirectoryTest, EachLookupAnswersItsSlotOrNone) {
    auto* main = Hidden<PopupMain>("MAIN");
    auto* inGame = Hidden<PopupInGame>("INGAME");
    auto* shop = Hidden<PopupSkinShop>("SKIN_SHOP");
    auto* popups = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    struct Case {
        const char* slots;
        std::vector<engine::Ref<PopupBase>> registry;
        const void* main;
        const void* inGame;
        const void* shop;
    };
    const std::vector<Case> cases = {
        {"all three",
         {main, inGame, shop},
         static_cast<MainScreenFace*>(main),
         static_cast<InGameFace*>(inGame),
         static_cast<SkinShopFace*>(shop)},
        {"the shop past the end",
         {main, inGame},
         static_cast<MainScreenFace*>(main),
         static_cast<InGameFace*>(inGame),
         nullptr},
        {"empty slots", {nullptr, nullptr, nullptr}, nullptr, nullptr, nullptr},
        // A slot holding another screen's popup answers none, as the registry's typed lookup does.
        {"crossed slots", {inGame, shop, main}, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        popups->popups = c.registry;
        EXPECT_EQ(directory_.MainScreen(), c.main);
        EXPECT_EQ(directory_.FindMainScreen(), c.main);
        EXPECT_EQ(directory_.InGame(), c.inGame);
        EXPECT_EQ(directory_.SkinShop(), c.shop);
    }
}

TEST_F(ScreenDirectoryTest, FloatingTextsNeverBringARegistryUp) {
    EXPECT_EQ(directory_.FindMainScreen(), nullptr);
    EXPECT_EQ(PopupManager::Existing(), nullptr);
    // The other lookups reach the registry as the hub always did, creating an empty one when the scene has
    // none; the floating texts' lookup then finds it empty.
    EXPECT_EQ(directory_.MainScreen(), nullptr);
    EXPECT_NE(PopupManager::Existing(), nullptr);
    EXPECT_EQ(directory_.FindMainScreen(), nullptr);
}

#ifdef NDEBUG
TEST_F(ScreenDirectoryTest, AHubWithoutItsDirectoryFindsNoScreenAndSaysSoOnce) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors.push_back(line);
    });
    ScreensPart unwired;
    const std::vector<std::function<const void*()>> lookups = {
        [&] { return unwired.Main(); }, [&] { return unwired.FindMain(); }, [&] { return unwired.InGame(); },
        [&] { return unwired.SkinShop(); }};
    for (const auto& lookup : lookups) EXPECT_EQ(lookup(), nullptr);
    for (const auto& lookup : lookups) EXPECT_EQ(lookup(), nullptr);
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("HUB"), std::string::npos);
    EXPECT_EQ(PopupManager::Existing(), nullptr);
}
#else
TEST_F(ScreenDirectoryTest, AHubWithoutItsDirectoryStopsADebugBuild) {
    ScreensPart unwired;
    EXPECT_DEATH(unwired.Main(), "HUB: the scene gives the game manager its screens");
}
#endif

}  // namespace
