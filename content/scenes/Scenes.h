// Builders of the two scenes. Each creates and wires every object; the engine then wakes them in
// creation order.
#pragma once
#include "content/templates/Templates.h"

namespace content {

void BuildStartupScene();
void BuildGameScene(const TemplateLibrary& templates);

}  // namespace content
