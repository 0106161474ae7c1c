// IDrawHost: what the drawing asks of the game around it: the duel's (IDuelHost), and its cameras, the
// power drawing, the weapon built from the lines, and the scene's drawing as the hub holds it. The hub
// implements it and sets how it is found, so the drawing needs none of the hub's headers.
#pragma once
#include "game/combat/DuelHost.h"
#include "game/data/TableEnums.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine
class DrawLine;

class IDrawHost : public IDuelHost {
public:
    virtual engine::Camera* GameCamera() const = 0;
    virtual engine::Camera* DrawCamera() const = 0;
    // The scene's drawing the hub was given; none before the scene hands it over.
    virtual DrawLine* drawLine() const = 0;

    virtual bool IsSketch() const = 0;
    virtual void CreateSketch(E_WEAPON_BASE_TYPE weaponType) = 0;
    virtual void DrawStart() = 0;
    virtual void DrawScreenShot() = 0;
    virtual void CompareSketchTex(const engine::Texture* drawTex) = 0;

    virtual void SetPlayer(int linkCount) = 0;
    virtual void ObjectDestroy(engine::GameObject* destroyObject) = 0;
    virtual void OutlineSetting(engine::GameObject* target, float width) = 0;
    virtual void SetWeaponBaseLink(engine::GameObject* target) = 0;
    virtual void SetPropLink(engine::GameObject* target, bool on) = 0;

    // Finds the live host; set by the hub, none before the first game manager exists.
    static inline IDrawHost* (*find)() = nullptr;
    // The live host, or none (outside the game scene: tools, tests, a scene being torn down).
    static IDrawHost* Current() { return find ? find() : nullptr; }
};
