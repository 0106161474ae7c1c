// DuelPart: the game manager's state of the duel — the stage being played, where the game is in it, the
// two fighters and the boss backdrop (GameManager.cpp, GameManagerDuel.cpp). The manager holds it
// privately and answers for it.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/hub/HubEnums.h"

class Player;
class Enemy;
struct StageData;

struct DuelPart {
    E_GAME_STATE gameState = E_GAME_STATE::PAUSE;
    const StageData* stageData = nullptr;
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<Player> player;  // found on playerObject when first asked for
    engine::Ref<engine::GameObject> enemyObject;
    engine::Ref<Enemy> enemy;  // found on enemyObject when first asked for
    engine::Ref<engine::GameObject> bossBG;
};
