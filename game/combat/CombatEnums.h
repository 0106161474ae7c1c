// The game's state, characters, their animations and the enemy's behaviour.
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

// State of the game: the hub sets it, the fighters and the drawing act only in their own.
#define E_GAME_STATE_MEMBERS(X)                                                  \
    X(PAUSE, 0) /* only until the main scene's start-up has finished */          \
    X(DRAW, 1)                                                                   \
    X(BATTLE, 2) /* damage, enemy behaviour and the bonus timer run only here */ \
    X(END, 3)
INKDUEL_ENUM(E_GAME_STATE, E_GAME_STATE_MEMBERS)

#define E_CHARCTER_TYPE_MEMBERS(X) \
    X(PLAYER, 0)                   \
    X(ENEMY, 1)
INKDUEL_ENUM(E_CHARCTER_TYPE, E_CHARCTER_TYPE_MEMBERS)

// Bool parameters of a character's animator, by index into their names ("isIdle", "isMoveFoward", ...).
#define E_ANIMATION_TYPE_MEMBERS(X) \
    X(IDLE, 0)                      \
    X(ATTACK, 1)                    \
    X(MOVE_FOWARD, 2)               \
    X(MOVE_BACK, 3)                 \
    X(WIN, 4)                       \
    X(DEATH, 5)                     \
    X(MAX, 6)
INKDUEL_ENUM(E_ANIMATION_TYPE, E_ANIMATION_TYPE_MEMBERS)

#define E_MOVE_TYPE_MEMBERS(X)              \
    X(NONE, 0)                              \
    X(FOWARD, 1) /* towards the opponent */ \
    X(BACK, 2)
INKDUEL_ENUM(E_MOVE_TYPE, E_MOVE_TYPE_MEMBERS)

// Generic pattern a behaviour reports; C and D test range with twice the reach.
#define E_AI_TYPE_MEMBERS(X) \
    X(A, 0)                  \
    X(B, 1)                  \
    X(C, 2)                  \
    X(D, 3)
INKDUEL_ENUM(E_AI_TYPE, E_AI_TYPE_MEMBERS)

// Phase of a generic behaviour pattern.
#define E_ACTION_TYPE_MEMBERS(X) \
    X(UNATTACK, 0)               \
    X(DISTANCE_CHACK, 1)         \
    X(AI_ATTACK, 2)              \
    X(LIMIT_BACK, 3) /* reserved; the retreat is its own pattern */
INKDUEL_ENUM(E_ACTION_TYPE, E_ACTION_TYPE_MEMBERS)

// What the enemy does while not attacking; drawn at random below MAX.
#define E_UNATTACK_TYPE_MEMBERS(X) \
    X(ACTION_STOP, 0)              \
    X(ACTION_FORWARD, 1)           \
    X(ACTION_BACK, 2)              \
    X(MAX, 3)
INKDUEL_ENUM(E_UNATTACK_TYPE, E_UNATTACK_TYPE_MEMBERS)
