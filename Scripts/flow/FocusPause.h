#pragma once
// When the game's window loses the keyboard focus during play (another window comes in front), the
// pause panel opens, as if the player had pressed the settings button, so nothing happens unseen. A
// stored setting, on by default.
#include "Scripts/flow/GameParts.h"
#include "engine/scene/Component.h"

class AppContext;

class FocusPause : public tess::Component {
public:
    explicit FocusPause(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    // In the file-backed store: true or false (missing: true).
    static constexpr const char* KEY_PAUSE_ON_FOCUS_LOSS = "PAUSE_ON_FOCUS_LOSS";

    void OnApplicationFocus(bool focused) override;

private:
    AppContext& app_;
};
