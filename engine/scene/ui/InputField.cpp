/*
 * Edits one line of UTF-8 text and mirrors it into the text and placeholder children. Typed input
 * goes through ProcessKeys to SetText, which applies the limit, refreshes the display and then
 * tells the listeners. Update refreshes again so that the caret blinks.
 */
#include "engine/scene/ui/InputField.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Text.h"

namespace tess {
namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string Utf8Prefix(const std::string& s, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // Cuts just before the lead byte of character n + 1, so no character is split.
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

std::string Utf8DropLast(const std::string& s) {
    size_t i = s.size();
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i - 1]))) --i;
    return i > 0 ? s.substr(0, i - 1) : std::string();
}

void InputField::SetText(const std::string& value) {
    const std::string v = characterLimit > 0 ? Utf8Prefix(value, static_cast<size_t>(characterLimit)) : value;
    // Unchanged text raises no event, so a listener that sets the same value again doesn't loop.
    if (v == text_) return;
    text_ = v;
    RefreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::ProcessKeys(const std::string& typed, bool backspace, bool submit) {
    if (!focused_) return;
    std::string next = text_;
    if (backspace) next = Utf8DropLast(next);
    for (char ch : typed)  // one line: control characters are dropped
        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) next += ch;
    // Backspace and typing are applied together, so a frame raises onValueChanged at most once.
    SetText(next);
    if (submit) {
        // Focus goes first, so onEndEdit listeners already see the field unfocused.
        SetFocused(false);
        onEndEdit.Invoke(text_);
    }
}

void InputField::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    // Restarts the blink, so the caret shows at once.
    focusTime_ = GetEngine().time.realtimeSinceStartup();
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    if (Text* t = textComponent.get()) {
        std::string shown = text_;
        if (focused_ && caretBlinkRate > 0) {
            const double phase =
                std::fmod((GetEngine().time.realtimeSinceStartup() - focusTime_) * caretBlinkRate, 1.0);
            if (phase < 0.5) shown += "|";
        } else if (focused_) {
            shown += "|";
        }
        t->text = shown;
    }
    if (Text* p = placeholder.get()) p->GetNode().SetActive(text_.empty());
}

}  // namespace tess
