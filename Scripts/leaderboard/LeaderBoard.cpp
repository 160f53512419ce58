/*
 * Runs the leaderboard screen through two pieces of state, isOpen_ and app_.idPopup. Show puts up
 * the backdrop and the loading indicator; SetData then swaps in the board, or SetActiveNoti the
 * notice. Hide, or closing the notice, gives the popup id back to the dialog remembered in
 * idPopupPre. Replies arrive later than the request, so isOpen_ decides whether they may still
 * bring anything up. Renaming is a layer inside the board, and confirming a name saves it and asks
 * for the board again.
 */
#include "Scripts/leaderboard/LeaderBoard.h"

#include <algorithm>
#include <functional>

#include "SDKScripts/AdsFacade.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/leaderboard/HiScore.h"
#include "Scripts/leaderboard/PlayerName.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/ModeTitle.h"
#include "Scripts/visual/Motion.h"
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
    // The fade is given 2 * 0.2 = 0.4 s, the length of the two pulse legs, and the same completion
    // callback, so closing works alike with reduced motion.
    if (motion::Reduced(n)) return motion::PanelFade(n, 2 * kPulseTime, std::move(done));
    tess::tw::KillTweens(n);
    n.SetLocalScale(1);
    tess::Tween& t = tess::tw::Scale(n, kPulseScale, kPulseTime);
    t.SetLoops(2, tess::LoopType::Yoyo);
    if (done) t.OnComplete(std::move(done));
    return tess::TweenRef(t.shared_from_this());
}

// The screen's own layers. Show uses this to avoid remembering itself as the dialog underneath,
// and BackKey to tell which keys are its to handle.
bool IsLeaderBoardPopup(Popup id) {
    return id == Popup::LeaderBoard || id == Popup::LeaderBoardNotice || id == Popup::Rename;
}

void SetActive(const tess::Ref<tess::Node>& n, bool active) {
    if (n) n->SetActive(active);
}

}  // namespace

void LeaderBoard::Awake() {}

void LeaderBoard::Show() {
    // The count is tested before it is raised: from 0, six openings bring it to 6, and the seventh
    // finds 6, asks for the ad and starts again at 0.
    if (app_.countView >= VIEWS_PER_INTERSTITIAL) {
        RequestInterstitial();
        app_.countView = 0;
    } else {
        ++app_.countView;
    }
    // Opening again while the close pulse runs keeps the screen up.
    closing_.Kill();
    if (imageShadow) imageShadow->enabled = true;
    SetActive(loadingObject, true);
    // Opened again from one of its own layers, the screen keeps the dialog remembered earlier.
    // Otherwise idPopupPre would name the leaderboard itself and closing would never give the
    // front back.
    if (!IsLeaderBoardPopup(app_.idPopup)) idPopupPre = app_.idPopup;
    app_.idPopup = Popup::LeaderBoard;
    isOpen_ = true;
}

void LeaderBoard::SetData(const std::vector<LeaderBoardData::Player>& list, int scorePlayer, int playerPos,
                          int playerIDAvatar) {
    if (title) ShowModeTitle(*title, app_.idTypeGame);
    // A reply that arrives after the player closed the screen still fills the rows, but does not bring
    // the panel back over whatever is open now.
    if (isOpen_) {
        SetActive(Frame, true);
        if (Frame) Pulse(*Frame);
        SetActive(loadingObject, false);
        SetActive(noti, false);
    }
    (void)playerIDAvatar;
    // The code below needs at least one row: back() on an empty vector is undefined, and size() -
    // 1 would wrap to a huge count.
    if (hiScores.empty()) return;
    if (HiScore* me = hiScores.back().get()) {
        me->GetNode().SetActive(true);
        me->setStt(playerPos);
        me->setName(GetEngine().systemPrefs().GetString(Data::KEY_NAME_PLAYER, app_.namePlayer));
        me->setScore(scorePlayer);
    }
    // The last row is the player's own, so it is left out of the count: with ten rows, at most
    // nine entries of the list are shown.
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
    // Cleared before the pulse starts, so a reply landing during the closing animation cannot
    // bring the panel back.
    isOpen_ = false;
    if (!Frame) {
        FinishHide();
        return;
    }
    // The pulse may end after this component is gone, so its callback holds a handle and tests it
    // instead of using a bare this.
    tess::Ref<LeaderBoard> self(this);
    closing_ = Pulse(*Frame, [self] {
        if (self) self->FinishHide();
    });
}

