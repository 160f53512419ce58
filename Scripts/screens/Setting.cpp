/*
 * Runs the panel that serves as settings in the menu and as the pause dialog in the game. Showing
 * and hiding go through SetActive, which keeps a three-way state so that a closing pulse can be
 * overtaken by a new show. The sound, music, contrast and motion handlers change a value and then
 * call ShowMarks, which redraws the marks from the current values rather than tracking them
 * itself. Sound and music live in the app context and are copied to the preferences; contrast and
 * motion are read from the preferences directly.
 */
#include "Scripts/screens/Setting.h"

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/ScreenActions.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/sound/MusicManager.h"
#include "Scripts/stats/StatsScreen.h"
#include "Scripts/visual/ViewSettings.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Image.h"

namespace {
void HoldCountdown(const GameParts& parts, bool held) {
    // The hold is filed under the pause panel's own reason, apart from the one the tip uses.
    // Without a manager there is no countdown to hold.
    if (parts.manager) parts.manager->HoldCountdown(ClockHold::PausePanel, held);
}
}  // namespace

void Setting::Awake() {}

void Setting::Start() { ShowMarks(); }

void Setting::ShowMarks() {
    // The off-mark shows for zero and for negative values alike.
    if (sprSoundOff) sprSoundOff->enabled = app_.isSound <= 0;
    if (sprMusicOff) sprMusicOff->enabled = app_.isMusic <= 0;
    tess::Engine& engine = GetEngine();
    auto show = [&engine](tess::Image* img, bool on) {
        if (img) img->sprite = engine.sprites().Get(on ? "switch_on" : "switch_off");
    };
    show(switchContrast.get(), view::ContrastOf(engine.prefs()) == view::Contrast::High);
    show(switchMotion.get(), view::MotionOf(engine.prefs()) == view::Motion::Reduced);
}

void Setting::SetActive(bool isActive) {
    // Applied at once in both directions, so on closing the countdown is released as the pulse
    // begins, not when the panel has gone.
    HoldCountdown(parts, isActive);
    if (isActive) {
        state_ = State::Shown;
        if (blackImage) blackImage->enabled = true;
        if (frame) {
            frame->SetActive(true);
            screens::Pulse(*frame);
        }
        return;
    }
    // With no frame there is nothing to pulse, so hiding finishes here instead of in the callback.
    if (!frame) {
        state_ = State::Hidden;
        if (blackImage) blackImage->enabled = false;
        return;
    }
    // IsShown turns false from here on, although the frame and backdrop stay visible until the
    // pulse ends.
    state_ = State::Hiding;
    // The callback runs later, when this component may already be gone, so it holds a handle and
    // not a bare this.
    tess::Ref<Setting> self(this);
    screens::Pulse(*frame, [self] {
        if (!self) return;
        // A show during the closing pulse wins.
        if (self->state_ != State::Hiding) return;
        self->state_ = State::Hidden;
        if (self->blackImage) self->blackImage->enabled = false;
        if (self->frame) self->frame->SetActive(false);
    });
}

void Setting::SoundButton() {
    app_.isSound = app_.isSound == 0 ? 1 : 0;
    ShowMarks();
    tess::PrefStore& prefs = GetEngine().prefs();
    prefs.SetInt(Data::KEY_SOUND, app_.isSound);
    prefs.Flush();
}

void Setting::MusicButton() {
    // Without a music manager the playback steps are skipped, but the setting, its mark and the
    // stored value still change.
    MusicManager* music = app_.music.get();
    tess::AudioSource* bg = music ? music->audioSourceBG : nullptr;
    if (app_.isMusic != 0) {
        app_.isMusic = 0;
        if (music && music->IsPlaying(bg)) music->Pause(bg);
    } else {
        app_.isMusic = 1;
        if (music && !music->IsPlaying(bg)) music->Play(bg, 1);
    }
    ShowMarks();
    tess::PrefStore& prefs = GetEngine().prefs();
    prefs.SetInt(Data::KEY_MUSIC, app_.isMusic);
    prefs.Flush();
}

void Setting::ContrastButton() {
    tess::Engine& engine = GetEngine();
    const bool high = view::ContrastOf(engine.prefs()) == view::Contrast::High;
    view::SetContrast(engine.prefs(), high ? view::Contrast::Normal : view::Contrast::High);
    // Follows SetContrast because it receives only the engine, not the new value.
    view::ApplyFocusRing(engine);
    ShowMarks();
}

void Setting::MotionButton() {
    tess::PrefStore& prefs = GetEngine().prefs();
    const bool reduced = view::MotionOf(prefs) == view::Motion::Reduced;
    view::SetMotion(prefs, reduced ? view::Motion::Full : view::Motion::Reduced);
    ShowMarks();
}

void Setting::ResumeButton() {
    // The popup and session flags are cleared before the closing pulse starts, so play resumes
    // without waiting for it.
    app_.idPopup = Popup::None;
    app_.session.isPlayEffect = false;
    app_.session.isPauseGame = false;
    SetActive(false);
}

void Setting::RankButton() { screens::OpenLeaderBoard(app_); }

void Setting::HomeButton() {
    tess::Ref<Setting> self(this);
    // GoHome calls back after it has stopped all tweens and saved, so the closing pulse started
    // here is not stopped with them and the panel is still up during the save.
    screens::GoHome(GetEngine(), app_, [self] {
        if (self) self->SetActive(false);
    });
}

void Setting::RateButton() { screens::OpenRate(app_); }

void Setting::ReSetButton() {
    // The manager restarts first, while the pause flags are still set; they are cleared after it,
    // and the ad request comes last.
    if (parts.manager) parts.manager->ResetButton();
    app_.idPopup = Popup::None;
    app_.session.isPlayEffect = false;
    app_.session.isPauseGame = false;
    SetActive(false);
    screens::RequestInterstitialUnlessHeldBack(app_);
}

void Setting::ExitButton() { GetEngine().Quit(); }

void Setting::Policy() { screens::OpenPolicy(app_); }

// Over the panel: closing the statistics comes back to it.
void Setting::StatsButton() {
    if (statsScreen) statsScreen->Show();
}
