// compare_screens: compares two folders of PNG screenshots of the same names, pixel by pixel, and
// prints for each file how many pixels differ by more than a channel tolerance. Exits 1 when a file
// is missing, differs in size, or has more differing pixels than allowed.
//   compare_screens OLD_DIR NEW_DIR [--tolerance T] [--max-pixels N] [--diff-dir DIR]
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pixels are packed RGB, three bytes each with no padding between rows. stb_image allocates the
// buffer, so stbi_image_free has to release it; a null pointer means nothing was loaded.
struct Image {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
};

Image Load(const fs::path& p) {
    Image img;
    int channels = 0;
    // The last argument asks for three channels whatever the PNG holds, so alpha takes no part in
    // the comparison and the loops below can step by three bytes. An unreadable file leaves the
    // pointer null, which main tests before touching pixels.
    img.data.reset(stbi_load(p.c_str(), &img.w, &img.h, &channels, 3));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: compare_screens OLD_DIR NEW_DIR [--tolerance T] [--max-pixels N] [--diff-dir DIR]\n");
        return 2;
    }
    fs::path oldDir = argv[1], newDir = argv[2], diffDir;
    int tolerance = 8, maxPixels = 20;
    // Options come in name and value pairs; a last name without a value ends the loop unread.
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--tolerance")
            tolerance = std::atoi(argv[i + 1]);
        else if (a == "--max-pixels")
            maxPixels = std::atoi(argv[i + 1]);
        else if (a == "--diff-dir")
            diffDir = argv[i + 1];
    }
    std::vector<fs::path> files;
    // The old folder sets the list, so a screenshot found only in the new folder is not reported.
    for (const auto& e : fs::directory_iterator(oldDir))
        if (e.path().extension() == ".png") files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    if (!diffDir.empty()) fs::create_directories(diffDir);
    // An old folder without PNGs fails the run, since nothing was compared.
    bool ok = !files.empty();
    for (const fs::path& name : files) {
        Image a = Load(oldDir / name), b = Load(newDir / name);
        if (!a.data || !b.data || a.w != b.w || a.h != b.h) {
            std::printf("%-40s missing or of another size\n", name.c_str());
            ok = false;
            continue;
        }
        int differing = 0, worst = 0;
        std::vector<unsigned char> marks(static_cast<size_t>(a.w) * a.h * 3, 0);
        for (size_t i = 0; i < static_cast<size_t>(a.w) * a.h; ++i) {
            int d = 0;
            // A pixel's difference is that of its worst channel: (100, 50, 50) against (109, 52,
            // 50) gives 9, which counts at the default tolerance of 8, while 8 itself would not.
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(a.data.get()[i * 3 + c] - b.data.get()[i * 3 + c]));
            worst = std::max(worst, d);
            if (d > tolerance) {
                ++differing;
                marks[i * 3] = 255;
            } else {
                // Matching pixels keep a third of the old green, a dim backdrop that shows where
                // the red marks lie.
                marks[i * 3 + 1] = static_cast<unsigned char>(a.data.get()[i * 3 + 1] / 3);
            }
        }
        bool fine = differing <= maxPixels;
        ok = ok && fine;
        std::printf("%-40s %7d pixels differ by more than %d (largest difference %d)%s\n", name.c_str(),
                    differing, tolerance, worst, fine ? "" : "  <-- too many");
        // Written for files that pass too, as long as one pixel is over the tolerance.
        if (!diffDir.empty() && differing > 0)
            stbi_write_png((diffDir / name).c_str(), a.w, a.h, 3, marks.data(), a.w * 3);
    }
    return ok ? 0 : 1;
}
