/*
 * Checks that a Ref to a destroyed object reads as empty after the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

TEST(Smoke, Compiles) {
    Engine e;
    GameObject* o = GameObject::Create("a");
    Ref<GameObject> r(o);
    EXPECT_TRUE(r);
    e.Destroy(o);
    e.Frame(1 / 60.f);
    EXPECT_FALSE(r);
}
