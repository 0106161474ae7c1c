// FontFiles: the names the build gives the faces it cuts for a language's script (content/CMakeLists.txt
// and web/Web.cmake make them), relative to the content folder.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The faces a language's texts may need beyond the display and body faces, those of them a tree has:
// "fonts/NotoSansCJK-ja.otf" for Japanese, Korean ("ko") and Simplified Chinese ("zh-CN"), and
// "fonts/DejaVuSans-ru.ttf" (any language) where the body face is cut to Latin-1, as on the page.
inline std::vector<std::string> ScriptFaceFiles(std::string_view language) {
    std::vector<std::string> files;
    if (language == "ja" || language == "ko" || language == "zh-CN")
        files.push_back("fonts/NotoSansCJK-" + std::string(language) + ".otf");
    else if (!language.empty())
        files.push_back("fonts/DejaVuSans-" + std::string(language) + ".ttf");
    return files;
}

}  // namespace engine
