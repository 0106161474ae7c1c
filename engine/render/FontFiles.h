// FontFiles: the names the build gives the faces it cuts for a language's script (content/CMakeLists.txt
// and web/Web.cmake make them), relative to the content folder.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// "fonts/NotoSansCJK-ja.otf" for Japanese, Korean ("ko") and Simplified Chinese ("zh-CN"); empty for the
// languages the display and body faces cover.
inline std::string ScriptFaceFile(std::string_view language) {
    if (language == "ja" || language == "ko" || language == "zh-CN")
        return "fonts/NotoSansCJK-" + std::string(language) + ".otf";
    return {};
}

}  // namespace engine
