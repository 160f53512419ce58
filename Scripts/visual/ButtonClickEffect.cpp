/*
 * Answers a button press with a sound and a scale pulse, and sets whether a video may be shown.
 */
#include "Scripts/visual/ButtonClickEffect.h"

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Button.h"

void ButtonClickEffect::Awake() {
    if (auto* button = GetNode().GetComponent<tess::Button>()) {
        tess::Ref<ButtonClickEffect> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ClickEffect();
        });
    }
}

void ButtonClickEffect::ClickEffect() {
    // Presses during the pulse are ignored entirely. The two yoyo loops grow and shrink back, and
    // only then is isClick cleared, unless oneClick keeps it set.
    if (isClick) return;
    isClick = true;
    app_.sound.PlaySound("btn", 0.6f);
    tess::Ref<ButtonClickEffect> self(this);
    tess::tw::Scale(GetNode(), 1.1f, 0.2).SetLoops(2, tess::LoopType::Yoyo).OnComplete([self] {
        if (self && !self->oneClick) self->isClick = false;
    });
    app_.isAllowShowVideo = !isDenyAds;
}
