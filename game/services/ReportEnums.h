// Advertising and the analytics reports.
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

// Why a rewarded video is showing; remembered until the reward arrives.
#define E_ADS_REWARD_TYPE_MEMBERS(X) \
    X(SKIN_POPUP, 0)                 \
    X(STAGE_CLEAR, 1)                \
    X(STAGE_CLEAR_BONUS, 2)
INKDUEL_ENUM(E_ADS_REWARD_TYPE, E_ADS_REWARD_TYPE_MEMBERS)

#define E_INTERSTITIAL_TYPE_MEMBERS(X) \
    X(GAME_END, 0)                     \
    X(DEATH, 1)
INKDUEL_ENUM(E_INTERSTITIAL_TYPE, E_INTERSTITIAL_TYPE_MEMBERS)

// Ad format as analytics spells it.
#define E_ADS_GUBUN_MEMBERS(X) \
    X(IS, 0)                   \
    X(RV, 1)                   \
    X(BA, 2)
INKDUEL_ENUM(E_ADS_GUBUN, E_ADS_GUBUN_MEMBERS)

#define E_ADS_STATE_MEMBERS(X)                        \
    X(VIEW, 0) /* a rewarded-video offer was shown */ \
    X(IMPS, 1)                                        \
    X(IMPS_FAIL, 2) /* wanted, but nothing was loaded */
INKDUEL_ENUM(E_ADS_STATE, E_ADS_STATE_MEMBERS)

#define E_ADS_PLACEMENT_TYPE_MEMBERS(X) \
    X(IS_GAME_END, 0)                   \
    X(IS_DEATH, 1)                      \
    X(RV_COLLECTION_COIN, 2)            \
    X(RV_RESULT_COIN, 3)                \
    X(RV_RESULT_BONUS_COIN, 4)          \
    X(BA_INGAME, 5)                     \
    X(BA_HOME, 6)                       \
    X(BA_RESULT, 7)
INKDUEL_ENUM(E_ADS_PLACEMENT_TYPE, E_ADS_PLACEMENT_TYPE_MEMBERS)

#define E_DRAW_TYPE_MEMBERS(X) \
    X(NORMAL, 0)               \
    X(POWER, 1)
INKDUEL_ENUM(E_DRAW_TYPE, E_DRAW_TYPE_MEMBERS)

// How the drawing screen was left.
#define E_DRAW_END_TYPE_MEMBERS(X) \
    X(FIGHT, 0)                    \
    X(BACK, 1)
INKDUEL_ENUM(E_DRAW_END_TYPE, E_DRAW_END_TYPE_MEMBERS)

#define E_STAGE_END_TYPE_MEMBERS(X) \
    X(WIN, 0)                       \
    X(FAIL, 1)                      \
    X(BACK, 2) /* home button during the battle */
INKDUEL_ENUM(E_STAGE_END_TYPE, E_STAGE_END_TYPE_MEMBERS)

// Its value doubles as the "is bonus stage" flag, so BONUS must stay 1.
#define E_MODE_TYPE_MEMBERS(X) \
    X(MAIN, 0)                 \
    X(BONUS, 1)
INKDUEL_ENUM(E_MODE_TYPE, E_MODE_TYPE_MEMBERS)

// Milestones reported once per installation.
#define E_TUTORIAL_TYPE_MEMBERS(X) \
    X(DRAW_START, 0)               \
    X(DRAW_END, 1)                 \
    X(STAGE_START, 2)              \
    X(STAGE_END, 3)
INKDUEL_ENUM(E_TUTORIAL_TYPE, E_TUTORIAL_TYPE_MEMBERS)

// Only CONTENT_BUTTON is ever reported.
#define E_ACTIVITY_TYPE_MEMBERS(X) \
    X(RATING_POPUP, 0)             \
    X(IAP_CLICK, 1)                \
    X(CONTENT_BUTTON, 2)
INKDUEL_ENUM(E_ACTIVITY_TYPE, E_ACTIVITY_TYPE_MEMBERS)

// What was done with the skin collection.
#define E_CONTENT_BUTTON_ACTION_TYPE_MEMBERS(X) \
    X(OEPN, 0)                                  \
    X(CLOSE, 1)                                 \
    X(CLICK, 2)
INKDUEL_ENUM(E_CONTENT_BUTTON_ACTION_TYPE, E_CONTENT_BUTTON_ACTION_TYPE_MEMBERS)
