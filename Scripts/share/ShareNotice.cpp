/*
 * Builds one hidden panel on its own canvas and reuses it for every message. Show makes it opaque,
 * then starts a delayed fade whose completion hides it again, about 3.8 seconds after the call
 * (3.5 waiting, 0.3 fading). Show does nothing while the handles that Awake fills are empty.
 */
#include "Scripts/share/ShareNotice.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UITweens.h"

void ShareNotice::Awake() {
    tess::Node& canvas = GetNode().CreateChild("ShareNoticeCanvas");
    canvas.AddComponent<tess::Canvas>().sortingOrder = CANVAS_ORDER;
    tess::Node& panel = canvas.CreateChild("ShareNotice");
    panel.rect.anchorMin = panel.rect.anchorMax = {0.5f, 0};
    panel.rect.anchoredPosition = {0, 200};
    panel.rect.sizeDelta = {660, 130};
    tess::Image& back = panel.AddComponent<tess::Image>();
    back.sprite = GetEngine().sprites().Get("toast");
    back.type = tess::Image::Sliced;
    back.raycastTarget = false;
    group_ = &panel.AddComponent<tess::CanvasGroup>();
    group_->blocksRaycasts = false;
    group_->interactable = false;
    tess::Node& line = panel.CreateChild("Message");
    line.rect.sizeDelta = {620, 100};
    tess::Text& text = line.AddComponent<tess::Text>();
    text.fontSize = 32;
    text.face = tess::TextFace::BodyBold;
    text.raycastTarget = false;
    text_ = &text;
    panel.SetActive(false);
    panel_ = &panel;
}

void ShareNotice::Show(const std::string& message) {
    if (!panel_ || !text_ || !group_) return;
    // The earlier fade has to go first: left running, it would dim the new message and then hide
    // the panel too soon.
    fade_.Kill();
    text_->text = message;
    group_->alpha = 1;
    panel_->SetActive(true);
    // The callback holds its own handle to the panel and not this component, so a panel destroyed
    // before the fade ends is simply skipped.
    tess::Ref<tess::Node> panel = panel_;
    tess::Tween& fade = tess::tw::Fade(*group_, 0, FADE_SECONDS);
    fade.SetDelay(SHOW_SECONDS).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
    fade_ = tess::TweenRef(fade.shared_from_this());
}

bool ShareNotice::IsShown() const { return panel_ && panel_->activeSelf(); }

std::string ShareNotice::Message() const { return text_ ? text_->text : std::string(); }
