/*
 * Helpers from which the screens build their node trees, plus the pulse that panels play on
 * showing and hiding. They stack up: Place makes a positioned child, AddImage and AddText dress
 * it, AddButton combines these with a click handler, and AddTitledPanel assembles a whole frame
 * with header and close button. The returned references let the builder adjust a part afterwards,
 * for instance its focus role or raycast flag.
 */
#include "Scripts/screens/ScreenUI.h"

#include "Scripts/visual/ButtonClickEffect.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace screens {

namespace {
constexpr float kPulseScale = 1.1f;
// The time of one leg; the whole pulse takes two, 0.4 s.
constexpr double kPulseTime = 0.2;
}  // namespace

tess::Node& Place(tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size) {
    tess::Node& n = parent.CreateChild(name);
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    return n;
}

void Stretch(tess::Node& n) {
    n.rect.anchorMin = {0, 0};
    n.rect.anchorMax = {1, 1};
    // With the anchors on opposite corners of the parent, a zero size delta leaves no margin on
    // any side.
    n.rect.sizeDelta = {0, 0};
    n.rect.anchoredPosition = {0, 0};
}

void CoverScreen(tess::Node& n) {
    Stretch(n);
    // The anchors stay as Stretch set them, but now refer to the screen instead of the parent.
    n.rect.frame = tess::RectFrame::Screen;
}

// Position and size are left alone, so the caller sets them separately. With both anchors on one
// point the node does not stretch with its parent.
void AnchorAt(tess::Node& n, tess::Vec2 anchor, tess::Vec2 pivot) {
    n.rect.anchorMin = anchor;
    n.rect.anchorMax = anchor;
    n.rect.pivot = pivot;
}

tess::Image& AddImage(tess::Node& n, const std::string& sprite, bool sliced) {
    tess::Image& img = n.AddComponent<tess::Image>();
    // An empty name skips the lookup and leaves the image without a sprite.
    if (!sprite.empty()) img.sprite = n.GetScene().GetEngine().sprites().Get(sprite);
    img.type = sliced ? tess::Image::Sliced : tess::Image::Simple;
    return img;
}

tess::Image& AddBackdrop(tess::Node& parent, const std::string& name, float alpha) {
    tess::Node& n = parent.CreateChild(name);
    CoverScreen(n);
    tess::Image& img = n.AddComponent<tess::Image>();
    img.color = {0, 0, 0, alpha};
    // Only the image is off while its node stays active, so a dialog shows the backdrop by setting
    // enabled alone.
    img.enabled = false;
    return img;
}

tess::Text& AddText(tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size,
                    const std::string& value, float fontSize, tess::TextFace face, tess::TextAnchor align) {
    tess::Text& t = Place(parent, name, pos, size).AddComponent<tess::Text>();
    t.text = value;
    t.fontSize = fontSize;
    t.alignment = align;
    t.face = face;
    // Keeps a label from taking the clicks meant for the button under it.
    t.raycastTarget = false;
    return t;
}

tess::Button& AddButton(AppContext& app, tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size,
                        const std::string& sprite, const std::string& label, std::function<void()> action) {
    tess::Node& n = Place(parent, name, pos, size);
    // Labelled buttons stretch their sliced plate; icons keep their proportions.
    tess::Image& img = AddImage(n, sprite, !label.empty());
    img.preserveAspect = label.empty();
    tess::Button& b = n.AddComponent<tess::Button>();
    n.AddComponent<ButtonClickEffect>(app);
    if (action) b.onClick.AddListener(std::move(action));
    if (!label.empty()) {
        // The label scales with the button: at 400 by 110 the font size is 39.6, the text sits 3.3
        // above centre and its box is 360 by 90.
        const float fontSize = size.y * 0.36f;
        AddText(n, "Label", {0, size.y * 0.03f}, {size.x - 40, size.y - 20}, label, fontSize, tess::TextFace::Display);
    }
    return b;
}

TitledPanel AddTitledPanel(AppContext& app, tess::Node& root, const std::string& name, tess::Vec2 size,
                           const std::string& caption, const std::string& closeName, std::function<void()> close) {
    // Shifted down by half the banner strip, 56, which centres the panel in the room below it.
    // Header and close button are placed from the panel's size: for 620 by 820, topY is 410, the
    // header is at y 400 and the close button at (265, 370).
    tess::Node& frame = Place(root, name, {0, -kBannerRoom / 2}, size);
    AddImage(frame, "panel", true);
    const float topY = size.y / 2;
    tess::Node& header = Place(frame, "Header", {0, topY - 10}, {500, 100});
    AddImage(header, "panel_header", true).raycastTarget = false;
    AddText(header, "Caption", {0, 4}, {420, 70}, caption, 44);
    tess::Button& closeButton =
        AddButton(app, frame, closeName, {size.x / 2 - 45, topY - 40}, {84, 84}, "btn_close", "", std::move(close));
    return {&frame, &closeButton};
}

tess::TweenRef Pulse(tess::Node& n, std::function<void()> done) {
    // Reduced motion swaps the scaling for a fade of the same 0.4 s and still hands over done, on
    // which callers rely to finish hiding.
    if (motion::Reduced(n)) return motion::PanelFade(n, 2 * kPulseTime, std::move(done));
    tess::tw::KillTweens(n);
    // A pulse cut short may have left the scale anywhere between 1 and 1.1, and the new one
    // returns to the scale it starts from.
    n.SetLocalScale(1);
    tess::Tween& t = tess::tw::Scale(n, kPulseScale, kPulseTime);
    // Two yoyo loops are one leg up and one back, so done runs when the node is at scale 1 again.
    t.SetLoops(2, tess::LoopType::Yoyo);
    if (done) t.OnComplete(std::move(done));
    return tess::TweenRef(t.shared_from_this());
}

}  // namespace screens
