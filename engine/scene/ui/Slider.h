#pragma once
// Shows a value between minValue and maxValue by stretching its fill child's right anchor.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace tess {

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    Ref<Node> fillRect;  // its anchors span 0..normalised value horizontally

    float Value() const { return value_; }
    void SetValue(float v);  // clamped to the range
    float NormalizedValue() const;

    void Update() override { Apply(); }

private:
    void Apply();
    float value_ = 0;
};

}  // namespace tess
