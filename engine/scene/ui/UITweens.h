#pragma once
// Tween helpers for UI nodes and graphics, registered with the running engine and bound to the node they
// animate (they die with it; tw::KillTweens(node) stops them).
#include "engine/core/Tween.h"
#include "engine/scene/Node.h"

namespace tess {
class CanvasGroup;
class Image;
class Text;
}  // namespace tess

namespace tess::tw {

PropertyTween<Vec2>& AnchorPos(Node& n, Vec2 to, double duration);  // rect.anchoredPosition
PropertyTween<float>& AnchorPosX(Node& n, float to, double duration);
PropertyTween<float>& AnchorPosY(Node& n, float to, double duration);
PropertyTween<float>& Fade(Image& image, float alpha, double duration);
PropertyTween<float>& Fade(Text& text, float alpha, double duration);
PropertyTween<float>& Fade(CanvasGroup& group, float alpha, double duration);
// Named apart from the Color type so both can be used unqualified in this namespace.
PropertyTween<tess::Color>& ImageColor(Image& image, tess::Color to, double duration);
PropertyTween<tess::Color>& TextColor(Text& text, tess::Color to, double duration);

}  // namespace tess::tw
