#pragma once
// The one-time tip of the timed and bomb modes: the mode's item and a picture of its explanation.
#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

namespace tess {
class Image;
class Node;
}  // namespace tess

class AppContext;

class TipController : public tess::Component {
public:
    explicit TipController(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Ref<tess::Node> frame;
    tess::Ref<tess::Image> icon;
    tess::Ref<tess::Image> txt;
    tess::Sprite bombIcon, timeIcon, bombTxt, timeTxt;
    tess::Ref<tess::Image> blackImage;

    void Awake() override;
    void Start() override;

    void SetActive(bool isActive);
    // True when entering the current mode should show its tip (first timed or bomb game).
    bool TipDue() const;

private:
    AppContext& app_;
};
