#pragma once

// Member names of the game's enumerations, for state dumps and logs: ToString(e), "" for a value with no
// member; ToInt(e) for the number.

#include <cstdint>
#include <type_traits>

#include "game/core/NestedEnums.h"

template <class E>
requires std::is_enum_v<E>
constexpr int32_t ToInt(E e) {
    return static_cast<int32_t>(e);
}

// ToString(e) of every enumeration comes with its list (the *Enums.h of its subsystem, NestedEnums.h).
