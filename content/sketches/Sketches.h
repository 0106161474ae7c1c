// Sketch templates, one per E_SKETCH_TYPE: a picture over the drawing area and the collider parts a
// tracing must pass over, all made from the sketch outlines. The picture's matching texture is the
// outline as an opaque black band on transparent; what the player sees is a grey copy, so nothing
// but ink is pure black inside the capture frame. Also the capture frame and the latest-capture image
// of the game scene.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "game/data/TableEnums.h"

class GameManager;

namespace engine {
class Texture;
}

namespace content::sketches {

// Pixel size of the matching textures: the capture frame's size on the 720 x 1280 reference screen.
engine::Vec2 TemplatePixelSize();
// The capture frame (the drawing area on the reference screen), reference pixels from the lower left.
engine::Rect CaptureFrameReference();

// The band picture of a sketch at any size: opaque black within the band, transparent elsewhere.
std::shared_ptr<engine::Texture> PaintBand(E_SKETCH_TYPE type, int width, int height);

// Call between BeginTemplates and EndTemplates.
std::vector<engine::Ref<engine::GameObject>> BuildSketchTemplates();

// The game scene's capture: the sketch factory and the SketchScreenShot with its frame and image.
void BuildSketchScene(GameManager& gameManager,
                      const std::vector<engine::Ref<engine::GameObject>>& templates);

}  // namespace content::sketches
