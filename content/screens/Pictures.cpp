/*
 * Builds small flat-colour icons in code and turns them into textures. A picture is an ordered
 * list of shapes, each an inside test over a unit square with y growing upward, plus a colour and
 * a flag that makes it a cut-out. SketchPicture, WeaponPicture and UpgradePicture choose such a
 * list by number, and Paint samples it at whatever pixel size the caller asks for, so one list
 * serves several resolutions. Order in a list is drawing order: later shapes cover or cut what
 * came before them. No state is kept between calls.
 */
#include "content/screens/Pictures.h"

#include <cmath>

#include "engine/core/Vec.h"
#include "engine/render/Texture.h"

namespace content::screens {

namespace {

using engine::Color;
using Inside = std::function<bool(float, float)>;

// Like the other shape makers, this captures its numbers by value, because the returned test
// outlives the call. Comparing squared distances avoids a square root per sample, and the rim
// itself counts as inside.
Inside Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// The sample's offset is turned into the ellipse's own axes and then tested against the unrotated
// equation. Positive degrees turn the shape counter-clockwise: the carrot's left leaf, taller than
// wide at 20 degrees, leans its top to the left. Both radii must be non-zero since they are
// divided by.
Inside Ellipse(float cx, float cy, float rx, float ry, float degrees = 0) {
    float c = std::cos(degrees * 0.0174533f), s = std::sin(degrees * 0.0174533f);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
    };
}
// Takes two corners, not a centre and size as the screen's widget helper of the same name does. x0
// must not exceed x1, nor y0 exceed y1, or nothing is inside.
Inside Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// Convex or concave polygon by the even-odd rule.
Inside Poly(std::vector<engine::Vec2> p) {
    // The points move into the closure, so every copy of the test carries its own list.
    return [p = std::move(p)](float x, float y) {
        bool in = false;
        // j trails i by one, starting at the last point so the outline closes itself. With no
        // points, size() - 1 wraps, but the loop never runs and the result is false.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > y) != (p[j].y > y) &&
                x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        // Worked through for the heart's triangle (0.15, 0.55), (0.85, 0.55), (0.50, 0.12) at
        // point (0.5, 0.4): the flat top edge is skipped, since both ends lie above, which also
        // keeps the division from meeting zero. The left edge crosses at x 0.27, not to the right
        // of the point; the right edge crosses at 0.73, which is. One flip leaves the point
        // inside.
        return in;
    };
}
// The middle is merely not part of the shape, unlike a hole, so whatever was drawn beneath shows
// through it. r0 is the inner radius and must not exceed r1.
Inside Ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r1 * r1 && d >= r0 * r0;
    };
}

// Paint reads the red, green and blue of these; a pixel's alpha comes from how much of it is
// covered.
constexpr Color kRed{0.90f, 0.22f, 0.22f, 1}, kOrange{1.0f, 0.55f, 0.12f, 1}, kGreen{0.25f, 0.70f, 0.30f, 1},
    kDarkGreen{0.15f, 0.50f, 0.20f, 1}, kYellow{1.0f, 0.85f, 0.20f, 1}, kBrown{0.55f, 0.35f, 0.18f, 1},
    kGray{0.70f, 0.72f, 0.76f, 1}, kDark{0.15f, 0.15f, 0.20f, 1}, kWhite{0.97f, 0.97f, 0.97f, 1},
    kPink{0.95f, 0.45f, 0.60f, 1}, kBlue{0.25f, 0.50f, 0.95f, 1}, kPurple{0.60f, 0.35f, 0.90f, 1},
    kTan{0.90f, 0.70f, 0.40f, 1}, kSteel{0.80f, 0.84f, 0.90f, 1};

}  // namespace

