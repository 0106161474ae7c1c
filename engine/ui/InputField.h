// InputField: a one-line text entry. A click focuses it; while focused it takes the frame's text
// events (characters appended, "\b" deletes the last one, "\n" or "\r" ends the edit); a press elsewhere
// also ends the edit and fires onEndEdit. It draws its text, or the placeholder while empty; put an
// Image on the same object, before it, for a background.
#pragma once
#include <functional>
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class InputField final : public Graphic {
public:
    INKDUEL_COMPONENT(InputField)

    enum class ContentType { Standard, IntegerNumber };

    std::string text;
    std::string placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: none
    float fontSize = 32;
    TextAlign alignment = TextAlign::MiddleLeft;
    Color textColor = Color::Black();
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
    bool interactable = true;

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    InputField() { color = Color::Clear(); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit (fires onEndEdit) when focused
    // Applies one text event while focused.
    void AppendText(const std::string& typed);
    // What automation does: focus, replace the text, end the edit.
    void SubmitText(const std::string& value);

    void Populate(DrawList2D& out, const GraphicDraw& at) const override;

private:
    bool Accepts(char c) const;
    void Insert(char c);
    bool focused_ = false;
};

}  // namespace engine
