#pragma once
// The leaderboard screen: loading indicator while the request runs, then the rows and the player's
// own row, or the connection notice; renaming from the screen. Opened only through
// DataServer::Request(2), which calls Show before the request.
#include <optional>
#include <vector>

#include "Scripts/leaderboard/LeaderBoardData.h"
#include "Scripts/model/Daily.h"
#include "Scripts/model/Mode.h"
#include "Scripts/screens/Popup.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

class HiScore;

namespace tess {
class Button;
class Image;
class InputField;
class Node;
}  // namespace tess

class AppContext;

class LeaderBoard : public tess::Component {
public:
    explicit LeaderBoard(AppContext& app) : app_(app) {}

    // Every 7th opening asks for an interstitial.
    static constexpr int VIEWS_PER_INTERSTITIAL = 6;

    std::vector<tess::Ref<HiScore>> hiScores;  // the last one is the player's own row
    tess::Ref<tess::Node> Frame;
    tess::Ref<tess::Node> noti;
    tess::Ref<tess::Node> loadingObject;
    tess::Ref<tess::Node> renameButton;
    tess::Ref<tess::Image> imageShadow;
    tess::Ref<tess::Button> okRename;
    tess::Ref<tess::InputField> inputField;
    tess::Ref<tess::Image> imgOkRename;
    tess::Ref<tess::Image> title;

    void Awake() override;

    void Show();
    // The title of the board asked for: a mode's, or the daily challenge's when `day` is set.
    void ShowTitle(std::optional<model::Mode> mode, std::optional<model::DailyDate> day);
    void SetData(const std::vector<LeaderBoardData::Player>& list, int scorePlayer, int playerPos, int playerIDAvatar);
    void Hide();
    // The back key on one of the screen's layers (board, notice, rename): closes that layer. False
    // when `popup` is none of them.
    bool BackKey(Popup popup);
    void SetActiveNoti(bool isActive);
    void SetActiveLoading(bool isActive);
    void SetActiveRename(bool isActive);
    void ChangeValueInput();
    void OKRename();

    // Between Show and the moment the player closes the board or the notice.
    bool IsOpen() const { return isOpen_; }
    Popup IdPopupPre() const { return idPopupPre; }

private:
    void FinishHide();
    void RequestInterstitial();

    Popup idPopupPre = Popup::None;  // the dialog in front before the board opened
    bool isOpen_ = false;
    tess::TweenRef closing_;
    AppContext& app_;
};
