// Singletons and the shared utilities.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "game/core/GameUtility.h"
#include "game/core/Singleton.h"

using namespace engine;

namespace {

// A minimal singleton. The id lets a test tell which scene build produced the instance it gets
// back.
class Manager : public Singleton<Manager> {
public:
    INKDUEL_COMPONENT(Manager)
    int id = 0;
};

// A bare engine with no content or scene loaded, so each test creates just the objects it needs.
class CoreTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(CoreTest, SecondSingletonIsDestroyedAtCreationAndFirstStays) {
    auto* first = GameObject::Create("first")->AddComponent<Manager>();
    // A Ref is used because it turns false once its object is destroyed, where a raw pointer would
    // dangle. The frame below gives the destruction time to complete before the check.
    Ref<GameObject> second(GameObject::Create("second"));
    second->AddComponent<Manager>();
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), first);
}

// Asking for a missing singleton has a side effect: it creates an object named "Controller" to
// carry it. The second call must find that one and not add another.
TEST_F(CoreTest, InstanceCreatesControllerWhenNoneExists) {
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name, "Controller");
    EXPECT_EQ(Manager::Instance(), created);
}

TEST_F(CoreTest, InstanceAfterReloadIsTheNewSceneObject) {
    int built = 0;
    // The builder runs on every load and numbers its manager, so the first load gives 1 and the
    // reload gives 2. LoadScene only takes effect during the next frame. A cached pointer to the
    // old object would show up here as a wrong id.
    engine.RegisterScene(1, [&] { GameObject::Create("m")->AddComponent<Manager>()->id = ++built; });
    engine.LoadSceneNow(1);
    EXPECT_EQ(Manager::Instance()->id, 1);
    SceneManager::LoadScene(1);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Manager::Instance()->id, 2);
}

// The two searches differ. The list leaves out the root, goes depth first and skips an inactive
// object together with everything below it. The search by name may return the root itself and also
// looks under inactive objects.
TEST_F(CoreTest, ChildSearches) {
    GameObject* root = GameObject::Create("root");
    EXPECT_TRUE(GameUtility::GetChildTransform(*root).empty());
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* hidden = GameObject::Create("hidden", root);
    GameObject::Create("underHidden", hidden);
    hidden->SetActive(false);
    GameObject* b = GameObject::Create("b", root);

    EXPECT_EQ(GameUtility::GetChildTransform(*root), (std::vector<GameObject*>{a, a1, b}));
    EXPECT_EQ(GameUtility::GetFindChildTransform(*root, "root"), root);
    EXPECT_EQ(GameUtility::GetFindChildTransform(*root, "underHidden")->transform().parent(), hidden);
    EXPECT_EQ(GameUtility::GetFindChildTransform(*root, "A1"), nullptr);  // case-sensitive
    EXPECT_EQ(GameUtility::GetFindChildTransform(*root, "missing"), nullptr);
}

// Each axis has its own factor, 1080 / 720 = 1.5 and 2400 / 1280 = 1.875, so the result covers the
// whole screen and ignores the letterbox bars.
TEST_F(CoreTest, ConvertPixelScalesReferenceToScreen) {
    engine.platform().SetScreenSize(1080, 2400);
    Vec2 corner = GameUtility::ConvertPixel({720, 1280});
    Vec2 centre = GameUtility::ConvertPixel({360, 640});
    EXPECT_FLOAT_EQ(corner.x, 1080);
    EXPECT_FLOAT_EQ(corner.y, 2400);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 1200);
}

// The height is power x t - gravity x t² / 2, which peaks at t = power / gravity, here about
// 0.115. A step of 0.01 to either side must therefore be lower. The optional last argument scales
// both terms.
TEST_F(CoreTest, JumpCalcPeaksAtPowerOverGravity) {
    EXPECT_FLOAT_EQ(GameUtility::JumpCalc(0, 1.5f, 13), 0);
    float peak = 1.5f / 13.f;
    float atPeak = GameUtility::JumpCalc(peak, 1.5f, 13);
    EXPECT_GT(atPeak, GameUtility::JumpCalc(peak - 0.01f, 1.5f, 13));
    EXPECT_GT(atPeak, GameUtility::JumpCalc(peak + 0.01f, 1.5f, 13));
    EXPECT_FLOAT_EQ(GameUtility::JumpCalc(1, 2, 4, 0.5f), 0);  // 1*2*0.5 - 0.5*1*4*0.5
    EXPECT_FLOAT_EQ(GameUtility::GetPercent(250, 40), 100);
}

// The result is a bit mask, not a layer index: 256 is bit 8. An unknown name does not give zero
// but bit 31, which is a negative int, so callers cannot test for zero to detect a misspelt layer.
TEST_F(CoreTest, LayerMasksByName) {
    EXPECT_EQ(GameUtility::GetLayerMask("Weapon"), 256);
    EXPECT_EQ(GameUtility::GetLayerMask("WeaponProp"), 512);
    EXPECT_EQ(GameUtility::GetLayerMask("SketchCollider"), 1024);
    EXPECT_EQ(GameUtility::GetLayerMask("NoSuchLayer"), static_cast<int>(1u << 31));
}

TEST_F(CoreTest, InstallationIdAndFirstVersionAreStoredOnce) {
    std::string id = GameUtility::GetUniqueIdentifier();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(GameUtility::GetUniqueIdentifier(), id);
    EXPECT_EQ(engine.platform().settings().GetString("cuid"), id);
    // A version already in the settings must be returned as it is, so an update does not overwrite
    // the one first recorded.
    engine.platform().settings().SetString("version", "0.0.9");
    EXPECT_EQ(GameUtility::FirstGameVerison(), "0.0.9");
}

// The shuffle works on a copy and leaves its input in order. Sorting the result compares the
// contents alone, so the test holds for whatever permutation comes out.
TEST_F(CoreTest, ShuffleKeepsTheElements) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = GameUtility::Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

TEST_F(CoreTest, ScaleTextureSamplesAtPixelCorners) {
    // Left half black, right half white: the halved copy keeps the edge where the corners fall.
    Texture source(4, 2, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, x < 2 ? Color::Black() : Color::White());
    source.Apply();
    auto scaled = GameUtility::ScaleTexture(source, 2, 1);
    ASSERT_EQ(scaled->width(), 2);
    // The limits are loose on purpose. The right output pixel samples at 1 / 2 of the width,
    // exactly on the black and white edge, so it may be a blend and not full white.
    EXPECT_LT(scaled->GetPixel(0, 0).r, 0.2f);
    EXPECT_GT(scaled->GetPixel(1, 0).r, 0.3f);
}

}  // namespace
