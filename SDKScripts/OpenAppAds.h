#pragma once
// A placeholder component reachable through Instance; it has no behaviour of its own.
#include "engine/scene/Component.h"

namespace tess {
class Scene;
}

class OpenAppAds : public tess::Component {
public:
    // The live component; made on a new node of the running engine's world when there is none.
    static OpenAppAds* Instance();
    void Awake() override;
    void OnDestroy() override;

private:
    static inline OpenAppAds* instance_ = nullptr;
};
