// RenderModule: the engine's render phase. Each Render() builds this frame's RenderFrame from the
// cameras (by depth) and the UI overlay, then, when a GPU renderer has been created on a current
// GL context, draws it. Without a context it only builds, so engine and game tests need no GL.
// The UI adds its overlay either into overlay() before the render phase or from the fill callback,
// which runs at the start of the overlay build; overlay() is emptied after every Render.
// Offscreen (headless) the module may rasterize only frames whose pixels are read: every frame is
// still built, and the last one is drawn when the screen is read, or before a mesh or texture it
// draws changes or is freed, so a read sees exactly what drawing every frame would have shown. A read
// of part of the screen draws a frame that covers it only there; the frame stays pending for the rest.
// The module owns the font (loaded on first use) and the GPU renderer; the backend owns the
// context and must call DestroyGpuRenderer while that context is still current.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Modules.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/DrawWatch.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Engine;
class Font;
class GlRenderer;

struct RenderSettings {
    LightSettings light;
    // The display face every text is set in (empty: fonts/LeagueSpartan-Bold.otf of the platform's
    // content folder), and the body face for the characters it lacks (empty: fonts/DejaVuSans.ttf).
    std::filesystem::path fontPath;
    std::filesystem::path bodyFontPath;
    // Faces after the body face for the scripts both lack (a language's cut CJK face), or before it
    // (`scriptFontsFirst`: a face that draws a script the body face has in another weight), and the
    // characters beyond Latin-1 the texts use (a language's column of the string table), baked with Latin-1.
    std::vector<std::filesystem::path> scriptFontPaths;
    bool scriptFontsFirst = false;
    std::u32string textCharacters;
    // Samples per pixel a window or a browser canvas asks the platform for, where it offers them
    // (0 or 1: none); 4 smooths the 3D edges, and the sketch matching decides the same with it.
    int multisample = 4;
    // False: a software GL driver draws the window without multisampling, which costs it more than
    // the first frame is worth; hardware GL keeps `multisample`.
    bool multisampleOnSoftwareGl = true;
    // Rows of lit meshes that nearer closed convex meshes hide are not rasterized; the picture is
    // the same either way (off only to compare).
    bool cutHiddenMeshRows = true;
    // Effects that are drawn only, never played (pressed buttons, pop-ins, flashes, shakes): off, a
    // run draws its plain layout, to show that its state, events and widgets are the same without them.
    bool renderOnlyEffects = true;
    // Interface texts are drawn this many times their size where their boxes allow, and as large as
    // still fits where they do not (the larger-text option: 1.25).
    float textScale = 1;
};

enum class RasterMode {
    EveryFrame,         // a window: every frame is presented
    EveryFrameFlushed,  // offscreen, every frame drawn and flushed so no work queues up
    OnRead,             // offscreen, only frames whose pixels are read
};

class RenderModule final : public IRenderModule, private DrawWatcher {
public:
    explicit RenderModule(RenderSettings settings = {});
    ~RenderModule() override;

    void Render() override;

    DrawList2D& overlay() { return overlay_; }
    void SetOverlayFill(std::function<void(DrawList2D&)> fill) { overlayFill_ = std::move(fill); }
    RenderSettings& settings() { return settings_; }
    // What the last Render built.
    const RenderFrame& frame() const { return frame_; }
    // Null when the font cannot be read (logged once).
    const Font* font();
    // Starts making the font on a thread of its own from the faces and characters set now, so that
    // its first use, a frame or more later, finds it made; its lines are logged at that use. A change
    // of faces in between drops it. (In FontAside.cpp: a program that never calls it links no threads.)
    void LoadFontAside();
    // The font is made again, on its next use, from these faces and for these characters (a language
    // change); the texts laid out with the old one are laid out again.
    void SetTextFaces(std::vector<std::filesystem::path> scriptFontPaths, std::u32string textCharacters,
                      bool scriptFontsFirst = false);
    // The same for a language: its script faces the content folder has (FontFiles.h), and `textCharacters`
    // (the characters of its column of the string table).
    void SetTextLanguage(std::string_view language, std::u32string textCharacters);

