#include "Scripts/leaderboard/LeaderBoard.h"

#include <algorithm>
#include <functional>

#include "SDKScripts/AdsFacade.h"
#include "Scripts/board/Data.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/leaderboard/HiScore.h"
#include "Scripts/leaderboard/PlayerName.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/ModeTitle.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/UIEvents.h"

namespace {

constexpr float kPulseScale = 1.1f;
constexpr double kPulseTime = 0.2;

// Up to 1.1 and back. A pulse replaces one still running on the node, from scale 1, so an interrupted
// pulse never leaves the panel a little too big.
tess::TweenRef Pulse(tess::Node& n, std::function<void()> done = {}) {
    tess::tw::KillTweens(n);
    n.SetLocalScale(1);
    tess::Tween& t = tess::tw::Scale(n, kPulseScale, kPulseTime);
    t.SetLoops(2, tess::LoopType::Yoyo);
    if (done) t.OnComplete(std::move(done));
    return tess::TweenRef(t.shared_from_this());
}

bool IsLeaderBoardPopup(int id) {
    return id == LeaderBoard::POPUP_BOARD || id == LeaderBoard::POPUP_NOTI || id == LeaderBoard::POPUP_RENAME;
}

void SetActive(const tess::Ref<tess::Node>& n, bool active) {
    if (n) n->SetActive(active);
}

}  // namespace

void LeaderBoard::Awake() {
    if (instance && instance != this) {
        GetNode().GetScene().Destroy(&GetNode());
        return;
    }
    instance = this;
}

void LeaderBoard::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LeaderBoard::Show() {
    if (Data::countView >= VIEWS_PER_INTERSTITIAL) {
        RequestInterstitial();
        Data::countView = 0;
    } else {
        ++Data::countView;
    }
    // Opening again while the close pulse runs keeps the screen up.
    closing_.Kill();
    if (imageShadow) imageShadow->enabled = true;
    SetActive(loadingObject, true);
    if (!IsLeaderBoardPopup(Data::idPopup)) idPopupPre = Data::idPopup;
    Data::idPopup = POPUP_BOARD;
    isOpen_ = true;
}

void LeaderBoard::SetData(const std::vector<LeaderBoardData::Player>& list, int scorePlayer, int playerPos,
                          int playerIDAvatar) {
    if (title) ShowModeTitle(*title, static_cast<int>(DataServer::ReportedMode()));
    // A reply that arrives after the player closed the screen still fills the rows, but does not bring
    // the panel back over whatever is open now.
    if (isOpen_) {
        SetActive(Frame, true);
        if (Frame) Pulse(*Frame);
        SetActive(loadingObject, false);
        SetActive(noti, false);
    }
    (void)playerIDAvatar;
    if (hiScores.empty()) return;
    if (HiScore* me = hiScores.back().get()) {
        me->GetNode().SetActive(true);
        me->setStt(playerPos);
        me->setName(GetEngine().systemPrefs().GetString(Data::KEY_NAME_PLAYER, Data::namePlayer));
        me->setScore(scorePlayer);
    }
    const size_t n = std::min(list.size(), hiScores.size() - 1);
    for (size_t i = 0; i < n; ++i) {
        HiScore* row = hiScores[i].get();
        if (!row) continue;
        row->GetNode().SetActive(true);
        row->setName(list[i].player_name);
        row->setScore(list[i].score);
        row->setAvt(list[i].avt);
    }
}

void LeaderBoard::Hide() {
    isOpen_ = false;
    if (!Frame) {
        FinishHide();
        return;
    }
    tess::Ref<LeaderBoard> self(this);
    closing_ = Pulse(*Frame, [self] {
        if (self) self->FinishHide();
    });
}

void LeaderBoard::FinishHide() {
    SoundManager::PlaySound("dialog", 0.6f);
    if (imageShadow) imageShadow->enabled = false;
    SetActive(Frame, false);
    SetActive(loadingObject, false);
    SetActive(noti, false);
    Data::idPopup = idPopupPre;
}

void LeaderBoard::SetActiveNoti(bool isActive) {
    if (isActive) {
        // The player already closed the screen: a late failure has nothing to report to.
        if (!isOpen_) return;
        SetActive(noti, true);
        if (imageShadow) imageShadow->enabled = true;
        if (noti) Pulse(*noti);
        Data::idPopup = POPUP_NOTI;
        return;
    }
    // Closing the notice closes the whole screen, the board behind it included.
    isOpen_ = false;
    tess::Ref<LeaderBoard> self(this);
    auto close = [self] {
        if (!self) return;
        SetActive(self->noti, false);
        SetActive(self->Frame, false);
        SetActive(self->loadingObject, false);
        if (self->imageShadow) self->imageShadow->enabled = false;
    };
    if (noti)
        closing_ = Pulse(*noti, close);
    else
        close();
    Data::idPopup = idPopupPre;
}

void LeaderBoard::SetActiveLoading(bool isActive) { SetActive(loadingObject, isActive); }

void LeaderBoard::SetActiveRename(bool isActive) {
    if (inputField) inputField->SetText(Data::namePlayer);
    if (inputField) inputField->GetNode().SetActive(isActive);
    // The field opens ready for typing, its caret showing; closed, it lets the keyboard go.
    if (tess::InputField* field = inputField.get()) {
        tess::UIEvents& events = GetEngine().uiEvents();
        if (isActive)
            events.Focus(field);
        else if (events.Focused() == field)
            events.ClearFocus();
    }
    if (okRename) okRename->GetNode().SetActive(isActive);
    SetActive(renameButton, !isActive);
    Data::idPopup = isActive ? POPUP_RENAME : POPUP_BOARD;
    ChangeValueInput();
}

void LeaderBoard::ChangeValueInput() {
    const bool ok = inputField && PlayerName::IsConfirmable(inputField->text());
    if (okRename) okRename->interactable = ok;
    if (imgOkRename) imgOkRename->color = ok ? tess::Color::FromBytes(255, 255, 255) : tess::Color::FromBytes(128, 128, 128);
}

void LeaderBoard::OKRename() {
    if (!inputField || !PlayerName::IsConfirmable(inputField->text())) return;
    Data::namePlayer = inputField->text();
    tess::PrefStore& system = GetEngine().systemPrefs();
    system.SetString(Data::KEY_NAME_PLAYER, Data::namePlayer);
    system.Flush();
    SetActiveRename(false);
    if (DataServer::instance)
        DataServer::instance->Request(2);
    else
        tess::Log::Warning("leaderboard: no DataServer to fetch the board with the new name");
}

void LeaderBoard::RequestInterstitial() {
    if (AdsFacade::instance)
        AdsFacade::instance->ShowInterstitial();
    else
        tess::Log::Warning("leaderboard: no ad facade for the interstitial");
}

bool LeaderBoard::BackKey(int popup) {
    if (popup != POPUP_BOARD && popup != POPUP_NOTI && popup != POPUP_RENAME) return false;
    if (!instance) return true;
    if (popup == POPUP_BOARD) {
        instance->Hide();
    } else if (popup == POPUP_NOTI) {
        instance->SetActiveNoti(false);
    } else {
        instance->SetActiveRename(false);
    }
    return true;
}
