// FontFiles: the names the build gives the faces it cuts for a language's script (content/CMakeLists.txt
// and web/Web.cmake make them), relative to the content folder.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// The face a language's texts may need beyond the display and body faces, where a tree has it:
// "fonts/NotoSansCJK-ja.otf" for Japanese, Korean ("ko") and Simplified Chinese ("zh-CN"),
// "fonts/DejaVuSansBold-ru.ttf" for Russian, and "fonts/DejaVuSans-tr.ttf" (any other language) where the
// body face is cut to Latin-1, as on the page; empty for no language.
inline std::string ScriptFaceFile(std::string_view language) {
    if (language.empty()) return {};
    std::string name(language);
    if (language == "ja" || language == "ko" || language == "zh-CN")
        return "fonts/NotoSansCJK-" + name + ".otf";
    return (language == "ru" ? "fonts/DejaVuSansBold-" : "fonts/DejaVuSans-") + name + ".ttf";
}

// Whether the language's script faces come before the body face: the bold Cyrillic face draws Russian's
// letters in place of the regular body face's, which has them too, so Russian is as heavy as the bold
// display face beside it.
inline bool ScriptFacesLead(std::string_view language) {
    return language == "ru";
}

}  // namespace engine
