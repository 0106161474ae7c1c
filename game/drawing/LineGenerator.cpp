/*
 * Clones the scene's line template, resets the clone's pose and name, and only then attaches it to
 * the parent, when one is given.
 */
#include "game/drawing/LineGenerator.h"

#include "engine/core/Engine.h"

engine::GameObject* LineGenerator::CreateLine(engine::GameObject* parent) {
    if (!lineTemplate) return nullptr;  // no template: no line
    engine::GameObject* line = engine::Instantiate(*lineTemplate);
    line->transform().SetPosition({0, 0, 0});
    line->transform().SetRotation(engine::Quat{});
    line->name = "weaponLine";
    if (parent) line->transform().SetParent(parent, true);
    return line;
}
