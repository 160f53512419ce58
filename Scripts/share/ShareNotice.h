#pragma once
// A short line at the bottom of the screen after a share ("Screenshot saved to ..."): it shows for a
// few seconds over everything, lets touches through, then fades out.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"

namespace tess {
class CanvasGroup;
class Node;
class Text;
}  // namespace tess

class ShareNotice : public tess::Component {
public:
    static constexpr int CANVAS_ORDER = 900;
    static constexpr double SHOW_SECONDS = 3.5;
    static constexpr double FADE_SECONDS = 0.3;

    void Awake() override;
    void Show(const std::string& message);

    bool IsShown() const;
    std::string Message() const;

private:
    tess::Ref<tess::Node> panel_;
    tess::Ref<tess::Text> text_;
    tess::Ref<tess::CanvasGroup> group_;
    tess::TweenRef fade_;
};
