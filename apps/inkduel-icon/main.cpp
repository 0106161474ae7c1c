// Paints the web app's icons with the game's own picture painter: the sword of the weapon screens on
// the game's paper, one square PNG per size. Run by the web build: inkduel-icon OUT_DIR SIZE...
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/screens/Pictures.h"
#include "content/screens/ScreenKit.h"
#include "engine/render/Texture.h"

namespace {

// The picture over the paper with a margin, top row first as PNG has it (textures start at the bottom).
std::vector<uint8_t> IconPixels(int size) {
    const int inner = size * 3 / 4, margin = (size - inner) / 2;
    auto picture = content::screens::Paint(content::screens::WeaponPicture(0), inner);
    const engine::Color paper = content::screens::palette::paper;
    std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            engine::Color c = paper;
            int px = x - margin, py = y - margin;
            if (px >= 0 && py >= 0 && px < inner && py < inner) {
                engine::Color32 p = picture->pixels()[static_cast<size_t>(py) * inner + px];
                float a = p.a / 255.f;
                c = {paper.r + (p.r / 255.f - paper.r) * a, paper.g + (p.g / 255.f - paper.g) * a,
                     paper.b + (p.b / 255.f - paper.b) * a, 1};
            }
            uint8_t* out = &rgb[(static_cast<size_t>(size - 1 - y) * size + x) * 3];
            out[0] = static_cast<uint8_t>(std::floor(c.r * 255.f + 0.5f));
            out[1] = static_cast<uint8_t>(std::floor(c.g * 255.f + 0.5f));
            out[2] = static_cast<uint8_t>(std::floor(c.b * 255.f + 0.5f));
        }
    return rgb;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "ICON: usage: inkduel-icon OUT_DIR SIZE...\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::cerr << "ICON: size " << argv[i] << " is not between 16 and 1024\n";
            return 2;
        }
        std::string file = (dir / ("icon-" + std::to_string(size) + ".png")).string();
        std::vector<uint8_t> rgb = IconPixels(size);
        if (!stbi_write_png(file.c_str(), size, size, 3, rgb.data(), size * 3)) {
            std::cerr << "ICON: " << file << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
