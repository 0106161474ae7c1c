// IDuelHost: what the fighters (and the drawing beside them) ask of the game around them: its state, the
// stage, the profile, the two fighters and whether the drawn weapon holds to its base; and what they tell
// it: the duel's end and a hit to feel. The hub implements it and sets how it is found, so combat needs
// none of the hub's headers.
#pragma once
#include "engine/core/Vec.h"
#include "game/combat/CombatEnums.h"

namespace engine {
class GameObject;
}
class Enemy;
class Player;
class UserInfo;
struct StageData;

class IDuelHost {
public:
    virtual ~IDuelHost() = default;

    virtual E_GAME_STATE GetGameState() const = 0;
    virtual void SetGameState(E_GAME_STATE state) = 0;
    // The stage being played; none before the tables are read.
    virtual const StageData* stageData() const = 0;
    virtual bool IsPerfect() = 0;
    virtual bool IsWeaponSummon() const = 0;
    virtual void SetVibrate() = 0;

    virtual Player* GetPlayer() = 0;
    virtual Enemy* GetEnemy() = 0;
    virtual engine::GameObject* GetPlayerObject() const = 0;
    virtual engine::Vec3 GetPlayerPos() const = 0;
    virtual engine::Vec3 GetEnemyPos() const = 0;
    virtual UserInfo& UserData() = 0;
    // The scene's drawing holds a line linked to the weapon base; false without a drawing.
    virtual bool IsWeaponBaseLink() const = 0;

    // Finds the live host; set by the hub, none before the first game manager exists.
    static inline IDuelHost* (*find)() = nullptr;
    // The live host, or none (outside the game scene: tools, tests, a scene being torn down).
    static IDuelHost* Current() { return find ? find() : nullptr; }
};
