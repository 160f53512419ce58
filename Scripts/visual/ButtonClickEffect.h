#pragma once
// Press feedback for a button: a click sound and a short pulse; optionally one press only, and a
// press that forbids the next interstitial.
#include "engine/scene/Component.h"

class AppContext;

class ButtonClickEffect : public tess::Component {
public:
    explicit ButtonClickEffect(AppContext& app) : app_(app) {}

    bool oneClick = false;   // reacts to one press only (until its scene is loaded again)
    bool isDenyAds = false;  // a press forbids the next interstitial of the home and restart actions

    // Hooks the Button on the same node, if one is there. Add this component before the button's own
    // action so the ad flag is set before that action reads it.
    void Awake() override;
    void ClickEffect();
    bool IsClick() const { return isClick; }

private:
    bool isClick = false;
    AppContext& app_;
};
