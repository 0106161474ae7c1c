/*
 * Copies a pattern from left to right in one pass, replacing numbered placeholders with their
 * arguments. Inserted text is not scanned again, so braces inside an argument stay.
 */
#include "engine/ui/TextFormat.h"

namespace engine::format_detail {

std::string Substitute(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                auto r = std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                // The number must reach the closing brace, so "{0x}" stays as written.
                if (r.ec == std::errc{} && r.ptr == pattern.data() + close && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace engine::format_detail
