/*
 * Answers button lookups from a kept list, which is walked again when the frame count or the UI
 * system differs or after Forget.
 */
#include "apps/autoplay/ShownButtons.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace autoplay {

engine::Button* ShownButtons::Topmost(std::string_view handler) {
    engine::UiSystem* ui = engine::UiSystem::Of(engine_);
    const int64_t frame = engine_.time().frameCount;
    if (!walked_ || frame != frame_ || ui != ui_) {
        bottomToTop_.clear();
        if (ui)
            for (engine::Button* b : ui->ActiveButtons()) bottomToTop_.emplace_back(b);
        walked_ = true;
        frame_ = frame;
        ui_ = ui;
    }
    // Searched from the back, so the topmost of several buttons with one handler wins; entries
    // whose reference gives null are passed over.
    for (auto it = bottomToTop_.rbegin(); it != bottomToTop_.rend(); ++it)
        if (engine::Button* b = it->Get(); b && b->handler == handler) return b;
    return nullptr;
}

}  // namespace autoplay
