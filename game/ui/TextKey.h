// TextKey: the string table key a label shows, kept on the label so that a change of language can say
// every label again (the screens and the templates are built once, in the language of that moment).
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class TextKey final : public engine::Component {
public:
    INKDUEL_COMPONENT(TextKey)
    std::string key;
};

namespace ui {

// Shows `key`'s text in the current language on `label` and keeps the key; answers the label.
engine::Text* Say(engine::Text* label, std::string_view key);
// Every keyed label under `root`, hidden ones too, shows its key's text in the current language.
void Relabel(engine::GameObject& root);

}  // namespace ui
