/*
 * Feeds one SDL event at a time through Translate, which appends engine events to the caller's
 * list. source_ decides who owns the single touch: a press claims it only while it is None, and
 * motion or release counts only from the owner. Positions are scaled with the sizes given to
 * SetSizes, so those must be current before an event is translated. heldKeys_ pairs key presses
 * with releases, and Cancel closes whatever is still open.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <string>

#include "engine/sdl/SdlKeys.h"

namespace tess {

// A zero or negative size leaves the old one in place, so FromPoints never divides by zero.
void SdlInput::SetSizes(WindowSize points, WindowSize pixels) {
    if (points.width > 0 && points.height > 0) points_ = points;
    if (pixels.width > 0 && pixels.height > 0) pixels_ = pixels;
}

// Example: 800 x 600 points over 1600 x 1200 pixels turn (100, 50) into (200, 1200 - 50 * 2) =
// (200, 1100).
Vec2 SdlInput::FromPoints(float x, float y) const {
    const float sx = static_cast<float>(pixels_.width) / points_.width;
    const float sy = static_cast<float>(pixels_.height) / points_.height;
    return {x * sx, pixels_.height - y * sy};
}

// Finger positions run from 0 to 1 from the top left, so on 1600 x 1200 pixels (0.25, 0.25)
// becomes (400, 900).
Vec2 SdlInput::FromNormalized(float x, float y) const { return {x * pixels_.width, (1.0f - y) * pixels_.height}; }

void SdlInput::Cancel(std::vector<InputEvent>& out) {
    for (const auto& [key, name] : heldKeys_) out.push_back({InputEventType::KeyUp, {}, name});
    heldKeys_.clear();
    // Without a touch only the key releases go out, so a second Cancel in a row adds nothing.
    if (source_ == Source::None) return;
    source_ = Source::None;
    out.push_back({InputEventType::Cancel, last_, {}});
}

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; the finger events already stand for them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (source_ != Source::None) return;
            source_ = Source::Mouse;
            last_ = FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back({InputEventType::Down, last_, {}});
            return;
        case SDL_MOUSEMOTION:
            // Hovering gives no events: the mouse must hold the touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return;
            last_ = FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back({InputEventType::Move, last_, {}});
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (source_ != Source::Mouse) return;
            source_ = Source::None;
            last_ = FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back({InputEventType::Up, last_, {}});
            return;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) return;
            source_ = Source::Finger;
            touch_ = e.tfinger.touchId;
            finger_ = e.tfinger.fingerId;
            last_ = FromNormalized(e.tfinger.x, e.tfinger.y);
            out.push_back({InputEventType::Down, last_, {}});
            return;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the finger that went down first is touch 0; other fingers are ignored.
            if (source_ != Source::Finger || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_) return;
            last_ = FromNormalized(e.tfinger.x, e.tfinger.y);
            const bool up = e.type == SDL_FINGERUP;
            if (up) source_ = Source::None;
            out.push_back({up ? InputEventType::Up : InputEventType::Move, last_, {}});
            return;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (e.key.repeat) {
                // A key held since before the window had the focus does not start here.
                if (auto held = heldKeys_.find(key); held != heldKeys_.end())
                    out.push_back({InputEventType::KeyRepeat, {}, held->second});
                return;
            }
            if (auto missed = heldKeys_.find(key); missed != heldKeys_.end()) {  // its release went astray
                // The old press is closed under its old name first, even if the key has no name
                // now and the code returns below.
                out.push_back({InputEventType::KeyUp, {}, missed->second});
                heldKeys_.erase(missed);
            }
            const auto name = KeyNameFor(e.key.keysym);
            if (!name) return;
            // Only named keys are stored, so releases and repeats of the others find nothing here.
            // The map goes by SDL key: Return and keypad Enter share a name yet are held
            // separately.
            heldKeys_[key] = *name;
            out.push_back({InputEventType::Key, {}, *name});
            return;
        }
        case SDL_KEYUP: {
            auto held = heldKeys_.find(e.key.keysym.sym);
            if (held == heldKeys_.end()) return;
            out.push_back({InputEventType::KeyUp, {}, held->second});
            heldKeys_.erase(held);
            return;
        }
        case SDL_TEXTINPUT:
            if (e.text.text[0]) out.push_back({InputEventType::Text, {}, e.text.text});
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // After these events the matching releases may not arrive, so everything held ends
                // now.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED: Cancel(out); return;
                default: return;
            }
        case SDL_APP_WILLENTERBACKGROUND: Cancel(out); return;
        default: return;
    }
}

}  // namespace tess
