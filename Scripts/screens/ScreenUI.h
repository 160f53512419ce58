#pragma once
// Small layout helpers shared by the screens' builders, and the panels' pulse.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"

class AppContext;

namespace tess {
class Button;
class Image;
class Text;
}  // namespace tess

namespace screens {

// The strip at the top of the screen that the banner ad covers, in canvas pixels; a dialog taller
// than the room below it is centred in that room rather than on the screen.
constexpr float kBannerRoom = 112;
// The game-over panel and the new-best panel laid over it.
constexpr tess::Vec2 kEndPanelSize{620, 820};

// A child at anchoredPosition pos with size, anchored at the parent's centre.
tess::Node& Place(tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size);
// Anchors the node to fill its parent.
void Stretch(tess::Node& n);
// Anchors the node to fill the whole window, beyond the game column (backdrops, curtains, backgrounds).
void CoverScreen(tess::Node& n);
// Anchors (and pivots) the node at a point of its parent given in fractions.
void AnchorAt(tess::Node& n, tess::Vec2 anchor, tess::Vec2 pivot);
tess::Image& AddImage(tess::Node& n, const std::string& sprite, bool sliced = false);
// A full-screen dimming backdrop that swallows touches; disabled until its dialog shows.
tess::Image& AddBackdrop(tess::Node& parent, const std::string& name, float alpha);
// Titles, captions and numbers by default; running text passes the body face.
tess::Text& AddText(tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size,
                    const std::string& value, float fontSize, tess::TextFace face = tess::TextFace::Display,
                    tess::TextAnchor align = tess::TextAnchor::MiddleCenter);
// A button with press feedback (added before the action, so the feedback's ad flag is set first), its
// sprite and an optional label; `action` runs on click.
tess::Button& AddButton(AppContext& app, tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size,
                        const std::string& sprite, const std::string& label, std::function<void()> action);

// Scale to 1.1 over 0.2 s and back, from scale 1; a pulse still running on the node is replaced.
tess::TweenRef Pulse(tess::Node& n, std::function<void()> done = {});

}  // namespace screens
