// The render tests' lines in several scripts (glyph_lines.csv: one row a text, one column a language),
// and the fonts that draw them: the display and body faces of the build's content, and the CJK faces
// the build cuts to this table.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FontFiles.h"
#include "engine/render/FontLines.h"
#include "tests/support/TestPaths.h"

namespace glyphtest {

// language -> its texts, in the table's order.
using Columns = std::map<std::string, std::vector<std::string>>;

// A small reader of quoted CSV fields ("" inside quotes is a quote).
inline std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quoted) {
            if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field += c;
            any = true;
        }
    }
    if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

inline Columns ReadLines() {
    auto rows = ReadCsv(inkduel_test::SourceDir() / "tests/engine/render/glyph_lines.csv");
    Columns columns;
    if (rows.empty()) return columns;
    for (size_t r = 1; r < rows.size(); ++r)
        for (size_t c = 1; c < rows[0].size() && c < rows[r].size(); ++c)
            columns[rows[0][c]].push_back(rows[r][c]);
    return columns;
}

inline std::u32string CharactersOf(const std::vector<std::string>& texts) {
    std::u32string all;
    for (const auto& t : texts) all += engine::DecodeUtf8(t);
    return all;
}

inline std::filesystem::path ContentFont(const char* name) {
    return inkduel_test::BinaryDir() / "content" / "fonts" / name;
}

// The cut face for a CJK or Cyrillic language; empty for the others, which the body face covers.
inline std::vector<std::filesystem::path> ScriptFaces(const std::string& language) {
    std::vector<std::filesystem::path> faces;
    std::string file = engine::ScriptFaceFile(language);
    std::filesystem::path path = inkduel_test::BinaryDir() / "test-content" / file;
    if (!file.empty() && std::filesystem::is_regular_file(path)) faces.push_back(path);
    return faces;
}

// The game's display face with the body face and the language's script face (in the renderer's order),
// baked for its texts.
inline std::unique_ptr<engine::Font> FontFor(const std::string& language, const Columns& columns) {
    std::vector<std::filesystem::path> faces = ScriptFaces(language);
    faces.insert(engine::ScriptFacesLead(language) ? faces.end() : faces.begin(),
                 ContentFont("DejaVuSans.ttf"));
    return engine::Font::Load(ContentFont("LeagueSpartan-Bold.otf"), faces,
                              CharactersOf(columns.at(language)));
}

}  // namespace glyphtest
