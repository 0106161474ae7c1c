// Builders of the two scenes. Each creates and wires every object; the engine then wakes them in
// creation order.
#pragma once
#include <memory>

#include "content/templates/Templates.h"

class TableCache;

namespace content {

void BuildStartupScene();
// The scene's tables are parsed through `tables`, which keeps them for the next load.
void BuildGameScene(const TemplateLibrary& templates, std::shared_ptr<TableCache> tables);

}  // namespace content
