/*
 * Drives the main menu from its entrance to the loading of the game scene. Start plays the
 * entrance, whose last step sets isEndEffect; until then StartGame refuses to run. A chosen mode
 * goes through GotoGame, which shows an interstitial, and then StartGame, which sets up the game
 * and, after delays, runs the exit animation and the fade into the game scene. Update separately
 * routes the back key by the dialog named in idPopup. Delayed steps and callbacks hold a handle to
 * the menu and test it before use.
 */
#include "Scripts/screens/Menu.h"

#include "SDKScripts/AppAdListener.h"
#include "SDKScripts/interstitials/InterstitialScript.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/ScreenActions.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/sound/MusicManager.h"
#include "Scripts/stats/StatsScreen.h"
#include "Scripts/visual/Motion.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/UITweens.h"

namespace {

// Skips an unset node, so the animations below need no checks of their own. Mind the order: delay
// comes before ease here, but after it in motion::Scale.
void Grow(const tess::Ref<tess::Node>& n, float to, double duration, double delay, tess::Ease ease) {
    if (n) motion::Scale(*n, to, duration, ease, delay);
}

void SlideX(const tess::Ref<tess::Node>& n, float to, double duration, double delay) {
    if (n) motion::AnchorPosX(*n, to, duration, tess::Ease::Default, delay);
}

}  // namespace

void Menu::Awake() { app_.InitStatic(GetEngine()); }

void Menu::Start() {
    if (MusicManager* music = app_.music.get()) {
        // Only started when it is not already playing, so music carried into the menu is not begun
        // again.
        if (app_.isMusic == 1 && !music->IsPlaying(music->audioSourceBG)) music->Play(music->audioSourceBG, 1);
    }
    // Must be cleared before EffectIn, which sets it again when the entrance has finished.
    isEndEffect = false;
    // No dialog is open when the menu comes up, whatever the game scene left behind (home from the
    // pause panel leaves 1, which would make the first back key close a hidden panel).
    app_.idPopup = Popup::None;
    EffectIn();
    GetEngine().time.targetFrameRate = 60;
}

void Menu::Update() {
    tess::Input& input = GetEngine().input;
    if (!input.BackKeyDown()) return;
    // When both devices report the key in the same frame, the keyboard wins.
    HandleBackKey(input.ActionPressedOn(tess::Action::Back, tess::InputDevice::Keyboard) ? BackFrom::Keyboard
                                                                                         : BackFrom::Controller);
}

// Passes the key to the dialog in front. If that dialog's handle is unset the key is still used
// up, so it never falls through to quitting.
void Menu::HandleBackKey(BackFrom from) {
    const Popup popup = app_.idPopup;
    switch (popup) {
        case Popup::Setting:
            if (setting) setting->ResumeButton();
            return;
        case Popup::LeaderBoard:
        case Popup::LeaderBoardNotice:
        case Popup::Rename:
            // The popup goes along because the leaderboard answers for three of them: itself, its
            // notice and the rename field.
            if (leaderBoard) leaderBoard->BackKey(popup);
            return;
        case Popup::Statistics:
            if (statsScreen) statsScreen->BackKey(popup);
            return;
        case Popup::ReplayView:
            if (replayViewer) replayViewer->BackKey(popup);
            return;
        // The other four dialogs here are treated like no dialog at all.
        case Popup::None:
        case Popup::GameOver:
        case Popup::SaveMe:
        case Popup::HighScore:
        case Popup::Tip:
            // With nothing open the back key leaves the game; a controller's B is too easily pressed
            // once too often for that, so only the keyboard's Escape (or the system back key) quits.
            if (from == BackFrom::Keyboard) GetEngine().Quit();
            return;
    }
    // A value no dialog of the game sets leaves the back key alone.
}

void Menu::EffectIn() {
    using tess::Ease;
    if (character) motion::AnchorPosY(*character, 0, 0.8, Ease::OutBack);
    if (top) motion::AnchorPosY(*top, -160, 0.5, Ease::Default, 0.2);
    if (bottom) motion::AnchorPosY(*bottom, 0, 0.3, Ease::Default, 0.2);
    Grow(title, 1, 0.8, 0.3, Ease::OutBack);

    // With countHelp at 0 only button88 is offered as a way into a game, moved to its own place;
    // the other three modes and the daily challenge are hidden.
    const bool allModes = app_.countHelp > 0;
    for (const auto* n : {&buttonBomb, &buttonRotate, &button1010, &buttonDaily})
        if (*n) (*n)->SetActive(allModes);
    if (!allModes) {
        if (button88) button88->rect.anchoredPosition = {0, 290};
    } else {
        // Growth and slide end together: 0.7 + 0.8 and 0.9 + 0.6 both give 1.5 s. The bomb button
        // mirrors this on the left.
        Grow(buttonRotate, 1, 0.8, 0.7, Ease::OutBack);
        SlideX(buttonRotate, 155, 0.6, 0.9);
        Grow(button1010, 1, 0.8, 0.5, Ease::OutBack);
        Grow(buttonBomb, 1, 0.8, 0.7, Ease::OutBack);
        SlideX(buttonBomb, -155, 0.6, 0.9);
        Grow(buttonDaily, 1, 0.8, 0.8, Ease::OutBack);
    }
    Grow(button88, 1, 0.6, 0.5, Ease::OutBack);
    Grow(buttonRank, 1, 0.3, 0.8, Ease::OutBack);
    Grow(buttonStats, 1, 0.3, 0.9, Ease::OutBack);
    Grow(buttonRate, 1, 0.3, 1.0, Ease::OutBack);
    Grow(buttonShare, 1, 0.3, 1.2, Ease::OutBack);
    tess::Ref<Menu> self(this);
    if (buttonSetting) {
        // The last entrance tween to finish, at 1.4 + 0.3 = 1.7 s, so its completion opens the
        // menu for play. Without the button, the delayed call below waits the same 1.7 s.
        motion::Scale(*buttonSetting, 1.0f, 0.3, Ease::OutBack, 1.4).OnComplete([self] {
            if (self) self->isEndEffect = true;
        });
    } else {
        tess::tw::DelayedCall(
            1.7,
            [self] {
                if (self) self->isEndEffect = true;
            },
            *this);
    }
}

