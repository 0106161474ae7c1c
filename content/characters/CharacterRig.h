// The fighters' shared rig: a low-poly figure of primitives whose bones are child objects animated by
// the shared animator controller, the named hand and summon points, the HP bar with its clips, the
// narrow body collider and the rigid body on the root. Skins and enemies differ only in colours,
// proportions and an accessory. Templates built here belong to the engine's template store.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/render/Material.h"

namespace content {

enum class RigKind { Player, PlayerPreview, Enemy };

struct FigureDesc {
    std::string name = "Figure";
    RigKind kind = RigKind::Player;
    engine::Color skin{0.98f, 0.8f, 0.64f};
    engine::Color shirt{0.2f, 0.5f, 0.9f};
    engine::Color pants{0.2f, 0.2f, 0.3f};
    engine::Color accent{0.9f, 0.2f, 0.2f};
    float bodyWidth = 0.6f;  // torso width
    float headRadius = 0.3f;
    std::shared_ptr<const engine::AnimatorController> controller{};
    // Adds the hat or accessory under the head (or anything else) once the bones exist.
    std::function<void(engine::GameObject& head, const FigureDesc&)> accessory{};
};

// A lit skin material: the tint property the hit blink writes is the one drawn.
std::shared_ptr<engine::Material> SkinMaterial(engine::Color c);
// A plain unlit material for bars and labels.
std::shared_ptr<engine::Material> FlatMaterial(engine::Color c);

// Adds a mesh part (a primitive chosen by `shape`) to `bone` with its own skinned renderer.
enum class PartShape { Box, Sphere, Capsule, Cylinder, Cone };
engine::GameObject* AddPart(engine::GameObject& bone, const std::string& name, PartShape shape,
                            engine::Vec3 size, engine::Vec3 localPos, engine::Color color,
                            engine::Vec3 euler = {});

engine::GameObject* BuildFigure(const FigureDesc& desc);

}  // namespace content
