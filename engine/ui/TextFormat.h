// Format: fills "{0}", "{1}", ... placeholders of a display text ("LEVEL {0}", "{0}%"). Numbers print
// as plain decimals (floats in their shortest form), bools as "True"/"False". A placeholder without an
// argument stays as written. No width or precision specifiers: the game's texts use none.
#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace format_detail {
template <class T>
std::string ToText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    } else if constexpr (std::is_enum_v<T>) {
        return ToText(static_cast<std::underlying_type_t<T>>(v));
    } else {
        return std::string(std::string_view(v));
    }
}
std::string Substitute(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace format_detail

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return format_detail::Substitute(pattern, {format_detail::ToText(args)...});
}

}  // namespace engine
