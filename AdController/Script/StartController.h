#pragma once
// Fixes the frame rate when created.
#include "engine/scene/Component.h"

class StartController : public tess::Component {
public:
    static constexpr int FRAME_RATE = 60;
    void Awake() override;
};
