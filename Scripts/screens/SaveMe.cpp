/*
 * Runs the offer to continue a game that is about to end. While it is open the countdown is held
 * and its own music replaces the background track; Hide and CloseNow undo both. Accepting asks the
 * ad layer for a reward video, while refusing, or having no ad layer, ends the game through the
 * manager.
 */
#include "Scripts/screens/SaveMe.h"

#include "SDKScripts/AdsFacade.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/sound/MusicManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Image.h"

void SaveMe::Awake() {}

void SaveMe::Show() {
    if (parts.manager) parts.manager->HoldCountdown(ClockHold::Offer, true);
    if (MusicManager* music = app_.music.get()) {
        music->Pause(music->audioSourceBG);
        music->Play(music->audioSourceSave, 1);
    }
    shown_ = true;
    if (imageShadow) imageShadow->enabled = true;
    if (Frame) {
        Frame->SetActive(true);
        screens::Pulse(*Frame);
    }
    app_.idPopup = Popup::SaveMe;
}

void SaveMe::Hide() {
    if (parts.manager) parts.manager->HoldCountdown(ClockHold::Offer, false);
    if (MusicManager* music = app_.music.get()) {
        music->Pause(music->audioSourceSave);
        music->Play(music->audioSourceBG, 1);
    }
    // Dropped before the pulse ends, so further presses on either button are ignored while the
    // panel is still visible.
    shown_ = false;
    tess::Ref<SaveMe> self(this);
    auto done = [self] {
        // If the offer was shown again during the pulse, the late callback must not hide it.
        if (!self || self->shown_) return;
        if (self->imageShadow) self->imageShadow->enabled = false;
        if (self->Frame) self->Frame->SetActive(false);
    };
    if (Frame)
        screens::Pulse(*Frame, done);
    else
        done();
    // Set at once, not after the pulse, so it cannot overwrite what the calls following Hide put
    // there.
    app_.idPopup = Popup::None;
}

// Closes without a pulse and does nothing when the offer is not open.
void SaveMe::CloseNow() {
    if (!shown_) return;
    shown_ = false;
    if (parts.manager) parts.manager->HoldCountdown(ClockHold::Offer, false);
    if (MusicManager* music = app_.music.get()) {
        music->Pause(music->audioSourceSave);
        music->Play(music->audioSourceBG, 1);
    }
    if (Frame) {
        // An opening pulse may still be running; stopping it and resetting the scale leaves the
        // frame at full size for the next Show.
        tess::tw::KillTweens(*Frame);
        Frame->SetLocalScale(1);
        Frame->SetActive(false);
    }
    if (imageShadow) imageShadow->enabled = false;
}

void SaveMe::ButtonOK() {
    if (!shown_) return;
    Hide();
    if (AdsFacade* ads = app_.ads.Facade()) {
        ads->ShowReward();
        return;
    }
    // Without the ad layer no video can be watched: the offer ends as refused.
    tess::Log::Info("screens: no ad layer, the continuation video cannot be shown");
    if (Manager* manager = parts.manager.get()) {
        manager->SetTxtEnd(true, true);
        manager->GameOverFunction();
    }
}

// Hide comes first, so the countdown hold and the music are released before the game-over sequence
// starts.
void SaveMe::ButtonNoThanks() {
    if (!shown_) return;
    Hide();
    if (Manager* manager = parts.manager.get()) {
        manager->SetTxtEnd(true, true);
        manager->GameOverFunction();
    }
}