// Completed, failed and cancelled ads all lead to StartGame, so the game opens whatever becomes of
// the interstitial.
void Menu::GotoGame(model::Mode typeBlock) {
    tess::Ref<Menu> self(this);
    AppAdListener listener(*this);
    listener.onAdShowCompleted = [self, typeBlock] {
        tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdShowConpleted");
        if (self) self->StartGame(typeBlock);
    };
    listener.onAdError = [self, typeBlock] {
        tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdError");
        if (self) self->StartGame(typeBlock);
    };
    listener.onAdCancel = [self, typeBlock] {
        tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdError");
        if (self) self->StartGame(typeBlock);
    };
    app_.ads.Interstitial().ShowInterstitial(std::move(listener));
}

void Menu::StartGame(model::Mode typeBlock) {
    if (!isEndEffect) return;
    // Cleared at once, so a second press or a second ad callback stops at the check above and
    // cannot start the game twice.
    isEndEffect = false;
    // The daily game sets itself up from today's date, and typeBlock is not used.
    if (dailyChosen_) {
        DailyGame::SetUp(app_, DailyGame::Today());
    } else {
        app_.idTypeGame = typeBlock;
        app_.Init(*app_.idTypeGame);
    }
    tess::Ref<Menu> self(this);
    tess::tw::DelayedCall(
        EXIT_DELAY,
        [self] {
            if (self) self->EffectOut();
        },
        *this);
}

// Plays the exit and then fades to the game scene. The title and character finish last, at 0.4 +
// 1.0 = 1.4 s, which is exactly CURTAIN_DELAY, so the fade begins as they end. Counted from
// StartGame, that is 0.4 + 1.4 = 1.8 s.
void Menu::EffectOut() {
    using tess::Ease;
    for (const auto* n : {&buttonRank, &buttonStats, &buttonRate, &buttonShare, &buttonSetting})
        Grow(*n, 0, 0.6, 0, Ease::InBack);
    // The same test as in EffectIn: these buttons leave only if they were brought in.
    if (app_.countHelp > 0) {
        Grow(buttonRotate, 0, 0.4, 0, Ease::InBack);
        SlideX(buttonRotate, 355, 0.4, 0);
        Grow(button1010, 0, 0.6, 0, Ease::InBack);
        Grow(buttonBomb, 0, 0.4, 0, Ease::InBack);
        SlideX(buttonBomb, -355, 0.4, 0);
        Grow(buttonDaily, 0, 0.6, 0, Ease::InBack);
    }
    Grow(button88, 0, 0.8, 0.3, Ease::InBack);
    if (character) {
        motion::Scale(*character, 2.0f, 1.0, Ease::Default, 0.4);
        motion::AnchorPos(*character, {700, -315}, 1.0, Ease::Default, 0.4);
    }
    Grow(title, 0, 1.0, 0.4, Ease::InBack);
    tess::Ref<Menu> self(this);
    tess::tw::DelayedCall(
        CURTAIN_DELAY,
        [self] {
            if (!self) return;
            screens::FadeAndLoad(self->GetEngine(), self->blackIn.get(), CURTAIN_TIME, "GamePlay");
        },
        *this);
}

void Menu::SettingClick() {
    // Lets the back key reach the panel through HandleBackKey.
    app_.idPopup = Popup::Setting;
    if (setting) setting->SetActive(true);
}

void Menu::RateClick() { screens::OpenRate(app_); }

void Menu::LeaderBoardClick() { screens::OpenLeaderBoard(app_); }

void Menu::ShareClick() { screens::Share(app_); }

void Menu::StatsClick() {
    if (statsScreen) statsScreen->Show();
}

void Menu::StartDaily() {
    // Today's (UTC) deal on mode 8's rules, the same way in as the modes (the interstitial first).
    if (!isEndEffect) return;
    // Set only after the entrance check, so a press that came too early cannot turn the next mode
    // choice into the daily game.
    dailyChosen_ = true;
    tess::Log::Info("menu: the daily challenge of " + model::ToString(DailyGame::Today()));
    GotoGame(model::Mode::Classic);
}
