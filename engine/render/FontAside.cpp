// The font made on a thread of its own. Apart from the rest of the module so that only a program that
// starts one links the thread and future machinery (the page has no threads).
#include <future>
#include <utility>
#include <vector>

#include "engine/platform/LogHold.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"

namespace engine {

class RenderModule::AsideFont final : public RenderModule::PendingFont {
public:
    explicit AsideFont(FontFaces faces)
        : made_(std::async(std::launch::async, [faces = std::move(faces)] {
              Log::Hold hold;
              Made made;
              made.font = Font::Load(faces.display, faces.fallbacks, faces.characters);
              made.lines = hold.Take();
              return made;
          })) {}

    std::unique_ptr<Font> Take() override {
        Made made = made_.get();
        Log::Replay(made.lines);
        return std::move(made.font);
    }

private:
    struct Made {
        std::unique_ptr<Font> font;
        std::vector<Log::HeldLine> lines;
    };
    std::future<Made> made_;  // its end waits for the thread
};

void RenderModule::LoadFontAside() {
    if (fontTried_ || fontAside_) return;
    fontAside_ = std::make_unique<AsideFont>(ChosenFaces());
}

}  // namespace engine