// Smooths edges by testing four points in each pixel. The work grows with size squared times four
// times the number of shapes: an eight-shape picture at 128 pixels takes 524,288 inside tests. A
// non-null tint replaces each shape's colour, giving a flat silhouette that keeps the holes but
// loses inner detail.
std::shared_ptr<engine::Texture> Paint(const Picture& picture, int size, const Color* tint) {
    auto t = std::make_shared<engine::Texture>(size, size);
    const float offsets[2] = {0.25f, 0.75f};
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, cover = 0;
            for (float oy : offsets)
                for (float ox : offsets) {
                    // Sample points stay strictly between 0 and 1: at size 64 the first pixel is
                    // sampled at 0.0039 and 0.0117.
                    float x = (px + ox) / size, y = (py + oy) / size;
                    const Color* hit = nullptr;
                    // The scan runs through the whole list without stopping, so the last shape
                    // containing the point decides. A hole clears the hit back to transparent, yet
                    // a shape listed after it can fill the spot again.
                    for (const PictureShape& s : picture)
                        if (s.inside(x, y)) hit = s.hole ? nullptr : &s.color;
                    if (!hit) continue;
                    const Color& c = tint ? *tint : *hit;
                    r += c.r, g += c.g, b += c.b, cover += 1;
                }
            // Colour is averaged over covered samples alone, so soft edges don't darken towards
            // black. With two red samples, one dark and one empty, red is (0.90 + 0.90 + 0.15) / 3
            // = 0.65 and alpha is 0.75. The test on cover also prevents a division by zero.
            Color out = cover > 0 ? Color{r / cover, g / cover, b / cover, cover / 4} : Color::Clear();
            t->SetPixel(px, py, out);
        }
    t->Apply();
    return t;
}

