// Frames rendered headless through the real frame loop, probed at known pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Coroutine.h"

using namespace engine;
using rendertest::HeadlessProbe;

namespace {
// Compares red, green and blue each within `tol`; alpha is not looked at. The channels widen to
// int before the subtraction, so a darker `a` gives a negative difference for abs rather than a
// wrapped one.
bool Near(Color32 a, Color32 b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
}  // namespace

// The camera's rect is in fractions of the screen: x from 0.25 for a width of 0.5 covers columns
// 45 to 134 of 180. Column 90 therefore shows the camera's own blue, while 5 and 175 lie in the
// side strips that the whole-screen green fills.
TEST_F(HeadlessProbe, ClearColourFillsTheViewportAndWholeScreenClearTheRest) {
    Camera* cam = rendertest::MakeOrthoCamera(5, {0, 0, 1, 1});
    cam->rect = {0.25f, 0, 0.5f, 1};
    cam->clearWholeScreen = true;
    cam->wholeScreenColor = {0, 1, 0, 1};
    RunFrames();
    EXPECT_EQ(Pixel(90, 160), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(5, 160), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(175, 10), (Color32{0, 255, 0, 255}));
}

// The same split turned on its side: y from 0.25 for a height of 0.5 covers rows 80 to 239 of 320,
// so rows 5 and 315 are in the bars.
TEST_F(HeadlessProbe, LetterboxBarsAboveAndBelowTakeTheWholeScreenColour) {
    Camera* cam = rendertest::MakeOrthoCamera(5, {0, 0, 1, 1});
    cam->rect = {0, 0.25f, 1, 0.5f};
    cam->clearWholeScreen = true;
    cam->wholeScreenColor = {0, 1, 0, 1};
    RunFrames();
    EXPECT_EQ(Pixel(90, 160), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(90, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(90, 315), (Color32{0, 255, 0, 255}));
    // One row above the lower bar's edge at 80, and in the first column, so a viewport that is
    // slightly too small or shifted up shows here.
    EXPECT_EQ(Pixel(0, 81), (Color32{0, 0, 255, 255}));
}

// A box centred on its origin fills the same space when its local x is negated, so the two
// pictures should agree but for a few edge pixels. If the mirrored winding were culled as it
// stands, the far inner faces would show instead, with other shading.
TEST_F(HeadlessProbe, ClosedLitBoxLooksTheSameMirrored) {
    GameObject* camObj = GameObject::Create("Camera");
    camObj->transform().SetPosition({0, 0, -6});
    camObj->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
    GameObject* o = GameObject::Create("Box");
    o->transform().SetEulerAngles({30, 40, 0});
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = MeshBuilder::Box({2, 2, 2});
    mr->SetSharedMaterial(std::make_shared<Material>(Color{0.9f, 0.5f, 0.2f, 1}));
    RunFrames();
    auto plain = ScreenCapture::Capture({0, 0, 180, 320});
    // A mirror turns the winding over; the faces towards the camera must still be the ones drawn.
    o->transform().SetLocalScale({-1, 1, 1});
    RunFrames();
    auto mirrored = ScreenCapture::Capture({0, 0, 180, 320});
    ASSERT_TRUE(plain && mirrored);
    // `box` counts the pixels that are not the white background. It keeps the comparison honest,
    // since two empty frames would also have no differences.
    int differing = 0, box = 0;
    for (size_t i = 0; i < plain->pixels().size(); ++i) {
        Color32 a = plain->pixels()[i], b = mirrored->pixels()[i];
        differing += !Near(a, b, 2);
        box += a != Color32{255, 255, 255, 255};
    }
    EXPECT_GT(box, 2000);
    EXPECT_LT(differing, 20);
}

// The probes ask for exact black, so a seam, gap or blended overlap at a joint fails the test. The
// width of 0.5 units is 16 pixels, which leaves the first three points well within the stroke.
TEST_F(HeadlessProbe, BlackPolylineIsPureBlackInside) {
    rendertest::MakeOrthoCamera(5, {0.9f, 0.9f, 0.9f, 1});
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetColor(Color::Black());
    line->SetWidth(0.5f);
    line->alignment = LineAlignment::TransformZ;
    // A zigzag with sharp turns, starting with the doubled first point a stroke begins with.
    line->SetPositions({{-2, -2, 0}, {-2, -2, 0}, {0, 2, 0}, {2, -2, 0}});
    RunFrames();
    // World (x, y) to pixel: 32 pixels a unit, the origin at the screen centre.
    auto px = [](float x, float y) { return std::pair<int, int>{int(90 + x * 32), int(160 + y * 32)}; };
    // In order: the middle of the rising leg, a point just below the sharp apex at y = 2, the
    // middle of the falling leg, and the doubled starting point, where a zero-length segment has
    // no direction of its own.
    for (auto [x, y] :
         {std::pair{-1.f, 0.f}, std::pair{0.f, 1.9f}, std::pair{1.f, 0.f}, std::pair{-2.f, -2.f}}) {
        auto [sx, sy] = px(x, y);
        EXPECT_EQ(Pixel(sx, sy), (Color32{0, 0, 0, 255})) << "at " << x << "," << y;
    }
    // Between the legs, which at y = -1.5 are at x = -1.75 and 1.75. It must stay background, 0.9
    // * 255 rounded to 230, so a join that fills the inside of the angle is caught.
    auto [bx, by] = px(0, -1.5f);
    EXPECT_EQ(Pixel(bx, by), (Color32{230, 230, 230, 255}));
}

// Grows a line by one point at a time with frames run in between, then sets the same points in one
// call. The two pictures must match exactly, so whatever is built up along the way may not differ
// from a line built afresh.
TEST_F(HeadlessProbe, AStrokeDrawnAPointAFrameLooksLikeTheSameStrokeBuiltWhole) {
    rendertest::MakeOrthoCamera(5, {0.9f, 0.9f, 0.9f, 1});
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetColor({0.2f, 0.1f, 0.6f, 0.7f});  // see-through: a triangle drawn twice would show
    line->SetWidth(0.4f);
    line->numCapVertices = 4;
    line->alignment = LineAlignment::TransformZ;
    line->SetPositions({{-2, -2, 0}, {-2, -2, 0}});
    for (int i = 1; i <= 24; ++i) {
        // The count before growing is the index of the new point: it is 2 on the first pass, after
        // the doubled start, and 25 on the last. The count has to be raised first so that this
        // index exists when it is set.
        int n = line->positionCount();
        line->SetPositionCount(n + 1);
        line->SetPosition(
            n, {-2.f + 0.17f * static_cast<float>(i), -2.f + 3.f * std::fabs(std::sin(0.5f * i)), 0});
        RunFrames();
    }
    auto screen = [&] {
        auto tex =
            ScreenCapture::Capture({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, true);
        EXPECT_TRUE(tex);
        std::vector<Color32> px;
        for (int y = 0; tex && y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) px.push_back(tex->GetPixel32(x, y));
        return px;
    };
    std::vector<Color32> grown = screen();
    // Hands the line its own points back, so the shape is unchanged and any difference in the next
    // picture comes from how it was built.
    line->SetPositions(line->positions());
    RunFrames();
    std::vector<Color32> whole = screen();
    ASSERT_EQ(grown.size(), whole.size());
    // No tolerance here, unlike the mirrored box. `inked` counts pixels that differ from the 230
    // grey background, so two blank pictures cannot pass as equal.
    size_t differing = 0, inked = 0;
    for (size_t i = 0; i < grown.size(); ++i) {
        differing += grown[i] == whole[i] ? 0 : 1;
        inked += whole[i] == Color32{230, 230, 230, 255} ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(inked, 500u);
}

// Four units at 32 pixels each make the sprite 128 pixels wide, 64 for each texel. The probes 50
// pixels from the centre fall in the outer part of each texel, and they also fix the orientation:
// texel (0, 0) is at the lower left.
TEST_F(HeadlessProbe, SpriteShowsItsTextureColours) {
    rendertest::MakeOrthoCamera(5, {0, 0, 0, 1});
    auto tex = std::make_shared<Texture>(2, 2);
    tex->SetPixel32(0, 0, {255, 0, 0, 255});
    tex->SetPixel32(1, 0, {0, 255, 0, 255});
    tex->SetPixel32(0, 1, {0, 0, 255, 255});
    tex->SetPixel32(1, 1, {255, 255, 255, 255});
    tex->Apply();
    GameObject* o = GameObject::Create("Sprite");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = tex;
    sprite->size = {4, 4};
    RunFrames();
    // Quadrant centres, well inside each texel's pure area.
    EXPECT_TRUE(Near(Pixel(90 - 50, 160 - 50), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(Pixel(90 + 50, 160 - 50), {0, 255, 0, 255}, 2));
    EXPECT_TRUE(Near(Pixel(90 - 50, 160 + 50), {0, 0, 255, 255}, 2));
    EXPECT_TRUE(Near(Pixel(90 + 50, 160 + 50), {255, 255, 255, 255}, 2));
    // A tint multiplies, and a texture change shows on the next frame.
    sprite->color = {1, 1, 1, 1};
    // Edits the texture the sprite already holds, without assigning it again, so the new colour
    // has to reach the screen through the same object.
    tex->SetPixel32(0, 0, {10, 20, 30, 255});
    tex->Apply();
    RunFrames();
    EXPECT_TRUE(Near(Pixel(90 - 50, 160 - 50), {10, 20, 30, 255}, 2));
}

// The overlay's rect is in screen pixels: columns 20 to 159 and rows 100 to 159. One lit pixel
// beyond it fails the test, so both the centring and the fit of the 40-pixel text are checked.
TEST_F(HeadlessProbe, TextDrawsSomePixelsInsideItsRect) {
    rendertest::MakeOrthoCamera(5, {0, 0, 0, 1});
    module().SetOverlayFill([](DrawList2D& list) {
        list.AddText("INK 42", {20, 100, 140, 60}, 40, Color::White(), TextAlign::MiddleCenter);
    });
    RunFrames();
    auto tex = ScreenCapture::Capture({0, 0, 180, 320});
    ASSERT_TRUE(tex);
    int inside = 0, outside = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 180; ++x) {
            // White on black, so red alone tells ink from background; faint edge pixels of 128 or
            // less count as unlit.
            bool lit = tex->GetPixel32(x, y).r > 128;
            bool in = x >= 20 && x < 160 && y >= 100 && y < 160;
            (in ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// Red glyphs, a green outline and a blue background let each pixel be sorted by its strongest
// channel. Were the ring drawn over the letters, the count of red pixels would fall.
TEST_F(HeadlessProbe, OutlinedWorldTextDrawsItsGlyphsOverTheRing) {
    rendertest::MakeOrthoCamera(5, {0, 0, 1, 1});
    TextMesh* t = rendertest::MakeWorldText("HERO", 40, 0.5f, {1, 0, 0, 1}, 3);
    t->outlineColor = {0, 1, 0, 1};
    RunFrames();
    auto tex = ScreenCapture::Capture({0, 0, 180, 320});
    ASSERT_TRUE(tex);
    int glyph = 0, ring = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 180; ++x) {
            Color32 c = tex->GetPixel32(x, y);
            // The strict limits leave out the mixed pixels where two colours meet, so each count
            // holds nearly pure colour.
            if (c.r > 200 && c.g < 60 && c.b < 60) ++glyph;
            if (c.g > 200 && c.r < 60 && c.b < 60) ++ring;
        }
    EXPECT_GT(glyph, 100) << "the glyphs are drawn in their colour";
    EXPECT_GT(ring, 100) << "the outline is drawn round them";
}

TEST_F(HeadlessProbe, LitBoxWithOutlineShowsRimOutsideAndColourInside) {
    rendertest::MakeOrthoCamera(5, {1, 1, 1, 1});
    GameObject* o = GameObject::Create("Box");
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = MeshBuilder::Box({2, 2, 2});
    mr->SetSharedMaterial(std::make_shared<Material>(Color{1, 0, 0, 1}));
    auto* outline = o->AddComponent<Outline>();
    outline->width = 12;  // 3 pixels at this 320-pixel height
    RunFrames();
    // The face is lit, so its brightness is not fixed: the check asks for clear red with almost no
    // green rather than an exact colour.
    Color32 centre = Pixel(90, 160);
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 10);
    // The box edge is at 32 pixels from the centre; the rim lies just outside it.
    Color32 rim = Pixel(90 + 33, 160);
    EXPECT_TRUE(Near(rim, Color32::From(outline->color), 2))
        << int(rim.r) << "," << int(rim.g) << "," << int(rim.b);
    // Eight pixels beyond the box's edge, well past the 3-pixel rim, the white background must be
    // back.
    EXPECT_EQ(Pixel(90 + 40, 160), (Color32{255, 255, 255, 255}));
    // Width 0 draws none.
    outline->width = 0;
    RunFrames();
    EXPECT_EQ(Pixel(90 + 33, 160), (Color32{255, 255, 255, 255}));
}

namespace {

// Captures a screen rectangle at the end of its first frame, as the sketch capture does.
class EndOfFrameCapture : public Behaviour {
public:
    INKDUEL_COMPONENT(EndOfFrameCapture)
    Rect area;
    // Null until the coroutine has resumed and captured, so the test must run frames and check it
    // before reading.
    std::shared_ptr<Texture> captured;
    void Start() override { StartCoroutine(Capture()); }
    // Waits for the end of the frame so that the drawing is there to be read, then captures once
    // and finishes. `area` is read after the wait, so it may be set any time before then.
    Coroutine Capture() {
        co_await WaitForEndOfFrame();
        captured = ScreenCapture::Capture(area);
    }
};

}  // namespace

// Ink is told from everything else by exact equality with opaque black, so the near-black box at
// 0.1 and its outline must come out as some other colour.
TEST_F(HeadlessProbe, EndOfFrameCaptureSeesOnlyInkAsPureBlack) {
    rendertest::MakeOrthoCamera(5, {0.95f, 0.95f, 0.9f, 1});
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetColor(Color::Black());
    line->SetWidth(0.15f);
    line->SetPositions({{-1, -1, 0}, {-0.5f, 0.8f, 0}, {0.3f, -0.6f, 0}, {1, 1, 0}});
    // A dark outlined box beside the ink must not read as ink.
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, -2.5f, 1});
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->mesh = MeshBuilder::Box({1, 1, 1});
    mr->SetSharedMaterial(std::make_shared<Material>(Color{0.1f, 0.1f, 0.1f, 1}));
    box->AddComponent<Outline>()->width = 20;
    auto* cap = GameObject::Create("Capture")->AddComponent<EndOfFrameCapture>();
    // Left, bottom, width and height in screen pixels: the capture's pixel (0, 0) is screen pixel
    // (40, 40), and its top edge at 180 cuts off the upper end of the line.
    cap->area = {40, 40, 100, 140};
    RunFrames();
    ASSERT_TRUE(cap->captured);
    ASSERT_EQ(cap->captured->width(), 100);
    ASSERT_EQ(cap->captured->height(), 140);
    int ink = 0;
    for (const Color32& c : cap->captured->pixels()) {
        EXPECT_EQ(c.a, 255);
        if (c == Color32{0, 0, 0, 255}) ++ink;
    }
    EXPECT_GT(ink, 150);
    // The line's own pixels and nothing else: the box (centre 80 pixels below) has none.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) EXPECT_NE(cap->captured->GetPixel32(x, y), (Color32{0, 0, 0, 255}));
}

TEST_F(HeadlessProbe, ScreenshotIsAPngOfTheRunSize) {
    rendertest::MakeOrthoCamera(5, {0.2f, 0.4f, 0.6f, 1});
    RunFrames();
    // The process id in the name keeps test processes running at the same time from writing to, or
    // removing, each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("inkduel_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "shot.png";
    ASSERT_TRUE(backend_->SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the directory goes before the checks and a failure among
    // them leaves nothing behind.
    std::filesystem::remove_all(dir);
    // A PNG's 8-byte signature and its whole IHDR chunk (4 length, 4 type, 13 data, 4 CRC) take 33
    // bytes, so the reads below stay in range.
    ASSERT_GT(data.size(), 33u);
    EXPECT_EQ(data.substr(1, 3), "PNG");
    // PNG stores integers with the highest byte first. The cast to uint8_t matters where char is
    // signed: the width 180 is byte 0xB4, which would otherwise widen to 0xFFFFFFB4.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(data[at])) << 24) | (uint32_t(uint8_t(data[at + 1])) << 16) |
               (uint32_t(uint8_t(data[at + 2])) << 8) | uint32_t(uint8_t(data[at + 3]));
    };
    // The IHDR data begins at byte 16, after the signature, length and type: four bytes of width,
    // then four of height.
    EXPECT_EQ(be32(16), 180u);
    EXPECT_EQ(be32(20), 320u);
}

// Nothing in the scene changes between the captures, so the pixels must be identical; state left
// over from one run that altered the next would show as a difference.
TEST_F(HeadlessProbe, PerspectiveSceneRendersTheSameTwice) {
    GameObject* camObj = GameObject::Create("Camera");
    camObj->transform().SetPosition({0, 1, -8});
    camObj->AddComponent<Camera>()->backgroundColor = {0.5f, 0.7f, 0.9f, 1};
    for (int i = 0; i < 5; ++i) {
        GameObject* o = GameObject::Create("Ball");
        o->transform().SetPosition({-2.f + i, 0, static_cast<float>(i)});
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = MeshBuilder::Sphere(0.6f);
        mr->SetSharedMaterial(std::make_shared<Material>(Color{0.9f, 0.3f + 0.1f * i, 0.2f, 1}));
    }
    RunFrames();
    auto first = ScreenCapture::Capture({0, 0, 180, 320});
    RunFrames();
    auto second = ScreenCapture::Capture({0, 0, 180, 320});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pixels(), second->pixels());
    // The nearest ball covers the point under its centre, in its lit colour rather than the sky.
    Camera* cam = Camera::main();
    // Projects the first ball's centre to find its pixel. The sky has more blue than red (0.5
    // against 0.9) and the ball the reverse (0.9 against 0.2), so comparing the two channels tells
    // them apart under any plain white shading.
    Vec3 s = cam->WorldToScreenPoint({-2, 0, 0});
    Color32 c = first->GetPixel32(int(s.x), int(s.y));
    EXPECT_GT(c.r, c.b);
}

// The rects overlap in the order they are added, and each probe picks a different stack of them,
// so a wrong order or a wrong blend state changes at least one result.
TEST_F(HeadlessProbe, OpaqueRectsCoverWhatIsBeneathAndSeeThroughOnesAfterThemStillBlend) {
    rendertest::MakeOrthoCamera(5, {1, 1, 1, 1});
    // Opaque rects are drawn unblended; the see-through ones after each must blend again.
    module().overlay().AddRect({0, 0, 90, 320}, {1, 0, 0, 1});       // left half, red
    module().overlay().AddRect({0, 140, 180, 40}, {0, 0, 1, 0.5f});  // a band across, half blue
    module().overlay().AddRect({120, 0, 40, 320}, {0, 1, 0, 1});     // a column, green
    module().overlay().AddRect({120, 0, 40, 320}, {0, 0, 0, 0.5f});  // half black over it
    RunFrames();
    // Half blue over red: both channels land on 127.5, hence 127 and 128 with a tolerance of 2.
    EXPECT_TRUE(Near(Pixel(40, 160), {127, 0, 128, 255}, 2));
    // Right of the red half and left of the column, so the band blends with the white camera
    // background.
    EXPECT_TRUE(Near(Pixel(100, 160), {127, 127, 255, 255}, 2));
    // The green column has replaced the band completely, then half black halves it to 127; any
    // blue left here would mean the opaque rect was blended or drawn too early.
    EXPECT_TRUE(Near(Pixel(140, 160), {0, 127, 0, 255}, 2));
    EXPECT_TRUE(Near(Pixel(40, 40), {255, 0, 0, 255}, 0));
    // Outside all four rects, so the background must be untouched.
    EXPECT_TRUE(Near(Pixel(170, 40), {255, 255, 255, 255}, 0));
}
