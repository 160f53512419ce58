#include "engine/scene/Input.h"

namespace tess {

void Input::BeginFrame() {
    keysDown_.clear();
    typed_.clear();
    if (touching_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) touching_ = false;
    if (touching_) touch_.phase = TouchPhase::Stationary;

    while (!queue_.empty()) {
        InputEvent& e = queue_.front();
        bool stop = false;
        switch (e.type) {
            case InputEventType::Key: keysDown_.insert(e.text); break;
            case InputEventType::Text: typed_ += e.text; break;
            case InputEventType::Down:
                if (down_) {  // a second press without a release: end the first one this frame
                    touch_.phase = TouchPhase::Ended;
                    down_ = false;
                    stop = true;
                    break;
                }
                touching_ = true;
                down_ = true;
                touch_ = Touch{0, e.position, TouchPhase::Began};
                queue_.pop_front();
                return;
            case InputEventType::Move:
                if (!down_) break;
                if (touch_.phase == TouchPhase::Began) {  // keep the Began frame; move next frame
                    stop = true;
                    break;
                }
                touch_.position = e.position;
                touch_.phase = TouchPhase::Moved;
                break;
            case InputEventType::Up:
            case InputEventType::Cancel:
                if (!down_) break;
                if (touch_.phase == TouchPhase::Moved) {  // report the move first
                    stop = true;
                    break;
                }
                touch_.position = e.position;
                touch_.phase = e.type == InputEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                down_ = false;
                queue_.pop_front();
                return;
        }
        if (stop) return;
        queue_.pop_front();
    }
}

Touch Input::GetTouch(int) const { return touch_; }

}  // namespace tess
