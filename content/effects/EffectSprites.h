// Sprites of the particle effects: a soft round dot, a four-pointed spark and a coin, all white or
// golden with coverage in alpha so a particle's colour tints them. Made afresh per call, painted
// when first drawn or read.
#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace content {

std::shared_ptr<engine::Texture> SoftDotSprite();
std::shared_ptr<engine::Texture> SparkSprite();
std::shared_ptr<engine::Texture> CoinParticleSprite();

}  // namespace content
