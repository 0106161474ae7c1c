// FontLines: the text side of Font, without faces: UTF-8 to code points, and a paragraph cut into
// lines that fit a width. Lines break at spaces (the space is dropped) and, in Chinese, Japanese and
// Korean, between characters, never before closing punctuation (。、」！？ and the like) nor after an
// opening bracket (「 and the like).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A byte that starts no valid sequence reads as '?'.
std::u32string DecodeUtf8(std::string_view text);

// Whether a line may break between `before` and `after` with no space between them.
bool BreaksBetween(char32_t before, char32_t after);

// Lines at '\n' and, when maxWidth > 0, where a line would run past it; a piece that alone is wider
// than maxWidth keeps a line of its own.
std::vector<std::u32string> BreakLines(const std::u32string& text, float maxWidth,
                                       const std::function<float(const std::u32string&)>& width);

}  // namespace engine
