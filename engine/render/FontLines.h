// FontLines: the text side of Font, without faces: UTF-8 to code points, and a paragraph cut into
// lines that fit a width. Lines break at spaces (the space is dropped) and, in Chinese, Japanese and
// Korean, between characters, never before closing punctuation (。、」！？ and the like) nor after an
// opening bracket (「 and the like).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A byte that starts no valid sequence reads as '?'.
std::u32string DecodeUtf8(std::string_view text);

// Whether a line may break between `before` and `after` with no space between them.
bool BreaksBetween(char32_t before, char32_t after);

// The stretches of a paragraph between the places a line may part; one after a space is joined to the
// one before by it, the others by nothing. Never empty.
struct LinePiece {
    size_t at, size;
    bool afterSpace;
};
std::vector<LinePiece> PiecesOf(const std::u32string& paragraph);

// Lines at '\n' and, when maxWidth > 0, where a line would run past it (`width` measures a line); a
// piece that alone is wider than maxWidth keeps a line of its own.
template <class WidthFn>
std::vector<std::u32string> BreakLines(const std::u32string& text, float maxWidth, WidthFn width) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (maxWidth <= 0 || width(para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::vector<LinePiece> pieces = PiecesOf(para);
            std::u32string line = para.substr(pieces[0].at, pieces[0].size);
            for (size_t i = 1; i < pieces.size(); ++i) {
                std::u32string piece = para.substr(pieces[i].at, pieces[i].size);
                std::u32string trial =
                    line.empty() ? piece : line + (pieces[i].afterSpace ? U" " : U"") + piece;
                if (!line.empty() && width(trial) > maxWidth) {
                    lines.push_back(line);
                    line = piece;
                } else {
                    line = trial;
                }
            }
            lines.push_back(line);
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
