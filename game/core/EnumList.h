// One list per enumeration: `#define E_X_MEMBERS(X) X(NAME, value) ...` gives both the members and their
// names, so a member added to the list shows up in dumps and logs with no second table to keep in step.
// INKDUEL_ENUM declares a game-wide enumeration and its ToString; INKDUEL_NESTED_ENUM does the same
// inside a struct (ToString is then found through the enumeration's type).
#pragma once
#include <cstddef>
#include <cstdint>

template <class E>
struct EnumName {
    E value;
    const char* name;
};

// Linear scan: the lists are tiny, and the first match wins should two members ever share a value.
// A value with no member gives "".
template <class E, std::size_t Count>
constexpr const char* FindEnumName(const EnumName<E> (&names)[Count], E v) {
    for (const auto& entry : names)
        if (entry.value == v) return entry.name;
    return "";
}

#define INKDUEL_ENUM_MEMBER(member, number) member = (number),
// A member name cannot take parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define INKDUEL_ENUM_NAME(member, number) {E::member, #member},

#define INKDUEL_ENUM_NAMES_BODY(Type, MEMBERS)                                \
    {                                                                         \
        using E = Type;                                                       \
        static constexpr EnumName<E> kNames[] = {MEMBERS(INKDUEL_ENUM_NAME)}; \
        return FindEnumName(kNames, v);                                       \
    }

#define INKDUEL_ENUM(Type, MEMBERS)                             \
    enum class Type : int32_t { MEMBERS(INKDUEL_ENUM_MEMBER) }; \
    inline const char* ToString(Type v) INKDUEL_ENUM_NAMES_BODY(Type, MEMBERS)

#define INKDUEL_NESTED_ENUM(Type, MEMBERS)                      \
    enum class Type : int32_t { MEMBERS(INKDUEL_ENUM_MEMBER) }; \
    friend const char* ToString(Type v) INKDUEL_ENUM_NAMES_BODY(Type, MEMBERS)