// The analyzer loses track of a polygon's std::function once it is copied out of the braced list, and
// reports the picture's own storage as leaked; the vector returned owns every shape.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
Picture SketchPicture(int type) {
    switch (type) {
        case 0:  // car
            return {{Poly({{0.08f, 0.35f},
                           {0.92f, 0.35f},
                           {0.92f, 0.55f},
                           {0.70f, 0.58f},
                           {0.58f, 0.75f},
                           {0.30f, 0.75f},
                           {0.20f, 0.58f},
                           {0.08f, 0.55f}}),
                     kRed},
                    {Box(0.33f, 0.58f, 0.55f, 0.70f), kSteel},
                    {Circle(0.28f, 0.33f, 0.11f), kDark},
                    {Circle(0.72f, 0.33f, 0.11f), kDark}};
        case 1:  // carrot
            return {{Poly({{0.35f, 0.70f}, {0.65f, 0.70f}, {0.50f, 0.06f}}), kOrange},
                    {Ellipse(0.42f, 0.82f, 0.05f, 0.14f, 20), kGreen},
                    {Ellipse(0.58f, 0.82f, 0.05f, 0.14f, -20), kGreen},
                    {Ellipse(0.50f, 0.85f, 0.05f, 0.14f), kDarkGreen}};
        case 2:  // leaf
            return {{Ellipse(0.52f, 0.55f, 0.20f, 0.38f, -35), kGreen},
                    {Poly({{0.20f, 0.12f}, {0.24f, 0.10f}, {0.70f, 0.85f}, {0.66f, 0.87f}}), kDarkGreen}};
        // Two lobes and a downward triangle in one colour merge into a single outline.
        case 3:  // heart
            return {{Circle(0.34f, 0.60f, 0.20f), kRed},
                    {Circle(0.66f, 0.60f, 0.20f), kRed},
                    {Poly({{0.15f, 0.55f}, {0.85f, 0.55f}, {0.50f, 0.12f}}), kRed}};
        case 4:  // fork
            return {{Box(0.45f, 0.08f, 0.55f, 0.55f), kGray},
                    {Box(0.28f, 0.50f, 0.72f, 0.60f), kGray},
                    {Box(0.28f, 0.55f, 0.35f, 0.92f), kGray},
                    {Box(0.465f, 0.55f, 0.535f, 0.92f), kGray},
                    {Box(0.65f, 0.55f, 0.72f, 0.92f), kGray}};
        // The shaft starts at 0.45, within the ring's band, which runs from 0.39 to 0.50 on that
        // side, so it joins the bow without poking into its opening.
        case 5:  // key
            return {{Ring(0.30f, 0.62f, 0.09f, 0.20f), kYellow},
                    {Box(0.45f, 0.57f, 0.92f, 0.67f), kYellow},
                    {Box(0.72f, 0.42f, 0.78f, 0.60f), kYellow},
                    {Box(0.84f, 0.45f, 0.90f, 0.60f), kYellow}};
        // The two holes bite into the bottom edge at 0.18 and reach up to 0.28, giving a wavy hem.
        // The eyes come last so the white body doesn't cover them.
        case 6:  // ghost
            return {{Circle(0.50f, 0.58f, 0.30f), kWhite},       {Box(0.20f, 0.18f, 0.80f, 0.58f), kWhite},
                    {Circle(0.30f, 0.18f, 0.10f), kWhite, true}, {Circle(0.70f, 0.18f, 0.10f), kWhite, true},
                    {Circle(0.40f, 0.62f, 0.05f), kDark},        {Circle(0.60f, 0.62f, 0.05f), kDark}};
        case 7:  // rose
            return {{Box(0.47f, 0.08f, 0.53f, 0.55f), kDarkGreen},
                    {Ellipse(0.38f, 0.32f, 0.10f, 0.05f, 30), kGreen},
                    {Circle(0.50f, 0.68f, 0.22f), kRed},
                    {Ring(0.50f, 0.70f, 0.08f, 0.11f), {0.65f, 0.10f, 0.15f, 1}}};
        // A second disc, shifted up and to the left, is cut from the first and leaves a crescent
        // about 0.16 thick at its widest. The last cut trims the horn above 0.80.
        case 8:  // banana
            return {{Circle(0.45f, 0.60f, 0.40f), kYellow},
                    {Circle(0.38f, 0.72f, 0.38f), kYellow, true},
                    {Box(0.0f, 0.80f, 1.0f, 1.0f), kYellow, true}};
        case 9:  // butterfly
            return {{Ellipse(0.30f, 0.64f, 0.20f, 0.16f, 20), kPurple},
                    {Ellipse(0.70f, 0.64f, 0.20f, 0.16f, -20), kPurple},
                    {Ellipse(0.33f, 0.34f, 0.14f, 0.12f, -20), kPink},
                    {Ellipse(0.67f, 0.34f, 0.14f, 0.12f, 20), kPink},
                    {Ellipse(0.50f, 0.50f, 0.05f, 0.30f), kDark}};
        case 10:  // guitar
            return {{Circle(0.42f, 0.28f, 0.20f), kBrown},
                    {Circle(0.52f, 0.48f, 0.15f), kBrown},
                    {Circle(0.45f, 0.34f, 0.06f), kDark},
                    {Poly({{0.55f, 0.50f}, {0.62f, 0.55f}, {0.86f, 0.90f}, {0.79f, 0.94f}}), kDark}};
        // The wide hole clears everything up to 0.52, leaving the ring's upper half as the arch.
        // The legs must therefore be listed after it; their x ranges, 0.16 to 0.34 and 0.66 to
        // 0.84, match the ring's band exactly. The grey tips go over the legs.
        case 11:  // magnet
            return {{Ring(0.50f, 0.52f, 0.16f, 0.34f), kRed}, {Box(0.16f, 0.12f, 0.34f, 0.52f), kRed},
                    {Box(0.66f, 0.12f, 0.84f, 0.52f), kRed},  {Box(0.0f, 0.0f, 1.0f, 0.52f), kRed, true},
                    {Box(0.16f, 0.12f, 0.34f, 0.52f), kRed},  {Box(0.66f, 0.12f, 0.84f, 0.52f), kRed},
                    {Box(0.16f, 0.12f, 0.34f, 0.24f), kGray}, {Box(0.66f, 0.12f, 0.84f, 0.24f), kGray}};
        case 12:  // pizza
            return {{Poly({{0.12f, 0.80f}, {0.88f, 0.80f}, {0.50f, 0.08f}}), kYellow},
                    {Box(0.10f, 0.78f, 0.90f, 0.90f), kTan},
                    {Circle(0.40f, 0.62f, 0.06f), kRed},
                    {Circle(0.60f, 0.55f, 0.06f), kRed},
                    {Circle(0.50f, 0.35f, 0.05f), kRed}};
        // The final thin hole opens a see-through slit between the top bun, whose ellipse reaches
        // down to 0.48, and the green layer.
        case 13:  // hamburger
            return {{Ellipse(0.50f, 0.66f, 0.36f, 0.18f), kTan},
                    {Box(0.14f, 0.42f, 0.86f, 0.50f), kGreen},
                    {Box(0.16f, 0.32f, 0.84f, 0.43f), kBrown},
                    {Box(0.14f, 0.18f, 0.86f, 0.30f), kTan},
                    {Box(0.0f, 0.50f, 1.0f, 0.52f), kTan, true}};
        case 14:  // popsicle
            return {{Box(0.46f, 0.06f, 0.54f, 0.35f), kTan},
                    {Box(0.30f, 0.30f, 0.70f, 0.80f), kPink},
                    {Circle(0.50f, 0.80f, 0.20f), kPink}};
        case 15:  // shoe
            return {{Poly({{0.12f, 0.25f},
                           {0.90f, 0.25f},
                           {0.90f, 0.38f},
                           {0.55f, 0.48f},
                           {0.42f, 0.78f},
                           {0.15f, 0.78f}}),
                     kBlue},
                    {Box(0.10f, 0.18f, 0.92f, 0.26f), kWhite}};
        case 16:  // frog
            return {{Ellipse(0.50f, 0.40f, 0.36f, 0.24f), kGreen},
                    {Circle(0.32f, 0.62f, 0.11f), kGreen},
                    {Circle(0.68f, 0.62f, 0.11f), kGreen},
                    {Circle(0.32f, 0.64f, 0.05f), kDark},
                    {Circle(0.68f, 0.64f, 0.05f), kDark},
                    {Ellipse(0.50f, 0.36f, 0.14f, 0.03f), kDarkGreen}};
        default:
            return {{Circle(0.5f, 0.5f, 0.4f), kGray}};
    }
}

