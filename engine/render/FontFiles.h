// FontFiles: the names the build gives the faces it cuts for a language's script (content/CMakeLists.txt
// and web/Web.cmake make them), relative to the content folder.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The faces a language's texts may need beyond the display and body faces, those of them a tree has:
// "fonts/NotoSansCJK-ja.otf" for Japanese, Korean ("ko") and Simplified Chinese ("zh-CN"),
// "fonts/DejaVuSansBold-ru.ttf" for Russian, and "fonts/DejaVuSans-tr.ttf" (any other language) where the
// body face is cut to Latin-1, as on the page.
inline std::vector<std::string> ScriptFaceFiles(std::string_view language) {
    std::vector<std::string> files;
    if (language == "ja" || language == "ko" || language == "zh-CN")
        files.push_back("fonts/NotoSansCJK-" + std::string(language) + ".otf");
    else if (language == "ru")
        files.push_back("fonts/DejaVuSansBold-ru.ttf");
    else if (!language.empty())
        files.push_back("fonts/DejaVuSans-" + std::string(language) + ".ttf");
    return files;
}

// Whether the language's script faces come before the body face: the bold Cyrillic face draws Russian's
// letters in place of the regular body face's, which has them too, so Russian is as heavy as the bold
// display face beside it.
inline bool ScriptFacesLead(std::string_view language) {
    return language == "ru";
}

}  // namespace engine
