#pragma once
// A one-line text box. A press focuses it; while focused, typed text is appended (up to characterLimit
// characters, 0 for no limit), backspace removes the last character and return ends editing
// (onEndEdit). The text child shows the text with a blinking caret; the placeholder shows while the text
// is empty.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/ui/Selectable.h"
#include "engine/scene/ui/UIEvent.h"

namespace tess {

class Text;

class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  // blinks per second
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;  // return pressed while editing

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); onValueChanged runs when it changed.
    void SetText(const std::string& value);
    bool IsFocused() const { return focused_; }

    // One frame of keyboard input while focused (the event system calls this).
    void ProcessKeys(const std::string& typed, bool backspace, bool submit);

    void Update() override { RefreshDisplay(); }
    void RefreshDisplay();

private:
    friend class UIEvents;
    void SetFocused(bool focused);
    bool focused_ = false;
    double focusTime_ = 0;
    std::string text_;
};

// Number of UTF-8 code points in s.
size_t Utf8Length(const std::string& s);
// s cut to at most n code points.
std::string Utf8Prefix(const std::string& s, size_t n);
// s without its last code point.
std::string Utf8DropLast(const std::string& s);

}  // namespace tess
