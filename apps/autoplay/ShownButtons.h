// The active, visible buttons of the frame on screen, walked once however often the finger asks about
// them: the UI walk is most of what a lookup costs, and between two frames only a press changes what it
// finds. The walk is taken again after a frame has run (by the engine's frame count) or after Forget().
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class UiSystem;
}  // namespace engine

namespace autoplay {

class ShownButtons {
public:
    explicit ShownButtons(engine::Engine& engine) : engine_(engine) {}

    // The topmost active, visible button bound to `handler`, as UiSystem::FindActiveButton finds it.
    engine::Button* Topmost(std::string_view handler);
    // What a press did is seen at the next lookup.
    void Forget() { walked_ = false; }

private:
    engine::Engine& engine_;
    bool walked_ = false;
    int64_t frame_ = 0;
    engine::UiSystem* ui_ = nullptr;
    std::vector<engine::Ref<engine::Button>> bottomToTop_;
};

}  // namespace autoplay
