#pragma once
// The settings panel's row for the hints a game may use: its caption on the left, the limit on the
// right; a press moves to the next limit (3, 5, unlimited, 0, 1) and stores it at once.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class AppContext;

namespace tess {
class Node;
class Text;
}  // namespace tess

class HintLimitRow : public tess::Component {
public:
    tess::Ref<tess::Text> value;

    void Start() override;
    void Press();
    void Show();
};

// The row, centred at height y of the panel's frame, `width` across.
HintLimitRow& AddHintLimitRow(AppContext& app, tess::Node& frame, float y, float width);
