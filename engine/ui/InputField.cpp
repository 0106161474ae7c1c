/*
 * Edits a line of text while focused and draws it. Typed and submitted characters both pass
 * through Insert, which applies the limit and the content filter; onValueChanged fires before
 * onEndEdit.
 */
#include "engine/ui/InputField.h"

namespace engine {

void InputField::ActivateInputField() {
    if (interactable) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus is cleared before the callback, so a nested call returns early and onEndEdit does not
    // fire twice.
    focused_ = false;
    if (onEndEdit) onEndEdit(text);
}

bool InputField::Accepts(char c) const {
    // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative and being refused as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (contentType == ContentType::IntegerNumber)
        return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    return true;
}

void InputField::Insert(char c) {
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return;
    if (Accepts(c)) text += c;
}

void InputField::AppendText(const std::string& typed) {
    if (!focused_) return;
    // Comparing with the old text gives at most one change callback per event, and none for "a"
    // followed by a backspace.
    std::string before = text;
    bool ended = false;
    for (char c : typed) {
        if (c == '\b') {
            // Drops a whole UTF-8 sequence, not one byte of it.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            // Removes the lead byte left by the loop, or a single ASCII character.
            if (!text.empty()) text.pop_back();
        } else if (c == '\n' || c == '\r') {
            ended = true;
            // Characters after the line end are dropped.
            break;
        } else {
            Insert(c);
        }
    }
    if (text != before && onValueChanged) onValueChanged(text);
    if (ended) DeactivateInputField();
}

void InputField::SubmitText(const std::string& value) {
    ActivateInputField();
    if (!focused_) return;
    std::string before = text;
    // Cleared before inserting, so the limit counts from zero and a leading minus is accepted.
    text.clear();
    for (char c : value) Insert(c);
    if (text != before && onValueChanged) onValueChanged(text);
    DeactivateInputField();
}

void InputField::Populate(DrawList2D& out, const GraphicDraw& at) const {
    Color back = at.Apply(color);
    if (back.a > 0) out.AddRect(at.screenRect, back);
    bool empty = text.empty();
    Color c = at.Apply(empty ? placeholderColor : textColor);
    const std::string& shown = empty ? placeholder : text;
    if (shown.empty() || c.a <= 0) return;
    // fontSize is in local units and is scaled to screen pixels here.
    out.AddText(shown, at.screenRect, fontSize * at.pixelScale, c, alignment);
}

}  // namespace engine
