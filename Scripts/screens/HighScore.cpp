#include "Scripts/screens/HighScore.h"

#include <string>

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/ScreenActions.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {
constexpr const char* kStepTime = "StepTime";
constexpr double kGrowTime = 2.0;
constexpr double kShareGrowTime = 1.0;
}  // namespace

void HighScore::Awake() {
    if (instance && instance != this) {
        GetNode().GetScene().Destroy(&GetNode());
        return;
    }
    instance = this;
}

void HighScore::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HighScore::SetBestValue(int value) {
    bestScore = value;
    if (txtScore) txtScore->text = std::to_string(value);
}

void HighScore::StepTime() { app_.sound.PlaySound("score", 0.8f); }

bool HighScore::IsShown() const { return frame && frame->activeSelf(); }

void HighScore::SetActive(bool isActive, int target) {
    tess::Ref<HighScore> self(this);
    if (isActive) {
        if (frame) frame->SetActive(true);
        if (blackImage) blackImage->enabled = true;
        if (celebrationAnimation) celebrationAnimation->State().SetAnimation(0, "animation", false);
        if (buttonClose) tess::tw::Scale(*buttonClose, 1.0f, kGrowTime);
        if (txt) tess::tw::Scale(*txt, 1.0f, kGrowTime);
        auto countUp = [self, target] {
            if (!self) return;
            self->CancelInvoke(kStepTime);
            self->StepTime();
            self->InvokeRepeating(kStepTime, GameOver::STEP_TIME, GameOver::STEP_TIME, [self] {
                if (self) self->StepTime();
            });
            tess::tw::Int([self] { return self ? self->bestScore : 0; },
                          [self](int v) {
                              if (self) self->SetBestValue(v);
                          },
                          target, COUNT_TIME, self.get())
                .OnComplete([self] {
                    if (!self) return;
                    if (self->buttonShare) tess::tw::Scale(*self->buttonShare, 1.0f, kShareGrowTime);
                    self->CancelInvoke(kStepTime);
                });
        };
        if (txtScore)
            tess::tw::Scale(txtScore->GetNode(), 1.0f, kGrowTime).OnComplete(countUp);
        else
            countUp();
        app_.idPopup = Popup::HighScore;
        return;
    }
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
        tess::tw::KillTweens(*n);
        n->SetLocalScale(0);
    }
    CancelInvoke(kStepTime);
    const tess::Object* owner = this;
    GetEngine().tweens.Kill(owner);
    SetBestValue(0);
    if (blackImage) blackImage->enabled = false;
    if (frame) frame->SetActive(false);
}

void HighScore::CloseNow() {
    if (frame) {
        tess::tw::KillTweens(*frame);
        frame->SetLocalScale(1);
    }
    Clear();
}

void HighScore::ShareButton() { screens::Share(app_, true); }

void HighScore::CloseButton() { SetActive(false, 0); }
