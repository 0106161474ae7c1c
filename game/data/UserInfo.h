// Placeholder until the data layer lands.
#pragma once
#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

class UserInfo {
public:
    void InitUserInfo() {}
    int CurrentStage() const { return stage; }
    int CurrentTryCount() const { return tryCount; }
    int Fever() const { return fever; }
    int StackDrawCount() const { return drawCount; }
    void SetStackDrawCount(int v) { drawCount = v; }
    int StackBattleCount() const { return battleCount; }
    void SetStackBattleCount(int v) { battleCount = v; }
    E_PLAYER_TYPE GetEquipSkin() const { return E_PLAYER_TYPE::C0; }
    void SaveData() {}
    nlohmann::ordered_json ToDumpJson() const { return {{"stage", stage}, {"tryCount", tryCount}}; }
    int stage = 1, tryCount = 0, fever = 0, drawCount = 0, battleCount = 0;
};
