/*
 * Builds each frame on the CPU, then draws it at once, holds it pending until something needs its
 * pixels, or skips it altogether. Render fills spare_ and swaps it with frame_, so the last frame
 * can still be drawn after the new one is known. A pending frame puts a watch on its meshes and
 * textures; a change to one of them, a screen read or a switch of raster mode leads to
 * ResolvePendingDraw, which draws it. The flags pending_, drawnPart_ and the list watched_
 * describe that one frame and are reset together when it is drawn or dropped.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Font.h"
#include "engine/render/FontFiles.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

RenderModule::RenderModule(RenderSettings settings) : settings_(std::move(settings)) {}

// Watches live in meshes and textures that may outlast this module, so they must not keep pointing
// at it.
RenderModule::~RenderModule() {
    UnwatchFrame();
}

RenderModule::FontFaces RenderModule::ChosenFaces() const {
    FontFaces faces{settings_.fontPath, {}, settings_.textCharacters};
    std::filesystem::path body = settings_.bodyFontPath;
    if (faces.display.empty() && Engine::HasCurrent())
        faces.display = Engine::Current().platform().ContentPath("fonts/LeagueSpartan-Bold.otf");
    if (body.empty() && Engine::HasCurrent())
        body = Engine::Current().platform().ContentPath("fonts/DejaVuSans.ttf");
    // The body face goes in exactly once, before or after the script faces. With script faces A
    // and B the fallbacks are body, A, B, or A, B, body when scriptFontsFirst is set.
    if (!settings_.scriptFontsFirst) faces.fallbacks.push_back(body);
    for (const auto& face : settings_.scriptFontPaths) faces.fallbacks.push_back(face);
    if (settings_.scriptFontsFirst) faces.fallbacks.push_back(body);
    return faces;
}

const Font* RenderModule::font() {
    if (!fontTried_) {
        // Set before loading, so a font that fails to load stays null and is not tried again on
        // every call; SetTextFaces clears it.
        fontTried_ = true;
        if (fontAside_) {
            font_ = fontAside_->Take();
            fontAside_.reset();
        } else {
            FontFaces faces = ChosenFaces();
            font_ = Font::Load(faces.display, faces.fallbacks, faces.characters);
        }
    }
    return font_.get();
}

void RenderModule::SetTextFaces(std::vector<std::filesystem::path> scriptFontPaths,
                                std::u32string textCharacters, bool scriptFontsFirst) {
    settings_.scriptFontPaths = std::move(scriptFontPaths);
    settings_.scriptFontsFirst = scriptFontsFirst;
    settings_.textCharacters = std::move(textCharacters);
    builder_.ForgetTextLayouts();
    font_.reset();
    fontTried_ = false;
    fontAside_.reset();  // made from the faces before
}

void RenderModule::SetTextLanguage(std::string_view language, std::u32string textCharacters) {
    std::vector<std::filesystem::path> faces;
    std::string file = ScriptFaceFile(language);
    if (!file.empty() && Engine::HasCurrent()) {
        std::filesystem::path path = Engine::Current().platform().ContentPath(file);
        // With an error code the check does not throw: a face that is missing or cannot be
        // examined just leaves the list empty.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) faces.push_back(std::move(path));
    }
    SetTextFaces(std::move(faces), std::move(textCharacters), ScriptFacesLead(language));
}

namespace {

// Whether drawing the frame leaves nothing of the screen's earlier contents.
bool CoversScreen(const RenderFrame& f) {
    if (f.cameras.empty()) return true;  // the renderer clears to black
    const CameraPass& first = f.cameras.front();
    if (first.clearWholeScreen) return true;
    const Rect& v = first.viewport;
    return first.clearFlags == CameraClearFlags::SolidColor && v.x <= 0 && v.y <= 0 &&
           v.xMax() >= static_cast<float>(f.width) && v.yMax() >= static_cast<float>(f.height);
}

}  // namespace

void RenderModule::Render() {
    Engine& engine = Engine::Current();
    // buildNext_ counts for one Render only, so it is read here and cleared on the next line
    // whether or not the frame is skipped.
    lastSkipped_ = buildOnlyRead_ && !buildNext_ && !engine.WaitsForEndOfFrame();
    buildNext_ = false;
    if (lastSkipped_) {
        // Nobody reads this frame, and so nobody the one before it. The overlay is still walked while the
        // drawn-only effects are on: pop-ins, flashes and springs keep their clocks by the walks they
        // see, so a frame read after unread ones shows what it shows when every frame is read.
        if (settings_.renderOnlyEffects && overlayFill_) {
            overlay_.seen = false;
            overlayFill_(overlay_);
            overlay_.seen = true;
        }
        overlay_.Clear();
        UnwatchFrame();
        pending_ = false;
        drawnPart_ = {};
        return;
    }
    ++built_;
    if (overlayFill_) overlayFill_(overlay_);
    builder_.SetWorldTextScale(settings_.textScale);
    builder_.Build(
        engine, overlay_, [this] { return font(); }, settings_.light, spare_);
    overlay_.Clear();
    // A frame that draws over part of the last one needs that one on the screen first.
    if (pending_ && !CoversScreen(spare_)) ResolvePendingDraw();
    UnwatchFrame();
    pending_ = false;
    drawnPart_ = {};
    std::swap(frame_, spare_);
    if (!gpu_) return;
    if (rasterMode_ == RasterMode::OnRead) {
        pending_ = true;
        WatchFrame();
    } else {
        Rasterize();
    }
}

void RenderModule::SetMeshRows(FindMeshRows rows) {
    if (gpu_) gpu_->SetMeshRows(std::move(rows));
}

int64_t RenderModule::hiddenMeshRows() const {
    return gpu_ ? gpu_->hiddenMeshRows() : 0;
}

void RenderModule::Rasterize(const Rect* onlyPixels) {
    gpu_->SetCutHiddenMeshRows(settings_.cutHiddenMeshRows);
    gpu_->Draw(frame_, framebuffer_, onlyPixels);
    if (resolve_) resolve_();
    // Counts a frame once however many parts of it are drawn. Reading a 10 by 10 corner finds
    // drawnPart_ empty and counts; drawing the rest later finds width 10 and does not.
    if (drawnPart_.width <= 0) ++rasterized_;
    if (rasterMode_ != RasterMode::EveryFrame) gpu_->Flush();
}

void RenderModule::DrawPendingPart(const Rect& part) {
    // Only the latest part is remembered. After x 0 to 100 is drawn, a read of 10 to 50 in the
    // same rows returns here, but 50 to 150 is drawn and replaces it.
    if (drawnPart_.width > 0 && drawnPart_.x <= part.x && drawnPart_.y <= part.y &&
        drawnPart_.xMax() >= part.xMax() && drawnPart_.yMax() >= part.yMax())
        return;
    if (makeCurrent_) makeCurrent_();
    Rasterize(&part);
    drawnPart_ = part;
}

void RenderModule::ResolvePendingDraw() {
    if (!pending_) return;
    // Cleared before drawing, so a call that arrives here again during the draw returns at once.
    pending_ = false;
    if (gpu_) {
        if (makeCurrent_) makeCurrent_();
        Rasterize();
    }
    drawnPart_ = {};
    UnwatchFrame();
}

void RenderModule::WatchFrame() {
    auto watch = [this](DrawWatch& w) {
        // A mesh or texture used by several draws is listed in watched_ just once.
        if (w.watcher() == this) return;
        // Another engine's pending frame draws it too: that one is drawn now, in its own context.
        if (w.watcher()) {
            w.watcher()->ResolvePendingDraw();
            // The other module may have switched to its own context for that draw, so this one's
            // is made current again.
            if (makeCurrent_) makeCurrent_();
        }
        w.Set(this);
        watched_.push_back(&w);
    };
    auto batches = [&](const std::vector<VertexBatch>& list) {
        for (const VertexBatch& b : list)
            if (b.texture) watch(b.texture->watch);
    };
    for (const CameraPass& pass : frame_.cameras) {
        for (const MeshDraw& d : pass.meshes) watch(d.mesh->watch);
        for (const OutlineDraw& o : pass.outlines) watch(o.mesh->watch);
        batches(pass.batches);
    }
    batches(frame_.overlay.batches);
}

void RenderModule::UnwatchFrame() {
    for (DrawWatch* w : watched_)
        if (w->watcher() == this) w->Set(nullptr);
    watched_.clear();
}

void RenderModule::SetRasterMode(RasterMode mode, std::function<void()> makeCurrent) {
    // The pending frame is drawn while the old mode and the old makeCurrent_ still apply.
    ResolvePendingDraw();
    rasterMode_ = mode;
    makeCurrent_ = std::move(makeCurrent);
}

bool RenderModule::CreateGpuRenderer(uint32_t framebuffer) {
    framebuffer_ = framebuffer;
    gpu_ = std::make_unique<GlRenderer>();
    if (!gpu_->IsReady()) {
        gpu_.reset();
        return false;
    }
    return true;
}

bool RenderModule::BuildNextProgram() {
    return !gpu_ || gpu_->BuildNextProgram();
}

void RenderModule::DestroyGpuRenderer() {
    // A pending frame is dropped, not drawn; clearing the flag first keeps later calls from trying
    // to draw it.
    pending_ = false;
    drawnPart_ = {};
    UnwatchFrame();
    gpu_.reset();
    resolve_ = nullptr;
}

bool RenderModule::ReadScreenPixels(int x, int y, int width, int height, std::vector<Color32>& out) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Filled with white first, so pixels off the screen, and a read that fails, still leave `out`
    // at its full size.
    out.assign(static_cast<size_t>(width) * height, Color32{255, 255, 255, 255});
    INKDUEL_ASSERT(!lastSkipped_, "RENDER", "the screen is read after a frame that was built");
    if (!gpu_ || lastSkipped_) return false;
    int sw = frame_.width, sh = frame_.height;
    int x0 = std::clamp(x, 0, sw), y0 = std::clamp(y, 0, sh);
    int x1 = std::clamp(x + width, 0, sw), y1 = std::clamp(y + height, 0, sh);
    bool wholeScreen = x0 == 0 && y0 == 0 && x1 == sw && y1 == sh;
    // A frame that leaves nothing of the last one may be drawn only where it is read: drawing it again
    // later, whole or elsewhere, gives the same pixels. It stays pending for whatever needs the rest.
    if (pending_ && !wholeScreen && x1 > x0 && y1 > y0 && CoversScreen(frame_))
        DrawPendingPart(Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                             static_cast<float>(y1 - y0)});
    else
        ResolvePendingDraw();
    // Nothing of the rectangle is on the screen, so the white fill is the answer.
    if (x1 <= x0 || y1 <= y0) return true;
    uint32_t source = resolve_ ? readFramebuffer_ : framebuffer_;
    if (x0 == x && y0 == y && x1 == x + width && y1 == y + height) {
        gpu_->ReadPixels(x, y, width, height, source, out);
        return true;
    }
    gpu_->ReadPixels(x0, y0, x1 - x0, y1 - y0, source, readPart_);
    // Shifts the clipped rows to their place in `out`. With x = -2 and width = 5 on a wide screen,
    // x0 is 0 and x1 is 3, so column 0 of the part lands in column 2 and columns 0 and 1 stay
    // white.
    for (int row = 0; row < y1 - y0; ++row)
        for (int col = 0; col < x1 - x0; ++col)
            out[static_cast<size_t>(row + y0 - y) * width + (col + x0 - x)] =
                readPart_[static_cast<size_t>(row) * (x1 - x0) + col];
    return true;
}

RenderModule* RenderModule::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return dynamic_cast<RenderModule*>(Engine::Current().renderModule());
}

}  // namespace engine
