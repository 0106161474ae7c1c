// A shop picture of a skin drawn from the character model itself: every mesh part of the figure,
// front on as the game camera sees it, in its own material colours with the scene's kind of light.
#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {
class Texture;
}

namespace content::screens {

// `size` x `size` pixels, the figure fitted and centred on a light card.
std::shared_ptr<engine::Texture> PaintFigure(const engine::GameObject& figure, int size);

}  // namespace content::screens