// Uses the same unit square and fallback disc as the sketches. The sword's tip at 0.94 and pommel
// at 0.09 show that larger y is higher.
Picture WeaponPicture(int index) {
    switch (index) {
        case 0:  // sword
            return {{Poly({{0.46f, 0.35f}, {0.54f, 0.35f}, {0.54f, 0.86f}, {0.50f, 0.94f}, {0.46f, 0.86f}}),
                     kSteel},
                    {Box(0.30f, 0.30f, 0.70f, 0.36f), kYellow},
                    {Box(0.46f, 0.10f, 0.54f, 0.30f), kBrown},
                    {Circle(0.50f, 0.09f, 0.05f), kYellow}};
        case 1:  // spear
            return {{Box(0.47f, 0.05f, 0.53f, 0.70f), kBrown},
                    {Poly({{0.40f, 0.68f}, {0.60f, 0.68f}, {0.50f, 0.95f}}), kSteel}};
        case 2:  // fire stone
            return {{Poly({{0.50f, 0.08f}, {0.82f, 0.45f}, {0.50f, 0.92f}, {0.18f, 0.45f}}), kRed},
                    {Poly({{0.50f, 0.25f}, {0.66f, 0.48f}, {0.50f, 0.72f}, {0.34f, 0.48f}}), kOrange}};
        // The same diamond as the fire stone, with a concave bolt on top.
        case 3:  // thunder stone
            return {{Poly({{0.50f, 0.08f}, {0.82f, 0.45f}, {0.50f, 0.92f}, {0.18f, 0.45f}}), kBlue},
                    {Poly({{0.55f, 0.78f},
                           {0.36f, 0.46f},
                           {0.50f, 0.46f},
                           {0.44f, 0.22f},
                           {0.64f, 0.54f},
                           {0.50f, 0.54f}}),
                     kYellow}};
        default:
            return {{Circle(0.5f, 0.5f, 0.4f), kGray}};
    }
}

// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

