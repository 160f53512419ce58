#pragma once
// The stand-alone ad test screen's controller: one operation per button.
#include "engine/scene/Component.h"

class MainScene : public tess::Component {
public:
    void ShowInterstitial();  // reloads the "MainScene" scene
    void ShowReward() {}
    void HideBanner() {}
    void onCompleted();
    void onCanceled();
};
