/*
 * Runs the new-best dialog from opening to close. Opening grows the caption, close button and
 * score from scale zero, then the share button after a hold. A normal close pulses the frame,
 * clears everything, gives the back key to the game-over dialog and asks for an interstitial.
 * CloseNow goes straight to the same clearing and does neither of the last two. Clear must leave
 * the parts at scale zero, because the next opening only tweens them up to 1.
 */
#include "Scripts/screens/HighScore.h"

#include <string>

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/ScreenActions.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/visual/Motion.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {
constexpr double kGrowTime = 2.0;
constexpr double kShareGrowTime = 1.0;
}  // namespace

void HighScore::Awake() {}

// The value is kept even without a text to show it, so Best() still answers.
void HighScore::SetBestValue(int value) {
    bestScore = value;
    if (txtScore) txtScore->text = std::to_string(value);
}

// Stays true through the closing pulse, since the frame is switched off only in Clear.
bool HighScore::IsShown() const { return frame && frame->activeSelf(); }

// The target matters only when opening; closing ignores it.
void HighScore::SetActive(bool isActive, int target) {
    tess::Ref<HighScore> self(this);
    if (isActive) {
        if (frame) frame->SetActive(true);
        if (blackImage) blackImage->enabled = true;
        if (celebrationAnimation) celebrationAnimation->State().SetAnimation(0, "animation", false);
        if (buttonClose) motion::Scale(*buttonClose, 1.0f, kGrowTime, tess::Ease::Default);
        if (txt) motion::Scale(*txt, 1.0f, kGrowTime, tess::Ease::Default);
        // The game-over dialog behind has just counted this score up: the panel shows it as it is,
        // growing in with its text, and the share button follows once everything has grown.
        SetBestValue(target);
        auto grown = [self] {
            if (self && self->buttonShare) motion::Scale(*self->buttonShare, 1.0f, kShareGrowTime, tess::Ease::Default);
        };
        // With a score text the share button starts at 2.0 + 1.0 = 3 s and is full size at 4 s;
        // without one it starts growing at once.
        if (txtScore)
            motion::Scale(txtScore->GetNode(), 1.0f, kGrowTime, tess::Ease::Default).OnComplete([self, grown] {
                if (self) tess::tw::DelayedCall(COUNT_TIME, grown, *self);
            });
        else
            grown();
        app_.idPopup = Popup::HighScore;
        return;
    }
    // Runs after the pulse, so idPopup still names this dialog while it is closing.
    auto done = [self] {
        if (!self) return;
        self->Clear();
        self->app_.idPopup = Popup::GameOver;
        screens::RequestInterstitialUnlessSkipped(self->app_);
    };
    if (frame)
        screens::Pulse(*frame, done);
    else
        done();
}

// A close before the show has finished stops its growth and its count.
void HighScore::Clear() {
    tess::Node* score = txtScore ? &txtScore->GetNode() : nullptr;
    for (tess::Node* n : {buttonShare.get(), buttonClose.get(), txt.get(), score}) {
        if (!n) continue;
        // Stopped before the scale is zeroed, or a growth still running would write over it.
        tess::tw::KillTweens(*n);
        n->SetLocalScale(0);
    }
    const tess::Object* owner = this;
    // The delayed call for the share button belongs to the component, not to a node, so the loop
    // above does not reach it.
    GetEngine().tweens.Kill(owner);
    SetBestValue(0);
    if (blackImage) blackImage->enabled = false;
    if (frame) frame->SetActive(false);
}

void HighScore::CloseNow() {
    if (frame) {
        // Clear does not touch the frame's own tweens or scale, so a pulse caught midway is
        // stopped here and the scale put back to 1 for the next opening.
        tess::tw::KillTweens(*frame);
        frame->SetLocalScale(1);
    }
    Clear();
}

void HighScore::ShareButton() { screens::Share(app_); }

void HighScore::CloseButton() { SetActive(false, 0); }
