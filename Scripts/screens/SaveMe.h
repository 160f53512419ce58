#pragma once
// The continuation offer: watch a rewarded video to clear part of the board and play on, once a game.
#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tess {
class Image;
class Node;
}  // namespace tess

class AppContext;

class SaveMe : public tess::Component {
public:
    explicit SaveMe(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Ref<tess::Image> imageShadow;
    tess::Ref<tess::Node> Frame;

    void Awake() override;

    void Show();
    void Hide();
    // Gone at once with its music, without a pulse (a new game has begun).
    void CloseNow();
    void ButtonOK();
    void ButtonNoThanks();
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
    AppContext& app_;
};
