// DrawLine: the drawing area — strokes, ink, links to the weapon base and props. The drawing issue fills
// it in; until then these are the operations the stage life cycle calls, as hooks.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/Enums.h"

class DrawLine : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(DrawLine)
    void CreateWeaponBase() {}   // hook: places the stage's weapon base and props in the drawing area
    void DestroyWeaponBase() {}  // hook: removes the drawing area's weapon base
    void DestroySketch() {}      // hook: removes the power drawing's sketch picture
    void SetDrawBG(bool show) { drawBGShown = show; }  // hook: shows or hides the drawing background
    void ResetLineDraw() {}      // hook: clears the strokes and refills the ink
    // hooks: what the reports read of the drawing
    int GetAccID() const { return 0; }                        // the accessory set's propId
    std::vector<int> GetPropIndex() const { return {}; }      // propIndex of each linked prop
    int GetlinkPropCount() const { return 0; }
    bool IsWeaponBaseLink() const { return false; }
    // hooks: the main screen's fever toggle
    void ShowWeaponProp(bool show) { weaponPropShown = show; }  // hook: shows or hides the props
    void CreateWeaponBase(int propIndex, E_WEAPON_BASE_TYPE type) { (void)propIndex, (void)type; }  // hook
    void CreateWeaponBasePreview(E_WEAPON_BASE_TYPE type) { (void)type; }  // hook: a sketch's base kind
    int GetWeaponPropIndex() const { return 0; }  // hook: the current prop arrangement
    bool weaponPropShown = true;
    bool drawBGShown = true;
};
