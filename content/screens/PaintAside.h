// PaintAside: how a program with threads paints a picture beside the frames. It starts `paint` and
// gives what waits for its picture; without one, pictures are painted when first shown.
#pragma once
#include <functional>
#include <memory>

#include "engine/render/Texture.h"

namespace content::screens {

using Painter = std::function<std::shared_ptr<engine::Texture>()>;
using PaintAside = std::function<Painter(Painter paint)>;

}  // namespace content::screens
