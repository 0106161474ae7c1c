// Every prop set as the player sees it on the drawing stage: no two props share screen space.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/data/DataManager.h"
#include "game/objects/WeaponParts.h"
#include "tests/game/drawing/DrawingFixture.h"

namespace drawing_test {
namespace {

// Projects the mesh bounds of each prop through the game camera and checks that the props of one
// accessory set keep apart on screen. The test builds a set, runs a frame, folds the projected
// bounds of every prop into one ScreenBox and compares the boxes in pairs. The boxes enclose
// projected bounds, not silhouettes, so props can fail here without sharing a pixel.
struct ScreenBox {
    // The limits start inverted so the first point folded in replaces them all; a box that gets no
    // point keeps a negative width and overlaps nothing.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    bool Overlaps(const ScreenBox& o) const {
        // Strict comparisons let boxes share an edge: x ranges 0 to 10 and 10 to 20 fail on 10 <
        // 10.
        return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
    }
};

class PropLayoutTest : public DrawingTest {
protected:
    // The screen rectangle of every mesh drawn for the prop, as the game camera projects it.
    ScreenBox OnScreen(const WeaponProp& prop) {
        ScreenBox box;
        const Camera* camera = Game().GetCamera(E_CAMERA_TYPE::GAME);
        for (MeshRenderer* r : prop.gameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->mesh) continue;
            MeshBounds b = r->mesh->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of corner picks max or min on one axis: 5 is binary 101, so max x, min
                // y, max z. A rotated mesh can have any corner outermost on screen, hence all
                // eight.
                Vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                           corner & 4 ? b.max.z : b.min.z};
                Vec3 s = camera->WorldToScreenPoint(r->transform().TransformPoint(local));
                box.minX = std::min(box.minX, s.x);
                box.maxX = std::max(box.maxX, s.x);
                box.minY = std::min(box.minY, s.y);
                box.maxY = std::max(box.maxY, s.y);
            }
        }
        return box;
    }
};

TEST_F(PropLayoutTest, NoTwoPropsOfAnySetOverlapOnScreen) {
    int sets = 0;
    for (const auto& row : DataManager::Instance()->tables().accessories.rows) {
        // The set as a retry builds it, on the weapon base it belongs to.
        Draw().CreateWeaponBase(row->index, row->baseWeaponType);
        Frames(1);
        std::vector<WeaponProp*> props = Draw().GetWeaponBase()->GetComponentsInChildren<WeaponProp>();
        ASSERT_GE(props.size(), 2u) << "set " << row->index;
        std::vector<ScreenBox> boxes;
        for (WeaponProp* p : props) boxes.push_back(OnScreen(*p));
        for (size_t a = 0; a < boxes.size(); ++a) {
            // A prop without meshes would slip through the overlap check, because its box is
            // inverted; the minimum width catches it.
            EXPECT_GT(boxes[a].maxX - boxes[a].minX, 10.f) << "set " << row->index << " prop " << a;
            for (size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].Overlaps(boxes[b]))
                    << "set " << row->index << ": props " << a << " and " << b << " overlap at ("
                    << boxes[a].minX << ", " << boxes[a].minY << ")-(" << boxes[a].maxX << ", "
                    << boxes[a].maxY << ") and (" << boxes[b].minX << ", " << boxes[b].minY << ")-("
                    << boxes[b].maxX << ", " << boxes[b].maxY << ")";
        }
        ++sets;
    }
    // Pins the number of table rows, so an empty table cannot pass by never entering the loop.
    EXPECT_EQ(sets, 19);
}

}  // namespace
}  // namespace drawing_test
