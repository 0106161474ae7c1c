/*
 * Pins down how layer names, indices and bit masks convert into one another, bad input included.
 * An unknown name gives -1, and an unnamed or out-of-range index gives an empty name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Layers.h"

namespace {

using namespace engine;

TEST(LayerMask, NamesAndIndices) {
    struct {
        const char* name;
        int layer;
    } named[] = {{"Default", 0}, {"UI", 5}, {"Weapon", 8}, {"WeaponProp", 9}, {"SketchCollider", 10}};
    for (const auto& n : named) {
        EXPECT_EQ(LayerMask::NameToLayer(n.name), n.layer) << n.name;
        EXPECT_EQ(LayerMask::LayerToName(n.layer), n.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("weapon"), -1) << "names are case sensitive";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

// Layer n contributes 1 << n, so 8 gives 256 and 9 gives 512. Bits are combined with or, so a
// repeated name changes nothing, and an unknown name adds no bit.
TEST(LayerMask, GetMaskSetsOneBitPerKnownName) {
    EXPECT_EQ(LayerMask::GetMask("Weapon"), 256);
    EXPECT_EQ(LayerMask::GetMask("Weapon", "WeaponProp"), 256 | 512);
    EXPECT_EQ(LayerMask::GetMask("WeaponProp", "WeaponProp"), 512);
    EXPECT_EQ(LayerMask::GetMask("SketchCollider", "NoSuchLayer"), 1 << 10);
    EXPECT_EQ(LayerMask::GetMask("NoSuchLayer"), 0);
    EXPECT_EQ(LayerMask::GetMask(), 0);
    std::string owned = "Default";
    EXPECT_EQ(LayerMask::GetMask(owned), 1);
}

}  // namespace
