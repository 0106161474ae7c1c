#include "engine/render/FontLines.h"

#include <algorithm>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

// Scripts set without spaces between words, where any two characters may part.
bool SetWithoutSpaces(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
           (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // ideographs beyond the basic plane
}

// A line never starts with these: closing marks, and the small kana and marks that lean on the one before.
bool NeverStartsALine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"。、，．・：；！？」』）】〕〉》〙〗〟’”ー…‥々〻ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"！），．：；？］｝｣､｡･ｰ!),.:;?]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

// A line never ends with these: opening brackets and quotes.
bool NeverEndsALine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（【〔〈《〘〖〝‘“（［｛｢([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

struct Piece {
    std::u32string text;
    bool afterSpace;  // joined to the piece before by a space, else by nothing
};

// The paragraph as the pieces between break points.
std::vector<Piece> Pieces(const std::u32string& para) {
    std::vector<Piece> pieces{{U"", false}};
    for (size_t i = 0; i < para.size(); ++i) {
        char32_t c = para[i];
        if (c == U' ') {
            pieces.push_back({U"", true});
            continue;
        }
        std::u32string& current = pieces.back().text;
        if (!current.empty() && BreaksBetween(current.back(), c)) pieces.push_back({U"", false});
        pieces.back().text.push_back(c);
    }
    return pieces;
}

}  // namespace

bool BreaksBetween(char32_t before, char32_t after) {
    if (!SetWithoutSpaces(before) && !SetWithoutSpaces(after)) return false;
    return !NeverStartsALine(after) && !NeverEndsALine(before);
}

std::vector<std::u32string> BreakLines(const std::u32string& text, float maxWidth,
                                       const std::function<float(const std::u32string&)>& width) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (maxWidth <= 0 || width(para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::vector<Piece> pieces = Pieces(para);
            std::u32string line = pieces.front().text;
            for (size_t i = 1; i < pieces.size(); ++i) {
                const Piece& p = pieces[i];
                std::u32string trial = line.empty() ? p.text : line + (p.afterSpace ? U" " : U"") + p.text;
                if (!line.empty() && width(trial) > maxWidth) {
                    lines.push_back(line);
                    line = p.text;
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
