// Outside JSON (the save, settings, configuration, scripts) is parsed only within a nesting bound: the
// writer and the readers of a parsed value recurse, so a deeply nested file could exhaust the stack.
#pragma once
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in `text` lies deeper than `maxDepth`; brackets inside strings do not count.
bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// `text` parsed as `Json`, or a discarded value when it does not parse or nests deeper than `maxDepth`.
template <class Json>
Json ParseBoundedJson(std::string_view text, int maxDepth = kMaxJsonDepth) {
    if (!JsonNestingWithin(text, maxDepth)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

}  // namespace engine
