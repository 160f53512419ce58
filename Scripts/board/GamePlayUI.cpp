#include "Scripts/board/GamePlayUI.h"

#include <string>

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/Setting.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Text.h"

void GamePlayUI::Awake() {
}

void GamePlayUI::SetScoreValue(int value) {
    score = value;
    if (txtScore) txtScore->text = std::to_string(value);
}

void GamePlayUI::SetBestValue(int value) {
    bestScore = value;
    if (txtBest) txtBest->text = std::to_string(value);
}

// A new count replaces a running one, starting from the value shown now.
void GamePlayUI::SetScore(int target) {
    if (auto t = scoreCount_.lock()) t->Kill();
    tess::Ref<GamePlayUI> self(this);
    auto& t = tess::tw::Int([self] { return self ? self->score : 0; },
                            [self](int v) {
                                if (self) self->SetScoreValue(v);
                            },
                            target, COUNT_TIME, this);
    scoreCount_ = t.weak_from_this();
}

void GamePlayUI::DelayCount(double seconds) {
    if (auto t = scoreCount_.lock(); t && t->IsActive() && t->Elapsed() == 0) t->SetDelay(seconds);
}

void GamePlayUI::SetBest(int target) {
    if (auto t = bestCount_.lock()) t->Kill();
    tess::Ref<GamePlayUI> self(this);
    auto& t = tess::tw::Int([self] { return self ? self->bestScore : 0; },
                            [self](int v) {
                                if (self) self->SetBestValue(v);
                            },
                            target, COUNT_TIME, this);
    bestCount_ = t.weak_from_this();
}

void GamePlayUI::ResetScore() {
    bestScore = GetEngine().prefs().GetInt(app_.KEY_BEST_SCORE, 0);
    SetScore(0);
    SetBest(bestScore);
}

void GamePlayUI::SettingClick() {
    // No pause panel behind a dialog, over the continuation offer or once the game is ending.
    if (Data::isPauseGame || Data::isPlayEffect || Data::isGameOver || app_.idPopup != Popup::None) return;
    app_.idPopup = Popup::Setting;
    Data::isPlayEffect = true;
    Data::isPauseGame = true;
    if (parts.setting) parts.setting->SetActive(true);
}
