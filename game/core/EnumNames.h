#pragma once

// Member names of the game's enumerations, for state dumps and logs. A value with no member gives "".

#include <cstdint>
#include <type_traits>

#include "game/core/Enums.h"
#include "game/core/NestedEnums.h"

template <class E>
requires std::is_enum_v<E>
constexpr int32_t ToInt(E e) {
    return static_cast<int32_t>(e);
}

const char* ToString(E_GAME_STATE v);
const char* ToString(E_SCENE_TYPE v);
const char* ToString(E_CAMERA_TYPE v);
const char* ToString(E_GAME_LAYER v);
const char* ToString(E_POPUP_TYPE v);
const char* ToString(E_MAIN_LAYER_TYPE v);
const char* ToString(E_LAYER_TYPE v);
const char* ToString(E_TEXT_EFFECT v);
const char* ToString(E_BGM v);
const char* ToString(E_SFX v);
const char* ToString(E_TABLE_STAGE_TYPE v);
const char* ToString(E_STAGE_TYPE v);
const char* ToString(E_ENVIRONMENT_TYPE v);
const char* ToString(E_SKY_TYPE v);
const char* ToString(E_UPGRADE_TYPE v);
const char* ToString(E_SKIN_STAT_TYPE v);
const char* ToString(E_CHARCTER_TYPE v);
const char* ToString(E_PLAYER_TYPE v);
const char* ToString(E_ENEMY_TYPE v);
const char* ToString(E_ANIMATION_TYPE v);
const char* ToString(E_MOVE_TYPE v);
const char* ToString(E_WEAPON_BASE_TYPE v);
const char* ToString(E_ENEMY_ACTION_TYPE v);
const char* ToString(E_AI_TYPE v);
const char* ToString(E_ACTION_TYPE v);
const char* ToString(E_UNATTACK_TYPE v);
const char* ToString(E_SKETCH_TYPE v);
const char* ToString(E_SKETCH_EFFECT_TYPE v);
const char* ToString(E_UTILITY_TYPE v);
const char* ToString(E_EFFECT_TYPE v);
const char* ToString(E_ADS_REWARD_TYPE v);
const char* ToString(E_INTERSTITIAL_TYPE v);
const char* ToString(E_ADS_GUBUN v);
const char* ToString(E_ADS_STATE v);
const char* ToString(E_ADS_PLACEMENT_TYPE v);
const char* ToString(E_DRAW_TYPE v);
const char* ToString(E_DRAW_END_TYPE v);
const char* ToString(E_STAGE_END_TYPE v);
const char* ToString(E_MODE_TYPE v);
const char* ToString(E_TUTORIAL_TYPE v);
const char* ToString(E_ASSET_TYPE v);
const char* ToString(E_ASSET_ACTION_TYPE v);
const char* ToString(E_ITEM_TYPE v);
const char* ToString(E_ACTIVITY_TYPE v);
const char* ToString(E_CONTENT_BUTTON_ACTION_TYPE v);

// Class-owned enumerations.
const char* ToString(PopupInGame_Enums::E_STAGE_PROGRESS_TYPE v);
const char* ToString(EnemyActionA_Enums::E_A_ACTION_TYPE v);
const char* ToString(EnemyActionB_Enums::E_B_ACTION_TYPE v);
const char* ToString(EnemyActionC_Enums::E_C_ACTION_TYPE v);
const char* ToString(EnemyActionD_Enums::E_D_ACTION_TYPE v);
const char* ToString(EnemyActionHold2_Enums::E_MOVE_DIR_TYPE v);
