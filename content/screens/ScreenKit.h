// ScreenKit: the few widget shapes the screens are built from, in reference pixels of the 720 x 1280
// canvas. Every widget is anchored and pivoted at its parent's centre, so `pos` is an offset from that
// centre and world positions of siblings compare directly (the flying coins rely on it).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Texture;
class UiLook;
}  // namespace engine

namespace content::screens {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace palette {
inline constexpr Color ink{0.13f, 0.14f, 0.20f, 1};
inline constexpr Color paper{0.98f, 0.96f, 0.90f, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color shade{0, 0, 0, 0.55f};
inline constexpr Color panel{0.20f, 0.24f, 0.36f, 0.94f};
inline constexpr Color blue{0.20f, 0.52f, 0.95f, 1};
inline constexpr Color green{0.22f, 0.74f, 0.36f, 1};
inline constexpr Color red{0.92f, 0.30f, 0.28f, 1};
inline constexpr Color gold{1.00f, 0.78f, 0.18f, 1};
inline constexpr Color orange{1.00f, 0.55f, 0.15f, 1};
inline constexpr Color purple{0.62f, 0.36f, 0.90f, 1};
inline constexpr Color gray{0.55f, 0.57f, 0.60f, 1};
inline constexpr Color darkGray{0.34f, 0.35f, 0.38f, 1};
}  // namespace palette

// A plain container filling its parent.
GameObject* Layer(const std::string& name, GameObject* parent, bool active = true);
// A container of a given size.
GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool active = true);
// A coloured (optionally textured) rectangle; not a pointer target unless `hit`.
engine::Image* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                   std::shared_ptr<engine::Texture> sprite = nullptr, bool hit = false);
// A box with a darker rim, for panels and buttons that must stand out on any background.
engine::Image* Framed(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                      float rim = 4);
engine::Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
                    float fontSize, Color color = palette::white,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A key of the string table: a label made with one shows the key's text in the current language and
// follows a change of language.
struct Key {
    std::string_view name;
};
engine::Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Key text,
                    float fontSize, Color color = palette::white,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter);
// Gives a label a dark ring `width` reference pixels wide, so it reads on any background.
engine::Text* Outlined(engine::Text* label, float width = 3);
// A framed button bound to `handler` on the nearest popup up the parents, with a centred caption. It
// takes touches over at least a finger's width, even where its picture is smaller.
engine::Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                           const std::string& handler, const std::string& caption = "", float fontSize = 40);
engine::Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                           const std::string& handler, Key caption, float fontSize = 40);
// A horizontal gauge: a dark track with a filled image `fillName` on it; answers the fill image.
engine::Image* Gauge(const std::string& name, const std::string& fillName, GameObject* parent, Vec2 pos,
                     Vec2 size, Color fill);

// A popup's full-screen shade fades in and the panel on it (centred at `panelCentre`, an offset from the
// shade's centre) grows in, from the frame it shows on; `flash` also flashes the screen white. Drawn only.
engine::UiLook* PopIn(GameObject* shade, Vec2 panelCentre = {}, bool flash = false);

// A pointing hand whose fingertip is at the object's origin, for the animated hints; hidden at first.
GameObject* HandPicture(const std::string& name, GameObject* parent,
                        const std::shared_ptr<engine::Texture>& circle);
// A self-fading notice in a dark plate; never a pointer target.
GameObject* ToastPlate(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, float fontSize);

// Pictures, made afresh per call (textures carry GPU state of the engine that drew them).
std::shared_ptr<engine::Texture> CircleSprite();
std::shared_ptr<engine::Texture> CoinSprite();

}  // namespace content::screens
