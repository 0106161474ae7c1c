// The drawing's factories and templates as the scene holds them: bounds, prop numbering, layers.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "game/data/DataManager.h"
#include "game/objects/BackGroundGenerator.h"
#include "game/objects/Generators.h"
#include "game/objects/SkySetting.h"
#include "game/objects/WeaponParts.h"
#include "tests/game/drawing/DrawingFixture.h"

namespace drawing_test {
namespace {

// The loop index is used both as the weapon kind and as the position in the name list, so the two
// orders must match. Each base needs its own layer, body and at least one box collider, and it
// must appear at the position passed in.
TEST_F(DrawingTest, WeaponBaseFactoryHasOneTemplatePerKindAndNoneBeyond) {
    auto* factory = WeaponBaseGenerator::Instance();
    const int weaponLayer = LayerMask::NameToLayer("Weapon");
    const char* names[] = {"Weapon : HAMMER", "Weapon : SWORD", "Weapon : SPEAR"};
    for (int i = 0; i < 3; ++i) {
        GameObject* base = factory->CreateDrawWeaponBase(static_cast<E_WEAPON_BASE_TYPE>(i), nullptr,
                                                         {1, 2, 0}, {0, 0, 0}, {1, 1, 1});
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->name, names[i]);
        EXPECT_EQ(base->layer(), weaponLayer);
        EXPECT_NE(base->GetComponent<RigidBody>(), nullptr);
        EXPECT_NE(base->GetComponent<WeaponBase>(), nullptr);
        EXPECT_FALSE(base->GetComponents<BoxCollider>().empty());
        EXPECT_EQ(base->transform().position(), (Vec3{1, 2, 0}));
    }
    // The value 3 lies just past the spear and gives null, not some default weapon.
    EXPECT_EQ(factory->CreateDrawWeaponBase(static_cast<E_WEAPON_BASE_TYPE>(3), nullptr, {}, {}, {1, 1, 1}),
              nullptr);
}

// The loop runs until an index has no accessory row, so every row must have a prop set, and the
// final value of sets is the first index without one.
TEST_F(DrawingTest, OnePropSetPerAccessoryIndexNumberedInOrderAndCopiesKeepNumbers) {
    auto* factory = WeaponPropGenerator::Instance();
    const int propLayer = LayerMask::NameToLayer("WeaponProp");
    int sets = 0;
    for (int index = 0; DataManager::Instance()->GetAccessoryDataByIndex(index); ++index, ++sets) {
        SCOPED_TRACE(index);
        GameObject* set = factory->CreateWeaponProp(index, nullptr);
        ASSERT_NE(set, nullptr);
        // The argument includes inactive children, so hidden props are counted too.
        auto props = set->GetComponentsInChildren<WeaponProp>(true);
        ASSERT_FALSE(props.empty());
        for (size_t k = 0; k < props.size(); ++k) {
            // A prop's number equals its position among the set's children. Numbers must survive
            // copying, because they are what pairs a drawn prop with its counterpart in the
            // player's copy.
            EXPECT_EQ(props[k]->number, static_cast<int>(k));
            EXPECT_EQ(props[k]->gameObject().layer(), propLayer);
            EXPECT_NE(props[k]->gameObject().GetComponent<Collider>(), nullptr);
            EXPECT_TRUE(props[k]->propEffect);
        }
        GameObject* copy = Instantiate(*set);
        auto copied = copy->GetComponentsInChildren<WeaponProp>(true);
        ASSERT_EQ(copied.size(), props.size());
        for (size_t k = 0; k < copied.size(); ++k) {
            EXPECT_EQ(copied[k]->number, static_cast<int>(k));
            // The copy's reference has to point at its own highlight child. If it still pointed at
            // the original's, switching on a highlight in the copy would light up the drawn weapon
            // instead.
            EXPECT_NE(copied[k]->propEffect.Get(), props[k]->propEffect.Get());  // its own highlight
        }
    }
    // Guards against an empty accessory table, with which the loop would check nothing and pass.
    EXPECT_GT(sets, 0);
    EXPECT_EQ(factory->CreateWeaponProp(sets, nullptr), nullptr);
    EXPECT_EQ(factory->CreateWeaponProp(-1, nullptr), nullptr);
}

// COIN_PROP is included in the loop, so a kind added after it needs a new upper bound here.
TEST_F(DrawingTest, UtilityFactoryHasEveryKind) {
    for (int i = 0; i <= static_cast<int>(E_UTILITY_TYPE::COIN_PROP); ++i)
        EXPECT_NE(UtilityGenerator::Instance()->CreateUtility(static_cast<E_UTILITY_TYPE>(i), nullptr),
                  nullptr)
            << i;
    EXPECT_EQ(UtilityGenerator::Instance()->CreateUtility(static_cast<E_UTILITY_TYPE>(10), nullptr), nullptr);
}

// Tries each of the 7 environments with the same sky. RED is expected at index 3, so only that
// entry may be active; two active skies or none would fail.
TEST_F(DrawingTest, EveryBackgroundShowsExactlyTheChosenSky) {
    for (int env = 0; env < 7; ++env) {
        GameObject* bg = BackGroundGenerator::Instance()->CreateBackground(
            static_cast<E_ENVIRONMENT_TYPE>(env), E_SKY_TYPE::RED);
        ASSERT_NE(bg, nullptr);
        auto* sky = bg->GetComponentInChildren<SkySetting>(true);
        ASSERT_NE(sky, nullptr);
        // Stops the test before the loop below reads seven entries from a shorter list.
        ASSERT_EQ(sky->skys.size(), 7u);
        for (size_t s = 0; s < 7; ++s) EXPECT_EQ(sky->skys[s]->activeSelf(), s == 3) << env << " " << s;
    }
    EXPECT_EQ(BackGroundGenerator::Instance()->CreateBackground(static_cast<E_ENVIRONMENT_TYPE>(7),
                                                                E_SKY_TYPE::RED),
              nullptr);
}

// Two opposite corners and the centre of the draw area are projected by both cameras and may
// differ by less than a pixel. If the cameras were fitted differently, a line drawn under the
// finger would show up shifted in the other camera's picture.
TEST_F(DrawingTest, BothCamerasMapTheDrawingPlaneToTheSamePixels) {
    Camera* game = Game().GetCamera(E_CAMERA_TYPE::GAME);
    Camera* draw = Game().GetCamera(E_CAMERA_TYPE::DRAW);
    Rect area = Draw().GetDrawArea();
    for (Vec2 p : {Vec2{area.x, area.y}, Vec2{area.xMax(), area.yMax()}, AreaCenter()}) {
        Vec3 a = game->WorldToScreenPoint({p.x, p.y, 0}), b = draw->WorldToScreenPoint({p.x, p.y, 0});
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
}

}  // namespace
}  // namespace drawing_test