Picture UpgradePicture(int type) {
    // Drawn on a coloured disc: light shapes with a dark edge so they read on it and on grey. Added one
    // by one, bottom first.
    constexpr Color kInk{0.10f, 0.22f, 0.55f, 1}, kEdge{0.12f, 0.12f, 0.18f, 1}, kGold{1.0f, 0.80f, 0.15f, 1},
        kFace{0.99f, 0.97f, 0.90f, 1};
    Picture p;
    // Leaves the hole flag at its default, so details here are painted over in another colour
    // instead of cut out.
    auto add = [&p](Inside inside, Color color) { p.push_back(PictureShape{std::move(inside), color}); };
    // Numbered in the order of the main screen's upgrade cards: attack, ink, health, coins.
    switch (type) {
        case 0:  // a blade, point up and to the right
            add(Poly({{0.13f, 0.21f}, {0.21f, 0.13f}, {0.90f, 0.82f}, {0.92f, 0.92f}, {0.82f, 0.90f}}),
                kEdge);
            add(Poly({{0.20f, 0.25f}, {0.25f, 0.20f}, {0.86f, 0.81f}, {0.87f, 0.87f}, {0.81f, 0.86f}}),
                kSteel);
            add(Poly({{0.14f, 0.40f}, {0.40f, 0.14f}, {0.46f, 0.20f}, {0.20f, 0.46f}}), kEdge);
            add(Poly({{0.17f, 0.40f}, {0.40f, 0.17f}, {0.43f, 0.20f}, {0.20f, 0.43f}}), kYellow);
            add(Poly({{0.08f, 0.16f}, {0.16f, 0.08f}, {0.29f, 0.21f}, {0.21f, 0.29f}}), kBrown);
            add(Circle(0.09f, 0.09f, 0.06f), kYellow);
            break;
        case 1:  // an ink drop
            // The edge is a larger copy drawn first: radius 0.30 under 0.25 leaves a rim of 0.05.
            // The triangle's base corners lie just inside the circle, so the drop's sides run on
            // without a step.
            add(Circle(0.50f, 0.36f, 0.30f), kEdge);
            add(Poly({{0.21f, 0.40f}, {0.79f, 0.40f}, {0.50f, 0.95f}}), kEdge);
            add(Circle(0.50f, 0.36f, 0.25f), kInk);
            add(Poly({{0.26f, 0.40f}, {0.74f, 0.40f}, {0.50f, 0.86f}}), kInk);
            add(Ellipse(0.40f, 0.36f, 0.06f, 0.10f, -20), kWhite);
            break;
        case 2:  // a heart
            add(Circle(0.32f, 0.62f, 0.24f), kEdge);
            add(Circle(0.68f, 0.62f, 0.24f), kEdge);
            add(Poly({{0.10f, 0.56f}, {0.90f, 0.56f}, {0.50f, 0.06f}}), kEdge);
            add(Circle(0.32f, 0.62f, 0.19f), kRed);
            add(Circle(0.68f, 0.62f, 0.19f), kRed);
            add(Poly({{0.16f, 0.56f}, {0.84f, 0.56f}, {0.50f, 0.14f}}), kRed);
            add(Ellipse(0.28f, 0.68f, 0.06f, 0.09f, 30), kWhite);
            break;
        case 3:  // a coin with a clock before it
            add(Circle(0.40f, 0.60f, 0.34f), kEdge);
            add(Circle(0.40f, 0.60f, 0.29f), kGold);
            add(Ring(0.40f, 0.60f, 0.19f, 0.22f), {0.80f, 0.55f, 0.05f, 1});
            // Added after the coin so that it overlaps the coin's lower right.
            add(Circle(0.68f, 0.30f, 0.27f), kEdge);
            add(Circle(0.68f, 0.30f, 0.22f), kFace);
            // Both hands start at the clock's centre, one up and one to the right, reading three
            // o'clock; the red pin added last covers their joint.
            add(Box(0.66f, 0.30f, 0.70f, 0.46f), kEdge);
            add(Box(0.66f, 0.28f, 0.81f, 0.32f), kEdge);
            add(Circle(0.68f, 0.30f, 0.03f), kRed);
            break;
        default:
            add(Circle(0.5f, 0.5f, 0.4f), kGray);
            break;
    }
    return p;
}

}  // namespace content::screens
