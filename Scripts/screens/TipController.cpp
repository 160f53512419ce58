/*
 * Runs the tip dialog that explains a mode's special items, with the art chosen from the mode's
 * rules. Where both rules apply, time bonuses win over bombs, in the art as well as in the flag
 * that is marked. Showing it records the tip as seen and holds the countdown; hiding releases the
 * countdown and clears the popup once the pulse is over.
 */
#include "Scripts/screens/TipController.h"

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/ScreenUI.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Image.h"

void TipController::Awake() {}

void TipController::Start() {
    const model::ModeRules rules = app_.Rules();
    if (rules.timeBonuses) {
        if (icon) icon->sprite = timeIcon;
        if (txt) txt->sprite = timeTxt;
    } else if (rules.bombs) {
        if (icon) icon->sprite = bombIcon;
        if (txt) txt->sprite = bombTxt;
    }
    // Comes after the sprites are set, because the native size is that of the current sprite.
    if (icon) icon->SetNativeSize();
    if (txt) txt->SetNativeSize();
}

bool TipController::TipDue() const {
    const model::ModeRules rules = app_.Rules();
    // Each tip has its own flag, so having seen the time tip does not suppress the bomb tip.
    return (rules.timeBonuses && !app_.isTipTime) || (rules.bombs && !app_.isTipBomb);
}

void TipController::SetActive(bool isActive) {
    if (isActive) {
        if (blackImage) blackImage->enabled = true;
        if (frame) {
            frame->SetActive(true);
            screens::Pulse(*frame);
        }
        app_.idPopup = Popup::Tip;
        tess::PrefStore& prefs = GetEngine().prefs();
        const model::ModeRules rules = app_.Rules();
        if (rules.timeBonuses) {
            // Marked and stored on showing rather than on closing, so the tip counts as seen even
            // if it is never dismissed.
            app_.isTipTime = true;
            prefs.SetBool(Data::KEY_TIP_TIME, true);
        } else if (rules.bombs) {
            app_.isTipBomb = true;
            prefs.SetBool(Data::KEY_TIP_BOMB, true);
        }
        prefs.Flush();
        if (parts.manager) parts.manager->HoldCountdown(ClockHold::Tip, true);
        return;
    }
    // The countdown is released before the pulse, while idPopup stays at Tip until the pulse has
    // finished.
    if (parts.manager) parts.manager->HoldCountdown(ClockHold::Tip, false);
    tess::Ref<TipController> self(this);
    // Shared by both paths below: it ends the pulse, or runs at once when there is no frame to
    // animate.
    auto done = [self] {
        if (!self) return;
        if (self->blackImage) self->blackImage->enabled = false;
        if (self->frame) self->frame->SetActive(false);
        self->app_.idPopup = Popup::None;
    };
    if (frame)
        screens::Pulse(*frame, done);
    else
        done();
}