    // A GL ES 2 context must be current; draws go to `framebuffer` (0: the window's).
    bool CreateGpuRenderer(uint32_t framebuffer = 0);
    void DestroyGpuRenderer();
    bool HasGpuRenderer() const { return gpu_ != nullptr; }
    // Compiles the GPU renderer's next program ahead of its first use (its context must be current);
    // true once all are built, or when there is no GPU renderer.
    bool BuildNextProgram();
    // `makeCurrent` makes the renderer's context current, for a frame drawn outside the frame.
    void SetRasterMode(RasterMode mode, std::function<void()> makeCurrent = {});
    RasterMode rasterMode() const { return rasterMode_; }
    // Frames the GPU renderer has drawn.
    int64_t rasterizedFrames() const { return rasterized_; }
    // Rows of lit meshes left out as hidden, summed over the mesh draws of rasterized frames.
    int64_t hiddenMeshRows() const;
    // Gives the GPU renderer, once created, what finds the rows of lit meshes that others hide.
    void SetMeshRows(FindMeshRows rows);
    // Builds only the frames that an end-of-frame wait may read (for runs nobody watches, such as
    // simulated players); any other frame is neither built nor drawn. Reading the screen after a frame
    // that was not built is a fault.
    void SetBuildOnlyReadFrames(bool on) { buildOnlyRead_ = on; }
    // The next frame is read after it ends (a screenshot): it is built even when nothing waits for it.
    void BuildNextFrame() { buildNext_ = true; }
    // Frames built so far.
    int64_t builtFrames() const { return built_; }
    void SetFramebuffer(uint32_t framebuffer) { framebuffer_ = framebuffer; }
    uint32_t framebuffer() const { return framebuffer_; }
    // A multisampled offscreen target: after each drawn frame `resolve` copies it into
    // `readFramebuffer`, which is where pixels are read from.
    void SetResolve(uint32_t readFramebuffer, std::function<void()> resolve) {
        readFramebuffer_ = readFramebuffer;
        resolve_ = std::move(resolve);
    }
    // The rendered screen, rows from the bottom; false without a GPU renderer. Parts of the
    // rectangle off the screen read as opaque white.
    bool ReadScreenPixels(int x, int y, int width, int height, std::vector<Color32>& out);

    // The current engine's render module, when it is one of these.
    static RenderModule* Find();

private:
    void ResolvePendingDraw() override;
    void Rasterize(const Rect* onlyPixels = nullptr);
    // Draws the pending frame where `part` (whole pixels) is read, unless that is drawn already.
    void DrawPendingPart(const Rect& part);
    void WatchFrame();
    void UnwatchFrame();

    RenderSettings settings_;
    DrawList2D overlay_;
    std::function<void(DrawList2D&)> overlayFill_;
    FrameBuilder builder_;
    RenderFrame frame_;
    RenderFrame spare_;  // the frame being built while the last one may still be drawn
    struct FontFaces {
        std::filesystem::path display;
        std::vector<std::filesystem::path> fallbacks;
        std::u32string characters;
    };
    FontFaces ChosenFaces() const;
    // A font being made elsewhere; taking it waits for it and logs what its making logged.
    class PendingFont {
    public:
        virtual ~PendingFont() = default;
        virtual std::unique_ptr<Font> Take() = 0;
    };
    class AsideFont;
    std::unique_ptr<Font> font_;
    bool fontTried_ = false;
    std::unique_ptr<PendingFont> fontAside_;  // null: none being made
    std::unique_ptr<GlRenderer> gpu_;
    uint32_t framebuffer_ = 0;
    uint32_t readFramebuffer_ = 0;
    std::function<void()> resolve_;
    RasterMode rasterMode_ = RasterMode::EveryFrame;
    std::function<void()> makeCurrent_;
    bool pending_ = false;           // frame_ is built but not drawn (or drawn only in drawnPart_)
    Rect drawnPart_;                 // width 0: nothing of the pending frame is drawn
    std::vector<Color32> readPart_;  // kept for the next read that reaches off the screen
    std::vector<DrawWatch*> watched_;
    int64_t rasterized_ = 0;
    bool buildNext_ = false;
    bool buildOnlyRead_ = false;
    bool lastSkipped_ = false;  // the last frame was not built
    int64_t built_ = 0;
};

}  // namespace engine
