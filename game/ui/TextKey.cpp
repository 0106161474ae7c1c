/*
 * Say stores a label's string table key in a TextKey component beside it, and Relabel later looks
 * the stored keys up again in whichever language is current.
 */
#include "game/ui/TextKey.h"

#include "game/data/Strings.h"
#include "game/ui/TextFit.h"

namespace ui {

engine::Text* Say(engine::Text* label, std::string_view key) {
    if (!label) return label;  // optional widget
    TextKey* keyed = label->gameObject().GetComponent<TextKey>();
    // One TextKey per label is reused, so a later Say replaces the key.
    if (!keyed) keyed = label->gameObject().AddComponent<TextKey>();
    keyed->key = std::string(key);
    label->SetText(strings::Text(key));
    FitText(*label);
    return label;
}

void Relabel(engine::GameObject& root) {
    for (TextKey* keyed : root.GetComponentsInChildren<TextKey>(true))
        if (auto* label = keyed->gameObject().GetComponent<engine::Text>()) {
            label->SetText(strings::Text(keyed->key));
            FitText(*label);
        }
}

}  // namespace ui