// The last step of Hide, run when the pulse ends or at once without a Frame. The popup id stays
// the board's until here.
void LeaderBoard::FinishHide() {
    app_.sound.PlaySound("dialog", 0.6f);
    if (imageShadow) imageShadow->enabled = false;
    SetActive(Frame, false);
    SetActive(loadingObject, false);
    SetActive(noti, false);
    app_.idPopup = idPopupPre;
}

void LeaderBoard::SetActiveNoti(bool isActive) {
    if (isActive) {
        // The player already closed the screen: a late failure has nothing to report to.
        if (!isOpen_) return;
        SetActive(noti, true);
        if (imageShadow) imageShadow->enabled = true;
        if (noti) Pulse(*noti);
        // BackKey reads this id to close the notice rather than the board.
        app_.idPopup = Popup::LeaderBoardNotice;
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
    // Unlike Hide, this gives the popup id back at once, while the notice may still be pulsing.
    app_.idPopup = idPopupPre;
}

void LeaderBoard::SetActiveLoading(bool isActive) { SetActive(loadingObject, isActive); }

// Swaps the Rename button for the field and OK, or back. The field is refilled with the current
// name both ways, so an abandoned edit is dropped, and the last call sets OK to match that text.
void LeaderBoard::SetActiveRename(bool isActive) {
    if (inputField) inputField->SetText(app_.namePlayer);
    if (inputField) inputField->GetNode().SetActive(isActive);
    // The field opens ready for typing, its caret showing; closed, it lets the keyboard go.
    if (tess::InputField* field = inputField.get()) {
        tess::UIEvents& events = GetEngine().uiEvents();
        // Focus is cleared only when this field holds it, so closing the rename leaves another
        // control's focus alone.
        if (isActive)
            events.Focus(field);
        else if (events.Focused() == field)
            events.ClearFocus();
    }
    if (okRename) okRename->GetNode().SetActive(isActive);
    SetActive(renameButton, !isActive);
    app_.idPopup = isActive ? Popup::Rename : Popup::LeaderBoard;
    ChangeValueInput();
}

// Without an input field the name counts as not confirmable, so OK is disabled and grey.
void LeaderBoard::ChangeValueInput() {
    const bool ok = inputField && PlayerName::IsConfirmable(inputField->text());
    if (okRename) okRename->interactable = ok;
    if (imgOkRename)
        imgOkRename->color = ok ? tess::Color::FromBytes(255, 255, 255) : tess::Color::FromBytes(128, 128, 128);
}

void LeaderBoard::OKRename() {
    // Tested again here because Return in the field also leads to this method, without passing
    // through the OK button's interactable flag.
    if (!inputField || !PlayerName::IsConfirmable(inputField->text())) return;
    // The name must change before SetActiveRename(false), which refills the field from it, and be
    // stored before the reply, since SetData reads the stored name for the player's row.
    app_.namePlayer = inputField->text();
    tess::PrefStore& system = GetEngine().systemPrefs();
    system.SetString(Data::KEY_NAME_PLAYER, app_.namePlayer);
    system.Flush();
    SetActiveRename(false);
    // This request goes through Show again, so a confirmed rename also counts as an opening
    // towards the next interstitial.
    if (DataServer* server = app_.dataServer.get())
        server->Request(DataServer::ACTION_SHOW);
    else
        tess::Log::Warning("leaderboard: no DataServer to fetch the board with the new name");
}

void LeaderBoard::RequestInterstitial() {
    if (AdsFacade* ads = app_.ads.Facade())
        ads->ShowInterstitial();
    else
        tess::Log::Warning("leaderboard: no ad facade for the interstitial");
}

bool LeaderBoard::BackKey(Popup popup) {
    if (!IsLeaderBoardPopup(popup)) return false;
    if (popup == Popup::LeaderBoard) {
        Hide();
    } else if (popup == Popup::LeaderBoardNotice) {
        SetActiveNoti(false);
    } else {
        SetActiveRename(false);
    }
    return true;
}
