#include "engine/render/FontLines.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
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

bool In(std::u32string_view set, char32_t c) {
    for (char32_t s : set)
        if (s == c) return true;
    return false;
}

// A line never starts with these: closing marks, and the small kana and marks that lean on the one before.
constexpr std::u32string_view kClosing =
    U"。、，．・：；！？」』）】〕〉》〙〗〟’”ー…‥々〻ゝゞヽヾ"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"！），．：；？］｝｣､｡･ｰ!),.:;?]}";
// A line never ends with these: opening brackets and quotes.
constexpr std::u32string_view kOpening = U"「『（【〔〈《〘〖〝‘“（［｛｢([{";

}  // namespace

bool BreaksBetween(char32_t before, char32_t after) {
    if (!SetWithoutSpaces(before) && !SetWithoutSpaces(after)) return false;
    return !In(kClosing, after) && !In(kOpening, before);
}

std::vector<LinePiece> PiecesOf(const std::u32string& paragraph) {
    std::vector<LinePiece> pieces{{0, 0, false}};
    for (size_t i = 0; i < paragraph.size(); ++i) {
        if (paragraph[i] == U' ') {
            pieces.push_back({i + 1, 0, true});
            continue;
        }
        LinePiece& current = pieces.back();
        if (current.size > 0 && BreaksBetween(paragraph[i - 1], paragraph[i]))
            pieces.push_back({i, 0, false});
        ++pieces.back().size;
    }
    return pieces;
}

}  // namespace engine
